/*
 * Builds the scene from code in one pass: backdrop and camera first, then the touch input that
 * turns the camera, then the canvas with its controls. Each builder returns what it made, and
 * BuildTouchSample joins the pieces through component references. The read-out comes last because
 * it refers to the wheel, the throttle, the look input and the horn button, which must exist by
 * then.
 */
#include "content/samples/TouchSample.h"

#include <memory>
#include <string>

#include "content/samples/OrbitCamera.h"
#include "content/samples/TouchLookOrbit.h"
#include "content/samples/TouchReadout.h"
#include "content/ui/SlideThrottleWidget.h"
#include "content/ui/SteeringWheelWidget.h"
#include "content/ui/TouchButton.h"
#include "game/touch/SlideThrottle.h"
#include "game/touch/SteeringWheel.h"
#include "game/touch/TouchInputController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {

using namespace vorin;

namespace {

// Each call makes a material of its own, so recolouring one object later leaves the others alone.
// The yaw is in degrees about the vertical axis.
void Solid(const std::string& name, std::shared_ptr<Mesh> mesh, const char* hex, Vector3 pos, float yaw = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles({0, yaw, 0});
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto material = std::make_shared<Material>(Color::FromHex(hex));
    material->glossiness = 0.15f;
    go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
}

// Something to look at while dragging the view: a pad on grass with a few blocks round it.
void BuildBackdrop() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({40, 220, 0});
    Light* light = sun->AddComponent<Light>();
    light->color = Color::FromHex("#FFF1D6");
    light->intensity = 1.5f;

    Solid("Ground", Primitives::Plane(400, 400, 4), "#6FA34B", {0, 0, 0});
    // Raised 2 cm above the ground plane: two surfaces at the same height would flicker through
    // each other.
    Solid("Pad", Primitives::Plane(30, 30, 2), "#3A3D42", {0, 0.02f, 0});
    // The blocks and the marker are placed at half their own height so that they stand on the
    // ground: this one is 3 m tall and sits at 1.5.
    Solid("Block A", Primitives::BevelledBox({4, 3, 4}, 0.1f), "#E8D5B0", {-9, 1.5f, 8}, 20);
    Solid("Block B", Primitives::BevelledBox({3, 5, 3}, 0.1f), "#C9694A", {10, 2.5f, 6}, -15);
    Solid("Block C", Primitives::BevelledBox({5, 2, 3}, 0.1f), "#9CC9B4", {2, 1, -11}, 40);
    Solid("Marker", Primitives::BevelledBox({1.6f, 1.2f, 3.6f}, 0.15f), "#FF8A1F", {0, 0.6f, 0});
}

OrbitCamera* BuildCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55;
    OrbitCamera* orbit = cam->AddComponent<OrbitCamera>();
    orbit->target = {0, 1, 0};
    orbit->radius = 20;
    // Kept within TouchLookOrbit's limits of 1.5 to 14 m. That component clamps the height on
    // every update, so a start outside them would jump at once, even without a drag.
    orbit->height = 6;
    orbit->angle = 200;
    orbit->degreesPerSecond = 0;  // it moves only when dragged
    return orbit;
}

void BuildTouchSample() {
    // Comes before anything is built, so render settings left by an earlier scene do not carry
    // over into this one.
    RenderSettings::Reset();
    BuildBackdrop();
    OrbitCamera* orbit = BuildCamera();

    GameObject* lookObject = GameObject::Create("Touch Input");
    TouchInputController* look = lookObject->AddComponent<TouchInputController>();
    // Sits beside the input it reads. Both references are needed: TouchLookOrbit does nothing
    // while either is unset, and the camera would then stand still, as its own turning speed is 0.
    TouchLookOrbit* driver = lookObject->AddComponent<TouchLookOrbit>();
    driver->look = look;
    driver->orbit = orbit;

    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    UiBuilder::CreateEventSystem();
    Transform* root = canvas->transform();

    GameObject* wheel = CreateSteeringWheel(root);
    GameObject* throttle = CreateSlideThrottle(root);
    Button* horn = CreateTouchButton(root, "Horn", "HORN", {{1, 0}, {-250, 60}, {200, 120}});

    Image* panel = UiBuilder::CreatePanel(root, "Readout", {{0, 1}, {40, -40}, {700, 200}});
    Text* text = UiBuilder::CreateText(panel->transform(), "Values", "", 28, Color::white(), TextAnchor::MiddleLeft, {});
    // Fills the panel less a margin of 20 on its sides, so the text area follows the panel's size.
    text->GetComponent<RectTransform>()->Stretch(20);
    text->lineSpacing = 1.1f;
    // The label starts empty and gets its first text from this component's LateUpdate.
    TouchReadout* readout = panel->gameObject()->AddComponent<TouchReadout>();
    readout->label = text;
    readout->wheel = wheel->GetComponent<SteeringWheel>();
    readout->throttle = throttle->GetComponent<SlideThrottle>();
    readout->look = look;
    readout->button = horn->transform();
}

}  // namespace

// Registering only stores the builder under the scene's name; nothing is created until that scene
// is loaded.
void RegisterTouchSample() { SceneManager::Register("TouchSample", [] { BuildTouchSample(); }); }

}  // namespace dravenna
