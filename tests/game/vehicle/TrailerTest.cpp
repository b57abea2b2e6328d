// The truck's trailer: what its wheels take from the truck (grip, drive, brakes, wheel look), the
// hitch that holds it within its swing limits, and parking it on its stand.
#include <algorithm>
#include <cmath>
#include <vector>

#include "VehicleTestScene.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/TrailerBuilder.h"
#include "game/vehicle/TrailerHitch.h"
#include "game/vehicle/TrailerTruck.h"
#include "vorin/physics/HitchJoint.h"

namespace dravenna::testing {
namespace {

using vorin::GameObject;
using vorin::Vector3;
using CT = VehicleController::ControllerType;

// The lookup's pointer is dereferenced unchecked, so the catalogue must hold a design of exactly
// this name. SpawnRig finds the truck's template by the same name.
const CarDesign& Hauler() { return *FindCarDesign("Hauler V8"); }

// Fixture for the truck and its trailer. A test calls SpawnRig, then Settle, then checks that
// trailer is not null, because the trailer is read from the hitch only after frames have run. The
// raw pointers belong to the current world: after FreshWorld both calls are needed again before
// any of them is used.
class TrailerTest : public VehicleWorldTest {
protected:
    // Stays null when SpawnRig is called with false, which is how a test gets the garage
    // situation.
    MainManager* manager = nullptr;
    GameObject* truckRoot = nullptr;
    VehicleController* truck = nullptr;
    TrailerHitch* hitch = nullptr;
    TrailerTruck* trailer = nullptr;

    // The truck on flat asphalt in a driving scene (a scene manager is there), its trailer behind.
    void SpawnRig(bool withManager = true) {
        RegisterVehicleContent();
        BuildAsphalt(600.0f);
        vorin::World::ConstructionScope scope;
        if (withManager) {
            GameObject* m = GameObject::Create("Manager");
            m->tag = "Manager";
            manager = m->AddComponent<MainManager>();
            manager->mobileController = true;
        }
        // Placed at the design's rest height so that the springs have little to settle, and a
        // short Settle is enough before the steps are tested.
        truckRoot = vorin::Instantiate(vorin::Templates::Find("Hauler V8"), {0.0f, RestHeight(Hauler()), 0.0f});
        truck = truckRoot->GetComponent<VehicleController>();
        hitch = truckRoot->GetComponent<TrailerHitch>();
        // The manager is made before the truck but can only be pointed at it here, once the truck
        // exists. Both happen inside the same construction scope.
        if (manager) {
            manager->vehicle = truck;
            manager->spawnedVehicle = truckRoot;
        }
    }
    void Settle(float seconds = 1.0f) {
        RunSeconds(seconds);
        // A truck without a hitch, or a hitch that brought no trailer out, leaves trailer null
        // instead of stopping the run here.
        trailer = hitch ? hitch->trailer.get() : nullptr;
    }
    // The trailer's wheels as colliders.
    std::vector<vorin::WheelCollider*> TrailerWheels() const {
        std::vector<vorin::WheelCollider*> out;
        for (const auto& w : trailer->wheelColliders) out.push_back(w->wheelCollider.get());
        return out;
    }
    // The truck holds still in whatever state the test gives its fields.
    void FreezeTruckController() { truck->SetEnabled(false); }
};

TEST_F(TrailerTest, OnlyTheTruckTowsAndOnlyInADrivingScene) {
    RegisterVehicleContent();
    for (const CarDesign& d : CatalogueDesigns()) {
        GameObject* car = nullptr;
        {
            // The inner block closes the construction scope before the car's components are looked
            // at.
            vorin::World::ConstructionScope scope;
            car = vorin::Instantiate(vorin::Templates::Find(d.name), {0.0f, 50.0f, 0.0f});
        }
        EXPECT_EQ(car->GetComponent<TrailerHitch>() != nullptr, d.name == "Hauler V8") << d.name;
        vorin::Destroy(car);
    }
    // The garage has no scene manager: the truck is on show alone.
    SpawnRig(false);
    Settle(0.2f);
    EXPECT_EQ(trailer, nullptr);
    // Searches the world by tag as well, so a trailer that was spawned without being linked to the
    // hitch would also fail the test.
    EXPECT_EQ(GameObject::FindWithTag("Trailer"), nullptr);
}

TEST_F(TrailerTest, BroughtOutCoupledAndFoundByTheManagerByItsTag) {
    SpawnRig();
    Settle();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->gameObject()->tag, "Trailer");
    EXPECT_EQ(trailer->vehicleController.get(), truck);
    EXPECT_TRUE(hitch->coupled);
    EXPECT_TRUE(trailer->GetComponent<vorin::HitchJoint>()->isConnected());
    EXPECT_LT(hitch->kingpinDistance(), 0.02f);
    // The body's centre of mass has to come from the trailer's centerOfMass marker, compared along
    // its length.
    EXPECT_NEAR(trailer->carRigidbody->centerOfMass().z, trailer->centerOfMass->localPosition().z, 1e-5f);
    for (vorin::WheelCollider* w : TrailerWheels()) EXPECT_TRUE(w->isGrounded()) << "it stands on its own wheels";
    // The manager looks the trailer up only while its trailer flag is set.
    EXPECT_FALSE(manager->truck);
    manager->trailer = true;
    RunFrames(1);
    // Whatever its name suggests, the manager's truck field receives the trailer's transform.
    EXPECT_EQ(manager->truck.get(), trailer->transform());
}

TEST_F(TrailerTest, SidewaysGripFollowsTheTrucksHandlingAndTheWheelLookFollowsTheTruck) {
    SpawnRig();
    Settle(0.2f);
    ASSERT_NE(trailer, nullptr);
    FreezeTruckController();
    // Only Drift lowers the sideways grip, to 1.25. DriftPro is expected to keep 3 like the
    // others, and forward grip is 1.75 for every type listed.
    for (CT type : {CT::Simulator, CT::Drift, CT::DriftPro, CT::Arcade, CT::Fun, CT::Driver, CT::Classic, CT::Default}) {
        truck->controllerType = type;
        RunFrames(1);
        for (vorin::WheelCollider* w : TrailerWheels()) {
            EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, type == CT::Drift ? 1.25f : 3.0f) << static_cast<int>(type);
            EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 1.75f);
        }
    }
    // A wheel change on the truck (as the garage's modifications make it) shows the same frame.
    WheelAlignment* first = truck->allWheelColliders[0].get();
    first->wheelSize = 1.2f;
    first->wheelSide = 1.1f;
    first->wheelDistance = -0.3f;
    RunFrames(1);
    // Only the truck's first wheel was changed, yet each trailer wheel must show its values. The
    // distance arrives with the same sign on all of them, with no mirroring between left and
    // right.
    for (const auto& w : trailer->wheelColliders) {
        EXPECT_FLOAT_EQ(w->wheelSize, 1.2f);
        EXPECT_FLOAT_EQ(w->wheelSide, 1.1f);
        EXPECT_FLOAT_EQ(w->wheelDistance, -0.3f);
    }
}

