/*
 * Builds small canvases, runs frames and compares the resulting rectangles, visibility, hits and
 * draw-list vertices with values worked out by hand or taken from a second layout. Screen
 * coordinates start at the bottom-left with y going up, so something hung from the top sits at the
 * screen height minus its offset. The tests write fields or call setters, run frame() and then
 * read. Two of them drop the layout state with ui::uninstall() and ui::install() and expect the
 * same numbers again, which checks that updating an earlier layout agrees with starting from
 * nothing.
 */
#include "engine/ui/Layout.h"

#include <functional>

#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace hy;

namespace {
// Allows half a pixel on each value, since scale factors such as 0.924 give fractional edges. The
// text in `what` is needed because a failure is reported at a line in this helper, not at the
// caller's.
void expectRect(Rect got, Rect want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.5f) << what;
    EXPECT_NEAR(got.y, want.y, 0.5f) << what;
    EXPECT_NEAR(got.width, want.width, 0.5f) << what;
    EXPECT_NEAR(got.height, want.height, 0.5f) << what;
}
}  // namespace

TEST_F(UiFixture, AnchorsHoldTheirCornersFrom4by3To21by9) {
    auto& c = canvas();
    auto& corner = button(c, "Pause", {1, 1}, {-20, -20});  // top right, 200 × 80
    auto& bar = ui::node("Bar", c);
    auto& br = ui::rectOf(bar);
    br.anchorMin = {0, 0};
    br.anchorMax = {1, 0};
    br.pivot = {0.5f, 0};
    // With the anchors at both ends of the width, sizeDelta.x is added to the parent's width
    // instead of being the width itself: -40 with a centred pivot leaves a margin of 20 on each
    // side. The height is not stretched, so 100 is the real height.
    br.sizeDelta = {-40, 100};
    br.anchoredPosition = {0, 10};
    bar.add<Image>();
    auto& middle = element(c, "Middle", {0.5f, 0.5f}, {300, 120});
    middle.add<Image>();

    struct Case {
        int w, h;
    };
    for (Case k : {Case{1024, 768}, Case{2520, 1080}, Case{1280, 720}}) {
        screenSize(k.w, k.h);
        frame();
        float W = float(k.w), H = float(k.h);
        // The expected factor is the geometric mean of the ratios to 1280 × 720. At 1024 × 768
        // they are 0.8 and 1.067, giving about 0.924; at 2520 × 1080 they are 1.969 and 1.5,
        // giving about 1.718; at 1280 × 720 the factor is 1.
        float s = std::exp2(0.5f * (std::log2(W / 1280) + std::log2(H / 720)));
        EXPECT_NEAR(c.get<Canvas>()->scaleFactor(), s, 1e-4f);
        std::string at = std::to_string(k.w) + "x" + std::to_string(k.h);
        // The button's top right corner is 20 units in from the screen's, so its left edge is 20 +
        // 200 = 220 units from the right and its bottom 20 + 80 = 100 units from the top, all
        // times s.
        expectRect(ui::rectOf(corner.object()).screenRect(), {W - 220 * s, H - 100 * s, 200 * s, 80 * s},
                   ("corner at " + at).c_str());
        expectRect(br.screenRect(), {20 * s, 10 * s, W - 40 * s, 100 * s}, ("bar at " + at).c_str());
        expectRect(ui::rectOf(middle).screenRect(), {W / 2 - 150 * s, H / 2 - 60 * s, 300 * s, 120 * s},
                   ("middle at " + at).c_str());
        EXPECT_FALSE(ui::rectOf(corner.object()).screenRect().overlaps(br.screenRect()));
    }
}

TEST_F(UiFixture, ScaleAndNestingComposeAboutThePivot) {
    screenSize(1280, 720);
    auto& c = canvas();
    auto& p = element(c, "Panel", {0.5f, 0.5f}, {400, 200});
    // The panel shrinks about its centre pivot: 400 × 200 around (640, 360) becomes 200 × 100 with
    // its bottom-left at (540, 310). The child must take over both the moved corner and the
    // halving, so its 100 × 50 becomes 50 × 25.
    p.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& child = element(p, "Child", {0, 0}, {100, 50}, {0, 0});  // pivot at its anchor, the bottom-left
    frame();
    expectRect(ui::rectOf(p).screenRect(), {540, 310, 200, 100}, "scaled panel");
    expectRect(ui::rectOf(child).screenRect(), {540, 310, 50, 25}, "child of a scaled panel");
}

