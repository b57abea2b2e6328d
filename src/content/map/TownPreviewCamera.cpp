/*
 * Moves the camera between fixed poses chosen by name and adjusts the global fog to suit, with
 * most poses derived from the layout's rectangles so they follow the map. It also toggles the
 * parked car and exposes the renderer's counters, so a script can pick a view, draw a frame and
 * read its cost.
 */
#include "content/map/TownPreviewCamera.h"

#include "content/map/MapLayout.h"
#include "content/map/StuntAreas.h"
#include "content/map/TownLighting.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/RenderStats.h"

namespace dravenna {
using namespace vorin;
using namespace townmap;

void TownPreviewCamera::SetView(std::string name) {
    Vector3 eye, at;
    // Offsets from the spawn below run along world axes without the spawn's yaw, so the chase view
    // sits behind a car that faces +z.
    const Vector3 spawn = SpawnPosition();
    if (name == "Chase") {
        // Where the chase camera sits at rest: a few metres behind and above the car.
        eye = spawn + Vector3{0, 2.4f, -6.5f};
        at = spawn + Vector3{0, 1.2f, 14.0f};
    } else if (name == "Overhead") {
        eye = {0, 430, -360};
        at = {0, 0, -10};
    } else if (name == "Pad") {
        const GroundRect pad = DriftPadRect();
        eye = {pad.minX - 10.0f, 38.0f, pad.maxZ + 20.0f};
        at = pad.center();
    } else if (name == "Ramps") {
        const GroundRect lot = RampParkRect();
        eye = {lot.maxX + 6.0f, 9.0f, lot.minZ - 8.0f};
        at = lot.center(1.0f);
    } else if (name == "Dirt") {
        const GroundRect dirt = DirtAreaRect();
        eye = {dirt.center().x + 40.0f, 20.0f, dirt.maxZ + 3.5f};  // over the road on its north side
        at = dirt.center();
    } else if (name == "Plaza") {
        const GroundRect zone = MissionZoneRect();
        eye = spawn + Vector3{-4.0f, 9.0f, -18.0f};
        at = zone.center();
    } else {
        Log::Warning("TownPreviewCamera: no view named \"" + name + "\".");
        return;
    }
    // Stored only once the name has matched; an unknown one has already returned with view, fog
    // and pose untouched.
    view = name;
    // Fog distances the town uses at ground level, and far enough for the plan from above.
    RenderSettings& rs = RenderSettings::Get();
    // Both distances are written on every switch, because the settings are global and would
    // otherwise keep the overhead values. From above, the aimed point is 554 m away, just short of
    // the 600 m start; the town's own fog would hide about 71 percent of it.
    rs.fogStartDistance = name == "Overhead" ? 600.0f : kTownFogStart;
    rs.fogEndDistance = name == "Overhead" ? 1500.0f : kTownFogEnd;
    transform()->SetPositionAndRotation(eye, Quaternion::LookRotation((at - eye).normalized()));
}

// Switches the children and leaves the area itself active. Without a "Spawn Area" nothing happens.
void TownPreviewCamera::ShowCar(bool show) {
    if (GameObject* area = GameObject::Find("Town/Spawn Area"))
        for (Transform* child : area->transform()->children()) child->gameObject()->SetActive(show);
}

// These counters describe the last drawn frame, so after SetView or ShowCar a new frame has to be
// drawn before they reflect the change.
int TownPreviewCamera::drawCalls() const { return RenderStats::LastFrame().drawCalls; }
int TownPreviewCamera::triangles() const { return RenderStats::LastFrame().triangles; }
int TownPreviewCamera::shadowCasters() const { return RenderStats::LastFrame().shadowCasters; }

void TownPreviewCamera::Reflect(TypeInfo& t) {
    VORIN_FIELD(t, TownPreviewCamera, view);
    t.Property("drawCalls", &TownPreviewCamera::drawCalls);
    t.Property("triangles", &TownPreviewCamera::triangles);
    t.Property("shadowCasters", &TownPreviewCamera::shadowCasters);
    VORIN_METHODS(t, TownPreviewCamera, SetView, ShowCar);
}

}  // namespace dravenna
