#pragma once
// Photographs: F12 in any scene, or the PHOTO button while the photo camera is on, saves the 3-D
// frame without the HUD as a PNG in the screenshots folder under the player's data folder, and a
// short notice names the file. Photos taken within the same second get their own numbered files.
#include <filesystem>
#include <set>
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/input/KeyCode.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class PhotoCapture final : public vorin::Component {
    VORIN_COMPONENT(PhotoCapture)
public:
    static constexpr vorin::KeyCode kKey = vorin::KeyCode::F12;
    static constexpr const char* kFolder = "screenshots";

    // Builds the object "Photos" (its notice on an overlay of its own) that lives across scenes.
    static PhotoCapture* Create();
    // The one made by Create, or null.
    static PhotoCapture* Instance();

    vorin::Ref<vorin::Text> notice;     // "Photo saved: <file>"
    float noticeSeconds = 2.5f;         // s the notice stays (real time: it also shows while paused)
    float noticeTimer = 0.0f;
    std::string lastPhoto;              // file name of the last photo written
    int photosSaved = 0;

    // Queues a photo of this frame's scene; without a window to photograph it only logs.
    void TakePhoto();
    // The first free photo name for the local time `when` in `folder`, skipping `reserved` names
    // of photos queued but not yet written: "Dravenna 2026-05-01 18-04-09.png", then "... (2).png".
    static std::filesystem::path PhotoPath(const std::filesystem::path& folder, std::time_t when,
                                           const std::set<std::string>& reserved);

    void Update() override;
    void OnDestroy() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    void Saved(const std::string& path, bool ok);
    void ShowNotice(const std::string& english, const std::string& turkish);
    std::set<std::string> queued_;  // names of photos queued and not written yet
};

}  // namespace dravenna
