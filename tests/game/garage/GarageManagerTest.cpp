/*
 * Checks the garage screen by calling the manager's methods directly and reading the results back
 * from the preference store, the UI texts and the car's parts. The tests seed the store, call
 * Start to build a garage and run one frame, then act. For a modification, ToggleFeature opens a
 * tab, CheckModificationsBeforePurchasing picks an option and AdjustingTheModification puts it on
 * the car. WantingToBuyTheModification marks a lock entry as pending and
 * WantingToBuyTheModificationCheck settles the purchase. The store outlives a world, so tests that
 * loop over cases must reset the keys an earlier case may have changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <unistd.h>

#include "GarageTestCar.h"
#include "game/core/FirstRun.h"
#include "support/FreshWorld.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/platform/UrlOpener.h"

using namespace dravenna;
using namespace dravenna::garagetest;
using namespace vorin;

namespace {

// Gives a test its own preference store with first-run values and a catalogue of three cars. The
// helpers below read garage_, so they work only after Start.
class GarageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // The process id in the name keeps test processes that run side by side from opening the
        // same database.
        dir_ = std::filesystem::temp_directory_path() / ("garage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // A fatal failure here also skips the test body, so no test runs against a store that did
        // not open.
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        // Clearing has to come before the first-run values, or it would wipe the starting money
        // and the ownership of car 0.
        PlayerPrefs::DeleteAll();
        WriteFirstRunValues(1920, 1080);
        // Three cars give indices 0 to 2, so stepping back from 0 lands on 2, and 3 is the first
        // index outside the catalogue.
        RegisterTestCars(3);
    }
    void TearDown() override {
        // The world ends while the store is still open, and the directory goes only after the
        // database inside it is closed.
        dravenna::testing::EndWorld();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
        // The backend is set for the whole process, and the one installed by the web address test
        // captures a local vector by reference, so it must not outlive that test.
        UrlOpener::SetBackend(nullptr);
    }
    // Builds the garage and runs its start and one frame.
    GarageManager& Start(int cars = 3) {
        garage_ = MakeGarage(cars);
        // The frame matters as much as the build: texts such as the money label are checked right
        // after Start and are brought up to date by a frame.
        World::Get().Frame(0.02f);
        return *garage_.manager;
    }
    // Asks the manager again on each call, because stepping through the catalogue changes the car
    // on the turntable. A pointer kept from before a step should not be used after it.
    GameObject* Car() const { return garage_.manager->spawnedVehicle.get(); }
    GameObject* Part(const std::string& path) const { return Car()->transform()->Find(path)->gameObject(); }
    Material* BodyMaterial() const { return Part("ConfigurableJoints/Chassis/Vehicle/Car/Body")->GetComponent<MeshRenderer>()->materials[0].get(); }
    // Returns the index of the one active child in a modification group, -1 if none is active and
    // -2 if several are. With children 1 and 3 active, the loop sets 1 and then -2, so a match
    // with an index also proves that the other variants are hidden.
    int ActiveVariant(const std::string& group) const {
        Transform* g = Car()->transform()->Find("ConfigurableJoints/Chassis/Vehicle/Modifications/" + group);
        int active = -1;
        for (int i = 0; i < g->childCount(); ++i)
            if (g->GetChild(i)->gameObject()->activeSelf()) active = active == -1 ? i : -2;
        return active;
    }

    std::filesystem::path dir_;
    // Replaced by each call to Start, so in a looping test it refers to the garage of the current
    // case.
    TestGarage garage_;
};

TEST_F(GarageManagerTest, FreshStoreShowsFirstRunMoneyBestDriftAndOwnedFirstCar) {
    GarageManager& g = Start();
    // The money label puts the dollar sign last, while the price label two lines down puts it
    // first and groups the thousands.
    EXPECT_EQ(g.moneyText->text, "571$");
    EXPECT_EQ(g.bestDriftScoreText->text, "00,000,000");
    EXPECT_EQ(g.unlockPriceText->text, "$1,000");
    EXPECT_FALSE(garage_.purchaseButton->activeSelf());
    EXPECT_EQ(g.vehicleNameText->text, TestCarName(0));  // "(Clone)" removed
    EXPECT_EQ(g.maxSpeedText->text, "- 180 Mph");
    EXPECT_EQ(g.motorTorqueText->text, "- 2500 Torque");
    EXPECT_FLOAT_EQ(g.performanceSliders[0]->value(), 180.0f);
    // The turntable lets the car bob and pitch only.
    EXPECT_EQ(Car()->GetComponent<Rigidbody>()->constraints, 106);
    EXPECT_EQ(Car()->transform()->parent(), g.spawnArea.get());
    // The ride-height slider takes the car's range.
    EXPECT_FLOAT_EQ(g.suspensionSliders[0]->minValue(), -0.3f);
    EXPECT_FLOAT_EQ(g.suspensionSliders[0]->maxValue(), 0.3f);
}

TEST_F(GarageManagerTest, PricesFollowTheTables) {
    GarageManager& g = Start();
    EXPECT_EQ(GarageManager::VehiclePrice(0), 1000);
    EXPECT_EQ(GarageManager::VehiclePrice(2), 3600);
    // Lock entries come in blocks of seven per category: entry = category * 7 + option - 1, with
    // options counted from 1. Hoods are category 5, so hood option 3 is 5 * 7 + 2 = 37, and the
    // last glass option is 7 * 7 + 6 = 55.
    struct Case { int entry, price; } cases[] = {
        {0, 105}, {6, 915},      // paint
        {7, 100}, {13, 880},     // colour
        {14, 100}, {20, 700},    // wheels
        {27, 820}, {34, 400},    // spoilers, neon
        {41, 910}, {48, 940}, {55, 400}};  // hoods, roofs, glass
    for (const auto& c : cases) {
        EXPECT_EQ(g.ModificationPrice(c.entry), c.price) << c.entry;
        // The label is compared with the same price the table gives, so what the player reads and
        // what the table holds cannot drift apart unnoticed.
        EXPECT_EQ(g.modificationPriceText[static_cast<std::size_t>(c.entry)]->text, "$" + std::to_string(c.price));
    }
    // The lock key names the option counted from 1 and then the vehicle. The list in the next
    // check has one key per category instead, so its index 5 is simply the hood.
    EXPECT_EQ(g.lockedModificationData[37], "Lock Hoods 3 Vehicle 0");
    EXPECT_EQ(g.modificationData[5], "Hood Vehicle 0");
}

TEST_F(GarageManagerTest, BuyingACarNeedsAtLeastItsPrice) {
    // Car 1 costs 2300, so the pair tests the exact price, which leaves 0, and one dollar less,
    // which is refused and leaves the money untouched.
    struct Case { int money; bool bought; int moneyAfter; } cases[] = {{2300, true, 0}, {2299, false, 2299}};
    for (const auto& c : cases) {
        dravenna::testing::FreshWorld();
        // The index and the money are written before Start, because the manager takes them over
        // while it starts.
        PlayerPrefs::SetInt(keys::Vehicle, 1);
        PlayerPrefs::SetInt(keys::CashMoney, c.money);
        // The first case buys car 1 and its lock value stays in the store. Without this line the
        // second case would begin with the car already owned.
        PlayerPrefs::DeleteKey(keys::LockVehicle(1));
        GarageManager& g = Start();
        EXPECT_TRUE(garage_.purchaseButton->activeSelf());
        g.WantingToBuyTheVehicle();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::LockVehicle(1)), c.bought ? 1 : 0) << c.money;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), c.moneyAfter);
        EXPECT_EQ(g.cashMoney, c.moneyAfter);
        EXPECT_EQ(garage_.purchaseButton->activeSelf(), !c.bought);
        // The stored money, cashMoney and the purchase button change within the call, but the text
        // is checked only after a frame. It shows at least three digits, so 0 reads as 000.
        World::Get().Frame(0.02f);
        EXPECT_EQ(g.moneyText->text, c.bought ? "000$" : "2299$");
    }
}

TEST_F(GarageManagerTest, SteppingWrapsBothWaysAndWritesTheIndex) {
    GarageManager& g = Start();
    g.ToggleFeature("Hood");
    // False steps backwards, so car 0 wraps to car 2, the last of three.
    g.MoveDatabaseVehicle(false);
    EXPECT_EQ(g.selectedCarIndex, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Vehicle), 2);
    EXPECT_EQ(g.vehicleNameText->text, TestCarName(2));
    World::Get().Frame(0.02f);
    EXPECT_EQ(g.unlockPriceText->text, "$3,600");
    EXPECT_TRUE(garage_.purchaseButton->activeSelf());  // not owned, shown anyway
    // Stepping to another car also closes the open tab and its panel.
    EXPECT_TRUE(g.activeFeature.empty());
    EXPECT_FALSE(garage_.categoryPanels[5]->activeSelf());
    g.MoveDatabaseVehicle(true);
    EXPECT_EQ(g.selectedCarIndex, 0);
    // A missing key also reads as 0 through GetInt, so only HasKey proves that the index was
    // really written on the wrap from 2 to 0.
    EXPECT_TRUE(PlayerPrefs::HasKey(keys::Vehicle));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Vehicle), 0);
    EXPECT_EQ(g.vehicleNameText->text, TestCarName(0));
    // Only one car is ever on the turntable.
    EXPECT_EQ(g.spawnArea->childCount(), 1);
}

TEST_F(GarageManagerTest, HiddenMoneyActionPaysOnTheEleventhCall) {
    GarageManager& g = Start();
    // Ten calls must leave the money as it was; the next one pays.
    for (int i = 0; i < 10; ++i) g.IncreaseMoney();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 571);
    g.IncreaseMoney();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 7944453);
    EXPECT_EQ(g.cashMoney, 7944453);
    // The manager holds its own copy of the money, so a direct write to the store shows up in
    // cashMoney only after RefreshMoney.
    PlayerPrefs::SetInt(keys::CashMoney, 12);
    g.RefreshMoney();
    EXPECT_EQ(g.cashMoney, 12);
}

TEST_F(GarageManagerTest, HoodPreviewIsDroppedAfterSteppingAwayAndBack) {
    // Choices are stored as floats even when they are option numbers, because heights, sizes and
    // angles share the same set of keys.
    PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Hood, 0), 1);
    GarageManager& g = Start();
    EXPECT_EQ(ActiveVariant("Hoods"), 1);
    g.ToggleFeature("Hood");
    g.CheckModificationsBeforePurchasing(2);
    g.AdjustingTheModification("Hoods");
    EXPECT_EQ(ActiveVariant("Hoods"), 2);
    // Going 0 to 1 and back to 0 shows the car again from its saved choices. Option 2 was only
    // previewed and not saved, so hood 1 returns.
    g.MoveDatabaseVehicle(true);
    g.MoveDatabaseVehicle(false);
    EXPECT_EQ(ActiveVariant("Hoods"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Hood, 0)), 1.0f);
}

TEST_F(GarageManagerTest, ColourChoicesAndTheRandomColour) {
    GarageManager& g = Start();
    g.ToggleFeature("Color");
    g.SaveDatabasePurchase("ColorLocks");
    const float h = PlayerPrefs::GetFloat(keys::HueColorVehicle(0));
    const float s = PlayerPrefs::GetFloat(keys::SaturationColorVehicle(0));
    const float v = PlayerPrefs::GetFloat(keys::ValueColorVehicle(0));
    // If the keys were missing, the three reads above would give zeros and an expected colour of
    // black, so the comparison below would prove nothing.
    ASSERT_TRUE(PlayerPrefs::HasKey(keys::HueColorVehicle(0)));
    const Color expected = Color::HSVToRGB(h, s, v);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Color, 0)), 0.0f);  // choice kept
    // Option 6 shows the random colour stored for this car, while option 5 further down is plain
    // black.
    g.CheckModificationsBeforePurchasing(6);
    g.AdjustingTheModification("Colors");
    EXPECT_NEAR(BodyMaterial()->color.r, expected.r, 1e-6f);
    EXPECT_NEAR(BodyMaterial()->color.g, expected.g, 1e-6f);
    EXPECT_NEAR(BodyMaterial()->color.b, expected.b, 1e-6f);
    EXPECT_FLOAT_EQ(BodyMaterial()->color.a, 1.0f);
    g.CheckModificationsBeforePurchasing(5);
    g.AdjustingTheModification("Colors");
    EXPECT_EQ(BodyMaterial()->color, Color::black());
    // The hood variants share the paint, so they change with the body.
    EXPECT_EQ(Part("ConfigurableJoints/Chassis/Vehicle/Modifications/Hoods/Hoods 2")->GetComponent<MeshRenderer>()->materials[0]->color,
              Color::black());
}

TEST_F(GarageManagerTest, NeonChoiceZeroSwitchesToTheSecondMaterialInBlack) {
    GarageManager& g = Start();
    Projector* projector = Part("Substrate/Mesh")->GetComponent<Projector>();
    g.ToggleFeature("Neon");
    g.CheckModificationsBeforePurchasing(2);
    g.AdjustingTheModification("Neons");
    EXPECT_EQ(projector->material, Look().neonOn);
    EXPECT_EQ(projector->material->color, Color(1, 0, 0, 1));
    // Option 0 does not just darken the current material: it swaps the projector to the other one,
    // so both the material and its colour are checked.
    g.CheckModificationsBeforePurchasing(0);
    g.AdjustingTheModification("Neons");
    EXPECT_EQ(projector->material, Look().neonOff);
    EXPECT_EQ(projector->material->color, Color(0, 0, 0, 1));
}

TEST_F(GarageManagerTest, PaintTilesPatternsOnTheBodyAndRestoresItsTexture) {
    GarageManager& g = Start();
    Material* hood = Part("ConfigurableJoints/Chassis/Vehicle/Modifications/Hoods/Hoods 0")->GetComponent<MeshRenderer>()->materials[0].get();
    g.ToggleFeature("Paint");
    g.CheckModificationsBeforePurchasing(3);
    g.AdjustingTheModification("Paints");
    EXPECT_EQ(BodyMaterial()->mainTexture, Look().patterns[3]);
    EXPECT_EQ(BodyMaterial()->mainTextureScale, Vector2(4, 4));
    g.CheckModificationsBeforePurchasing(0);
    g.AdjustingTheModification("Paints");
    // Option 0 must bring back both the original texture and the 1 by 1 tiling; a leftover scale
    // of 4 would repeat the body texture.
    EXPECT_EQ(BodyMaterial()->mainTexture, Look().bodyTexture);
    EXPECT_EQ(BodyMaterial()->mainTextureScale, Vector2(1, 1));
    EXPECT_EQ(hood->mainTextureScale, Vector2(1, 1));
    // Out of the pattern list: nothing changes.
    g.CheckModificationsBeforePurchasing(99);
    g.AdjustingTheModification("Paints");
    EXPECT_EQ(BodyMaterial()->mainTexture, Look().bodyTexture);
}

TEST_F(GarageManagerTest, OutOfRangeOptionsLeaveThePartsAlone) {
    GarageManager& g = Start();
    MeshFilter* wheel = Part("Wheels Mesh/WheelMeshFL/WheelFrontLeft")->GetComponent<MeshFilter>();
    g.ToggleFeature("Wheel");
    g.CheckModificationsBeforePurchasing(2);
    g.AdjustingTheModification("Wheels");
    const auto model2 = g.wheelModels[2]->GetComponent<MeshFilter>()->sharedMesh;
    EXPECT_EQ(wheel->sharedMesh, model2);
    EXPECT_EQ(wheel->gameObject()->GetComponent<MeshRenderer>()->materials,
              g.wheelModels[2]->GetComponent<MeshRenderer>()->materials);
    // A valid wheel is fitted first, so an unchanged mesh shows that the bad option was ignored.
    // The values cover one below the range, the count itself, which is the first index past the
    // end, and one far beyond.
    for (int bad : {-1, kWheelModels, 50}) {
        g.CheckModificationsBeforePurchasing(bad);
        g.AdjustingTheModification("Wheels");
        EXPECT_EQ(wheel->sharedMesh, model2) << bad;
    }
    g.ToggleFeature("Spoiler");
    g.CheckModificationsBeforePurchasing(kVariants);
    g.AdjustingTheModification("Spoilers");
    EXPECT_EQ(ActiveVariant("Spoilers"), 0);
}

TEST_F(GarageManagerTest, BuyingAnOptionWithExactlyItsPriceAndRefusalWithout) {
    struct Case { int money; bool bought; } cases[] = {{240, true}, {239, false}};
    for (const auto& c : cases) {
        dravenna::testing::FreshWorld();
        // The arguments are category, option and vehicle. The first case leaves this lock bought
        // and the paint choice at 2, so both are reset before the second.
        PlayerPrefs::DeleteKey(keys::OptionLock(0, 2, 0));
        PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Paint, 0), 0);
        PlayerPrefs::SetInt(keys::CashMoney, c.money);
        GarageManager& g = Start();
        EXPECT_TRUE(g.unlockButtons[1]->activeSelf());
        g.ToggleFeature("Paint");
        g.CheckModificationsBeforePurchasing(2);
        // This only records entry 1 as the pending purchase. Money and lock change in
        // WantingToBuyTheModificationCheck, so the preview in between is visible even when the
        // player cannot pay.
        g.WantingToBuyTheModification(1);  // paint option 2 costs 240
        g.AdjustingTheModification("Paints");
        EXPECT_EQ(BodyMaterial()->mainTexture, Look().patterns[2]);
        g.WantingToBuyTheModificationCheck();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::OptionLock(0, 2, 0)), c.bought ? 1 : 0) << c.money;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), c.bought ? 0 : c.money);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Paint, 0)), c.bought ? 2.0f : 0.0f);
        EXPECT_EQ(g.unlockButtons[1]->activeSelf(), !c.bought);
        // A refusal undoes the preview.
        EXPECT_EQ(BodyMaterial()->mainTexture, c.bought ? Look().patterns[2] : Look().bodyTexture);
    }
}

TEST_F(GarageManagerTest, NoOpenCategoryRefusesThePurchase) {
    PlayerPrefs::SetInt(keys::CashMoney, 5000);
    GarageManager& g = Start();
    // Entry 3 is paint option 4, which is why its lock is looked up as (0, 4, 0). The money is
    // plentiful, so only the closed tabs can be the cause of the refusal.
    g.WantingToBuyTheModification(3);
    g.WantingToBuyTheModificationCheck();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 5000);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::OptionLock(0, 4, 0)));
}

TEST_F(GarageManagerTest, BuyPaysOnlyForAnUnownedChoiceOfTheOpenTab) {
    struct Case {
        const char* name;
        const char* tab;  // open when BUY is pressed
        int entry;        // chosen lock entry, or none
        bool owned;       // the entry is bought already
        bool charged;
    };
    // Paint option 2 is entry 1 ($240); wheel option 3 is entry 16 ($300).
    const Case cases[] = {
        {"nothing chosen", "Paint", GarageManager::kNoModificationChoice, false, false},
        {"chosen in its own tab", "Paint", 1, false, true},
        {"chosen, then already owned", "Paint", 1, true, false},
        {"a choice of another tab", "Spoiler", 16, false, false},
        {"outside the table", "Paint", 56, false, false},
    };
    // Entry 16 lies in the wheel block, 14 to 20, while the spoiler tab covers 21 to 27, so that
    // choice is refused. Entry 56 is the first one past the table of 8 * 7.
    for (const Case& c : cases) {
        dravenna::testing::FreshWorld();
        PlayerPrefs::SetInt(keys::CashMoney, 1000);
        PlayerPrefs::SetInt(keys::OptionLock(0, 2, 0), c.owned ? 1 : 0);
        GarageManager& g = Start();
        g.ToggleFeature(c.tab);
        // The pending entry is set directly, so that states such as entry 56 or a choice from
        // another tab can be tested without going through the calls that normally set it.
        g.modificationLockCount = c.entry;
        g.modificationLockCheck = 2;
        EXPECT_EQ(g.CanBuyChosenModification(), c.charged) << c.name;
        g.WantingToBuyTheModificationCheck();
        // The range test keeps ModificationPrice from being asked for an entry outside 0 to 55.
        const int price = c.entry >= 0 && c.entry < 56 ? g.ModificationPrice(c.entry) : 0;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), c.charged ? 1000 - price : 1000) << c.name;
        // The pending choice is cleared whether or not the purchase went through, which is what
        // makes a second press harmless.
        EXPECT_EQ(g.modificationLockCount, GarageManager::kNoModificationChoice) << c.name;
        // A second press of BUY finds nothing left to pay for.
        g.WantingToBuyTheModificationCheck();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), c.charged ? 1000 - price : 1000) << c.name;
    }
}

TEST_F(GarageManagerTest, ChangingTabDropsThePendingChoiceAndItsPreview) {
    PlayerPrefs::SetInt(keys::CashMoney, 5000);
    GarageManager& g = Start();
    g.ToggleFeature("Hood");
    g.CheckModificationsBeforePurchasing(2);
    // The money covers the hood, so if the pending choice survived the change of tab, the purchase
    // below could show it in the money or the lock.
    g.WantingToBuyTheModification(5 * 7 + 1);  // hood option 2
    g.AdjustingTheModification("Hoods");
    EXPECT_EQ(ActiveVariant("Hoods"), 2);
    g.ToggleFeature("Spoiler");
    EXPECT_EQ(g.modificationLockCount, GarageManager::kNoModificationChoice);
    EXPECT_FLOAT_EQ(g.selectedModifications[5], 0.0f);
    EXPECT_EQ(ActiveVariant("Hoods"), 0) << "the hood preview stayed on the car";
    g.WantingToBuyTheModificationCheck();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 5000);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::OptionLock(5, 2, 0)), 0);
    // The dropped hood option 2 must not end up saved under the spoiler key just because that tab
    // is now open.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Spoiler, 0)), 0.0f);
}

TEST_F(GarageManagerTest, AStoredIndexOutsideTheCatalogueShowsCarZero) {
    // 3 is the first index past the three cars, and the two integer limits would expose a range
    // check that overflows.
    for (int stored : {3, 12, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        dravenna::testing::FreshWorld();
        PlayerPrefs::SetInt(keys::Vehicle, stored);
        GarageManager& g = Start();
        EXPECT_EQ(g.selectedCarIndex, 0) << stored;
        // The checks that follow make sense only with a car on the turntable, so a missing one
        // ends the test here.
        ASSERT_NE(Car(), nullptr) << stored;
        EXPECT_EQ(g.vehicleNameText->text, TestCarName(0)) << stored;
        EXPECT_EQ(g.unlockPriceText->text, "$1,000") << stored;
        EXPECT_FALSE(garage_.purchaseButton->activeSelf()) << stored;  // car 0 is owned
        EXPECT_TRUE(g.ShownVehicleOwned()) << stored;
        // Stepping on goes from car 0.
        g.MoveDatabaseVehicle(true);
        // The next index is 1 whatever was stored, so the step counts from the car shown and not
        // from the bad value.
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Vehicle), 1) << stored;
    }
}

TEST_F(GarageManagerTest, OnlyAnOwnedCarShowsItsDriveAndModifyButtons) {
    GarageManager& g = Start();
    GameObject* drive = GameObject::Create("Drive");
    g.ownedVehicleButtons = {drive};
    // The button list was filled after Start, so the lock state has to be applied to it by hand
    // once.
    g.UpdateLockStatus("VehicleLocks");
    EXPECT_TRUE(drive->activeSelf());
    g.MoveDatabaseVehicle(true);  // car 1, not owned
    EXPECT_FALSE(g.ShownVehicleOwned());
    EXPECT_FALSE(drive->activeSelf());
    EXPECT_TRUE(garage_.purchaseButton->activeSelf());
    PlayerPrefs::SetInt(keys::CashMoney, GarageManager::VehiclePrice(1));
    // The money was written to the store after Start, so the manager's own copy must be refreshed
    // before the purchase.
    g.RefreshMoney();
    g.WantingToBuyTheVehicle();
    EXPECT_TRUE(g.ShownVehicleOwned());
    EXPECT_TRUE(drive->activeSelf());
}

TEST_F(GarageManagerTest, ResetKeepsLocksMoneyAndRandomColour) {
    PlayerPrefs::SetInt(keys::OptionLock(5, 3, 0), 1);
    PlayerPrefs::SetFloat(keys::HueColorVehicle(0), 0.3f);
    // Setting the choices to 2 beforehand keeps the reset check from passing merely because the
    // store was untouched.
    for (int i = 0; i < keys::kModificationCount; ++i) PlayerPrefs::SetFloat(keys::ModificationKey(i, 0), 2.0f);
    GarageManager& g = Start();
    g.ResetModificationSelections();
    for (int i = 0; i < keys::kModificationCount; ++i)
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(i, 0)), keys::kModificationResetValues[static_cast<std::size_t>(i)]);
    EXPECT_FLOAT_EQ(g.selectedModifications[8], -0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::OptionLock(5, 3, 0)), 1);
    // Entry 37 is 5 * 7 + 2, hood option 3, the one marked as bought above, so its unlock button
    // stays hidden after the reset.
    EXPECT_FALSE(g.unlockButtons[37]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 571);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::HueColorVehicle(0)), 0.3f);
    // The reset reaches the car at once: the body sits at the reset height of -0.1 without another
    // frame.
    EXPECT_FLOAT_EQ(Part("ConfigurableJoints/Chassis/Vehicle")->transform()->localPosition().y, -0.1f);
}

TEST_F(GarageManagerTest, TemplateDefaultsAreWrittenOnlyOnTheFirstShowing) {
    GarageManager& g = Start();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Height, 0)), kSuspDistance);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Size, 0)), kWheelScale);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Camber, 0)), kWheelCaster);
    // One flag per car records that its template defaults have been written, which is how a later
    // showing knows to leave the saved values alone.
    EXPECT_EQ(PlayerPrefs::GetInt("Test Defaults 0"), 1);
    EXPECT_EQ(g.modificationController->loadDefaultDatabase, "Test Defaults 0");
    // Stands for a height the player has chosen. Coming back to car 0 must keep 0.2 and not write
    // the template value again.
    PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Height, 0), 0.2f);
    g.MoveDatabaseVehicle(true);
    // The second car's template sits 0.1 higher, so this shows that a car gets its own defaults
    // and not those of the car shown before.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Height, 1)), kSuspDistance + 0.1f);
    g.MoveDatabaseVehicle(false);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Height, 0)), 0.2f);
    EXPECT_EQ(g.modificationController->defaultDatabaseIndex, 1);
}

TEST_F(GarageManagerTest, AlignmentSlidersMoveTheWheelsOnTheNextFrame) {
    GarageManager& g = Start();
    // The test runs outside a scene named "Garage": say where the car is.
    g.modificationController->sceneName = "Garage";
    World::Get().Frame(0.02f);
    World::Get().Frame(0.02f);
    Transform* mesh = Part("Wheels Mesh/WheelMeshFL/WheelFrontLeft")->transform();
    // The starting size is checked first, so the later change to 1.3 can only come from the
    // slider.
    EXPECT_NEAR(mesh->localScale().x, kWheelScale, 1e-5f);
    g.suspensionSliders[3]->SetValue(6.0f);   // camber, deg
    g.suspensionSliders[5]->SetValue(1.3f);   // size
    g.SaveDatabasePurchase("AlignmentLocks");
    g.AdjustingTheModification("Alignments");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Camber, 0)), 6.0f);
    EXPECT_NEAR(mesh->localScale().x, kWheelScale, 1e-5f);  // not before the frame
    World::Get().Frame(0.02f);
    EXPECT_NEAR(mesh->localScale().x, 1.3f, 1e-5f);
    // The wheel's local right vector is its axle. Once rotated, its height is the sine of the
    // tilt: at 6 degrees y is about 0.1045, and the arcsine turns that back into 6.
    const Vector3 axle = mesh->localRotation() * Vector3::right();
    EXPECT_NEAR(std::asin(axle.y) * Mathf::Rad2Deg, 6.0f, 0.5f);
}

TEST_F(GarageManagerTest, ShowroomMenusTurnTheFrontWheels) {
    GarageManager& g = Start();
    // The panels are switched off first so that panel 1 alone decides whether the wheels turn.
    for (auto& p : g.menuPanels) p->SetActive(false);
    g.menuPanels[1]->SetActive(true);
    World::Get().Frame(0.02f);
    g.modificationController->sceneName = "Garage";
    World::Get().Frame(0.02f);
    EXPECT_FLOAT_EQ(g.modificationController->steerAngle, 20.0f);
    // The wheel collider takes the controller's angle with the opposite sign, 20 becoming -20.
    EXPECT_FLOAT_EQ(g.modificationController->frontWheelColliders[0]->wheelCollider->steerAngle, -20.0f);
    g.menuPanels[1]->SetActive(false);
    // Two frames pass before the check, so the wheels need not be straight on the very next one.
    World::Get().Frame(0.02f);
    World::Get().Frame(0.02f);
    EXPECT_FLOAT_EQ(g.modificationController->frontWheelColliders[1]->wheelCollider->steerAngle, 0.0f);
}

TEST_F(GarageManagerTest, AvailabilityDigitsDriveTheLockIcons) {
    GarageManager& g = Start();
    for (const auto& icon : g.lockedItems) EXPECT_FALSE(icon->activeSelf());  // 22222222222
    // Despite the name, this is read as decimal digits, with the leftmost for icon 0. A 2 hides
    // the icon and a 1 shows it, so 22122222221 shows icons 2 and 10. Eleven digits do not fit in
    // 32 bits, so the field needs a wider type.
    g.modificationController->unlockBitmask = 22122222221;
    g.UpdateLockStatus("DigitionLocks");
    for (std::size_t i = 0; i < g.lockedItems.size(); ++i) EXPECT_EQ(g.lockedItems[i]->activeSelf(), i == 2 || i == 10) << i;
}

TEST_F(GarageManagerTest, PanelsToggleAndWebAddressesGetASchemeAndNoShell) {
    GarageManager& g = Start();
    g.ToggleFeature("Wheel");
    EXPECT_TRUE(garage_.categoryPanels[2]->activeSelf());
    g.ToggleFeature("Neon");
    EXPECT_FALSE(garage_.categoryPanels[2]->activeSelf());
    EXPECT_TRUE(garage_.categoryPanels[4]->activeSelf());
    // Pressing the open tab again closes it, while pressing a different one, as above, switches
    // panels.
    g.ToggleFeature("Neon");
    EXPECT_TRUE(g.activeFeature.empty());
    EXPECT_FALSE(garage_.categoryPanels[4]->activeSelf());

    std::vector<std::string> opened;
    // Records the addresses instead of opening a browser; returning true reports success to the
    // caller.
    UrlOpener::SetBackend([&opened](const std::string& url) { opened.push_back(url); return true; });
    g.OpenWebSite("");
    g.OpenWebSite("example.org/garage");
    g.OpenWebSite("https://example.org");
    g.OpenWebSite("example.org; rm -rf ~");
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/garage", "https://example.org"}));
}

}  // namespace
