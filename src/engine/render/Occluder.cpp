/*
 * Keeps a list of the enabled occluders; destruction removes too, so that no pointer to a dead one
 * stays.
 */
#include "engine/render/Occluder.h"

#include "engine/render/EnabledList.h"

namespace hy {

const std::vector<Occluder*>& Occluder::all() { return EnabledList<Occluder>::items(); }

void Occluder::onEnable() { EnabledList<Occluder>::add(this); }

void Occluder::onDisable() { EnabledList<Occluder>::remove(this); }

Occluder::~Occluder() { EnabledList<Occluder>::remove(this); }

}  // namespace hy
