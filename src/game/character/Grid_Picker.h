#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "game/character/Garbel_Property.h"
#include "game/character/ICustomizerUI.h"

namespace hy {
class Camera;
class RectTransform;
}  // namespace hy

namespace Garbel {

/// Reports a pad position as two fractions from 0 to 1.
using OnPickerDrag = hy::Event<hy::Vec2>;

/// A rectangular pad with a handle: dragging reports the handle's place as two fractions. The pad's pivot is
/// its lower-left corner.
class Grid_Picker : public hy::Component, public hy::PointerHandler {
public:
    hy::Ref<hy::RectTransform> rectTransform;
    hy::Ref<hy::RectTransform> rectTransformPicker;
    hy::Vec2 rectSize{0};
    hy::Ref<hy::Camera> _camera;
    bool UseCamera = false;
    hy::Ref<hy::Object> Picker;
    OnPickerDrag m_onPickerDrag;

    void onStart() override;
    bool wantsPress() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const hy::PointerEvent& e) override { UpdatePosition(e); }
    void onBeginDrag(const hy::PointerEvent& e) override;
    void onDrag(const hy::PointerEvent& e) override { UpdatePosition(e); }
    void UpdatePosition(const hy::PointerEvent& e);
    /// Places the handle at a local point of the pad and reports it, as a drag there would.
    void moveTo(hy::Vec2 local);
    void randomize();
};

/// Turns pad fractions into four groups of blend-shape weights (one a half-axis), or into a colour read
/// from a palette texture.
class Option_Grid_Picker : public hy::Component, public ICustomizerUI {
public:
    enum class Type { Blendshape = 0, Color = 1 };

    hy::Ref<CharacterCustomization> customizer;
    std::vector<std::string> ShapesYNeg, ShapesYPos, ShapesXNeg, ShapesXPos;
    bool save = true;
    hy::TexturePtr colorTexture;
    Type CustomizationType = Type::Blendshape;
    Garbel_Property ColorProperty;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override {}
    void updateValue(hy::Vec2 coords);
    /// The palette pixel of fractions x, y: rounded half to even and kept inside the texture.
    static hy::Color samplePalette(const hy::Texture& t, float x, float y);
};

}  // namespace Garbel
