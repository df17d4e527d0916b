// The car-transport area's hand-over between cars (built with the car-transporter levels).
#include "engine/core/Log.h"
#include "game/vehicles/controllers/carTransportArea.h"

void carTransportArea::EnableNextCartoLoad() { notBuilt(); }
void carTransportArea::EnableNextCartoUnLoad() { notBuilt(); }