// Two panels share place, size and scale, and each holds one child at the same offset. The
// ordinary child supplies the expected rectangle for the one placed on demand.
TEST_F(UiFixture, ChildrenPlacedOnDemandSitWhereTheLayoutWouldPutThemAndTakeNoPointer) {
    screenSize(1280, 720);
    auto& c = canvas();
    auto& laid = element(c, "Laid", {0.5f, 0.5f}, {400, 200});
    auto& held = element(c, "Held", {0.5f, 0.5f}, {400, 200});
    // Unequal factors would expose mixed-up axes. The panel covers 200 × 150 from (540, 285), and
    // the child's offset (30, 20) and size 40 × 40 turn into (15, 15) and 20 × 30, so it lands at
    // (555, 300).
    for (Object* p : {&laid, &held}) p->transform().setLocalScale({0.5f, 0.75f, 1});
    ui::rectOf(held).childrenPlacedOnDemand = true;
    auto& a = element(laid, "A", {0, 0}, {40, 40}, {30, 20});
    auto& b = element(held, "B", {0, 0}, {40, 40}, {30, 20});
    for (Object* o : {&a, &b}) o->add<Image>();
    frame();
    // Kept as a copy, because the panel it comes from is switched off below while the spot is
    // still needed for the second raycast.
    const Rect want = ui::rectOf(a).screenRect();
    EXPECT_EQ(ui::rectOf(held).childScreenRect(ui::rectOf(b)), want);
    EXPECT_TRUE(ui::raycast(want.center()));
    // Both children cover the same spot, so the hit above does not tell which one took it. With
    // the ordinary panel off, only the held child is left there and the ray has to miss.
    ui::rectOf(laid).object().setActive(false);
    frame();
    EXPECT_FALSE(ui::raycast(want.center())) << "a child placed on demand has no node to hit";
    EXPECT_FALSE(ui::isVisible(b));
}

