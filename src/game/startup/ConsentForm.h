#pragma once
#include "engine/scene/Component.h"

/// The built-in consent service's form: shown while the service waits for the player's answer, which is
/// remembered for later starts.
class ConsentForm : public hy::Component {
public:
    hy::Ref<hy::Object> Panel;

    /// The player agrees that the configured services may contact their hosts.
    void Allow();
    /// The player declines: nothing is sent off the machine.
    void Decline();
    void onUpdate() override;

private:
    void answer(bool agreed);
};
