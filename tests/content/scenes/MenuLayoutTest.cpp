// Where the garage shop's and the driving HUD's widgets sit, in both languages: the shop's
// buttons clear of the turntable and the car on it, one size for every tab label and each label
// inside its tab, the fuel caption clear of its bar and of the pulsing drift panel, and the
// keyboard hint inside its backing panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "game/driving/MainManager.h"
#include "game/garage/GarageManager.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/Camera.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Ray.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"

using namespace vorin;
using namespace dravenna;

namespace {

class MenuLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        dir_ = std::filesystem::temp_directory_path() / ("menu-layout-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Lock Vehicle 0", 1);
        RegisterAllContent();
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }
    static Rect ScreenRectOf(const std::string& path) {
        Transform* t = Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return {};
        auto* r = t->gameObject()->GetComponent<RectTransform>();
        r->LayoutUpwards();
        return r->ScreenRect();
    }
    static Transform* Find(const std::string& path) {
        const auto slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root) return nullptr;
        return slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
    }

    std::filesystem::path dir_;
};

// Whether the line of sight through screen point `p` passes through the turntable (a flat
// cylinder of `radius` round its axis) or through the box around the car standing on it.
bool SightCrosses(const Camera& camera, Vector2 p, float radius, const Bounds& car) {
    const Ray ray = camera.ScreenPointToRay({p.x, p.y, 0});
    for (int i = 0; i <= 600; ++i) {
        const Vector3 q = ray.origin + ray.direction * (0.05f * static_cast<float>(i));  // up to 30 m out
        if (q.y >= -0.1f && q.y <= 0.25f && std::sqrt(q.x * q.x + q.z * q.z) <= radius) return true;
        if (car.Contains(q)) return true;
    }
    return false;
}

Bounds CarBounds(GameObject& car) {
    Bounds b(car.transform()->position(), Vector3::zero());
    for (MeshRenderer* r : car.GetComponentsInChildren<MeshRenderer>(false)) b.Encapsulate(r->bounds());
    return b;
}

TEST_F(MenuLayoutTest, ShopButtonsStayClearOfTheTurntableAndTabsShareOneFittingSize) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Garage"));
    Frames(3);
    GarageManager* g = GameObject::Find("Garage Manager")->GetComponent<GarageManager>();
    ASSERT_NE(g, nullptr);
    g->menuPanels[0]->SetActive(false);
    g->menuPanels[1]->SetActive(true);
    Frames(2);
    const Camera* camera = g->mainCamera->gameObject()->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    const float reach = 3.6f;  // m, the plinth's edge is 3.55 m from the axis
    // Every car of the catalogue, each with its own camera spot: the shop's buttons cover none.
    for (std::size_t car = 0; car < g->vehiclePrefabs.size(); ++car) {
        if (car > 0) g->MoveDatabaseVehicle(true);
        g->menuPanels[1]->SetActive(true);
        Frames(2);
        ASSERT_TRUE(g->spawnedVehicle);
        const Bounds body = CarBounds(*g->spawnedVehicle);
        for (const char* button : {"Canvas/Shop Menu/Buy Option", "Canvas/Shop Menu/Undo", "Canvas/Shop Menu/Reset"}) {
            const Rect r = ScreenRectOf(button);
            int covered = 0;
            for (int iy = 0; iy <= 4; ++iy)
                for (int ix = 0; ix <= 4; ++ix) {
                    const Vector2 p{r.x + r.width * static_cast<float>(ix) / 4.0f, r.y + r.height * static_cast<float>(iy) / 4.0f};
                    covered += SightCrosses(*camera, p, reach, body) ? 1 : 0;
                }
            EXPECT_EQ(covered, 0) << button << " covers car " << car << " (" << g->spawnedVehicle->name << ") or its turntable";
        }
    }

    const char* tabs[] = {"Paint", "Color", "Wheel", "Spoiler", "Neon", "Hood", "Roof", "Glass", "Suspension", "Alignment", "Material"};
    for (const char* language : {"English", "Turkish"}) {
        g->language = language;
        g->UpdateLanguage("Everything");
        int size = 0;
        for (const char* tab : tabs) {
            Transform* label = Find(std::string("Canvas/Shop Menu/") + tab + " Tab/Label");
            ASSERT_NE(label, nullptr) << tab;
            Text* text = label->gameObject()->GetComponent<Text>();
            const TextLayoutResult laid = text->Layout();
            if (size == 0) size = laid.fontSize;
            EXPECT_EQ(laid.fontSize, size) << tab << " in " << language;
            EXPECT_LE(text->preferredWidth(), text->rectTransform()->size().x) << tab << " in " << language;
        }
        EXPECT_GE(size, 16) << "tab labels too small to read";
    }
}

TEST_F(MenuLayoutTest, FuelCaptionAndKeyboardHintHaveRoom) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Main"));
    Frames(3);
    MainManager* m = GameObject::Find("Manager")->GetComponent<MainManager>();
    ASSERT_NE(m, nullptr);
    const float unit = static_cast<float>(Screen::height) / 1080.0f;  // screen pixels per canvas unit
    for (const char* language : {"English", "Turkish"}) {
        m->language = language;
        m->UpdateLanguage("Everything");
        Frames(1);
        const Rect caption = ScreenRectOf("Manager/HUD/Fuel Bar/Fuel Caption");
        Transform* captionObject = Find("Manager/HUD/Fuel Bar/Fuel Caption");
        ASSERT_NE(captionObject, nullptr);
        Text* captionText = captionObject->gameObject()->GetComponent<Text>();
        const Rect bar = ScreenRectOf("Manager/HUD/Fuel Bar");
        const Rect drift = ScreenRectOf("Manager/HUD/Drift Panel");
        // The caption's right-aligned text ends a clear gap before the bar starts...
        EXPECT_GE(bar.x - caption.xMax(), 8.0f * unit) << language;
        EXPECT_LE(captionText->preferredWidth() * unit, caption.width + 0.5f) << language;
        // ...on the bar's centre line...
        EXPECT_NEAR(caption.center().y, bar.center().y, 1.0f) << language;
        // ...and above the drift panel even at the top of its pulse (scale 1.1 about its centre).
        const float pulsedTop = drift.center().y + drift.height * 0.55f;
        EXPECT_GE(caption.y - pulsedTop, 8.0f * unit) << language;

        const Rect hint = ScreenRectOf("Manager/HUD/Keyboard Hint");
        const Rect panel = ScreenRectOf("Manager/HUD/Keyboard Hint Panel");
        Text* hintText = Find("Manager/HUD/Keyboard Hint")->gameObject()->GetComponent<Text>();
        ASSERT_FALSE(hintText->text.empty()) << language;
        const float textWidth = hintText->preferredWidth() * unit;
        EXPECT_LE(textWidth, panel.width) << language;
        EXPECT_NEAR(panel.center().x, hint.center().x, 1.0f) << language;
        EXPECT_GE(panel.height, hint.height) << language;
    }
}

}  // namespace