TEST_F(UiFixture, LayoutGroupsPlaceChildrenWithPaddingSpacingAndAlignment) {
    auto& c = canvas();
    // In this mode one canvas unit is one pixel, so the sizes given below can be compared with
    // screen rectangles directly.
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto& row = element(c, "Row", {0, 0}, {600, 100}, {0, 0});
    auto& h = row.addWith<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        // Padding begins with left and right: the first cell starts at 10 and the last one ends at
        // 600 - 20 = 580.
        g.padding = {10, 20, 5, 5};
        g.spacing = 15;
        g.childControlWidth = true;
        g.childControlHeight = true;
        g.childForceExpandWidth = false;
        g.childForceExpandHeight = true;
        // Right alignment moves nothing here, because the flexible cell uses up all the spare
        // width; the first cell still starts at the left padding.
        g.childAlignment = TextAnchor::MiddleRight;
    });
    (void)h;
    for (float w : {100.f, 50.f}) {
        auto& k = ui::node("Cell", row);
        k.addWith<LayoutElement>([w](LayoutElement& e) { e.preferredWidth = w; });
    }
    auto& flex = ui::node("Flex", row);
    flex.addWith<LayoutElement>([](LayoutElement& e) {
        e.preferredWidth = 40;
        e.flexibleWidth = 1;
    });
    frame(2);
    // 600 wide, padding 10 + 20, two gaps of 15: the flexible cell takes the rest.
    expectRect(ui::rectOf(*row.child(0)).screenRect(), {10, 5, 100, 90}, "first cell");
    expectRect(ui::rectOf(*row.child(1)).screenRect(), {125, 5, 50, 90}, "second cell");
    expectRect(ui::rectOf(flex).screenRect(), {190, 5, 390, 90}, "flexible cell");

    // A column that fits its content: three 40-high rows, spacing 10, padding 8 top and bottom.
    auto& col = element(c, "Column", {1, 1}, {200, 10}, {0, 0});
    col.addWith<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
        g.padding = {0, 0, 8, 8};
        g.spacing = 10;
        g.childControlHeight = true;
        g.childForceExpandHeight = false;
    });
    // The fitter replaces the height of 10 with 8 + 120 + 20 + 8 = 156. The top edge stays at 720,
    // so the bottom goes to 564 and the third row starts at 572.
    col.addWith<ContentSizeFitter>(
        [](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::FitMode::PreferredSize; });
    for (int i = 0; i < 3; ++i)
        ui::node("Row", col).addWith<LayoutElement>([](LayoutElement& e) { e.preferredHeight = 40; });
    frame(2);
    Rect cr = ui::rectOf(col).screenRect();
    EXPECT_NEAR(cr.height, 8 + 40 * 3 + 10 * 2 + 8, 0.5f);
    EXPECT_NEAR(cr.yMax(), 720, 0.5f);  // pivot at the top right keeps the top edge
    EXPECT_NEAR(ui::rectOf(*col.child(0)).screenRect().yMax(), 720 - 8, 0.5f);
    EXPECT_NEAR(ui::rectOf(*col.child(2)).screenRect().y, 720 - cr.height + 8, 0.5f);

    // A grid of fixed columns fills rows from the top left.
    auto& grid = element(c, "Grid", {0, 1}, {330, 300}, {0, 0});
    // Three columns take 3 × 100 + 2 × 10 = 320 of the 330 width. Card 4 is the second card of the
    // second row, so its x is 100 + 10 = 110 and its bottom lies 60 + 10 + 60 = 130 below the top.
    grid.addWith<GridLayoutGroup>([](GridLayoutGroup& g) {
        g.cellSize = {100, 60};
        g.spacing = {10, 10};
        g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g.constraintCount = 3;
    });
    for (int i = 0; i < 5; ++i) ui::node("Card", grid);
    frame(2);
    expectRect(ui::rectOf(*grid.child(0)).screenRect(), {0, 720 - 60, 100, 60}, "card 0");
    expectRect(ui::rectOf(*grid.child(2)).screenRect(), {220, 720 - 60, 100, 60}, "card 2");
    expectRect(ui::rectOf(*grid.child(4)).screenRect(), {110, 720 - 130, 100, 60}, "card 4");
}

TEST_F(UiFixture, BestFitShrinksLongTextAndKeepsShortTextLarge) {
    auto& c = canvas();
    // Each text gets the same 220 × 60 box and the same size range of 8 to 40, so the size it ends
    // up with depends only on its string and language.
    auto make = [&](const char* name, const char* s, const char* lang) -> Text& {
        auto& o = element(c, name, {0.5f, 0.5f}, {220, 60});
        return o.addWith<Text>([&](Text& t) {
            t.text = s;
            t.language = lang;
            t.resizeTextForBestFit = true;
            t.resizeTextMinSize = 8;
            t.resizeTextMaxSize = 40;
        });
    };
    Text& longText = make("Long", "Deliver the double trailer to the docks before the ferry leaves", "en");
    Text& shortText = make("Short", "OK", "en");
    Text& arabic = make("Arabic", "سلّم المقطورة إلى الميناء قبل مغادرة العبّارة", "ar");
    Text& chinese = make("Chinese", "在渡轮离开之前把双挂车送到码头", "zh-Hans");
    frame();
    // A size strictly below 40 proves that shrinking took place. The glyph count rules out a text
    // that fits merely because hardly any of it was shaped.
    for (Text* t : {&longText, &arabic, &chinese}) {
        EXPECT_LT(t->shownFontSize(), 40) << t->object().name;
        EXPECT_GE(t->shownFontSize(), 8) << t->object().name;
        EXPECT_TRUE(t->fits()) << t->object().name;
        EXPECT_GT(t->glyphCount(), 10) << t->object().name;
        Vec2 sz = t->shownSize();
        EXPECT_LE(sz.x, 220.5f);
        EXPECT_LE(sz.y, 60.5f);
    }
    EXPECT_GT(shortText.shownFontSize(), 30);
    // One size larger would not fit.
    Text& probe = make("Probe", longText.text.c_str(), "en");
    // The probe has the long text's string and box but a fixed size one step up. If the long text
    // settled at 18, the probe tries 19 and must overflow, which shows that the search did not
    // stop too early.
    probe.resizeTextForBestFit = false;
    probe.fontSize = longText.shownFontSize() + 1;
    frame();
    EXPECT_FALSE(probe.fits());
}

