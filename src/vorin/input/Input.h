#pragma once
// Keyboard, mouse, touches, tilt and game controllers, read the engine's way: "held", "went down
// this frame" and "went up this frame", smoothed axes by name, touches with phases.
//
// The platform (vorin/platform) hands every device event to the Queue* calls, which only queue
// it. At the start of each frame
// (World::Phase::FrameStart, registered by Init) the per-frame states are cleared and the queue is
// applied in order. An event that would undo a change already made this frame (a key released in
// the frame it went down, a finger lifted in the frame it touched) waits for the next frame, so
// every press is visible for at least one frame. Automation injects through the Simulate* calls,
// which go through the same queue.
//
// Screen positions are pixels with the origin at the bottom-left, as the UI expects.
#include <string_view>
#include <vector>

#include "vorin/core/Vector.h"
#include "vorin/input/KeyCode.h"
#include "vorin/input/Touch.h"

namespace vorin {

class Input {
public:
    // Registers the frame-start hook (once) and clears all state.
    static void Init();
    // Removes the hook and clears all state.
    static void Shutdown();

    // --- the platform's side: one call per device event, in the order they happened ----------
    // `fromPad`: a game controller button standing in for the key.
    static void QueueKey(KeyCode key, bool down, bool fromPad = false);
    static void QueueMouseMove(Vector2 screenPos);
    static void QueueMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    static void QueueScroll(float notches);
    enum class FingerPhase { Down, Move, Up };
    // A finger of a touch screen, told apart by the device and finger numbers the platform has.
    static void QueueScreenFinger(long long device, long long finger, FingerPhase phase, Vector2 screenPos);
    enum class PadAxis { LeftX = 0, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
    // -1..1 for sticks (y positive downwards, as controllers report it), 0..1 for triggers.
    static void QueuePadAxis(PadAxis axis, float value);
    static void QueuePadRemoved();  // a controller went away: its axes read 0
    static void QueueAcceleration(Vector3 g);  // the accelerometer, in g as acceleration() reads
    // Whether a touch screen is attached (the platform says so when it starts).
    static void SetTouchScreenPresent(bool present) { touchScreenPresent_ = present; }

    // Clears the per-frame states and applies the queue; the frame-start hook calls it.
    static void BeginFrame();
    // Forgets every key, button, touch and queued event (tests, scene resets).
    static void Reset();

    // Keys by code or by the engine's name ("left shift"). An unknown name logs once and reads false.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    // "Horizontal", "Vertical" (keys A/D, W/S and the arrows with gravity 3, sensitivity 3 and snap;
    // the controller's left stick; the controller's triggers on "Vertical"; a virtual axis),
    // "Mouse X", "Mouse Y" (mouse movement this frame x 0.1 per pixel) and "Mouse ScrollWheel"
    // (0.1 per wheel notch). Of the sources the one with the largest magnitude wins. Unknown names
    // log once and read 0.
    static float GetAxis(std::string_view name);
    // The same without smoothing: keys give -1, 0 or 1.
    static float GetAxisRaw(std::string_view name);

    // Mouse buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();  // wheel notches this frame
    static bool mousePresent() { return true; }

    // Touches of this frame, in the order fingers went down. Fingers take the lowest free id. With
    // simulateMouseWithTouches the left mouse button acts as a finger too (id 0 when it is the only
    // one), so the on-screen controls work with the mouse on the desktop.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static inline bool simulateMouseWithTouches = true;

    // Device tilt in g: x to the right, y up the screen, z out of it (flat on a table: (0, 0, -1)).
    // Without an accelerometer the left/right arrow keys or the left stick tilt a stand-in device
    // up to half a g sideways, at 2 g per second.
    static Vector3 acceleration();

    // Automation and tests. Pointers are fingers with the given id.
    static void SimulateKey(KeyCode key, bool down);
    static void SimulatePointer(int id, Vector2 screenPos, TouchPhase phase);
    static void SimulateMouseMove(Vector2 screenPos);
    static void SimulateMouseButton(int button, bool down);
    static void SimulateScroll(float notches);
    static void SimulateAcceleration(Vector3 g);
    static void ClearSimulatedAcceleration();

    // On-screen joysticks publish their axes here by name; GetAxis takes them into account and
    // GetVirtualAxis reads only them (0 when none is set).
    static void SetVirtualAxis(std::string_view name, float value);
    static void ClearVirtualAxis(std::string_view name);
    static float GetVirtualAxis(std::string_view name);

private:
    static inline bool touchScreenPresent_ = false;
};

}  // namespace vorin
