#pragma once
// A view into the scene. Cameras render in ascending `depth`; each clears (or not) its viewport
// rect first. Screen points are in pixels from the bottom-left of the window, z the distance in
// metres in front of the camera.
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Rect.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Ray.h"

namespace vorin {

enum class CameraClearFlags {
    Skybox,      // the sky gradient
    SolidColor,  // backgroundColor
    Depth,       // keep the colour of cameras drawn before, clear depth (overlays, mirrors)
    Nothing
};

class Camera : public Component {
    VORIN_COMPONENT(Camera)
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::FromBytes(0x31, 0x4D, 0x79);
    Rect rect = {0, 0, 1, 1};  // viewport in 0..1 of the screen
    unsigned cullingMask = ~0u;  // layers drawn (bit per GameObject::layer)
    // Per layer: objects whose nearest point is farther than this (m) are not drawn; 0 keeps the
    // far clip plane. Small props can stop well before the buildings do.
    float layerCullDistances[32] = {};

    // First enabled camera (active object) tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Moves whenever a camera is switched on or off (its component or its object): with the
    // object-tree version and the tag edits, a caller can keep what main() said until one moves.
    static unsigned long long switches() { return switches_; }
    void OnEnable() override { ++switches_; }
    void OnDisable() override { ++switches_; }
    // Enabled cameras on active objects, in depth order (ties: creation order).
    static std::vector<Camera*> allCameras();

    // Screen size in pixels: the window's drawable, or the headless size when no window exists.
    static int screenWidth();
    static int screenHeight();
    static void SetHeadlessScreenSize(int width, int height);

    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;  // x, y in 0..1 of the viewport
    Vector3 ScreenToWorldPoint(Vector3 screen) const;    // z: metres in front of the camera
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

private:
    static inline unsigned long long switches_ = 0;
    Vector3 ViewportFromScreen(Vector3 screen) const;
};

}  // namespace vorin