TEST_F(UiFixture, ARotatedElementTurnsAboutItsPivotForDrawingAndHits) {
    auto& c = canvas();
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // Lying flat, the bar covers x 540 to 740 and y 350 to 370, so a point 90 to the right is
    // inside and one 90 above is outside. A quarter turn about the centre swaps the extents to x
    // 630 to 650 and y 260 to 460, and the two answers swap with them.
    auto& bar = element(c, "Wheel", {0.5f, 0.5f}, {200, 20});  // a wide bar through the centre
    bar.add<Image>();
    frame();
    Vec2 ctr{640, 360};
    EXPECT_TRUE(ui::raycast(ctr + Vec2{90, 0}));
    EXPECT_FALSE(ui::raycast(ctr + Vec2{0, 90}));
    bar.transform().setLocalEulerAngles({0, 0, 90});  // a quarter turn: now it stands upright
    frame();
    EXPECT_FALSE(ui::raycast(ctr + Vec2{90, 0}));
    EXPECT_TRUE(ui::raycast(ctr + Vec2{0, 90}));
    const auto& list = ui::buildDrawList();
    ASSERT_GE(list.vertices.size(), 4u);
    // The bar is the only graphic on the canvas, so the first four vertices are its corners. The
    // limits start far outside the screen in both components, so that the first vertex replaces
    // them.
    Vec2 lo{1e9f}, hi{-1e9f};
    for (size_t i = 0; i < 4; ++i) {
        lo = glm::min(lo, list.vertices[i].position);
        hi = glm::max(hi, list.vertices[i].position);
    }
    EXPECT_NEAR(hi.x - lo.x, 20, 0.5f);
    EXPECT_NEAR(hi.y - lo.y, 200, 0.5f);
}

TEST_F(UiFixture, MirroringPlacesEachElementAcrossItsParentAndTwiceRestoresIt) {
    screenSize(1280, 720);
    auto& c = canvas();
    auto& corner = button(c, "Back", {0, 1}, {20, -20});  // top left, 200 × 80
    auto& row = element(c, "Row", {0.5f, 0.5f}, {400, 100});
    auto& h = row.add<HorizontalLayoutGroup>();
    // The cells keep their own width of 100 and leave a good part of the 400-wide row empty, so it
    // shows which end they are packed against.
    h.childControlWidth = h.childForceExpandWidth = false;
    for (const char* n : {"First", "Second"}) element(row, n, {0, 0.5f}, {100, 100}).add<Image>();
    // The text sits on the canvas object itself, which checks that mirroring also reaches the root
    // it is called on.
    auto& label = c.add<Text>();
    label.alignment = TextAnchor::UpperLeft;
    frame();
    // Copied before mirroring because it is used twice. The button starts at x 20, so its mirror
    // image is at 1280 - 20 - 200 = 1060, and after the second call this same rectangle is the
    // target.
    const Rect before = ui::rectOf(corner.object()).screenRect();
    const float firstX = ui::rectOf(*row.findChild("First")).screenRect().x;

    ui::mirrorHorizontally(c);
    frame();
    expectRect(ui::rectOf(corner.object()).screenRect(), {1280 - before.x - before.width, before.y, 200, 80},
               "the corner button on the other side");
    EXPECT_GT(ui::rectOf(*row.findChild("First")).screenRect().x, ui::rectOf(*row.findChild("Second")).screenRect().x)
        << "the row starts from the right";
    EXPECT_EQ(label.alignment, TextAnchor::UpperRight);

    ui::mirrorHorizontally(c);
    frame();
    expectRect(ui::rectOf(corner.object()).screenRect(), before, "the corner button back");
    EXPECT_NEAR(ui::rectOf(*row.findChild("First")).screenRect().x, firstX, 0.5f);
    EXPECT_EQ(label.alignment, TextAnchor::UpperLeft);
}

