#pragma once
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"

/// A scene with the UI system on a screen of a chosen size; frames run at 60 a second.
struct UiFixture : testing::Test {
    void SetUp() override {
        hy::input::reset();
        hy::screen::driver::setWindowSize(1280, 720);
        hy::ui::install();
        hy::scenes::add("UiTest", 0, [](hy::SceneBuild&) {});
        hy::scenes::load("UiTest");
        frame();
    }
    void TearDown() override {
        hy::ui::uninstall();
        hy::runtime::shutdown();
        hy::input::reset();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) hy::runtime::frame(1.f / 60.f);
    }
    void screenSize(int w, int h) { hy::screen::driver::setWindowSize(w, h); }

    hy::Object& canvas(hy::Vec2 reference = {1280, 720}, float match = 0.5f, int order = 0) {
        auto& o = hy::Object::create("Canvas");
        o.addWith<hy::Canvas>([&](hy::Canvas& c) {
            c.referenceResolution = reference;
            c.matchWidthOrHeight = match;
            c.sortingOrder = order;
        });
        return o;
    }
    /// An element anchored at one point of its parent.
    hy::Object& element(hy::Object& parent, const char* name, hy::Vec2 anchor, hy::Vec2 size, hy::Vec2 pos = {0, 0}) {
        auto& o = hy::ui::node(name, parent);
        hy::ui::rectOf(o).setAnchor(anchor, size, pos);
        return o;
    }
    hy::Button& button(hy::Object& parent, const char* name, hy::Vec2 anchor, hy::Vec2 pos, hy::Vec2 size = {200, 80}) {
        auto& o = element(parent, name, anchor, size, pos);
        o.add<hy::Image>();
        return o.add<hy::Button>();
    }
    hy::Image& panel(hy::Object& parent, const char* name) {
        auto& o = hy::ui::node(name, parent);
        hy::ui::rectOf(o).stretch();
        return o.add<hy::Image>();
    }
    /// A masked view of `size` in the middle of a canvas kept at its pixel size, scrolling up and down a list
    /// `contentHeight` tall that hangs from its top.
    hy::ScrollRect& verticalList(hy::Object& canvas, const char* name, hy::Vec2 size, float contentHeight) {
        canvas.get<hy::Canvas>()->scaleMode = hy::Canvas::ScaleMode::ConstantPixelSize;
        auto& view = element(canvas, name, {0.5f, 0.5f}, size);
        view.add<hy::Image>();
        view.add<hy::RectMask2D>();
        auto& content = hy::ui::node("Content", view);
        auto& cr = hy::ui::rectOf(content);
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        cr.pivot = {0.5f, 1};
        cr.sizeDelta = {0, contentHeight};
        return view.addWith<hy::ScrollRect>([&](hy::ScrollRect& s) {
            s.content = content.get<hy::RectTransform>();
            s.horizontal = false;
        });
    }
    /// A tap with a finger at a screen point: down, one frame, up, one frame.
    void tap(hy::Vec2 p, int finger = 0) {
        hy::input::inject::pointerDown(finger, p);
        frame();
        hy::input::inject::pointerUp(finger, p);
        frame();
    }
    static hy::Vec2 centre(hy::Component& c) { return hy::ui::rectOf(c.object()).screenRect().center(); }
};
