#pragma once
// A text label: UTF-8 text in DejaVu Sans (or Bold), laid out in the object's rectangle.
#include <memory>
#include <string>

#include "vorin/ui/Font.h"
#include "vorin/ui/Graphic.h"
#include "vorin/ui/TextLayout.h"

namespace vorin {

class TypeInfo;

class Text final : public Graphic {
    VORIN_COMPONENT(Text)

    std::string text;
    int fontSize = 28;  // canvas units (body text at 1080p)
    FontStyle fontStyle = FontStyle::Normal;
    std::shared_ptr<Font> font;  // null: the default font of fontStyle
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() { raycastTarget = false; }  // labels do not catch pointers meant for their button

    const Font* activeFont() const;
    // The layout in the current rectangle.
    TextLayoutResult Layout() const;
    float preferredWidth() const;

    void Populate(UiMesh& mesh) const override;
    static void Reflect(TypeInfo& t);
};

}  // namespace vorin