// Many of the writes below go to plain fields with no call that would tell the layout, so frame()
// has to notice them by itself. Masks, a group, a turned element and a nested canvas make the
// changes pass through different kinds of parents.
TEST_F(UiFixture, ALayoutOverTheLastOneGivesWhatAFreshOneGivesAfterFieldsAreWrittenDirectly) {
    auto& c = canvas();
    auto& panel = element(c, "Panel", {0.5f, 0.5f}, {600, 400});
    panel.add<Image>().cornerRadius = 12;
    panel.add<Mask>();
    auto& group = panel.add<CanvasGroup>();
    auto& row = element(panel, "Row", {0.5f, 1}, {500, 100}, {0, -60});
    std::vector<Object*> cells;
    for (const char* n : {"A", "B", "C"}) {
        // cells.size() is read before the push, so the offsets are 80, 230 and 380. The last cell
        // then ends at 380 + 120 = 500, exactly the row's right edge.
        auto& cell = element(row, n, {0, 0.5f}, {120, 80}, {float(cells.size()) * 150 + 80, 0});
        cell.add<Image>();
        cells.push_back(&cell);
    }
    auto& dial = element(panel, "Dial", {0.5f, 0}, {200, 30}, {0, 80});
    dial.add<Image>();
    // The pin hangs at the dial's right end, so turning the dial must move it as well as rotate
    // it.
    auto& pin = element(dial, "Pin", {1, 0.5f}, {20, 20});
    pin.add<Image>();
    auto& popup = element(c, "Popup", {0.5f, 0.5f}, {300, 150}, {100, 0});
    popup.add<Canvas>().overrideSorting = true;
    popup.add<Image>();
    auto& inset = element(popup, "Inset", {0.5f, 0.5f}, {260, 110});
    inset.add<RectMask2D>().padding = {10, 10, 10, 10};
    // The tip is 300 wide in a 260-wide inset, so it sticks out by 40 and its visible rectangle
    // differs from its screen rectangle.
    auto& tip = element(inset, "Tip", {0, 0}, {300, 40}, {0, 0});
    tip.add<Image>();
    // The cell that a later case adds is not in this list; it enters the comparison through its
    // vertices in the draw list.
    const std::vector<Object*> all{&panel, &row, cells[0], cells[1], cells[2], &dial, &pin, &popup, &inset, &tip};

    // Flattens the state into floats so that two layouts compare with one ==. Each element gives
    // 14 numbers: three rectangles of four and two flags. Vertices and batches follow in draw
    // order, so a swap of siblings that moves no rectangle still shows.
    auto snapshot = [&] {
        std::vector<float> out;
        auto put = [&](Rect r) { out.insert(out.end(), {r.x, r.y, r.width, r.height}); };
        for (Object* o : all) {
            put(ui::rectOf(*o).screenRect());
            put(ui::rectOf(*o).canvasRect());
            put(ui::visibleRect(*o));
            out.push_back(ui::isVisible(*o) ? 1.f : 0.f);
            out.push_back(ui::isTappable(*o) ? 1.f : 0.f);
        }
        const auto& list = ui::buildDrawList();
        for (const auto& v : list.vertices)
            out.insert(out.end(), {v.position.x, v.position.y, v.color.w, v.clipRect.x, v.clipRect.w, v.clipRadius});
        for (const auto& b : list.batches) put(b.clip);
        return out;
    };
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // The lambdas refer to the locals above and run later, in list order.
    const std::vector<Case> cases{
        {"a cell moved", [&] { ui::rectOf(*cells[1]).anchoredPosition.y += 25; }},
        {"its row resized", [&] { ui::rectOf(row).sizeDelta.x = 560; }},
        {"the panel scaled",
         [&] {
             panel.transform().setLocalScale({0.8f, 0.9f, 1});
         }},
        {"the group faded and made inert", [&] { group.alpha = 0.4f, group.interactable = false; }},
        {"the dial turned",
         [&] {
             dial.transform().setLocalEulerAngles({0, 0, 30});
         }},
        {"two cells swapped", [&] { cells[2]->setSiblingIndex(0); }},
        {"a cell hidden", [&] { cells[0]->setActive(false); }},
        {"a cell added",
         [&] {
             element(row, "D", {1, 0.5f}, {60, 60}).add<Image>();
         }},
        {"the inset's padding widened", [&] { inset.get<RectMask2D>()->padding.x = 60; }},
        {"the popup sorted below", [&] { popup.get<Canvas>()->sortingOrder = -1; }},
        {"the popup's canvas switched off", [&] { popup.get<Canvas>()->setEnabled(false); }},
        {"the mask switched off", [&] { panel.get<Mask>()->setEnabled(false); }},
        {"the screen resized", [&] { screenSize(1024, 768); }},
        {"nothing", [] {}},
    };
    frame();
    // The writes are not undone, so each case starts from the sum of the earlier ones, and moving
    // a case changes what the later ones test.
    for (const auto& k : cases) {
        k.write();
        frame();
        // Must be taken before the reinstall, as it holds the result of updating the last layout.
        // The objects outlive the reinstall, so the second snapshot describes the same tree, and
        // the two are compared with no tolerance.
        const auto over = snapshot();
        ui::uninstall();  // forgets the last layout
        ui::install();
        frame();
        EXPECT_EQ(over, snapshot()) << k.what;
    }
}

