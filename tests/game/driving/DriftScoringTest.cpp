// Drift scoring on the starter car: a slide of exactly two seconds, its cash-in four grounded,
// fuelled seconds later, and the countdown held while airborne or out of fuel.
#include <gtest/gtest.h>

#include "DrivingTestSupport.h"
#include "content/vehicles/StarterHatch.h"
#include "content/vehicles/VehicleContent.h"
#include "game/core/DatabaseKeys.h"
#include "vorin/core/Template.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Rigidbody.h"

namespace dravenna {
namespace {

using namespace vorin;

// Pushes the car sideways at 3 m/s for a number of physics steps (a rear sideways slip of about
// 1.2 rad, far past the 0.25 a drift needs), then stops it dead; or holds it in the air.
class SlideRig final : public Component {
    VORIN_COMPONENT(SlideRig)
public:
    Ref<Rigidbody> body;
    int slideSteps = 0;
    bool holdInAir = false;
    Vector3 airPosition;

    void FixedUpdate() override {
        if (!body) return;
        if (holdInAir) {
            body->SetPosition(airPosition);
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
            return;
        }
        if (slideSteps > 0) {
            body->SetVelocity({3.0f, 0.0f, 0.0f});
            body->SetAngularVelocity(Vector3::zero());
            stopNext_ = --slideSteps == 0;
        } else if (stopNext_) {
            body->SetVelocity(Vector3::zero());
            stopNext_ = false;
        }
    }

private:
    bool stopNext_ = false;
};

class DriftScoringTest : public testing::DrivingTest {
protected:
    testing::TempPrefs prefs{"drift"};
    MainManager* m = nullptr;
    testing::HudWidgets hud;
    Rigidbody* body = nullptr;
    SlideRig* rig = nullptr;

    void SetUp() override {
        DrivingTest::SetUp();
        RegisterVehicleContent();
        World::ConstructionScope scope;
        GameObject* ground = GameObject::Create("Asphalt");
        ground->tag = "Asphalt";
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
        GameObject* managerObject = GameObject::Create("Manager");
        managerObject->tag = "Manager";
        m = managerObject->AddComponent<MainManager>();
        hud = testing::AddHud(*m);
        GameObject* car = Instantiate(Templates::Find(kStarterHatchTemplate), {0.0f, StarterHatchRestHeight(), 0.0f},
                                      Quaternion::identity());
        m->vehicle = car->GetComponent<VehicleController>();
        body = car->GetComponent<Rigidbody>();
        // Last, so its velocity is the one each physics step starts from.
        rig = GameObject::Create("Slide Rig")->AddComponent<SlideRig>();
        rig->body = body;
    }

    // Settles on the springs, then slides exactly two seconds: 100 steps of 0.02 s.
    void SlideTwoSeconds() {
        Seconds(1.0f);
        ASSERT_EQ(m->driftScore, 0.0f);
        ASSERT_TRUE(m->vehicle->isGround);
        rig->slideSteps = 100;
        Seconds(2.0f);
        Frames(2);  // the last sliding step is scored in the step after it
        ASSERT_EQ(rig->slideSteps, 0);
    }
};

TEST_F(DriftScoringTest, TwoSecondSlideScores600AndPays60FourSecondsLater) {
    PlayerPrefs::SetInt(keys::CashMoney, 40);
    SlideTwoSeconds();
    EXPECT_FLOAT_EQ(m->driftScore, 600.0f);
    EXPECT_EQ(hud.driftTexts[3]->text, "EASY DRIFT!");
    EXPECT_TRUE(m->driftPanel->activeSelf());
    EXPECT_EQ(hud.driftTexts[0]->text.substr(0, 5), "0,600");

    Seconds(3.9f);  // 4 s after the slide ended, minus a little
    EXPECT_FLOAT_EQ(m->driftScore, 600.0f) << "paid early";
    EXPECT_FALSE(m->earning->activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(m->driftScore, 0.0f) << "not paid 4 s after the slide";
    EXPECT_FLOAT_EQ(m->driftMoney, 60.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 100) << "paid into the store the frame it is cashed in";
    EXPECT_FLOAT_EQ(m->driftResult, 600.0f);
    EXPECT_TRUE(m->earning->activeSelf());
    EXPECT_EQ(hud.earningText->text, "+60$");
    EXPECT_EQ(hud.driftTexts[1]->text, "$00,060");
    EXPECT_EQ(hud.driftTexts[2]->text, "00,600D");
    EXPECT_FLOAT_EQ(m->bestDriftScore, 600.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::BestDriftScore), 600.0f);
    EXPECT_FALSE(m->driftPanel->activeSelf());

    // The pop-up shows one second.
    Seconds(1.1f);
    EXPECT_FALSE(m->earning->activeSelf());
    EXPECT_EQ(hud.earningText->text, "");

    m->SaveDatabase();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 100) << "the menu's save does not pay it twice";
}

TEST_F(DriftScoringTest, AirborneAndOutOfFuelHoldTheCountdown) {
    SlideTwoSeconds();

    // In the air: no wheel touches, the countdown stands still (from the step after the car
    // has left the ground).
    rig->airPosition = body->position() + Vector3{0.0f, 1.5f, 0.0f};
    rig->holdInAir = true;
    Frames(2);
    const float start = m->driftTime;
    EXPECT_GT(start, 4.9f);
    Seconds(6.0f);
    EXPECT_FALSE(m->vehicle->isGround);
    EXPECT_FLOAT_EQ(m->driftScore, 600.0f);
    EXPECT_FLOAT_EQ(m->driftTime, start);

    // Back on the ground but out of fuel: still held.
    rig->holdInAir = false;
    m->isOutOfFuel = true;
    Seconds(6.0f);
    EXPECT_TRUE(m->vehicle->isGround);
    EXPECT_FLOAT_EQ(m->driftScore, 600.0f);

    // Fuelled again: paid about 4 s later.
    m->isOutOfFuel = false;
    Seconds(3.8f);
    EXPECT_FLOAT_EQ(m->driftScore, 600.0f);
    Seconds(0.4f);
    EXPECT_EQ(m->driftScore, 0.0f);
    EXPECT_FLOAT_EQ(m->driftMoney, 60.0f);
}

TEST_F(DriftScoringTest, BestDriftOnlyRisesAndBoostVignetteFollowsTheBoost) {
    m->bestDriftScore = 5000.0f;
    SlideTwoSeconds();
    Seconds(4.2f);
    EXPECT_FLOAT_EQ(m->driftMoney, 60.0f);
    EXPECT_FLOAT_EQ(m->bestDriftScore, 5000.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::BestDriftScore));

    // The vignette fades toward 0.65 only while boosting on the move.
    m->vehicle->SetEnabled(false);  // keep its flags as set here
    m->vehicle->boostKey = true;
    m->vehicle->isMoving = false;
    Frames(10);
    EXPECT_FLOAT_EQ(hud.vignette->color.a, 0.0f);
    m->vehicle->isMoving = true;
    Frames(1);
    EXPECT_NEAR(hud.vignette->color.a, 0.65f * 0.04f, 1e-5f);  // one step of factor 2 x 0.02
    Seconds(4.0f);
    EXPECT_NEAR(hud.vignette->color.a, 0.65f, 0.01f);
    EXPECT_FLOAT_EQ(hud.vignette->color.r, 1.0f);
}

}  // namespace
}  // namespace dravenna
