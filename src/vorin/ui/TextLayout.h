#pragma once
// Lays out UTF-8 text in a rectangle: line breaks at spaces (and inside words too long for a line),
// one of nine alignments, and best fit, which picks the largest size from maxSize down to minSize
// at which the text fits (long Turkish labels shrink instead of clipping).
#include <string>
#include <string_view>
#include <vector>

#include "vorin/core/Rect.h"
#include "vorin/core/Vector.h"

namespace vorin {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    const Font* font = nullptr;
    int fontSize = 28;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Vector2 extents;  // the rectangle's size
};

struct LaidGlyph {
    char32_t codepoint;
    Rect quad;  // in the rectangle, origin at its bottom-left corner, canvas units
    float u0, v0, u1, v1;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // visible glyphs (spaces take room but are not listed)
    int fontSize = 0;               // the size used (best fit may lower it)
    int lineCount = 0;
    float width = 0;   // widest line, canvas units
    float height = 0;  // all lines
    bool fits = true;  // everything within the rectangle
};

std::u32string DecodeUtf8(std::string_view text);
TextLayoutResult LayoutText(std::string_view utf8, const TextSettings& settings);

}  // namespace vorin