namespace {
/// A panel that fits a column, and in the column a row of a fitted label and a fixed cell, a grid of cards
/// and a hidden line: fitters and groups that read texts, settings and their children's sizes.
struct FittedPanel {
    // These pointers are borrowed: the objects belong to the tree under the canvas passed in, and
    // nothing here frees them.
    Object* panel;
    VerticalLayoutGroup* column;
    HorizontalLayoutGroup* row;
    Text* label;
    LayoutElement* cell;
    GridLayoutGroup* grid;
    Object* hidden;
    std::vector<Object*> all;

    explicit FittedPanel(UiFixture& f, Object& canvas) {
        // The height of 10 is only a starting value, which the fitter replaces with the height the
        // column asks for.
        panel = &f.element(canvas, "Panel", {0.5f, 0.5f}, {400, 10});
        panel->add<Image>();
        panel->addWith<ContentSizeFitter>(
            [](ContentSizeFitter& c) { c.verticalFit = ContentSizeFitter::FitMode::PreferredSize; });
        column = &panel->addWith<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
            g.padding = {10, 10, 10, 10};
            g.spacing = 8;
            g.childControlHeight = true;
            g.childForceExpandHeight = false;
        });
        auto& r = ui::node("Row", *panel);
        row = &r.addWith<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
            g.spacing = 6;
            g.childForceExpandWidth = false;
        });
        r.addWith<LayoutElement>([](LayoutElement& e) { e.preferredHeight = 50; });
        auto& l = ui::node("Label", r);
        label = &l.addWith<Text>([](Text& t) { t.text = "Short"; });
        // The label's width follows its text, so a longer string pushes the cell behind it to the
        // right.
        l.addWith<ContentSizeFitter>(
            [](ContentSizeFitter& c) { c.horizontalFit = ContentSizeFitter::FitMode::PreferredSize; });
        auto& cellObject = f.element(r, "Cell", {0, 0}, {40, 40});
        cellObject.add<Image>();
        cell = &cellObject.addWith<LayoutElement>([](LayoutElement& e) { e.preferredHeight = 40; });
        auto& g = ui::node("Grid", *panel);
        // Four cards in three columns make two rows, 3 + 1. In two columns they still make two, 2
        // + 2; the fifth card added after that starts a third.
        grid = &g.addWith<GridLayoutGroup>([](GridLayoutGroup& gg) {
            gg.cellSize = {60, 30};
            gg.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            gg.constraintCount = 3;
        });
        all = {panel, &r, &l, &cellObject, &g};
        for (int i = 0; i < 4; ++i) {
            auto& card = ui::node("Card", g);
            card.add<Image>();
            all.push_back(&card);
        }
        hidden = &ui::node("Hidden", *panel);
        hidden->addWith<LayoutElement>([](LayoutElement& e) { e.preferredHeight = 70; });
        // Inactive from the start, so showing it later should add its 70 and one more gap to the
        // column.
        hidden->setActive(false);
        all.push_back(hidden);
    }
    // Gives eight numbers per object in the order of `all`, so results taken before and after an
    // object is added differ in length.
    std::vector<float> rects() const {
        std::vector<float> out;
        for (Object* o : all)
            for (Rect r : {ui::rectOf(*o).screenRect(), ui::rectOf(*o).canvasRect()})
                out.insert(out.end(), {r.x, r.y, r.width, r.height});
        return out;
    }
};
}  // namespace

