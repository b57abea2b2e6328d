/*
 * Runs the content registration functions once per process and picks the scene for a plain start.
 * DefaultSceneName asks SceneManager at the moment of the call, so its answer follows what is
 * known there by then.
 */
#include "content/Content.h"

#include "content/map/TownMap.h"
#include "content/samples/CoreSample.h"
#include "content/samples/HumanoidSample.h"
#include "content/samples/RenderSample.h"
#include "content/samples/TouchSample.h"
#include "content/scenes/CharacterYard.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/StartScene.h"
#include "content/scenes/TestGround.h"
#include "content/traffic/TrafficPreview.h"
#include "content/vehicles/ShowroomPreview.h"
#include "content/vehicles/VehicleContent.h"
#include "vorin/core/SceneManager.h"

namespace dravenna {

void RegisterAllContent() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a nested call returns at once.
    done = true;
    RegisterCoreSample();
    RegisterRenderSample();
    RegisterStartScene();
    RegisterLoadingLevel();
    RegisterVehicleContent();
    RegisterTestGround();
    RegisterMainScene();
    RegisterTownPreview();
    RegisterTrafficPreview();
    RegisterTouchSample();
    RegisterHumanoidSample();
    RegisterCharacterYard();
    RegisterGarageScene();
    RegisterShowroomPreview();
}

const char* DefaultSceneName() {
    // The order is the preference: "Main" is returned only when "Start" does not exist.
    for (const char* name : {"Start", "Main", "RenderSample"})
        if (vorin::SceneManager::Exists(name)) return name;
    return "CoreSample";
}

}  // namespace dravenna
