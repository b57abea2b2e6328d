/*
 * Checks the triangles that images put into a UI mesh by measuring area, extent, packed colour and
 * quad count; nothing is drawn. Tests of a single image call Populate, while those on fading and
 * canvas order go through UiSystem::BuildMesh, which gathers the shown canvases. Layout has to run
 * before either, since the vertices come from the laid-out rectangle.
 */
#include <cmath>

#include "UiTestScene.h"
#include "vorin/core/GameObject.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/UiMesh.h"
#include "vorin/ui/UiTexture.h"

using namespace vorin;
using vorin::testing::UiTest;

namespace {

class ImageTest : public UiTest {
protected:
    Image* MakeImage() {
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        // 400 x 200 with its bottom-left corner at (100, 100) on a 1920 x 1080 screen.
        Image* img = UiBuilder::CreateImage(canvas->transform(), "Bar", Color::white(), {{0, 0}, {100, 100}, {400, 200}});
        // Puts the pivot in the corner that the position names, so the bar spans x 100 to 500 and
        // y 100 to 300, an area of 80000.
        img->GetComponent<RectTransform>()->pivot = {0, 0};
        UiSystem::LayoutAll();
        return img;
    }
    // Adds half the absolute cross product of each triangle, so winding does not matter.
    // Overlapping triangles count twice, and a mesh without indices gives 0.
    static float Area(const UiMesh& m) {
        float a = 0;
        const auto& v = m.vertices();
        const auto& ix = m.indices();
        for (size_t i = 0; i + 2 < ix.size(); i += 3) {
            const UiVertex &p = v[ix[i]], &q = v[ix[i + 1]], &r = v[ix[i + 2]];
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    static float MinX(const UiMesh& m) {
        // Starts beyond any real coordinate; a mesh without vertices returns this value.
        float x = 1e9f;
        for (const UiVertex& v : m.vertices()) x = std::min(x, v.x);
        return x;
    }
    static float MaxX(const UiMesh& m) {
        float x = -1e9f;
        for (const UiVertex& v : m.vertices()) x = std::max(x, v.x);
        return x;
    }
};

TEST_F(ImageTest, SimpleImageCoversItsRectangle) {
    Image* img = MakeImage();
    img->color = Color(1, 0, 0, 0.5f);
    UiMesh m;
    img->Populate(m);
    ASSERT_EQ(m.quadCount(), 1);
    EXPECT_FLOAT_EQ(Area(m), 400.0f * 200.0f);
    EXPECT_FLOAT_EQ(MinX(m), 100.0f);
    EXPECT_EQ(m.vertices()[0].rgba, UiMesh::PackColor(Color(1, 0, 0, 0.5f)));
}

TEST_F(ImageTest, FilledImagesShowTheirShare) {
    Image* img = MakeImage();
    img->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    const Case cases[] = {{FillMethod::Horizontal, 0, 0.25f}, {FillMethod::Horizontal, 1, 0.25f},
                          {FillMethod::Vertical, 0, 0.6f},    {FillMethod::Vertical, 1, 0.1f},
                          {FillMethod::Radial360, 0, 0.5f},   {FillMethod::Radial360, 2, 0.3f},
                          {FillMethod::Radial360, 1, 1.0f},   {FillMethod::Radial360, 3, 0.125f}};
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        UiMesh m;
        img->Populate(m);
        // A half turn from origin 0 takes exactly half the rectangle, so that case goes on to the
        // exact check below.
        if (c.method == FillMethod::Radial360 && c.origin != 0) {
            // Swept by angle on a 2:1 rectangle: the share of area is not the share of angle,
            // but a full turn is the whole rectangle and any part is inside it.
            if (c.amount == 1.0f) EXPECT_NEAR(Area(m), 80000.0f, 1.0f);
            else EXPECT_LT(Area(m), 80000.0f * 0.5f);
            continue;
        }
        EXPECT_NEAR(Area(m), 80000.0f * c.amount, 1.0f) << static_cast<int>(c.method) << " " << c.origin;
    }
    // From the right: the quad hugs the right edge.
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->fillAmount = 0.25f;
    UiMesh m;
    img->Populate(m);
    // A quarter of 400 is 100, so the quad runs from 400 to 500.
    EXPECT_FLOAT_EQ(MinX(m), 400.0f);
    EXPECT_FLOAT_EQ(MaxX(m), 500.0f);
    img->fillAmount = 0;
    UiMesh empty;
    img->Populate(empty);
    EXPECT_EQ(empty.indices().size(), 0u);
}

TEST_F(ImageTest, SlicedRoundedPanelKeepsItsCorners) {
    Image* img = MakeImage();
    img->SetRounded(16);
    UiMesh m;
    img->Populate(m);
    // Three columns by three rows; together they still cover the whole panel.
    EXPECT_EQ(m.quadCount(), 9);
    EXPECT_FLOAT_EQ(Area(m), 80000.0f);
    // The bottom-left corner piece is 16 units square whatever the panel's size.
    const auto& v = m.vertices();
    // Vertices 0 and 2 are opposite corners of the first quad.
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 16.0f);
    EXPECT_FLOAT_EQ(v[2].y - v[0].y, 16.0f);
    // The rounded texture is transparent in its corner and opaque in its middle.
    auto tex = UiTexture::RoundedRect();
    const auto& px = tex->pixels();
    EXPECT_EQ(px[3], 0);
    // Middle row times width plus middle column, four bytes a pixel, and 3 more to reach the
    // alpha.
    const size_t mid = (static_cast<size_t>(tex->height() / 2) * tex->width() + tex->width() / 2) * 4 + 3;
    EXPECT_EQ(px[mid], 255);
}

TEST_F(ImageTest, GraphicsFadedOutToNothingAddNoTriangles) {
    // Alpha that packs to zero draws nothing; the least visible alpha still draws.
    const struct {
        // 0.001 * 255 is 0.255 and packs to 0, while 0.01 * 255 is 2.55 and does not.
        float alpha;
        int quads;
    } cases[] = {{0.0f, 0}, {0.001f, 0}, {0.01f, 1}, {1.0f, 1}};
    for (const auto& c : cases) {
        Canvas* canvas = UiBuilder::CreateCanvas("C", 0);
        Image* img = UiBuilder::CreateImage(canvas->transform(), "Fade", Color(1, 1, 1, c.alpha), {});
        UiSystem::LayoutAll();
        UiMesh m;
        UiSystem::BuildMesh(m);
        EXPECT_EQ(m.quadCount(), c.quads) << c.alpha;
        // Made opaque again, so that the second mesh is faded by the tint alone.
        img->color.a = 1;
        img->tint.a = c.alpha;  // the widget's own fade counts the same
        UiMesh tinted;
        UiSystem::BuildMesh(tinted);
        EXPECT_EQ(tinted.quadCount(), c.quads) << c.alpha;
        // BuildMesh takes in each shown canvas, so this one must go before the next case counts
        // its quads.
        canvas->gameObject()->SetActive(false);
    }
}

TEST_F(ImageTest, CanvasesDrawInSortingOrder) {
    // The higher order is created first, so creation order alone could not give the expected
    // result.
    Canvas* a = UiBuilder::CreateCanvas("A", 10);
    Canvas* b = UiBuilder::CreateCanvas("B", 0);
    UiBuilder::CreateImage(a->transform(), "OnA", Color::red(), {});
    UiBuilder::CreateImage(b->transform(), "OnB", Color::blue(), {});
    UiSystem::LayoutAll();
    UiMesh m;
    UiSystem::BuildMesh(m);
    ASSERT_EQ(m.quadCount(), 2);
    EXPECT_EQ(m.vertices()[0].rgba, UiMesh::PackColor(Color::blue()));  // lower order first
    // Each quad has four vertices, so index 4 is the first vertex of the second quad.
    EXPECT_EQ(m.vertices()[4].rgba, UiMesh::PackColor(Color::red()));
}

}  // namespace
