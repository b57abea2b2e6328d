/*
 * Checks text on its way from bytes to quads: UTF-8 decoding, glyph lookup in fonts, line layout
 * with wrapping, alignment and best fit, and the mesh made from the result. The component tests
 * build one label through MakeText, change its fields and call Layout again, which works from the
 * current values. Many strings are Turkish, whose special letters take two bytes in UTF-8, so byte
 * counts and letter counts differ.
 */
#include <string>

#include "UiTestScene.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Font.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/TextLayout.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/UiMesh.h"

using namespace vorin;
using vorin::testing::UiTest;

namespace {

const char* kTurkishLetters = "İıŞşĞğÇçÖöÜü";

TEST(Utf8Test, DecodesTurkishLettersAndReplacesBrokenBytes) {
    const std::u32string t = DecodeUtf8("Şİ ı");
    EXPECT_EQ(t, (std::u32string{U'Ş', U'İ', U' ', U'ı'}));
    EXPECT_EQ(DecodeUtf8("a\xC5"), (std::u32string{U'a', U'\uFFFD'}));  // cut short
    // 0xFF cannot occur in UTF-8. The literal is split because \xFFb would be read as one longer
    // hex escape.
    EXPECT_EQ(DecodeUtf8("\xFF" "b"), (std::u32string{U'\uFFFD', U'b'}));
}

TEST(FontTest, DefaultFontsHaveEveryTurkishLetter) {
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        auto font = Font::Default(style);
        ASSERT_TRUE(font->ok()) << font->path();
        for (char32_t c : DecodeUtf8(kTurkishLetters)) EXPECT_TRUE(font->Has(c)) << static_cast<int>(c);
        const FontGlyph* g = font->Find(U'Ğ');
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->advance, 0);
        EXPECT_GT(g->y1, font->Find(U'G')->y1);  // the breve sits above a plain G
    }
}

TEST(FontTest, MissingFontLogsAndDrawsNothing) {
    std::string message;
    // Registered before Load so that an error logged while loading is caught, and removed straight
    // after because the lambda holds a reference to the local message.
    const int id = Log::AddListener([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) message = m;
    });
    auto font = Font::Load("/nonexistent/NoSuchFont.ttf");
    Log::RemoveListener(id);
    EXPECT_FALSE(font->ok());
    EXPECT_NE(message.find("NoSuchFont.ttf"), std::string::npos);
    EXPECT_EQ(font->Find(U'A'), nullptr);
    TextSettings s;
    s.font = font.get();
    s.extents = {500, 100};
    EXPECT_TRUE(LayoutText("Merhaba", s).glyphs.empty());
}

class TextTest : public UiTest {
protected:
    // Runs a layout pass before returning, so the label's rectangle has its size when a test calls
    // Layout or Populate.
    Text* MakeText(const std::string& s, Vector2 size) {
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        Text* t = UiBuilder::CreateText(canvas->transform(), "Label", s, 28, Color::white(), TextAnchor::UpperLeft,
                                        {{0.5f, 0.5f}, {}, size});
        UiSystem::LayoutAll();
        return t;
    }
};

TEST_F(TextTest, TurkishStringLaysOutOneGlyphPerLetter) {
    const std::string s = "İNANILMAZ DRIFT! Güzel şoför";
    Text* t = MakeText(s, {1000, 100});
    const TextLayoutResult r = t->Layout();
    int letters = 0;
    // Spaces take up width but get no glyph: 28 code points less 3 spaces leaves 25, which is also
    // the quad count below.
    for (char32_t c : DecodeUtf8(s)) letters += c != U' ' ? 1 : 0;
    EXPECT_EQ(static_cast<int>(r.glyphs.size()), letters);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_GT(r.width, 200.0f);
    EXPECT_LT(r.width, 1000.0f);
    EXPECT_EQ(r.glyphs[0].codepoint, U'İ');
    // Left to right, starting at the left edge.
    EXPECT_GE(r.glyphs[0].quad.x, 0.0f);
    for (size_t i = 1; i < r.glyphs.size(); ++i) EXPECT_GT(r.glyphs[i].quad.x, r.glyphs[i - 1].quad.x);
    UiMesh mesh;
    t->Populate(mesh);
    EXPECT_EQ(mesh.quadCount(), letters);
    // All the glyphs come from one atlas texture, so a single draw command covers them.
    ASSERT_EQ(mesh.commands().size(), 1u);
    EXPECT_EQ(mesh.commands()[0].texture, t->activeFont()->atlas().get());
}

TEST_F(TextTest, WrapsAndAligns) {
    Text* t = MakeText("Arabayı satın al", {150, 300});
    TextLayoutResult r = t->Layout();
    EXPECT_GE(r.lineCount, 2);
    EXPECT_LE(r.width, 150.0f);
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    r = t->Layout();
    // Without wrapping the line runs past the 150 unit box, which is why it no longer fits.
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_FALSE(r.fits);

    // Centred text has equal margins on both sides and above and below.
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->text = "GARAJ";
    t->alignment = TextAnchor::MiddleCenter;
    r = t->Layout();
    const float left = r.glyphs.front().quad.xMin(), right = 150.0f - r.glyphs.back().quad.xMax();
    EXPECT_NEAR(left, right, 3.0f);
    t->alignment = TextAnchor::LowerRight;
    r = t->Layout();
    EXPECT_NEAR(r.glyphs.back().quad.xMax(), 150.0f, 3.0f);
    // y is measured from the bottom, so the last line sits in the lowest 30 units of a box 300
    // high.
    EXPECT_LT(r.glyphs.back().quad.yMin(), 30.0f);
}

TEST_F(TextTest, BestFitShrinksLongTurkishLabels) {
    Text* t = MakeText("Direksiyon Açısı (540) – Önden Çekişli", {300, 50});
    t->resizeTextMaxSize = 40;
    t->resizeTextMinSize = 10;
    t->fontSize = 40;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line: it must shrink to fit
    EXPECT_FALSE(t->Layout().fits);
    t->resizeTextForBestFit = true;
    const TextLayoutResult r = t->Layout();
    EXPECT_TRUE(r.fits);
    EXPECT_LT(r.fontSize, 40);
    EXPECT_GE(r.fontSize, 10);
    EXPECT_LE(r.width, 300.0f);
    // One size up would not fit: the largest fitting size was chosen.
    TextSettings s;
    s.font = t->activeFont();
    // The result is below 40, so one size up is still within the allowed maximum and it is the box
    // that rules it out.
    s.fontSize = r.fontSize + 1;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.extents = {300, 50};
    EXPECT_FALSE(LayoutText(t->text, s).fits);
    // A short label keeps the largest size.
    t->text = "OK";
    EXPECT_EQ(t->Layout().fontSize, 40);
}

TEST_F(TextTest, EmptyAndMissingFontTextsDrawNothing) {
    Text* t = MakeText("", {300, 50});
    UiMesh mesh;
    t->Populate(mesh);
    EXPECT_EQ(mesh.quadCount(), 0);
    t->text = "Merhaba";
    t->font = Font::Load("/nonexistent/Missing.ttf");
    // The font that failed to load is not replaced by a default one, so even visible letters give
    // no quads.
    t->Populate(mesh);
    EXPECT_EQ(mesh.quadCount(), 0);
}

}  // namespace
