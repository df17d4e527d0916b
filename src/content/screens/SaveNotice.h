#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Text;
}

namespace hy::content {

/// Tells the player, at the top of the screen, while progress cannot be saved (a full or read-only
/// disk) or when the settings were found damaged and the game started afresh.
class SaveNotice : public Component {
public:
    Ref<Object> panel;
    Ref<Text> label;
    void onUpdate() override;

private:
    float afreshShown_ = 0;
    bool afreshDone_ = false;
};

}  // namespace hy::content
