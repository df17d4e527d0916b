#pragma once
// State the UI system shares between its source files. Not for use outside src/engine/ui.
#include <unordered_map>
#include <vector>

#include "engine/ui/Ui.h"

namespace hy::ui::detail {

/// One element in drawing order, as of the last layout.
struct Node {
    Object* object = nullptr;
    Ref<Object> ref;
    Ref<RectTransform> rt;
    Rect screen;           ///< the element's rect in pixels
    Rect clip;             ///< where masks above it let it show
    float clipRadius = 0;  ///< rounded corners of that clip (a rounded mask), pixels
    GroupState group;
    /// Turns the laid-out (unrotated) pixels into where they show when the element or one above it is rotated.
    glm::mat3 xf{1};
    bool rotated = false;
    int order = 0;  ///< index in the layer, then in the frame
    int last = 0;   ///< index of the last node of its subtree
};

struct Layer {
    int order = 0;
    int seq = 0;
    std::vector<Node> nodes;
};

/// A control with a bound key or controller button, found by the last layout.
struct BoundControl {
    Ref<Component> component;
    PointerHandler* handler = nullptr;
    input::Key key = input::Key::None;
    input::PadButton pad = input::PadButton::None;
};

struct FrameState {
    std::vector<Layer> layers;
    std::vector<Node> nodes;
    /// Each laid-out object's node, sorted by object (the later node of an object met twice); made on the
    /// first look-up after a layout, as most frames look nothing up.
    std::vector<std::pair<const Object*, int>> index;
    bool indexed = false;
    std::vector<BoundControl> bound;
    bool typing = false;  ///< a text field has the keyboard
    /// The last layout called none of the game's code (sliders, fitters, layout groups): it followed from
    /// the fields it read alone, and laying out again over the same scene and screen gives the same result.
    bool plain = false;
    uint64_t gameCodeRuns = 0;  ///< the frame loop's count when it ended
    int screenWidth = 0, screenHeight = 0;
};

/// Every canvas made, in the order made (dead ones are dropped as layout meets them).
std::vector<Ref<Canvas>>& canvases();

FrameState& frame();
/// Whether a point is inside a clip with rounded corners.
bool inClip(Vec2 p, const Rect& clip, float radius);
void layout();
/// Whether the last layout is what laying out now would give.
bool layoutCurrent();
const Node* nodeOf(const Object& o);
/// The index of an object's node in `frame().nodes`, or -1.
int nodeIndexOf(const Object& o);
std::vector<PointerHandler*> handlersOf(Object& o);
/// The object's first canvas group (as `get<CanvasGroup>` finds it), or null.
CanvasGroup* canvasGroupOf(const Object& o);

}  // namespace hy::ui::detail
