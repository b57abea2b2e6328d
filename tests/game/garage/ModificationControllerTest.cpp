/*
 * Checks how ModificationController turns stored and template values into the state of a car. Each
 * test starts from a new preference store holding the first-run values, writes the keys it cares
 * about, spawns a car and calls one of the two set-up steps. The results are then read back from
 * the scene objects by their path. The keys must be written before the step is called, and
 * sceneName decides which step acts: MainDatabaseSetup in "Main", AdjustingDatabaseSetup in
 * "Garage".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "GarageTestCar.h"
#include "game/core/FirstRun.h"
#include "game/garage/ModificationColors.h"
#include "support/FreshWorld.h"
#include "vorin/core/Time.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace dravenna;
using namespace dravenna::garagetest;
using namespace vorin;

namespace {

class ModificationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // The process id in the name keeps test processes that run side by side out of each
        // other's store.
        dir_ = std::filesystem::temp_directory_path() / ("modctl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        // Clearing comes before the first-run values, which it would otherwise wipe. The first
        // test relies on one of them for the body's glossiness.
        PlayerPrefs::DeleteAll();
        WriteFirstRunValues(1920, 1080);
        RegisterTestCars(2);
    }
    void TearDown() override {
        // The world ends while the store is still open, and the folder is removed only once the
        // store has closed its file.
        dravenna::testing::EndWorld();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // The car as the driving scene spawns it.
    ModificationController& Spawn(int index) {
        car_ = Instantiate(Templates::Find(TestCarName(index)));
        auto* mc = car_->GetComponent<ModificationController>();
        // Has to be set before either set-up step, because both compare the scene name before they
        // do anything.
        mc->sceneName = "Main";
        return *mc;
    }
    // The path must exist under car_, since the result of the search is used at once.
    GameObject* Part(const std::string& path) const { return car_->transform()->Find(path)->gameObject(); }
    Material* Mat(const std::string& path) const { return Part(path)->GetComponent<MeshRenderer>()->materials[0].get(); }
    // The group name appears twice in the path: hood 2 is "Hoods/Hoods 2".
    bool Active(const std::string& group, int i) const {
        return Part("ConfigurableJoints/Chassis/Vehicle/Modifications/" + group + "/" + group + " " + std::to_string(i))
            ->activeSelf();
    }
    // Set by Spawn, or directly by a test that builds its own car. Part, Mat and Active all start
    // from it, so they need one of the two first.
    GameObject* car_ = nullptr;
    std::filesystem::path dir_;
};

const std::string kBody = "ConfigurableJoints/Chassis/Vehicle/Car/Body";

TEST_F(ModificationControllerTest, NeverModifiedCarInTheDrivingSceneShowsTheTemplateLook) {
    // Selects car 1, so the keys used end in 1. Tests that leave this alone work with car 0.
    PlayerPrefs::SetInt(keys::Vehicle, 1);
    ModificationController& mc = Spawn(1);
    // Starts from a wrong scale so that the return to 1 x 1 is seen to be the controller's doing.
    Mat(kBody)->mainTextureScale = {2, 2};
    mc.MainDatabaseSetup();
    // Never shown in the garage: the template's stance values are stored first, once.
    EXPECT_EQ(PlayerPrefs::GetInt("Test Defaults 1"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(keys::Modification::Height, 1)), kSuspDistance + 0.1f);
    EXPECT_EQ(mc.modificationData[0], "Paint Vehicle 1");
    EXPECT_EQ(Mat(kBody)->mainTexture, Look().bodyTexture);
    EXPECT_EQ(Mat(kBody)->mainTextureScale, Vector2(1, 1));
    Color grey;
    ASSERT_TRUE(BodyColor(0, grey));
    EXPECT_EQ(Mat(kBody)->color, grey);
    EXPECT_EQ(Part("Wheels Mesh/WheelMeshRR/WheelRearRight")->GetComponent<MeshFilter>()->sharedMesh,
              mc.wheelModels[0]->GetComponent<MeshFilter>()->sharedMesh);
    for (const char* group : {"Hoods", "Roofs", "Spoilers"}) {
        EXPECT_TRUE(Active(group, 0)) << group;
        EXPECT_FALSE(Active(group, 1)) << group;
    }
    Projector* neon = Part("Substrate/Mesh")->GetComponent<Projector>();
    EXPECT_EQ(neon->material, Look().neonOff);
    EXPECT_EQ(neon->material->color, Color::black());
    Color tint;
    ASSERT_TRUE(WindowTint(0, tint));
    EXPECT_EQ(Mat(kBody + "/Glass 0")->color, tint);
    EXPECT_FLOAT_EQ(Part("ConfigurableJoints/Chassis/Vehicle")->transform()->localPosition().y, kSuspDistance + 0.1f);
    EXPECT_FLOAT_EQ(mc.allWheelColliders[2]->wheelSize, kWheelScale);
    // The template field is called wheelCaster, but its value arrives as the wheel's camber.
    EXPECT_FLOAT_EQ(mc.allWheelColliders[2]->wheelCamber, kWheelCaster);
    EXPECT_FLOAT_EQ(mc.allWheelColliders[2]->wheelSide, 1.0f);
    EXPECT_FLOAT_EQ(Mat(kBody)->glossiness, 0.75f);  // first-run finish
}

TEST_F(ModificationControllerTest, StoredValuesFromTheGarageAreAppliedAfterSpawning) {
    using M = keys::Modification;
    // Choices are stored as floats too, so paint 3 is written as 3.0. Color 6 is the choice whose
    // colour is mixed from the hue, saturation and value keys set below.
    const struct { M m; float v; } stored[] = {{M::Paint, 3}, {M::Color, 6}, {M::Wheel, 2}, {M::Spoiler, 1}, {M::Neon, 3},
                                               {M::Hood, 2},  {M::Roof, 1},  {M::Glass, 5}, {M::Height, -0.05f},
                                               {M::Angle, 2}, {M::Camber, 4}, {M::Offset, 1.1f}, {M::Size, 1.2f},
                                               {M::Metallic, 0.8f}, {M::Glossiness, 0.3f}};
    for (const auto& s : stored) PlayerPrefs::SetFloat(keys::ModificationKey(s.m, 0), s.v);
    // Marks the defaults as already written. Without it the template's height of 0.05 would
    // replace the stored -0.05.
    PlayerPrefs::SetInt("Test Defaults 0", 1);
    PlayerPrefs::SetFloat(keys::HueColorVehicle(0), 0.6f);
    PlayerPrefs::SetFloat(keys::SaturationColorVehicle(0), 0.9f);
    PlayerPrefs::SetFloat(keys::ValueColorVehicle(0), 0.7f);
    ModificationController& mc = Spawn(0);
    mc.MainDatabaseSetup();
    EXPECT_EQ(Mat(kBody)->mainTexture, Look().patterns[3]);
    // A pattern is tiled 4 x 4, whereas the plain body texture goes on at 1 x 1.
    EXPECT_EQ(Mat(kBody)->mainTextureScale, Vector2(4, 4));
    Color random = Color::HSVToRGB(0.6f, 0.9f, 0.7f);
    random.a = 1;
    EXPECT_EQ(Mat(kBody)->color, random);
    EXPECT_TRUE(Active("Hoods", 2));
    EXPECT_FALSE(Active("Hoods", 0));
    EXPECT_TRUE(Active("Roofs", 1));
    EXPECT_TRUE(Active("Spoilers", 1));
    EXPECT_EQ(Part("Substrate/Mesh")->GetComponent<Projector>()->material, Look().neonOn);
    EXPECT_EQ(Mat(kBody + "/Glass 1")->color, Color::black());
    // Despite the variable's name this is the Follow node. It takes the stored height as its y and
    // the stored angle as its x rotation.
    const Transform* chassis = Part("ConfigurableJoints/Chassis/Follow")->transform();
    EXPECT_FLOAT_EQ(chassis->localPosition().y, -0.05f);
    EXPECT_NEAR(chassis->localEulerAngles().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mc.allWheelColliders[0]->wheelSide, 1.1f);
    EXPECT_FLOAT_EQ(Mat(kBody)->metallic, 0.8f);
    // The stored stance was kept: the defaults were written before.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::ModificationKey(M::Height, 0)), -0.05f);
}

TEST_F(ModificationControllerTest, ListedPartsAreNeverSearchedAndMissingPartsChangeNothing) {
    // A template with its own lists: the hoods are not among them, so they stay as built.
    car_ = GameObject::Create("Listed");
    {
        World::ConstructionScope scope;
        BuildTestCar(*car_, 0, true);
    }
    auto* mc = car_->GetComponent<ModificationController>();
    mc->sceneName = "Main";
    // Hood 2 is stored to tempt the controller: if it searched for hoods, hood 0 would be switched
    // off. The body is in the paint list, so paint 1 does arrive.
    PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Hood, 0), 2);
    PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Paint, 0), 1);
    mc->MainDatabaseSetup();
    EXPECT_TRUE(mc->hoodParts.empty());
    EXPECT_TRUE(Active("Hoods", 0));
    EXPECT_EQ(Mat(kBody)->mainTexture, Look().patterns[1]);

    // A car with none of the named parts keeps its look: not even its wheels are touched.
    GameObject* bare = GameObject::Create("Bare");
    auto* alone = bare->AddComponent<ModificationController>();
    alone->sceneName = "Main";
    auto* wheel = GameObject::Create("Wheel", bare->transform())->AddComponent<WheelAlignment>();
    wheel->wheelSize = 1.0f;
    alone->allWheelColliders = {wheel};
    alone->modificationData = {"Paint Vehicle "};
    alone->MainDatabaseSetup();
    EXPECT_FLOAT_EQ(wheel->wheelSize, 1.0f);
}

TEST_F(ModificationControllerTest, GarageStepRunsOnlyInTheGarage) {
    ModificationController& mc = Spawn(0);
    mc.steerAngle = 20;
    mc.wheelSize = 1.25f;
    // Spawn left the scene name at "Main", so this first call must change neither steering nor
    // wheel size.
    mc.AdjustingDatabaseSetup();
    EXPECT_FLOAT_EQ(mc.frontWheelColliders[0]->wheelCollider->steerAngle, 0.0f);
    EXPECT_NE(mc.allWheelColliders[3]->wheelSize, 1.25f);
    mc.sceneName = "Garage";
    mc.AdjustingDatabaseSetup();
    // The sign is turned round on the way to the collider: a steerAngle of 20 gives -20, and on
    // the front wheels only.
    EXPECT_FLOAT_EQ(mc.frontWheelColliders[0]->wheelCollider->steerAngle, -20.0f);
    EXPECT_FLOAT_EQ(mc.rearWheelColliders[0]->wheelCollider->steerAngle, 0.0f);
    EXPECT_FLOAT_EQ(mc.allWheelColliders[3]->wheelSize, 1.25f);
    // And the driving scene's set-up does nothing in the garage.
    PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Hood, 0), 2);
    mc.MainDatabaseSetup();
    EXPECT_TRUE(Active("Hoods", 0));
}

}  // namespace
