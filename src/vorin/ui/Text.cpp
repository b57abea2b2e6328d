/*
 * Turns a label's text into textured quads: the component's fields go into TextSettings,
 * LayoutText places the glyphs in the rectangle, and Populate moves them to screen positions for
 * the mesh. Nothing is cached, so Layout, preferredWidth and Populate pick up a changed field on
 * their next call. Measuring and drawing share activeFont, which keeps their widths consistent.
 */
#include "vorin/ui/Text.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiMesh.h"
#include "vorin/ui/UiTexture.h"

namespace vorin {

const Font* Text::activeFont() const {
    if (font) return font.get();
    return Font::Default(fontStyle).get();
}

TextLayoutResult Text::Layout() const {
    const RectTransform* rt = rectTransform();
    TextSettings s;
    s.font = activeFont();
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.extents = rt ? rt->size() : Vector2::zero();
    return LayoutText(text, s);
}

// Measures the widest unwrapped line at fontSize. Best fit is not passed on, so a label that
// shrinks still reports its full-size width.
float Text::preferredWidth() const {
    TextSettings s;
    s.font = activeFont();
    s.fontSize = fontSize;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(text, s).width;
}

void Text::Populate(UiMesh& mesh) const {
    const Font* f = activeFont();
    const RectTransform* rt = rectTransform();
    if (!f || !f->ok() || !rt || text.empty()) return;
    const TextLayoutResult layout = Layout();
    if (layout.glyphs.empty()) return;
    mesh.SetTexture(f->atlas().get());
    const Rect r = rt->rect();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Color c = drawColor();
    for (const LaidGlyph& g : layout.glyphs) {
        const float x0 = r.x + g.quad.xMin(), x1 = r.x + g.quad.xMax();
        const float y0 = r.y + g.quad.yMin(), y1 = r.y + g.quad.yMax();
        const Vector2 pos[4] = {ToScreen(m, {x0, y0}), ToScreen(m, {x0, y1}), ToScreen(m, {x1, y1}), ToScreen(m, {x1, y0})};
        // v0 is the glyph's top edge because v grows downwards in the atlas, so the two bottom
        // corners take v1.
        const Vector2 uv[4] = {{g.u0, g.v1}, {g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}};
        mesh.AddQuad(pos, uv, c);
    }
}

void Text::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, Text, text, fontSize, color);
}

}  // namespace vorin
