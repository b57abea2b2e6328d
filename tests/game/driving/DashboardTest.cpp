// The dashboard: digits, needles, gear letter, boost bar, the drift texts' formats, the grade
// titles and the transparent photo mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/DatabaseKeys.h"
#include "game/driving/MainManager.h"
#include "DrivingTestSupport.h"
#include "vorin/core/Mathf.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
namespace {

using namespace vorin;
using testing::AddHud;
using testing::AddStandInCar;

class DashboardTest : public testing::DrivingTest {
protected:
    testing::TempPrefs prefs{"dashboard"};
    MainManager* m = nullptr;
    testing::HudWidgets hud;
    testing::StandInCar car;

    void SetUp() override {
        DrivingTest::SetUp();
        World::ConstructionScope scope;
        m = GameObject::Create("Manager")->AddComponent<MainManager>();
        hud = AddHud(*m);
        car = AddStandInCar(*m);
    }
    // The needle's angle about its face, read back as the signed angle it was set to.
    static float Needle(RectTransform* r, float expected) {
        return expected + Mathf::DeltaAngle(expected, r->transform()->localEulerAngles().z);
    }
    std::vector<std::string> Digits() const { return {hud.digits[0]->text, hud.digits[1]->text, hud.digits[2]->text}; }
};

TEST_F(DashboardTest, SpeedDigitsAndNeedleFollowTheShownSpeed) {
    struct Case {
        float carSpeed;  // speed units (2 x m/s); the dial shows 1.4 times it
        std::vector<std::string> digits;
        float needle;
    };
    const std::vector<Case> cases = {
        {0.0f, {"0", "0", "0"}, 0.0f},
        {200.0f, {"2", "8", "0"}, -280.0f},
        {50.0f, {"0", "7", "0"}, -70.0f},
        // Past the end of the dial the digits go on, the needle stops at 330.
        {250.0f, {"3", "5", "0"}, -330.0f},
    };
    for (const Case& c : cases) {
        car.car->carSpeed = c.carSpeed;
        Frames(1);
        EXPECT_EQ(Digits(), c.digits) << "carSpeed " << c.carSpeed;
        EXPECT_NEAR(Needle(hud.kmh, c.needle), c.needle, 1e-3f) << "carSpeed " << c.carSpeed;
    }
}

TEST_F(DashboardTest, RevolutionNeedleFollowsTheHighEngineLoopWithinItsLimits) {
    struct Case {
        float pitch;
        bool quillon;
        float needle;
    };
    const std::vector<Case> cases = {
        {0.2f, false, -65.0f}, {0.5f, false, -65.0f}, {1.25f, false, -192.5f}, {2.0f, false, -320.0f}, {3.0f, false, -320.0f},
        {0.5f, true, -25.0f},  {1.25f, true, -187.5f}, {2.0f, true, -350.0f},  {2.5f, true, -350.0f},
    };
    for (const Case& c : cases) {
        car.engineHigh->pitch = c.pitch;
        m->quillonGames = c.quillon;
        Frames(1);
        EXPECT_NEAR(Needle(hud.rpm, c.needle), c.needle, 1e-3f) << "pitch " << c.pitch << " quillon " << c.quillon;
    }
}

TEST_F(DashboardTest, GearLetterAndBoostBar) {
    Frames(1);
    EXPECT_EQ(hud.gear->text, "N");  // engine off
    car.car->canControl = true;
    car.car->currentGear = 2;
    car.car->boostTimer = 0.4f;
    Frames(1);
    EXPECT_EQ(hud.gear->text, "3");
    EXPECT_FLOAT_EQ(hud.boostBar->fillAmount, 0.4f);
    car.car->changingGear = true;
    Frames(1);
    EXPECT_EQ(hud.gear->text, "N");
    // Reverse shows whatever the engine does.
    car.car->canControl = false;
    m->isReverse = true;
    Frames(1);
    EXPECT_EQ(hud.gear->text, "R");
}

TEST_F(DashboardTest, GearLetterReadsReverseFromTheCarWhateverTheScheme) {
    struct Case {
        bool leverReverse;  // the manager's isReverse, set only by the on-screen gear levers
        bool carReverse;    // the drive train's reverse state
        bool engine;
        float motorInput;
        float lastVelocity;  // m/s forward
        const char* letter;
    };
    // The keyboard and the automatic scheme never touch the lever: the car's own reversing
    // must show R.
    const Case cases[] = {
        {false, true, true, -1.0f, -3.0f, "R"},   // keyboard S held, going backwards
        {false, true, true, -1.0f, 0.0f, "R"},    // pulling away backwards from rest
        {false, true, true, 0.0f, -2.0f, "R"},    // coasting backwards after letting go
        {false, true, false, 0.0f, -2.0f, "R"},   // rolling backwards with the engine off
        {false, true, true, 0.0f, 0.0f, "1"},     // standing still, nothing pressed
        {false, true, true, 0.0f, -0.2f, "1"},    // a creep is not reversing
        {false, true, false, -1.0f, 0.0f, "N"},   // reverse held with the engine off: no drive
        {false, false, true, 1.0f, 8.0f, "1"},    // driving forward
        {false, false, true, -1.0f, 8.0f, "1"},   // braking from forward speed
        {true, false, true, 0.0f, 0.0f, "R"},     // the on-screen lever in R
    };
    for (const Case& c : cases) {
        m->isReverse = c.leverReverse;
        car.car->isReverse = c.carReverse;
        car.car->canControl = c.engine;
        car.car->changingGear = false;
        car.car->currentGear = 0;
        car.car->motorInput = c.motorInput;
        car.car->lastVelocity = c.lastVelocity;
        Frames(1);
        EXPECT_EQ(hud.gear->text, c.letter) << c.leverReverse << c.carReverse << c.engine << " " << c.motorInput << " "
                                            << c.lastVelocity;
    }
}

TEST_F(DashboardTest, RunningDriftTextFormats) {
    struct Case {
        float score, time;
        bool quillon;
        const char* text;
    };
    const std::vector<Case> cases = {
        {567.0f, 5.0f, false, "0,567 (5)"},
        {12345.2f, 3.5f, false, "12,345 (3)"},
        {12345.2f, 3.5f, true, "12,345"},
    };
    m->vehicle = nullptr;  // only the texts
    for (const Case& c : cases) {
        m->driftScore = c.score;
        m->driftTime = c.time;
        m->quillonGames = c.quillon;
        m->Drift();
        EXPECT_EQ(hud.driftTexts[0]->text, c.text);
    }
}

TEST(DriftTitleTest, BandsAreOpenAtBothEnds) {
    struct Case {
        float score;
        const char* english;
        const char* turkish;
    };
    const std::vector<Case> cases = {
        {0.0f, "", ""},
        {1.0f, "EASY DRIFT!", "KOLAY DRIFT!"},
        {999.9f, "EASY DRIFT!", "KOLAY DRIFT!"},
        {1000.0f, "", ""},
        {1000.5f, "GOOD DRIFT!", "GÜZEL DRIFT!"},
        {10000.0f, "", ""},
        {12500.0f, "GREAT DRIFT!", "HARİKA DRIFT!"},
        {20000.0f, "", ""},
        {25000.0f, "SUPER DRIFT!", "SÜPER DRIFT!"},
        {30000.0f, "", ""},
        {35000.0f, "AMAZING DRIFT!", "MUHTEŞEM DRIFT!"},
        {40000.0f, "", ""},
        {45000.0f, "INSANE DRIFT!", "İNANILMAZ DRIFT!"},
        {50000.0f, "", ""},
        {50001.0f, "DRIFT KING!", "DRIFT KRALI!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainManager::DriftTitle(c.score, "English"), c.english) << c.score;
        EXPECT_EQ(MainManager::DriftTitle(c.score, "Turkish"), c.turkish) << c.score;
    }
}

TEST_F(DashboardTest, ABoundaryScoreLeavesTheTitleAsItWas) {
    hud.driftTexts[3]->text = "GOOD DRIFT!";
    for (float boundary : {1000.0f, 10000.0f, 20000.0f, 30000.0f, 40000.0f, 50000.0f}) {
        m->driftScore = boundary;
        m->UpdateLanguage("Drift");
        EXPECT_EQ(hud.driftTexts[3]->text, "GOOD DRIFT!") << boundary;
    }
    m->language = "Turkish";
    m->driftScore = 12500.0f;
    m->UpdateLanguage("Drift");
    EXPECT_EQ(hud.driftTexts[3]->text, "HARİKA DRIFT!");
}

TEST_F(DashboardTest, SaveDatabaseAddsTheWholeDriftMoneyOnce) {
    PlayerPrefs::SetInt(keys::CashMoney, 1000);
    m->driftMoney = 99.9f;
    m->SaveDatabase();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 1099);
    EXPECT_FLOAT_EQ(m->driftMoney, 99.9f);  // kept for the HUD
    m->SaveDatabase();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 1099) << "a second save must not pay again";
    m->driftMoney = 150.5f;  // more earned since: only the difference is added
    m->SaveDatabase();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 1150);
}

