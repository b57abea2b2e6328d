// How far a traffic car is from the player's view: measured from the main camera of the moment
// (found once a frame for all the cars, found again when cameras are switched on or off, tagged or
// removed), and the culling that takes a far car out of the physics world and back.
#include <gtest/gtest.h>

#include "TrafficTestScene.h"
#include "game/traffic/TrafficCulling.h"
#include "game/traffic/TrafficView.h"
#include "vorin/render/Camera.h"

namespace dravenna::testing {
using namespace vorin;

namespace {

Camera* MakeCamera(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->tag = "MainCamera";
    go->transform()->SetPosition(at);
    return go->AddComponent<Camera>();
}

}  // namespace

class TrafficViewTest : public TrafficWorldTest {};

TEST_F(TrafficViewTest, TheMainCameraOfTheMomentDecidesWhatIsFarEvenWithinOneFrame) {
    const Vector3 car{0, 0, 200};
    EXPECT_FALSE(TrafficView::IsFar(car));  // no camera: every car counts as near
    Camera* a = MakeCamera("A", {0, 0, 0});
    Camera* b = MakeCamera("B", {0, 0, 190});
    b->gameObject()->SetActive(false);
    Frames(1);
    // All within one frame, as the cars' updates see it: each change is seen by the next question.
    EXPECT_TRUE(TrafficView::IsFar(car));
    EXPECT_EQ(TrafficView::MainCamera(), a);
    a->transform()->SetPosition({0, 0, 150});  // the camera moves: read where it is now
    EXPECT_FALSE(TrafficView::IsFar(car));
    a->transform()->SetPosition({0, 0, 0});
    struct Step {
        const char* what;
        void (*change)(Camera* a, Camera* b);
        int main;  // 0: A, 1: B, 2: none (A stays first while it is on)
    };
    const Step steps[] = {
        {"B switched on", [](Camera*, Camera* b) { b->gameObject()->SetActive(true); }, 0},
        {"A's component off", [](Camera* a, Camera*) { a->SetEnabled(false); }, 1},
        {"B untagged", [](Camera*, Camera* b) { b->gameObject()->tag = "Untagged"; }, 2},
        {"A back on", [](Camera* a, Camera*) { a->SetEnabled(true); }, 0},
        {"A destroyed", [](Camera* a, Camera*) { World::Get().DestroyImmediate(a->gameObject()); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(a, b);
        const Camera* want = step.main == 0 ? a : step.main == 1 ? b : nullptr;
        EXPECT_EQ(TrafficView::MainCamera(), want);
        EXPECT_EQ(TrafficView::MainCamera(), Camera::main());
        EXPECT_EQ(TrafficView::IsFar(car), want == a);
    }
}

TEST_F(TrafficViewTest, AFarCarLeavesThePhysicsWorldAndComesBackNearTheCamera) {
    Camera* cam = MakeCamera("Camera", {0, 0, 0});
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 0, 120});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* collider = GameObject::Create("Body Collider", car->transform());
    collider->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 4.0f};
    auto* culling = car->AddComponent<TrafficCulling>();
    culling->body = rb;
    culling->colliders = {collider};
    // Out beyond 130 m, back within 110 m: in between it keeps what it was.
    struct Step {
        float z;
        bool inWorld;
    };
    for (const Step s : {Step{120, true}, Step{135, false}, Step{120, false}, Step{105, true}, Step{125, true}}) {
        SCOPED_TRACE(s.z);
        car->transform()->SetPosition({0, 0, s.z});
        Frames(1);
        EXPECT_EQ(culling->inWorld(), s.inWorld);
        EXPECT_EQ(rb->enabled(), s.inWorld);
        EXPECT_EQ(collider->activeSelf(), s.inWorld);
        EXPECT_EQ(Physics::Raycast({0, 0, s.z - 10}, {0, 0, 1}, 20.0f), s.inWorld);
    }
    // Without a camera every car is in.
    car->transform()->SetPosition({0, 0, 300});
    Frames(1);
    EXPECT_FALSE(culling->inWorld());
    World::Get().DestroyImmediate(cam->gameObject());
    Frames(1);
    EXPECT_TRUE(culling->inWorld());
}

}  // namespace dravenna::testing
