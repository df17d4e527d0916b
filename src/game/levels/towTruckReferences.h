#pragma once
#include "game/levels/towArea.h"