TEST_F(TrailerTest, DriveTorqueShareAndItsCutOffs) {
    SpawnRig();
    Settle(0.2f);
    ASSERT_NE(trailer, nullptr);
    FreezeTruckController();
    struct Case {
        const char* name;
        float carSpeed, motorInput;
        bool reverse;
        int gear;
        float torque;  // N m on every trailer wheel
    };
    // Expected torques are built from the truck's own figures, so retuning the engine does not
    // break the table. Forward drive is a quarter of the engine torque times the throttle, divided
    // by the gear curve. Gears count from 0, so third gear at half throttle gives an eighth of the
    // engine torque over the curve's value at 2. Reversing gives half the engine torque and leaves
    // the curve out.
    const float e = truck->engineTorque, maxSpeed = truck->maxSpeed;
    const Case cases[] = {
        {"first gear, full throttle", 20.0f, 1.0f, false, 0, e * 0.25f / truck->gearTorqueCurve.Evaluate(0)},
        {"third gear, half throttle", 60.0f, 0.5f, false, 2, e * 0.25f * 0.5f / truck->gearTorqueCurve.Evaluate(2)},
        {"forward ignores a negative input", 20.0f, -1.0f, false, 0, 0.0f},
        {"reversing", 10.0f, -1.0f, true, 0, -e * 0.5f},
        {"reversing at the reverse limit", truck->maxReverseSpeed, -1.0f, true, 0, 0.0f},
        {"just over the top speed", maxSpeed + 0.1f, 1.0f, false, 4, 0.0f},
        {"at the top speed", maxSpeed, 1.0f, false, 4, e * 0.25f / truck->gearTorqueCurve.Evaluate(4)},
    };
    // The two limits differ at the edge: exactly at the top speed the trailer still drives, while
    // exactly at the reverse limit the torque is already zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        truck->carSpeed = c.carSpeed;
        truck->motorInput = c.motorInput;
        truck->isReverse = c.reverse;
        truck->currentGear = c.gear;
        // Called directly, with no frame in between, so the step sees exactly the fields set
        // above.
        trailer->Engine();
        for (vorin::WheelCollider* w : TrailerWheels()) EXPECT_NEAR(w->motorTorque, c.torque, 1e-3f);
    }
}

