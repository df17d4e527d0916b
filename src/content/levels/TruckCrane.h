#pragma once
#include <functional>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

class MobileCraneController;

/// The handling of a crane mounted on a truck that the truck carries between its stops: its hook rests under
/// the boom's head while the truck drives and hangs free on its rope at the work, and the crane slews back
/// to its rest over the truck when the work is done.
namespace hy::content::levels {

/// Takes the hook off its rest: it hangs free on its rope under `parent`, square to `truck`, and so does
/// the load it will take.
void freeCraneHook(const Ref<Object>& hook, const Ref<Object>& parent, const Ref<Object>& truck);

/// Hangs the hook still under the boom's head `tip`, its rope reeled in.
void restCraneHook(const Ref<MobileCraneController>& crane, const Ref<Object>& hook, const Ref<Object>& tip);

/// Slews the crane back over the truck, brings the boom to 40 degrees and runs the telescope in, with the
/// boom's head kept at `tipRest`; then switches the crane off unless `keepOn` holds.
Routine stowCrane(Ref<MobileCraneController> crane, Ref<Object> tip, Vec3 tipRest, std::function<bool()> keepOn);

/// A level's work with the crane on its truck, for the tow and garbage levels to build on: it hears each of
/// its loads being lifted and set down, sets the crane to work on a load, and puts it away again.
class TruckCraneJob : public Component {
public:
    Ref<MobileCraneController> crane;
    /// The loads in the order they are worked.
    List<Ref<Object>> loads;
    /// The hook, and the boom's head it rests under while the truck drives.
    Ref<Object> hook, tip;

protected:
    void onStart() override;
    /// Load `i` has been lifted by the hook.
    virtual void picked(size_t i) = 0;
    /// Load `i` has been set down on a slot; runs as a routine.
    virtual Routine dropped(size_t i) = 0;

    /// The crane set to work on `load`: switched on, its hook free and its guide line to the load, which it
    /// may lift, and the get-out button away.
    void beginWork(const Ref<Object>& load);
    /// The hook back at rest and the crane slewing back over the truck; it switches off unless it is at
    /// work again by then.
    void putCraneAway();
    /// Once the hook has load `i`, the load hangs straight under it.
    Routine hangUnderHook(size_t i);

    bool working_ = false;

private:
    Vec3 tipRest_{0};
};

}  // namespace hy::content::levels