TEST_F(DashboardTest, TransparentModeTwiceRestoresEveryColour) {
    // An inactive graphic and one with its own alpha, besides the HUD's; one graphic stays.
    Image* hidden = UiBuilder::CreateImage(m->transform(), "Hidden", Color(0.2f, 0.3f, 0.4f, 0.7f), {});
    hidden->gameObject()->SetActive(false);
    Image* kept = UiBuilder::CreateImage(m->transform(), "Kept", Color(0.9f, 0.1f, 0.1f, 0.5f), {});
    m->UIElements.emplace_back(kept);
    Frames(1);  // Start collects the graphics
    ASSERT_GE(m->uiElements.size(), 10u);
    std::vector<Color> before;
    for (const auto& g : m->uiElements) before.push_back(g->color);

    m->HideInspector();
    EXPECT_TRUE(m->transparentMode);
    for (const auto& g : m->uiElements) {
        if (g.get() == kept) EXPECT_FLOAT_EQ(g->color.a, 0.5f);
        else EXPECT_FLOAT_EQ(g->color.a, 0.0f) << g->gameObject()->name;
    }
    EXPECT_FLOAT_EQ(hidden->color.r, 0.2f);  // only the alpha goes

    m->HideInspector();
    EXPECT_FALSE(m->transparentMode);
    for (size_t k = 0; k < m->uiElements.size(); ++k) {
        const Color c = m->uiElements[k]->color;
        EXPECT_EQ(c.r, before[k].r);
        EXPECT_EQ(c.g, before[k].g);
        EXPECT_EQ(c.b, before[k].b);
        EXPECT_EQ(c.a, before[k].a) << m->uiElements[k]->gameObject()->name;
    }
}

}  // namespace
}  // namespace dravenna
