/*
 * Drives scene loads through the real frame loop and checks that a single loader object serves
 * them, hides between them and shows its text in the stored language. The fixture gives each test
 * a new preference store and two tiny scenes, each creating one named object that proves which
 * scene is present. RunLoad starts a load and steps frames until the loader deactivates itself, so
 * tests set the language before calling it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <unistd.h>

#include "content/scenes/StartScene.h"
#include "game/core/Loading.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace vorin;
using namespace dravenna;

namespace {
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // The process id keeps parallel runs apart; tests in one process share the path, hence the
        // removal first.
        dir_ = std::filesystem::temp_directory_path() / ("loading-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        PlayerPrefs::Open(dir_ / "player.db");
        RegisterLoadingLevel();
        SceneManager::Register("Alpha", [] { GameObject::Create("alpha"); });
        SceneManager::Register("Beta", [] { GameObject::Create("beta"); });
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // Frames until the loader hides itself again.
    int RunLoad(const std::string& scene, std::vector<std::string>* texts = nullptr) {
        // Returns the 1-based frame on which the loader went inactive, or -1 after 99 frames.
        // Texts are sampled after each frame, so the front entry is what the first frame showed.
        Loading::LoadScene(scene);
        for (int frame = 1; frame < 100; ++frame) {
            World::Get().Frame(1.0f / 60.0f);
            if (texts && Loading::instance && Loading::instance->loadingText)
                texts->push_back(Loading::instance->loadingText->text);
            if (!Loading::instance->gameObject()->activeSelf()) return frame;
        }
        return -1;
    }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(LoadingTest, OneLoaderServesEveryLoadAndHidesBetween) {
    // Taken as a baseline because only the difference across both loads is checked.
    int before = Templates::InstantiateCount("LoadingLevel");
    PlayerPrefs::SetInt("Language", 1);
    std::vector<std::string> texts;
    ASSERT_GT(RunLoad("Alpha", &texts), 0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Alpha");
    Loading* first = Loading::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "LoadingLevel");
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "YÜKLENİYOR %30");

    ASSERT_GT(RunLoad("Beta"), 0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Beta");
    EXPECT_EQ(Loading::instance.get(), first);
    EXPECT_EQ(Templates::InstantiateCount("LoadingLevel") - before, 1);
    EXPECT_EQ(GameObject::Find("alpha"), nullptr);
}

TEST_F(LoadingTest, EnglishTextAndASecondLoaderDestroysItself) {
    PlayerPrefs::SetInt("Language", 0);
    std::vector<std::string> texts;
    ASSERT_GT(RunLoad("Alpha", &texts), 0);
    EXPECT_EQ(texts.front(), "Loading %30");
    // A loader placed in a scene gives way to the live one.
    Loading* live = Loading::instance.get();
    GameObject* extra = Instantiate(Templates::Find("LoadingLevel"));
    // The Ref turns false once its object is destroyed, which the raw pointer cannot show.
    Ref<GameObject> extraRef = extra;
    World::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(Loading::instance.get(), live);
}

TEST(LoadingMemoryLine, FixedFormatWithTwoDecimals) {
    // 5243 bytes is just over 0.005 MB, so 1536.005 rounds up to 1536.01; one byte less would
    // print 1536.00.
    std::string line = Loading::MemoryLine(12.5 * 1024 * 1024, 1536.0 * 1024 * 1024 + 5243);
    EXPECT_EQ(line, "[MEMORY] Managed: 12.50 MB | Vorin Total: 1536.01 MB");
}
