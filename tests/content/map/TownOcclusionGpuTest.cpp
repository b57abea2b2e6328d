// The town's buildings as occluders: from street corners, the spawn, high above and at the fence
// the view leaves out what the houses hide, and the picture is the same to the byte as with
// nothing left out. Skips without GL ES 3.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/map/MapLayout.h"
#include "content/map/TownMap.h"
#include "support/FreshWorld.h"
#include "support/TestWindow.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Occluder.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/Window.h"

namespace dravenna {
namespace {

using namespace vorin;
using namespace townmap;

// Each view is drawn twice from the same camera, culling off and then on, so the first frame
// serves as the reference for the second.
TEST(TownOcclusionGpu, HousesHideTheFarTownWithoutChangingAPixel) {
    std::string why;
    std::unique_ptr<Window> window = testing::OpenTestWindow(320, 180, why);
    if (!window) GTEST_SKIP() << "no GL ES 3 context: " << why;
    Time::Reset();
    // The options are one shared object, so they go back to defaults before the map is built; the
    // loop below then switches only the culling.
    RenderOptions::Get() = RenderOptions{};
    const TownMap map = BuildTownMap();
    EXPECT_EQ(static_cast<int>(map.root->gameObject()->GetComponentsInChildren<Occluder>(true).size()), map.buildings);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    Camera* cam = go->AddComponent<Camera>();
    cam->farClipPlane = 750.0f;
    struct View {
        const char* what;
        Vector3 at, lookAt;
    };
    const Vector3 spawn = SpawnPosition();
    const Vector3 crossing = NodePosition(2, 3);
    // The second vector is a point to look at, not a direction: the high view drops 60 m over 350
    // m, about 10 degrees down.
    const View views[] = {
        {"behind the car at the spawn", spawn + Vector3{0, 2.4f, -6}, spawn + Vector3{0, 1, 30}},
        {"a crossing, looking along the road", crossing + Vector3{0, 1.8f, 0}, crossing + Vector3{300, 1.8f, 0}},
        {"a crossing, looking between the houses", crossing + Vector3{0, 1.8f, 0}, crossing + Vector3{200, 5, 200}},
        {"high over the town", {0, 60, -250}, {0, 0, 100}},
        {"at the fence, looking in", {0, 2, kFenceLine - 5}, {40, 2, 0}},
        {"on the pavement by a house", spawn + Vector3{9, 1.7f, 0}, spawn + Vector3{60, 1.7f, 20}},
    };
    int occluded = 0;
    for (const View& v : views) {
        go->transform()->SetPosition(v.at);
        go->transform()->LookAt(v.lookAt);
        int w = 0, h = 0;
        RenderOptions::Get().occlusionCulling = false;
        // Each option must be set before its frame. Both frames advance the clock by 1/60 s, so
        // the comparison needs a scene where nothing visible moves with time.
        World::Get().Frame(1.0f / 60);
        const std::vector<std::uint8_t> off = Screenshot::ReadPixels(w, h);
        // Taken now because the next frame replaces the last frame's statistics.
        const int drawnOff = RenderStats::LastFrame().triangles;
        RenderOptions::Get().occlusionCulling = true;
        World::Get().Frame(1.0f / 60);
        const std::vector<std::uint8_t> on = Screenshot::ReadPixels(w, h);
        // Comparing inside EXPECT_TRUE makes a failure print the view's name instead of the pixel
        // buffers.
        EXPECT_TRUE(on == off) << v.what;
        // Equal counts pass, since a single view may have nothing to hide; the sum over the views
        // is checked after the loop.
        EXPECT_LE(RenderStats::LastFrame().triangles, drawnOff) << v.what;
        occluded += RenderStats::LastFrame().occludedRenderers;
    }
    EXPECT_GT(occluded, 0);  // the views do hide something
    // The world ends while the window is still open.
    testing::EndWorld();
    testing::CloseTestWindow(window);
}

}  // namespace
}  // namespace dravenna
