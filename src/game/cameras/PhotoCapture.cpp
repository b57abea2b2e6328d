/*
 * Turns a key press or a call into a queued screenshot and reports the result on screen. TakePhoto
 * picks a free file name, reserves it in a set and hands the path to the screenshot queue; the
 * callback releases the name, updates the counters and shows the notice. Update polls the key and
 * hides the notice when its time is up.
 */
#include "game/cameras/PhotoCapture.h"

#include <ctime>

#include "game/core/DatabaseKeys.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/Window.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

// A static inside a function is built on first use, so it does not depend on the initialization
// order of other globals.
Ref<PhotoCapture>& TheInstance() {
    static Ref<PhotoCapture> instance;
    return instance;
}

constexpr int kNoticeOrder = 70;  // over the HUD and menus, under nothing

}  // namespace

// A second call would build another object and make that one the instance.
PhotoCapture* PhotoCapture::Create() {
    Canvas* canvas = UiBuilder::CreateCanvas("Photos", kNoticeOrder);
    GameObject* go = canvas->gameObject();
    auto* photos = go->AddComponent<PhotoCapture>();
    Image* pill = UiBuilder::CreatePanel(canvas->transform(), "Photo Notice", {{0.5f, 0}, {0, 170}, {900, 64}}, 22);
    pill->raycastTarget = false;
    Text* text = UiBuilder::CreateText(pill->transform(), "Text", "", 28, Color::white(), TextAnchor::MiddleCenter,
                                       {{0.5f, 0.5f}, {}, {880, 56}});
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    photos->notice = text;
    pill->gameObject()->SetActive(false);
    DontDestroyOnLoad(go);
    TheInstance() = photos;
    return photos;
}

PhotoCapture* PhotoCapture::Instance() { return TheInstance().get(); }

// Only the registered object clears the handle; an older one destroyed late leaves its successor
// in place.
void PhotoCapture::OnDestroy() {
    if (TheInstance().get() == this) TheInstance() = nullptr;
}

std::filesystem::path PhotoCapture::PhotoPath(const std::filesystem::path& folder, std::time_t when,
                                              const std::set<std::string>& reserved) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    // The stamp is 19 characters plus the terminator for a four-digit year, well within the
    // buffer.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    const std::string base = std::string("Dravenna ") + stamp;
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string name = base + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".png";
        // Both checks are needed: a queued photo is not on disk yet, so a second one in the same
        // second is stopped by the reserved set and becomes " (2)". With the error code, exists
        // returns false instead of throwing.
        if (!reserved.count(name) && !std::filesystem::exists(folder / name, ec)) return folder / name;
    }
}

void PhotoCapture::TakePhoto() {
    if (!Window::Current()) {
        Log::Warning("Photo skipped: there is no window to photograph in this run.");
        return;
    }
    const std::filesystem::path folder = DataDir::Path() / kFolder;
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("Photo skipped: the folder " + folder.string() + " cannot be made (" + ec.message() + ").");
        ShowNotice("Photo not saved", "Fotoğraf kaydedilemedi");
        return;
    }
    const std::filesystem::path path = PhotoPath(folder, std::time(nullptr), queued_);
    // Reserved before the request, since the callback removes the name; the other way round, an
    // early callback would leave it reserved for good.
    queued_.insert(path.filename().string());
    // The callback holds a reference instead of a bare this, and does nothing if the object is
    // gone when the photo is written.
    Ref<PhotoCapture> self(this);
    Screenshot::RequestScene(path.string(), [self](const std::string& written, bool ok) {
        if (PhotoCapture* p = self) p->Saved(written, ok);
    });
}

void PhotoCapture::Saved(const std::string& path, bool ok) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Released on failure too, so the name can be used again.
    queued_.erase(name);
    if (!ok) {
        ShowNotice("Photo not saved", "Fotoğraf kaydedilemedi");
        return;
    }
    lastPhoto = name;
    ++photosSaved;
    ShowNotice("Photo saved: " + name, "Fotoğraf kaydedildi: " + name);
}

void PhotoCapture::ShowNotice(const std::string& english, const std::string& turkish) {
    Text* text = notice;
    if (!text) return;
    // The language is read for each notice, so a change applies from the next one.
    text->text = PlayerPrefs::GetInt(keys::Language) == 1 ? turkish : english;
    if (Transform* pill = text->transform()->parent()) pill->gameObject()->SetActive(true);
    // A photo taken while a notice is up replaces its text and starts the full time again.
    noticeTimer = noticeSeconds;
}

void PhotoCapture::Update() {
    if (Input::GetKeyDown(kKey)) TakePhoto();
    // At rest the timer is at or below 0 and the method ends here, so the notice is hidden once,
    // in the frame the timer runs out.
    if (noticeTimer <= 0.0f) return;
    noticeTimer -= Time::unscaledDeltaTime();
    if (noticeTimer > 0.0f) return;
    if (Text* text = notice)
        if (Transform* pill = text->transform()->parent()) pill->gameObject()->SetActive(false);
}

void PhotoCapture::Reflect(TypeInfo& t) {
    using C = PhotoCapture;
    VORIN_FIELDS(t, C, noticeSeconds, noticeTimer, lastPhoto, photosSaved);
    VORIN_METHOD(t, C, TakePhoto);
}

}  // namespace dravenna
