/*
 * Gives each live Handleable a numbered slot and finds it again by address. Refs compare their
 * slot and generation with the published table, without calling in here.
 */
#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace hy {
namespace detail {
HandleTable gHandleTable;
}  // namespace detail
namespace {
using Slot = detail::HandleSlot;
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<uint32_t> freeSlots;
    std::unordered_map<const void*, uint32_t> byAddress;
    /// Publishes where the slots are now, after they grew.
    void publish() { detail::gHandleTable = {slots.data(), slots.size()}; }
};
Registry& registry() {
    static Registry* r = [] {
        auto* made = new Registry();  // outlives every static object
        made->publish();
        return made;
    }();
    return *r;
}
}  // namespace

Handleable::Handleable() {
    auto& r = registry();
    uint32_t s;
    if (!r.freeSlots.empty()) {
        s = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        s = uint32_t(r.slots.size());
        r.slots.push_back(Slot{});
        // Growing may move the slots, and gHandleTable would then point at freed memory; changes
        // within a slot need no publishing.
        r.publish();
    }
    r.slots[s].address = this;
    slot_ = s;
    generation_ = r.slots[s].generation;
    r.byAddress[this] = s;
}

Handleable::~Handleable() {
    auto& r = registry();
    r.slots[slot_].address = nullptr;
    // Makes old handles stale before the slot is reused: after slot 5, generation 1 dies, the next
    // object there gets generation 2.
    ++r.slots[slot_].generation;
    r.freeSlots.push_back(slot_);
    auto it = r.byAddress.find(this);
    // Erased only if the entry still names this slot, not one that has since replaced it.
    if (it != r.byAddress.end() && it->second == slot_) r.byAddress.erase(it);
}

namespace detail {
HandleId handleOf(const void* address) {
    auto& r = registry();
    auto it = r.byAddress.find(address);
    if (it == r.byAddress.end()) return {};
    return {it->second, r.slots[it->second].generation};
}
void throwNullRef(const char* what) { throw NullReferenceError(std::string("empty or destroyed ") + what + " used"); }
}  // namespace detail
}  // namespace hy
