#pragma once
#include "engine/scene/Component.h"

namespace hy {
class VideoPlayer;
}

namespace hy::content {

/// Animates an intro clip's picture from its player's time: the logo grows in, holds and fades out.
class ClipAnimation : public Component {
public:
    Ref<VideoPlayer> player;
    Ref<Object> logo;
    void onUpdate() override;
};

}  // namespace hy::content
