/*
 * Decodes UTF-8 to code points, breaks them into lines, then walks each line with a pen to place
 * one quad per drawn glyph. LayoutText is the entry: it checks the font, which LayoutAt
 * dereferences unchecked, and decodes once. LayoutAt then does a complete layout at one size, and
 * best fit simply repeats it at different sizes. Line widths and pen steps both come from Advance,
 * so alignment and glyph positions agree.
 */
#include "vorin/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "vorin/ui/Font.h"

namespace vorin {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The lead byte tells how many bytes must follow; they all have to lie inside the string
        // before the loop below reads them.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            out.push_back(U'\uFFFD');  // a stray or truncated byte shows as a replacement glyph
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so the bytes after it are decoded again: C3 followed by
        // 'A' gives a replacement glyph and then the 'A'.
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

struct Line {
    size_t begin = 0, end = 0;  // code point range, without the breaking space
    float width = 0;
};

// Kerning looks at the next code point of the whole text, even one past the current line's end. A
// code point without a glyph adds no advance of its own.
float Advance(const Font& f, const std::u32string& t, size_t i, float scale) {
    const FontGlyph* g = f.Find(t[i]);
    float a = g ? g->advance : 0.0f;
    if (i + 1 < t.size()) a += f.Kerning(t[i], t[i + 1]);
    return a * scale;
}

float Width(const Font& f, const std::u32string& t, size_t b, size_t e, float scale) {
    float w = 0;
    for (size_t i = b; i < e; ++i) w += Advance(f, t, i, scale);
    return w;
}

// Greedy breaking per paragraph: words go on a line while they fit; a word wider than a whole
// line is split between letters. The spaces at a break are dropped.
std::vector<Line> BreakLines(const Font& f, const std::u32string& t, float scale, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    auto push = [&](size_t b, size_t e) { lines.push_back({b, e, Width(f, t, b, e, scale)}); };
    size_t para = 0;
    // The <= gives empty text and a trailing newline their own empty line, so the result holds at
    // least one line and LayoutAt can subtract 1 from the count.
    while (para <= t.size()) {
        size_t paraEnd = t.find(U'\n', para);
        if (paraEnd == std::u32string::npos) paraEnd = t.size();
        if (!wrap) {
            push(para, paraEnd);
        } else {
            size_t lineBegin = para, lineEnd = para;  // lineEnd: end of the last word on the line
            bool empty = true;
            size_t i = para;
            while (i < paraEnd) {
                if (t[i] == U' ') {
                    ++i;
                    continue;
                }
                size_t we = i;
                while (we < paraEnd && t[we] != U' ') ++we;
                if (empty) lineBegin = i;
                // The measured range includes the spaces between the words, while lineEnd stops
                // before them, so a break leaves no trailing space in the line's width.
                if (!empty && Width(f, t, lineBegin, we, scale) > maxWidth) {
                    push(lineBegin, lineEnd);
                    lineBegin = i;
                    empty = true;
                }
                if (empty && Width(f, t, i, we, scale) > maxWidth) {
                    // Split the long word: as many letters per line as fit (at least one).
                    size_t b = i;
                    // With letters 10 wide and maxWidth 25, ABCDE pushes AB and CD. The rest, E,
                    // is not pushed but starts the current line, so following words can join it.
                    while (b < we) {
                        size_t e = b + 1;
                        while (e < we && Width(f, t, b, e + 1, scale) <= maxWidth) ++e;
                        if (e == we) break;
                        push(b, e);
                        b = e;
                    }
                    lineBegin = b;
                }
                lineEnd = we;
                empty = false;
                i = we;
            }
            // A paragraph that is empty or holds only spaces still takes up one line, with an
            // empty range.
            push(empty ? para : lineBegin, empty ? para : lineEnd);
        }
        para = paraEnd + 1;
    }
    return lines;
}

TextLayoutResult LayoutAt(const std::u32string& t, const TextSettings& s, int size) {
    TextLayoutResult out;
    out.fontSize = size;
    const Font& f = *s.font;
    const float scale = static_cast<float>(size) / Font::kBakeSize;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines = BreakLines(f, t, scale, wrap, s.extents.x);
    const float lineHeight = (f.ascent() - f.descent() + f.lineGap()) * scale * s.lineSpacing;
    // The last line adds no gap or spacing. With ascent 30, descent -8, gap 2 and both factors 1,
    // three lines take 38 + 2 * 40 = 118.
    const float textHeight = (f.ascent() - f.descent()) * scale + lineHeight * static_cast<float>(lines.size() - 1);
    out.lineCount = static_cast<int>(lines.size());
    out.height = lines.empty() ? 0 : textHeight;
    for (const Line& l : lines) out.width = std::max(out.width, l.width);
    // Half a unit of tolerance on both axes. The width is tested in overflow mode too, so best fit
    // can shrink unwrapped text.
    out.fits = out.width <= s.extents.x + 0.5f && out.height <= s.extents.y + 0.5f;

    const int a = static_cast<int>(s.alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so col 2 and row 1.
    const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // Y points up from the rectangle's bottom. For a height of 100 and text 40 high, top is 100,
    // 70 or 40 for upper, middle and lower.
    float top = s.extents.y;
    if (row == 1) top = (s.extents.y + out.height) * 0.5f;
    else if (row == 2) top = out.height;
    float baseline = top - f.ascent() * scale;
    for (const Line& l : lines) {
        // Truncation drops lines whose glyphs would leave the rectangle at the bottom.
        const bool visible = s.verticalOverflow == VerticalWrapMode::Overflow || baseline + f.descent() * scale >= -0.5f;
        float pen = col == 0 ? 0.0f : (col == 1 ? (s.extents.x - l.width) * 0.5f : s.extents.x - l.width);
        for (size_t i = l.begin; i < l.end && visible; ++i) {
            const FontGlyph* g = f.Find(t[i]);
            if (g && t[i] != U' ' && g->x1 > g->x0) {
                out.glyphs.push_back({t[i],
                                      {pen + g->x0 * scale, baseline + g->y0 * scale, (g->x1 - g->x0) * scale,
                                       (g->y1 - g->y0) * scale},
                                      g->u0, g->v0, g->u1, g->v1});
            }
            // The pen also moves for spaces and for glyphs with an empty box, which get no quad.
            pen += Advance(f, t, i, scale);
        }
        baseline -= lineHeight;
    }
    return out;
}

}  // namespace

TextLayoutResult LayoutText(std::string_view utf8, const TextSettings& s) {
    if (!s.font || !s.font->ok()) return {};
    const std::u32string t = DecodeUtf8(utf8);
    if (!s.bestFit) return LayoutAt(t, s, std::max(1, s.fontSize));
    // The largest size that fits, by bisection between the limits.
    int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
    // Both limits are tried first: a fitting maximum needs no search, and a minimum that does not
    // fit is returned anyway, with fits false.
    TextLayoutResult best = LayoutAt(t, s, hi);
    if (best.fits) return best;
    TextLayoutResult smallest = LayoutAt(t, s, lo);
    if (!smallest.fits) return smallest;
    // Invariant: lo fits and hi does not, and smallest holds the layout at lo. From 12 and 28 with
    // 17 the largest fit, mid goes 20, 16, 18, 17.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        TextLayoutResult r = LayoutAt(t, s, mid);
        if (r.fits) {
            lo = mid;
            smallest = std::move(r);
        } else {
            hi = mid;
        }
    }
    return smallest;
}

}  // namespace vorin
