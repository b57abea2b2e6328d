/*
 * Finds the scene's cameras and converts points between world, viewport and screen. Cameras
 * register themselves for their whole life, and main() and allCameras() filter that list by
 * enabled state. The conversions all build on pixelRect(), which depends on the window's current
 * size, so results change when it is resized. Nothing is cached: the matrices are worked out
 * afresh on each call.
 */
#include "vorin/render/Camera.h"

#include <algorithm>

#include "vorin/core/GameObject.h"
#include "vorin/render/Registry.h"
#include "vorin/render/Window.h"

namespace vorin {

namespace {
// Used while no window is open. The setter keeps both at 1 or more, so the screen never has a zero
// or negative size here.
int gHeadlessWidth = 1280, gHeadlessHeight = 720;
}

Camera::Camera() { Registry<Camera>::Add(this); }
Camera::~Camera() { Registry<Camera>::Remove(this); }

Camera* Camera::main() {
    for (Camera* c : Registry<Camera>::All())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry<Camera>::All())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep their registry order and do not swap places between
    // frames.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::screenWidth() { return Window::Current() ? Window::Current()->width() : gHeadlessWidth; }
int Camera::screenHeight() { return Window::Current() ? Window::Current()->height() : gHeadlessHeight; }
void Camera::SetHeadlessScreenSize(int width, int height) {
    gHeadlessWidth = std::max(1, width);
    gHeadlessHeight = std::max(1, height);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    // The corners are clamped, not the size, so a rect hanging off the screen loses just its
    // outside part: x = -0.25 with width 1 on a 1280-pixel screen gives 0 to 0.75, 960 pixels.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
    Vector3 ndc = vp.MultiplyPoint(world);
    // z is the distance along the view axis, not the projected depth. It is negative behind the
    // camera, where x and y still come out as numbers, so callers must check z first.
    float dist = Vector3::Dot(world - transform()->position(), transform()->forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, dist};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// Undoes the last step of WorldToScreenPoint; z passes through unchanged. An empty viewport gives
// 0 instead of dividing by zero.
Vector3 Camera::ViewportFromScreen(Vector3 screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    // Clip space runs from -1 to 1, so the same x and y at z = -1 and z = 1 are the points on the
    // near and far planes. The ray therefore starts on the near plane, not at the camera.
    Vector3 nearP = inv.MultiplyPoint({nx, ny, -1});
    Vector3 farP = inv.MultiplyPoint({nx, ny, 1});
    return Ray(nearP, farP - nearP);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ViewportFromScreen(screen)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Ray ray = ScreenPointToRay(screen);
    // The ray leaves the near plane; walk until the point is `z` metres along the view axis.
    float along = Vector3::Dot(ray.direction, transform()->forward());
    // Already covered at the ray's origin, so it is taken off: with the near plane at 0.3, z = 10
    // and along = 0.8, the walk is (10 - 0.3) / 0.8 = 12.125.
    float startDepth = Vector3::Dot(ray.origin - transform()->position(), transform()->forward());
    // A ray with almost no forward part would never reach the depth and the division would blow
    // up, so the near-plane point is returned.
    if (along <= 1e-6f) return ray.origin;
    return ray.GetPoint((screen.z - startDepth) / along);
}

}  // namespace vorin
