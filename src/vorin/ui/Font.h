#pragma once
// A TrueType font baked once into a coverage atlas (every Latin letter the game's two languages
// use, Turkish İ ı Ş ş Ğ ğ included) with per-glyph metrics for layout. A font whose file cannot be
// read says so once in the log and has no glyphs, so texts using it draw nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorin {

class UiTexture;

enum class FontStyle { Normal, Bold };

struct FontGlyph {
    // Quad relative to the pen on the baseline, at the bake size, y up.
    float x0, y0, x1, y1;
    // Atlas texture coordinates (v = 0 at the atlas's first row).
    float u0, v0, u1, v1;
    float advance;  // at the bake size
};

class Font {
public:
    static constexpr float kBakeSize = 64.0f;  // pixels; UI sizes scale from it

    // DejaVu Sans or DejaVu Sans Bold from the system font folder, loaded on first use.
    static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Normal);
    // Any TrueType file; never null (a failed load gives an empty font and one log message).
    static std::shared_ptr<Font> Load(const std::string& path);

    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }
    // The glyph for a code point; '?' for one the atlas lacks; null only when the font is empty.
    const FontGlyph* Find(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
    // Extra advance between two letters (kerning), at the bake size.
    float Kerning(char32_t a, char32_t b) const;
    float ascent() const { return ascent_; }    // above the baseline, bake size
    float descent() const { return descent_; }  // below the baseline (negative), bake size
    float lineGap() const { return lineGap_; }
    const std::shared_ptr<UiTexture>& atlas() const { return atlas_; }

    ~Font();

private:
    Font() = default;
    bool Bake(const std::vector<unsigned char>& ttf);
    // Packs every glyph into `pixels` (the atlas); with `glyphs` also notes where each went.
    bool PackAtlas(std::vector<unsigned char>& pixels, std::unordered_map<char32_t, FontGlyph>* glyphs) const;
    std::string path_;
    bool ok_ = false;
    std::unordered_map<char32_t, FontGlyph> glyphs_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::shared_ptr<UiTexture> atlas_;
    struct Kern;
    std::unique_ptr<Kern> kern_;
};

}  // namespace vorin