TEST_F(TrailerTest, NoDriveOnceAFrontTrailerWheelSpinsPast3000Rpm) {
    for (float input : {1.0f, -1.0f}) {
        SCOPED_TRACE(input);
        // Each direction starts in a new world, so no wheel spin or uncoupled trailer carries over
        // from the previous pass.
        FreshWorld();
        SpawnRig();
        Settle(0.2f);
        ASSERT_NE(trailer, nullptr);
        FreezeTruckController();
        // Frees the trailer to be lifted without the truck. Uncoupling also clears the towing car,
        // without which Engine does nothing, so it is set again below.
        hitch->Uncouple();
        // Lifted clear of the road, the wheels spin up freely under the truck's throttle.
        trailer->vehicleController = truck;
        trailer->carRigidbody->useGravity = false;
        trailer->carRigidbody->SetPosition(trailer->transform()->position() + Vector3{0.0f, 5.0f, 0.0f});
        // Low speed and first gear keep clear of the speed limits, leaving wheel speed as the only
        // thing that can cut the drive.
        truck->carSpeed = 1.0f;
        truck->motorInput = input;
        // A negative input drives only in reverse; going forward it would give zero torque and the
        // wheels would never spin up.
        truck->isReverse = input < 0.0f;
        truck->currentGear = 0;
        const auto wheels = TrailerWheels();
        bool cut = false;
        for (int step = 0; step < 200 && !cut; ++step) {
            RunFrames(1);
            // Sampled after the frame and before Engine, so the test judges the same wheel speed
            // that Engine reads. The absolute value covers wheels turning backwards.
            const bool fast = std::fabs(wheels[0]->rpm()) > 3000.0f || std::fabs(wheels[1]->rpm()) > 3000.0f;
            trailer->Engine();
            if (fast) {
                for (vorin::WheelCollider* w : wheels) EXPECT_EQ(w->motorTorque, 0.0f);
                cut = true;
            } else {
                // Below the limit there must be torque, otherwise a step that never drives at all
                // could pass.
                EXPECT_NE(wheels[0]->motorTorque, 0.0f);
            }
        }
        EXPECT_TRUE(cut) << "the front wheels reached 3000 rpm";
    }
}

TEST_F(TrailerTest, BrakeTorqueFromTheTrucksKeys) {
    SpawnRig();
    Settle(0.2f);
    ASSERT_NE(trailer, nullptr);
    FreezeTruckController();
    const float b = truck->brakeTorque;
    struct Case {
        const char* name;
        bool handbrake, brake, automatic, reverse, changing;
        float motorInput;
        float torque;
    };
    // The first row has handbrake, foot brake and throttle all on, and the handbrake's share wins.
    // With a brake torque of 3000, the handbrake would give 1000, the foot brake 600 and plain
    // rolling 40. A gear change or throttle removes even the rolling share.
    const Case cases[] = {
        {"handbrake", true, true, true, false, false, 1.0f, b / 3.0f},
        {"foot brake", false, true, true, false, false, 0.0f, b / 5.0f},
        {"foot brake reversing, automatic", false, true, true, true, false, -1.0f, 0.0f},
        {"foot brake reversing, manual", false, true, false, true, false, -1.0f, b / 5.0f},
        {"throttle", false, false, true, false, false, 1.0f, 0.0f},
        {"changing gear", false, false, true, false, true, 0.0f, 0.0f},
        {"rolling", false, false, true, false, false, 0.0f, b / 75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        truck->handbrakeKey = c.handbrake;
        truck->brakeKey = c.brake;
        truck->automaticGear = c.automatic;
        truck->isReverse = c.reverse;
        truck->changingGear = c.changing;
        truck->motorInput = c.motorInput;
        trailer->Brake();
        for (vorin::WheelCollider* w : TrailerWheels()) EXPECT_FLOAT_EQ(w->brakeTorque, c.torque);
    }
}

TEST_F(TrailerTest, WithoutATowingCarItsStepsDoNothing) {
    SpawnRig();
    Settle(0.2f);
    ASSERT_NE(trailer, nullptr);
    trailer->vehicleController = nullptr;
    const auto wheels = TrailerWheels();
    // Marker values that the steps would not produce themselves, so any write shows. No frame runs
    // after the towing car is cleared, which leaves the three direct calls as the only possible
    // writers.
    for (vorin::WheelCollider* w : wheels) {
        w->motorTorque = 123.0f;
        w->brakeTorque = 45.0f;
        w->sidewaysFriction.stiffness = 0.5f;
    }
    trailer->Wheels();
    trailer->Engine();
    trailer->Brake();
    for (vorin::WheelCollider* w : wheels) {
        EXPECT_EQ(w->motorTorque, 123.0f);
        EXPECT_EQ(w->brakeTorque, 45.0f);
        EXPECT_EQ(w->sidewaysFriction.stiffness, 0.5f);
    }
}

TEST_F(TrailerTest, AJackKnifeStopsAtTheYawLimit) {
    SpawnRig();
    Settle();
    ASSERT_NE(trailer, nullptr);
    auto* joint = trailer->GetComponent<vorin::HitchJoint>();
    // Shove the trailer's tail sideways, far harder than its tyres can hold, for three seconds.
    float widest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        const vorin::Transform* t = trailer->transform();
        // The push follows the trailer's current right side and is renewed each frame, so it keeps
        // turning the trailer as it swings instead of fading out at a fixed angle.
        trailer->carRigidbody->AddForceAtPosition(t->right() * 3.0e5f, t->TransformPoint({0.0f, 1.0f, -8.0f}));
        RunFrames(1);
        // The peak is kept because the last frame's angle could miss an earlier overshoot.
        widest = std::max(widest, std::fabs(joint->relativeYaw()));
        // Even under this abuse the kingpin stays on the slot, give or take the joint's give.
        ASSERT_LT(hitch->kingpinDistance(), 0.15f);
    }
    EXPECT_GT(widest, hitch->yawLimit - 5.0f) << "it does swing out to the limit";
    EXPECT_LT(widest, hitch->yawLimit + 3.0f) << "and no further";
}

