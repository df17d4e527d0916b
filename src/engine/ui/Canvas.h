#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"

namespace hy {

/// The root of a tree of UI elements, drawn over the 3D view with no camera. Canvases draw in order of
/// `sortingOrder` (higher on top), then in the order they were made; a canvas under another canvas draws with
/// its parent unless `overrideSorting` is set.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// The size the layout was designed for, in canvas units.
    Vec2 referenceResolution{1280, 720};
    /// 0 scales with the width, 1 with the height, between blends the two (in log space).
    float matchWidthOrHeight = 0.5f;
    /// The scale for ConstantPixelSize.
    float constantScale = 1;

    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// True when this canvas is a root (not nested in another active canvas).
    bool isRootCanvas() const;
    void onCreate() override;
};

/// Fades and switches off interaction for a UI subtree. Groups nest: alphas multiply and any group that
/// says not interactable (or not blocking) switches that off below it, unless `ignoreParentGroups`.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Fits its RectTransform to the screen's safe area (the part free of notches), for HUD roots.
class SafeArea : public Component {
public:
    void onCreate() override;
    void onUpdate() override;
    /// Applies the current safe area now.
    void apply();

private:
    Rect last_{-1, -1, -1, -1};
};

}  // namespace hy
