// Switching between the scene's vehicle cameras: the camera button or U steps to the next one, a
// drift handling preset jumps straight to the drift camera, and the new camera's name shows for
// a second in the player's language.
#include "game/cameras/PhotoCapture.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Time.h"
#include "vorin/input/Input.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr int kDriftCameraIndex = static_cast<int>(MainManager::CameraType::Drift);
constexpr float kLabelSeconds = 2.0f;  // counted down at twice the frame time: one second shown

}  // namespace

void MainManager::Cameras() {
    VehicleController* car = vehicle;
    if (car && (Input::GetKeyDown(KeyCode::U) || kamera) && !allCameras.empty()) {
        const int count = static_cast<int>(allCameras.size());
        const int next = car->driftCamera ? kDriftCameraIndex % count : (whichCamera + 1) % count;
        whichCamera = next;
        CameraTypeChoise = static_cast<CameraType>(next);
        ShowActiveCamera();

        cameraTextActive = true;
        cameraTimer = kLabelSeconds;
        if (Text* label = cameraText) {
            label->SetEnabled(true);
            if (allCameras[static_cast<size_t>(next)]) label->text = allCameras[static_cast<size_t>(next)]->name;
        }
        UpdateLanguage("Camera");

        kamera = false;
        car->driftCamera = false;
    }
    if (cameraTextActive) {
        cameraTimer -= 2.0f * Time::deltaTime();
        if (cameraTimer <= 0.0f) {
            // Only the label goes; its object stays active for the next switch.
            if (Text* label = cameraText) label->SetEnabled(false);
            cameraTextActive = false;
        }
    }
}

void MainManager::PhotoButton() {
    if (whichCamera == static_cast<int>(CameraType::Photo)) {
        if (PhotoCapture* photos = PhotoCapture::Instance()) photos->TakePhoto();
        return;
    }
    HideInspector();
}

}  // namespace dravenna