TEST_F(UiFixture, FittersAndLayoutGroupsLayOutAgainWhenWhatTheyReadChanges) {
    auto& c = canvas();
    FittedPanel p(*this, c);
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const std::vector<Case> cases{
        {"the label's text grew", [&] { p.label->text = "A much longer label than before"; }},
        {"the label's font grew", [&] { p.label->fontSize = 40; }},
        {"the cell wants to be taller", [&] { p.cell->preferredHeight = 48; }},
        {"the cell's layout element switched off", [&] { p.cell->setEnabled(false); }},
        {"the hidden line shown", [&] { p.hidden->setActive(true); }},
        {"the column's spacing widened", [&] { p.column->spacing = 20; }},
        {"the row's padding and alignment changed",
         [&] {
             p.row->padding.left = 30;
             p.row->childAlignment = TextAnchor::MiddleRight;
         }},
        {"the grid went to two columns", [&] { p.grid->constraintCount = 2; }},
        {"a card added", [&] { p.all.push_back(&ui::node("Card", p.grid->object())); }},
        {"the row's group switched off", [&] { p.row->setEnabled(false); }},
        {"the language switched", [&] { ui::setLanguage("ar"); }},
        {"the screen resized", [&] { screenSize(1024, 768); }},
        {"nothing", [] {}},
    };
    // Fitters and groups feed on each other's sizes and may need more than one pass, hence three
    // frames before each reading.
    frame(3);
    for (const auto& k : cases) {
        const auto before = p.rects();
        k.write();
        frame(3);
        const auto over = p.rects();
        ui::uninstall();  // forgets the last layout
        ui::install();
        frame(3);
        EXPECT_EQ(over, p.rects()) << k.what;
        // Only the idle case can expect unchanged rectangles. The check depends on this string, so
        // renaming the case would silently drop it.
        if (std::string(k.what) == "nothing") {
            EXPECT_EQ(before, over);
        }
    }
    // A case above switched to Arabic; English is set before the test ends.
    ui::setLanguage("en");
}

TEST_F(UiFixture, AFrameWhereNothingChangedLaysNothingOutAndAChangeOnlyWhatItReaches) {
    auto& c = canvas();
    FittedPanel p(*this, c);
    // A sibling outside the panel, which a change to the label has no reason to reach.
    auto& other = element(c, "Other", {0, 0}, {100, 100});
    other.add<Image>();
    frame(3);
    // The counter keeps running from frame to frame, so the checks compare differences. This first
    // reading comes after the layout has settled.
    uint64_t count = ui::elementsLaidOut();
    frame(5);
    EXPECT_EQ(ui::elementsLaidOut(), count) << "unchanged frames";

    const float cellX = ui::rectOf(p.cell->object()).screenRect().x;
    p.label->text = "A much longer label than before";
    frame(3);
    EXPECT_GT(ui::rectOf(p.cell->object()).screenRect().x, cellX + 100) << "the cell moved along after the label";
    // The panel's list has 10 objects; with the canvas and the sibling that makes 12, so at most
    // 11 elements may be laid out.
    const uint64_t laid = ui::elementsLaidOut() - count;
    EXPECT_GT(laid, 0u);
    // The label, its row, the cell it pushes along and the panel that fits them, a few times over until the
    // sizes settle: fewer than one layout of everything.
    EXPECT_LT(laid, p.all.size() + 2) << "laid out for a longer label";
    count = ui::elementsLaidOut();
    frame(3);
    EXPECT_EQ(ui::elementsLaidOut(), count) << "once settled";
}
