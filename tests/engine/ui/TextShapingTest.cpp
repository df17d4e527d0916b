#include <gtest/gtest.h>

#include <set>

#include "engine/text/TextLayout.h"

using namespace hy;

namespace {
text::Layout lay(const char* s, const char* lang = "en", float width = 0, float size = 24) {
    text::LayoutSettings set;
    set.language = lang;
    set.maxWidth = width;
    set.size = size;
    return text::layout(s, set);
}
}  // namespace

TEST(TextShaping, ArabicJoinsInNotoSansArabic) {
    // Beh alone and beh at the start of a word are different glyphs once shaped.
    auto alone = lay("ب", "ar");
    auto joined = lay("بب", "ar");
    ASSERT_EQ(alone.glyphs.size(), 1u);
    ASSERT_EQ(joined.glyphs.size(), 2u);
    EXPECT_EQ(text::faceName(alone.glyphs[0].face), "Noto Sans Arabic");
    EXPECT_NE(joined.glyphs[0].glyph, alone.glyphs[0].glyph);
    EXPECT_NE(joined.glyphs[1].glyph, alone.glyphs[0].glyph);
    EXPECT_EQ(joined.missing, 0);
    // Right to left: the first character (cluster 0) is drawn rightmost.
    const auto& first = joined.glyphs[0].cluster == 0 ? joined.glyphs[0] : joined.glyphs[1];
    const auto& second = joined.glyphs[0].cluster == 0 ? joined.glyphs[1] : joined.glyphs[0];
    EXPECT_GT(first.x, second.x);
}

TEST(TextShaping, ArabicLinesAreAsTallAsTheirLettersNotTheirStackedMarks) {
    // The Arabic face declares room for marks stacked two deep; a line of running text is measured by its
    // letters, so a box fitted to a Latin line fits an Arabic one at about the same size. Latin keeps its own.
    text::LayoutSettings latin, arabic;
    arabic.font = "Noto Sans Arabic";
    arabic.language = "ar";
    auto en = text::layout("Settings", latin);
    auto ar = text::layout("الإعدادات", arabic);
    EXPECT_NEAR(en.lineHeight, 24 * 1.362f, 0.5f);  // Noto Sans's own 1.36 em
    EXPECT_NEAR(ar.lineHeight, en.lineHeight, en.lineHeight * 0.1f);
    // Its letters, alef's hamza above and yeh's tail below, stay inside the line.
    for (const char* word : {"أي", "في"}) {
        auto l = text::layout(word, arabic);
        for (auto& g : l.glyphs) {
            auto& img = text::rasterize(g.face, g.glyph, 24);
            EXPECT_GE(g.baseline - float(img.top), -2.f) << word;  // a pixel of edge coverage each way
            EXPECT_LE(g.baseline - float(img.top) + float(img.height), l.height + 2.f) << word;
        }
    }
}

TEST(TextShaping, ChineseTakesChineseLetterForms) {
    auto zh = lay("你好，世界", "zh-Hans");
    ASSERT_EQ(zh.glyphs.size(), 5u);
    EXPECT_EQ(zh.missing, 0);
    std::string face = text::faceName(zh.glyphs[0].face);
    EXPECT_NE(face.find("SC"), std::string::npos) << face;
    auto ja = lay("你好", "ja");
    EXPECT_NE(text::faceName(ja.glyphs[0].face).find("JP"), std::string::npos) << text::faceName(ja.glyphs[0].face);
}

TEST(TextShaping, FallsBackPerCharacterInOneLine) {
    auto mixed = lay("Tow 拖车 سحب", "en");
    EXPECT_EQ(mixed.missing, 0);
    std::set<std::string> faces;
    for (auto& g : mixed.glyphs) faces.insert(text::faceName(g.face));
    EXPECT_TRUE(faces.count("Noto Sans"));
    EXPECT_TRUE(faces.count("Noto Sans Arabic"));
    EXPECT_GE(faces.size(), 3u);
}

TEST(TextShaping, WrapsAtSpacesAndBetweenChineseCharacters) {
    auto one = lay("deliver the trailer to the yard");
    auto wrapped = lay("deliver the trailer to the yard", "en", one.width * 0.7f);
    EXPECT_EQ(one.lineWidths.size(), 1u);
    EXPECT_EQ(wrapped.lineWidths.size(), 2u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, one.width * 0.7f + 0.5f);
    auto zh = lay("把拖车送到码头去", "zh-Hans", 24 * 3.2f);
    EXPECT_GE(zh.lineWidths.size(), 3u);
    EXPECT_EQ(lay("a\nb\n\nc").lineWidths.size(), 4u);
}

TEST(TextShaping, ScalesWithSizeAndRasterizes) {
    auto small = lay("Garage", "en", 0, 20), big = lay("Garage", "en", 0, 40);
    EXPECT_NEAR(big.width, small.width * 2, 0.5f);
    auto& img = text::rasterize(big.glyphs[0].face, big.glyphs[0].glyph, 40);
    EXPECT_GT(img.width, 10);
    EXPECT_GT(img.height, 10);
    int lit = 0;
    for (auto p : img.pixels) lit += p > 128;
    EXPECT_GT(lit, 20);
}

TEST(TextShaping, FontNamesMapToInstalledFonts) {
    EXPECT_NE(text::resolveFont("Roboto-Bold").find("NotoSans-Bold"), std::string::npos)
        << text::resolveFont("Roboto-Bold");
    EXPECT_NE(text::resolveFont("Noto Sans Arabic").find("NotoSansArabic"), std::string::npos);
    EXPECT_NE(text::resolveFont("SomethingElse").find("NotoSans-Regular"), std::string::npos);
}

TEST(TextShaping, EmojiAndIconsFindTheirFonts) {
    auto truck = lay("🚚", "en");
    ASSERT_EQ(truck.glyphs.size(), 1u);
    EXPECT_EQ(truck.missing, 0);
    EXPECT_EQ(text::faceName(truck.glyphs[0].face), "Noto Color Emoji");
    auto& img = text::rasterize(truck.glyphs[0].face, truck.glyphs[0].glyph, 32);
    EXPECT_TRUE(img.color);
    EXPECT_NEAR(img.width, 36, 8);  // colour emoji are a little wider than an em
    // Icons sit in the private use area, where other fonts have glyphs too: name the icon font.
    text::LayoutSettings set;
    set.font = "Material Design Icons";
    auto icon = text::layout("\xef\x80\x81", set);  // U+F001, the first icon
    ASSERT_EQ(icon.glyphs.size(), 1u);
    EXPECT_EQ(icon.missing, 0);
    EXPECT_EQ(text::faceName(icon.glyphs[0].face), "Material Design Icons");
}
