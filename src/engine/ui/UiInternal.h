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
    Rect screen;  ///< the element's rect in pixels
    Rect clip;    ///< where masks above it let it show
    GroupState group;
    int order = 0;  ///< index in the layer, then in the frame
    int last = 0;   ///< index of the last node of its subtree
};

struct Layer {
    int order = 0;
    int seq = 0;
    std::vector<Node> nodes;
};

struct FrameState {
    std::vector<Layer> layers;
    std::vector<Node> nodes;
    std::unordered_map<const Object*, int> index;
};

FrameState& frame();
void layout();
const Node* nodeOf(const Object& o);
std::vector<PointerHandler*> handlersOf(Object& o);

}  // namespace hy::ui::detail