TEST_F(TrailerTest, ATruckPutBackOnItsWheelsTakesItsTrailerAlongStraightBehind) {
    SpawnRig();
    Settle();
    ASSERT_NE(trailer, nullptr);
    // The reset lifts the truck 3 m and turns it; the joint alone would fling the trailer after it.
    truck->carRigidbody->SetPosition(truckRoot->transform()->position() + Vector3{0.0f, 3.0f, 0.0f});
    truck->carRigidbody->SetRotation(vorin::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Three frames are 0.06 s, at 150 frames to three seconds. A trailer dragged up 3 m in that
    // time would move at about 50 m/s, so the speed check below tells being placed from being
    // pulled.
    RunFrames(3);
    EXPECT_LT(hitch->kingpinDistance(), 0.1f);
    EXPECT_LT(std::fabs(trailer->GetComponent<vorin::HitchJoint>()->relativeYaw()), 2.0f);
    EXPECT_LT(trailer->carRigidbody->velocity().magnitude(), 3.0f);
}

TEST_F(TrailerTest, UncoupledItStaysParkedOnItsStandAndCouplesBackOnlyWithinReach) {
    SpawnRig();
    Settle();
    ASSERT_NE(trailer, nullptr);
    // Kept as the reference for both the drop onto the stand and the lift after coupling again.
    const float coupledHeight = trailer->transform()->position().y;
    hitch->Uncouple();
    EXPECT_EQ(trailer->vehicleController.get(), nullptr);
    RunSeconds(2.0f);
    EXPECT_TRUE(trailer->carRigidbody->isKinematic) << "at rest and held";
    const Vector3 parked = trailer->transform()->position();
    EXPECT_LT(parked.y, coupledHeight - 0.1f) << "its nose came down onto the stand";
    EXPECT_GT(parked.y, coupledHeight - 0.4f);
    // The truck drives off; the trailer stays.
    truck->SetEnabled(false);
    for (int i = 0; i < 150; ++i) {
        // Set anew each frame to hold 8 m/s: over 150 frames that is about 24 m, well past the 10
        // m checked below.
        truck->carRigidbody->SetVelocity(truckRoot->transform()->forward() * 8.0f);
        RunFrames(1);
    }
    EXPECT_LT((trailer->transform()->position() - parked).magnitude(), 0.05f);
    EXPECT_GT(hitch->kingpinDistance(), 10.0f);
    EXPECT_FALSE(hitch->Couple()) << "out of reach";
    EXPECT_FALSE(hitch->coupled);
    // Backed under the kingpin at its own ride height, the same key couples it again.
    truck->carRigidbody->SetVelocity({});
    const Vector3 slot = hitch->trailerSlot->localPosition();
    // Solves for the truck position that brings the slot to the kingpin: kingpin minus the slot's
    // rotated offset. Without rotation, a kingpin at z = 10 and a slot at z = -2 put the truck at
    // z = 12.
    Vector3 under = trailer->transform()->TransformPoint(hitch->kingpin) - truckRoot->transform()->rotation() * slot;
    // The parked nose sits lower than when coupled, so matching height too would push the truck
    // down towards the road. The height gap that remains has to fit within the coupling reach.
    under.y = truckRoot->transform()->position().y;
    truck->carRigidbody->SetPosition(under);
    RunFrames(2);
    ASSERT_LT(hitch->kingpinDistance(), hitch->couplingReach);
    hitch->ToggleCoupling();
    EXPECT_TRUE(hitch->coupled);
    RunSeconds(1.0f);
    EXPECT_LT(hitch->kingpinDistance(), 0.05f);
    EXPECT_NEAR(trailer->transform()->position().y, coupledHeight, 0.1f) << "lifted off its stand again";
}

}  // namespace
}  // namespace dravenna::testing
