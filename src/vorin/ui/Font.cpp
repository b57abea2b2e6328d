/*
 * Rasterises fixed code point ranges of a TrueType file into one coverage texture with
 * stb_truetype and keeps the quads and metrics that text layout needs. Load reads the file and
 * calls Bake, which prepares the font info and scale before PackAtlas uses them to fill the pixels
 * and the glyph table. The font bytes stay in memory afterwards, both for kerning and because
 * PackAtlas may have to produce the pixels again. A font counts as ok only once Bake has
 * succeeded.
 */
#include "vorin/ui/Font.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "vorin/core/Log.h"
#include "vorin/ui/UiTexture.h"

// The implementations come from the system's libstb (Dear ImGui links against the same one).
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace vorin {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;

// Code point ranges baked into every atlas: ASCII, Latin-1, Latin Extended-A (Turkish letters),
// typographic dashes, quotes and the ellipsis, the euro sign, arrows and small triangles.
struct Range {
    int first, count;
};
// Each pair is a first code point and a count, not an end: 0x20 with 0x5F stops at 0x7E, and 0xA0
// with 0xE0 stops at 0x17F.
constexpr Range kRanges[] = {{0x20, 0x5F}, {0xA0, 0xE0}, {0x2010, 0x17}, {0x20AC, 1}, {0x2190, 4}, {0x25B2, 0x0E}};

}  // namespace

// The stb font info points into the font bytes, so ttf must stay alive and unchanged for as long
// as info is used.
struct Font::Kern {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float scale = 1;
};

// Defined here, where Kern is a complete type, as deleting it through the unique_ptr requires.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default(FontStyle style) {
    static std::mutex mutex;
    static std::shared_ptr<Font> fonts[2];
    std::lock_guard<std::mutex> lock(mutex);
    const int i = style == FontStyle::Bold ? 1 : 0;
    // The lock is held through the load, so simultaneous first calls load once. A failed load is
    // kept too, as an empty font, and is not tried again.
    if (!fonts[i]) fonts[i] = Load(std::string(kFontDir) + (i ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"));
    return fonts[i];
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) ttf.clear();
    if (ttf.empty()) {
        Log::Error("UI font '" + path + "' could not be read (install fonts-dejavu-core); texts using it are not drawn.");
        return font;
    }
    if (!font->Bake(ttf)) {
        Log::Error("UI font '" + path + "' is not a usable TrueType font; texts using it are not drawn.");
        // Bake can fail after some ranges have filled the table, and Find returns null only when
        // the table is empty.
        font->glyphs_.clear();
        return font;
    }
    font->ok_ = true;
    // Text is laid out from the glyph table; the atlas's pixels are only ever read by the GL, and
    // can be packed again from the font file should a new GL context need them.
    font->atlas_->KeepOnlyOnGpu([weak = std::weak_ptr<Font>(font)] {
        std::vector<unsigned char> pixels;
        // The font owns the atlas, so a strong pointer in this callback would keep both alive
        // forever. Once the font is gone the result is empty.
        if (auto f = weak.lock()) f->PackAtlas(pixels, nullptr);
        return pixels;
    });
    return font;
}

bool Font::Bake(const std::vector<unsigned char>& ttf) {
    kern_ = std::make_unique<Kern>();
    kern_->ttf = ttf;
    if (!stbtt_InitFont(&kern_->info, kern_->ttf.data(), stbtt_GetFontOffsetForIndex(kern_->ttf.data(), 0)))
        return false;
    // Maps font units to pixels so that ascent minus descent spans the bake size.
    kern_->scale = stbtt_ScaleForPixelHeight(&kern_->info, kBakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&kern_->info, &asc, &desc, &gap);
    ascent_ = asc * kern_->scale;
    descent_ = desc * kern_->scale;
    lineGap_ = gap * kern_->scale;

    std::vector<unsigned char> pixels;
    if (!PackAtlas(pixels, &glyphs_)) return false;
    atlas_ = std::make_shared<UiTexture>(kAtlasWidth, kAtlasHeight, 1, std::move(pixels));
    return !glyphs_.empty();
}

bool Font::PackAtlas(std::vector<unsigned char>& pixels, std::unordered_map<char32_t, FontGlyph>* glyphs) const {
    pixels.assign(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context pack;
    // The padding of 2 pixels keeps neighbouring glyphs from bleeding into each other when the
    // texture is filtered.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr)) return false;
    for (const Range& range : kRanges) {
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(range.count));
        if (!stbtt_PackFontRange(&pack, kern_->ttf.data(), 0, kBakeSize, range.first, range.count, chars.data())) {
            // The context holds memory of its own, so it must be ended on this path as well.
            stbtt_PackEnd(&pack);
            return false;
        }
        // A repack needs pixels only. It uses the same ranges, order and sizes, so the coordinates
        // already in the glyph table still fit.
        if (!glyphs) continue;
        for (int i = 0; i < range.count; ++i) {
            const char32_t cp = static_cast<char32_t>(range.first + i);
            // Index 0 is the font's missing-glyph shape. Leaving such code points out lets Find
            // fall back to '?'; the space is kept regardless for its advance.
            if (stbtt_FindGlyphIndex(&kern_->info, static_cast<int>(cp)) == 0 && cp != U' ') continue;
            const stbtt_packedchar& pc = chars[static_cast<size_t>(i)];
            FontGlyph g;
            g.x0 = pc.xoff;
            g.x1 = pc.xoff2;
            // Negating also swaps top and bottom: offsets of -40 and 8 become y1 = 40 and y0 = -8.
            g.y0 = -pc.yoff2;  // stb measures y downwards
            g.y1 = -pc.yoff;
            g.u0 = pc.x0 / static_cast<float>(kAtlasWidth);
            g.u1 = pc.x1 / static_cast<float>(kAtlasWidth);
            g.v0 = pc.y0 / static_cast<float>(kAtlasHeight);
            g.v1 = pc.y1 / static_cast<float>(kAtlasHeight);
            g.advance = pc.xadvance;
            (*glyphs)[cp] = g;
        }
    }
    stbtt_PackEnd(&pack);
    return true;
}

const FontGlyph* Font::Find(char32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return &it->second;
    return nullptr;
}

float Font::Kerning(char32_t a, char32_t b) const {
    if (!ok_ || !kern_) return 0.0f;
    // stb returns unscaled font units, hence the factor.
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&kern_->info, static_cast<int>(a), static_cast<int>(b))) *
           kern_->scale;
}

}  // namespace vorin
