/*
 * Turns device events into the key, axis, mouse and touch state that game code reads during a
 * frame. The Queue calls append to one shared queue, and nothing in it shows until BeginFrame, run
 * by the FrameStart hook, clears the last frame's edges and applies the events in order. An event
 * that would press and release the same key or finger within one frame waits for the next, so a
 * quick tap still shows both. Init and Shutdown reach the hook through World::Get(), so both need
 * the world to be current.
 */
#include "vorin/input/Input.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/InputAxis.h"
#include "vorin/platform/Application.h"

namespace vorin {

namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr std::uint8_t kKeyboard = 1;  // key held by the keyboard (or automation)
constexpr std::uint8_t kPad = 2;       // key held by a game controller button
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kScrollAxisPerNotch = 0.1f;
constexpr float kStickDeadZone = 0.19f;
constexpr float kStandInTilt = 0.5f;      // g of sideways tilt at full stand-in input
constexpr float kStandInTiltRate = 2.0f;  // g per second

enum class EventKind { Key, MouseButton, MouseMove, Scroll, FingerDown, FingerMove, FingerUp, FingerCancel, PadAxis,
                       PadRemoved, Sensor };

// Where a finger comes from: a touch screen, the mouse stand-in or automation.
enum class FingerSource { Screen, Mouse, Injected };

struct FingerKey {
    FingerSource source = FingerSource::Screen;
    long long a = 0, b = 0;
    bool operator==(const FingerKey&) const = default;
};

struct Event {
    EventKind kind = EventKind::Key;
    int code = 0;
    std::uint8_t keySource = kKeyboard;
    bool down = false;
    Vector2 pos;
    float value = 0;
    Vector3 accel;
    FingerKey finger;
    int fixedId = -1;  // injected pointers choose their finger id
};

Event Make(EventKind kind) {
    Event e;
    e.kind = kind;
    return e;
}

struct TouchRecord {
    FingerKey key;
    Touch touch;
    // Moves measure deltaPosition from here, so several moves in one frame add up instead of the
    // last one winning.
    Vector2 frameStartPos;
    bool changedThisFrame = false;  // began or ended in this frame
};

struct State {
    int hookId = -1;
    std::vector<Event> queue;
    // One byte of source bits per key: the key counts as held while at least one bit is set.
    std::array<std::uint8_t, kKeyCount> held{};
    std::array<bool, kKeyCount> down{}, up{}, changed{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{}, mouseChanged{};
    Vector2 mousePos, mouseDelta;
    float scroll = 0;
    std::vector<TouchRecord> touches;
    // The copy handed to game code, rebuilt at the end of BeginFrame.
    std::vector<Touch> touchView;
    std::array<float, static_cast<size_t>(Input::PadAxis::Count)> padAxes{};
    InputAxis horizontal, vertical;
    std::map<std::string, float, std::less<>> virtualAxes;
    float tiltX = 0;
    bool hasSensor = false;
    Vector3 sensorAccel{0, 0, -1};
    std::optional<Vector3> simulatedAccel;
    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State s;
    return s;
}

int Index(KeyCode k) { return static_cast<int>(k); }

bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }

// The set of texts already logged lives in State, so Reset lets each warning appear once more.
void WarnOnce(const std::string& what) {
    if (S().warned.insert(what).second) Log::Warning(what);
}

TouchRecord* FindTouch(const FingerKey& key) {
    for (TouchRecord& r : S().touches)
        if (r.key == key) return &r;
    return nullptr;
}

// With ids 0 and 2 in use this gives 1. An ended touch keeps its id until the next BeginFrame
// erases it.
int LowestFreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const TouchRecord& r : S().touches) used = used || r.touch.fingerId == id;
        if (!used) return id;
    }
}

// Each Apply* returns false when the event must wait for the next frame.
bool ApplyKey(int index, std::uint8_t source, bool down) {
    State& s = S();
    const bool wasHeld = s.held[index] != 0;
    // With a key held by keyboard and pad the mask is 3; letting go on the keyboard leaves 2, so
    // the key stays held and no up edge is raised.
    const std::uint8_t after = down ? (s.held[index] | source) : (s.held[index] & ~source);
    const bool isHeld = after != 0;
    // One edge per key and frame. Nothing has been written yet, so the same event can be applied
    // again next frame.
    if (wasHeld != isHeld && s.changed[index]) return false;
    s.held[index] = after;
    if (wasHeld != isHeld) {
        s.changed[index] = true;
        (isHeld ? s.down : s.up)[index] = true;
    }
    return true;
}

bool ApplyFingerDown(const FingerKey& key, int fixedId, Vector2 pos) {
    State& s = S();
    if (TouchRecord* r = FindTouch(key)) {
        // The ended touch must stay readable for its frame, so a new touch by the same finger
        // waits until BeginFrame has erased the old record.
        if (r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) return false;
        r->touch.position = pos;  // a repeated down is a move
        return true;
    }
    TouchRecord r;
    r.key = key;
    r.touch.fingerId = fixedId >= 0 ? fixedId : LowestFreeFingerId();
    r.touch.position = pos;
    r.touch.rawPosition = pos;
    r.touch.phase = TouchPhase::Began;
    r.touch.deltaTime = Time::unscaledDeltaTime();
    r.frameStartPos = pos;
    r.changedThisFrame = true;
    s.touches.push_back(r);
    return true;
}

void ApplyFingerMove(const FingerKey& key, Vector2 pos) {
    TouchRecord* r = FindTouch(key);
    if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) return;
    r->touch.position = pos;
    r->touch.deltaPosition = pos - r->frameStartPos;
    // A touch that began in this frame stays Began even if it moves. For the others the net
    // movement decides: a finger that goes away and comes back to its start within the frame reads
    // Stationary.
    if (r->touch.phase != TouchPhase::Began)
        r->touch.phase = r->touch.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
}

bool ApplyFingerUp(const FingerKey& key, Vector2 pos, bool hasPos, bool cancel) {
    TouchRecord* r = FindTouch(key);
    // A release for an unknown or already ended finger counts as handled; returning false would
    // hold up the queue for nothing.
    if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) return true;
    // A touch that began in this frame has to be seen as Began first, so its end waits a frame.
    if (r->changedThisFrame) return false;
    if (hasPos) {
        r->touch.position = pos;
        r->touch.deltaPosition = pos - r->frameStartPos;
    }
    r->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    r->changedThisFrame = true;
    return true;
}

bool ApplyMouseButton(int button, bool down) {
    State& s = S();
    if (button < 0 || button > 2) return true;
    if (s.mouseHeld[button] == down) return true;
    if (s.mouseChanged[button]) return false;
    const FingerKey mouseFinger{FingerSource::Mouse, 0, 0};
    // The finger goes before the key and the button flags. If ApplyKey then refuses, the whole
    // event is tried again next frame, which does no harm: a repeated finger down is a move, and a
    // repeated up finds no live touch and passes.
    if (button == 0 && Input::simulateMouseWithTouches) {
        if (down) {
            if (!ApplyFingerDown(mouseFinger, -1, s.mousePos)) return false;
        } else if (!ApplyFingerUp(mouseFinger, s.mousePos, true, false)) {
            return false;
        }
    }
    // Relies on the three mouse key codes following one another: button 2 becomes Mouse0 + 2.
    if (!ApplyKey(Index(KeyCode::Mouse0) + button, kKeyboard, down)) return false;
    s.mouseHeld[button] = down;
    s.mouseChanged[button] = true;
    (down ? s.mouseDown : s.mouseUp)[button] = true;
    return true;
}

// Returning false leaves the event, and those queued behind it, for the next frame.
bool Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
        case EventKind::Key: return ApplyKey(e.code, e.keySource, e.down);
        case EventKind::MouseButton: return ApplyMouseButton(e.code, e.down);
        case EventKind::MouseMove:
            // Sums the moves of a frame: x going from 10 to 14 and then to 20 gives 4 + 6 = 10.
            s.mouseDelta += e.pos - s.mousePos;
            s.mousePos = e.pos;
            // Does nothing unless the left button has put the mouse finger down.
            ApplyFingerMove({FingerSource::Mouse, 0, 0}, e.pos);
            return true;
        case EventKind::Scroll: s.scroll += e.value; return true;
        case EventKind::FingerDown: return ApplyFingerDown(e.finger, e.fixedId, e.pos);
        case EventKind::FingerMove: ApplyFingerMove(e.finger, e.pos); return true;
        case EventKind::FingerUp: return ApplyFingerUp(e.finger, e.pos, true, false);
        case EventKind::FingerCancel: return ApplyFingerUp(e.finger, e.pos, false, true);
        case EventKind::PadAxis:
            if (e.code >= 0 && e.code < static_cast<int>(Input::PadAxis::Count)) s.padAxes[e.code] = e.value;
            return true;
        case EventKind::PadRemoved:
            s.padAxes.fill(0);
            for (int i = 0; i < kKeyCount; ++i)
                if (s.held[i] & kPad) ApplyKey(i, kPad, false);
            return true;
        case EventKind::Sensor: s.sensorAccel = e.accel; s.hasSensor = true; return true;
    }
    return true;
}

float StickValue(float raw) {
    const float m = std::fabs(raw);
    if (m < kStickDeadZone) return 0.0f;
    // Rescales what lies beyond the dead zone so the output starts at 0 instead of jumping: 0.19
    // gives 0, 0.595 gives 0.405 / 0.81 = 0.5, and 1 gives 1.
    return Mathf::Sign(raw) * Mathf::Min(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
}

float PadAxis(Input::PadAxis axis) { return S().padAxes[static_cast<size_t>(axis)]; }

// Picks by size but keeps the sign: 0.3 and -0.8 give -0.8. On a tie the earlier value wins, and
// an empty list gives 0.
float Largest(std::initializer_list<float> values) {
    float best = 0;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

// Opposite keys held together cancel to 0. Callers may pass KeyCode::None for an unused slot,
// since GetKey reads it as not pressed.
float KeyTarget(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    const float pos = (Input::GetKey(posA) || Input::GetKey(posB)) ? 1.0f : 0.0f;
    const float neg = (Input::GetKey(negA) || Input::GetKey(negB)) ? 1.0f : 0.0f;
    return pos - neg;
}

float HorizontalKeys() { return KeyTarget(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow); }
float VerticalKeys() { return KeyTarget(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow); }

// Controllers report the stick's y positive downwards; the axes want up positive. Triggers run 0..1.
float PadHorizontal() { return StickValue(PadAxis(Input::PadAxis::LeftX)); }
float PadVertical() {
    // Equal pressure on both triggers cancels out. The difference passes through the same dead
    // zone as the stick, so a light touch of one trigger gives 0.
    const float triggers = PadAxis(Input::PadAxis::TriggerRight) - PadAxis(Input::PadAxis::TriggerLeft);
    return Largest({-StickValue(PadAxis(Input::PadAxis::LeftY)), StickValue(triggers)});
}

// The stand-in device tilts with the arrow keys (not A/D, which stay free for steering) or the stick.
float HorizontalArrowTilt() {
    return Largest({KeyTarget(KeyCode::LeftArrow, KeyCode::None, KeyCode::RightArrow, KeyCode::None), PadHorizontal()});
}

// An axis that is not set reads 0, which can't win over another source in Largest.
float Virtual(std::string_view name) {
    auto it = S().virtualAxes.find(name);
    return it == S().virtualAxes.end() ? 0.0f : it->second;
}

void Queue(Event e) { S().queue.push_back(e); }

}  // namespace

void Input::Init() {
    State& s = S();
    // A hook that is already installed is kept, so calling Init again does not run BeginFrame
    // twice a frame.
    if (s.hookId < 0) s.hookId = World::Get().AddHook(World::Phase::FrameStart, [] { Input::BeginFrame(); });
    Reset();
}

void Input::Shutdown() {
    State& s = S();
    if (s.hookId >= 0) World::Get().RemoveHook(s.hookId);
    s.hookId = -1;
    Reset();
}

void Input::Reset() {
    State& s = S();
    // The hook id has to survive the wipe; without it Shutdown could not remove the hook and Init
    // would add a second one.
    const int hook = s.hookId;
    s = State{};
    s.hookId = hook;
}

void Input::QueueKey(KeyCode key, bool down, bool fromPad) {
    // ApplyKey indexes its arrays without a check, so invalid codes have to be stopped before they
    // enter the queue.
    if (!ValidKey(key)) return;
    Event ev = Make(EventKind::Key);
    ev.code = Index(key);
    ev.keySource = fromPad ? kPad : kKeyboard;
    ev.down = down;
    Queue(ev);
}

void Input::QueueMouseMove(Vector2 screenPos) {
    Event ev = Make(EventKind::MouseMove);
    ev.pos = screenPos;
    Queue(ev);
}

void Input::QueueMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    Event ev = Make(EventKind::MouseButton);
    ev.code = button;
    ev.down = down;
    Queue(ev);
}

void Input::QueueScroll(float notches) {
    Event ev = Make(EventKind::Scroll);
    ev.value = notches;
    Queue(ev);
}

void Input::QueueScreenFinger(long long device, long long finger, FingerPhase phase, Vector2 screenPos) {
    // Phases other than Down and Up are queued as a move.
    Event ev = Make(phase == FingerPhase::Down ? EventKind::FingerDown
                                               : (phase == FingerPhase::Up ? EventKind::FingerUp : EventKind::FingerMove));
    ev.finger = {FingerSource::Screen, device, finger};
    ev.pos = screenPos;
    Queue(ev);
}

void Input::QueuePadAxis(PadAxis axis, float value) {
    Event ev = Make(EventKind::PadAxis);
    ev.code = static_cast<int>(axis);
    ev.value = Mathf::Clamp(value, -1.0f, 1.0f);
    Queue(ev);
}

void Input::QueuePadRemoved() { Queue(Make(EventKind::PadRemoved)); }

void Input::QueueAcceleration(Vector3 g) {
    Event ev = Make(EventKind::Sensor);
    ev.accel = g;
    Queue(ev);
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.changed.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.mouseChanged.fill(false);
    s.mouseDelta = Vector2::zero();
    s.scroll = 0;
    // Ended touches have now been visible for one frame. Erasing them before the queue is applied
    // frees their ids and lets the same finger come down again.
    std::erase_if(s.touches, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    const float dt = Time::unscaledDeltaTime();
    for (TouchRecord& r : s.touches) {
        // Surviving touches start out as Stationary, so Began lasts one frame; a move applied
        // below can turn this into Moved.
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = Vector2::zero();
        r.touch.deltaTime = dt;
        r.frameStartPos = r.touch.position;
        r.changedThisFrame = false;
    }

    // Stops at the first event that has to wait, even if later ones could go ahead, to keep the
    // order. With A down, A up and B down queued, this frame applies A down and the next one
    // applies the other two.
    size_t applied = 0;
    while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<long>(applied));

    // Stepped after the queue, so keys pressed in this frame already count.
    s.horizontal.Step(HorizontalKeys(), dt);
    s.vertical.Step(VerticalKeys(), dt);
    const float tiltTarget = Mathf::Clamp(HorizontalArrowTilt(), -1.0f, 1.0f) * kStandInTilt;
    // At 2 g per second the tilt needs 0.25 s to go from level to the full 0.5 g.
    s.tiltX = Mathf::MoveTowards(s.tiltX, tiltTarget, kStandInTiltRate * dt);

    s.touchView.clear();
    for (const TouchRecord& r : s.touches) s.touchView.push_back(r.touch);
}

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().held[Index(key)] != 0; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().up[Index(key)]; }

namespace {
KeyCode NamedKey(std::string_view name) {
    const KeyCode k = KeyCodeFromName(name);
    // The None returned here fails ValidKey in the getters, which is what makes an unknown name
    // read as not pressed.
    if (k == KeyCode::None) WarnOnce("Input key name '" + std::string(name) + "' is not known; it reads as not pressed.");
    return k;
}
}  // namespace

bool Input::GetKey(std::string_view name) { return GetKey(NamedKey(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKey(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKey(name)); }

// Mouse and pad buttons count too, because they are stored in held like keys.
bool Input::anyKey() {
    for (std::uint8_t h : S().held)
        if (h) return true;
    return false;
}

bool Input::anyKeyDown() {
    for (bool d : S().down)
        if (d) return true;
    return false;
}

// Only the keyboard part of the two main axes is smoothed; stick and virtual values come through
// as they are, and other names fall through to the raw reading.
float Input::GetAxis(std::string_view name) {
    State& s = S();
    if (name == "Horizontal") return Largest({s.horizontal.value, PadHorizontal(), Virtual(name)});
    if (name == "Vertical") return Largest({s.vertical.value, PadVertical(), Virtual(name)});
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
    State& s = S();
    if (name == "Horizontal") return Largest({HorizontalKeys(), PadHorizontal(), Virtual(name)});
    if (name == "Vertical") return Largest({VerticalKeys(), PadVertical(), Virtual(name)});
    // A mouse movement of 25 pixels in the frame reads as 2.5.
    if (name == "Mouse X") return Largest({s.mouseDelta.x * kMouseAxisPerPixel, Virtual(name)});
    if (name == "Mouse Y") return Largest({s.mouseDelta.y * kMouseAxisPerPixel, Virtual(name)});
    if (name == "Mouse ScrollWheel") return Largest({s.scroll * kScrollAxisPerNotch, Virtual(name)});
    // Tests for presence, not value, so a virtual axis set to 0 is still known and raises no
    // warning.
    if (s.virtualAxes.count(name)) return Virtual(name);
    WarnOnce("Input axis '" + std::string(name) + "' is not set up; it reads as 0.");
    return 0.0f;
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
Vector3 Input::mousePosition() { return Vector3(S().mousePos); }
Vector2 Input::mouseScrollDelta() { return {0, S().scroll}; }

int Input::touchCount() { return static_cast<int>(S().touchView.size()); }

Touch Input::GetTouch(int index) {
    const auto& v = S().touchView;
    if (index < 0 || index >= static_cast<int>(v.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(v.size()) + " touches).");
        return {};
    }
    return v[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touchView; }

bool Input::touchSupported() { return touchScreenPresent_; }

Vector3 Input::acceleration() {
    State& s = S();
    if (s.simulatedAccel) return *s.simulatedAccel;
    if (s.hasSensor) return s.sensorAccel;
    return {s.tiltX, 0.0f, -std::sqrt(Mathf::Max(0.0f, 1.0f - s.tiltX * s.tiltX))};
}

// Automation goes through the same queue as the devices.
void Input::SimulateKey(KeyCode key, bool down) { QueueKey(key, down); }

void Input::SimulatePointer(int id, Vector2 screenPos, TouchPhase phase) {
    Event ev = Make(EventKind::FingerMove);
    switch (phase) {
        case TouchPhase::Began: ev.kind = EventKind::FingerDown; break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: ev.kind = EventKind::FingerMove; break;
        case TouchPhase::Ended: ev.kind = EventKind::FingerUp; break;
        case TouchPhase::Canceled: ev.kind = EventKind::FingerCancel; break;
    }
    ev.finger = {FingerSource::Injected, id, 0};
    // A non-negative id also becomes the touch's fingerId; a negative one gets the lowest free id
    // instead.
    ev.fixedId = id;
    ev.pos = screenPos;
    Queue(ev);
}

void Input::SimulateMouseMove(Vector2 screenPos) { QueueMouseMove(screenPos); }
void Input::SimulateMouseButton(int button, bool down) { QueueMouseButton(button, down); }
void Input::SimulateScroll(float notches) { QueueScroll(notches); }

// Skips the queue: the value is read from the next acceleration() call on, until it is cleared or
// Reset runs.
void Input::SimulateAcceleration(Vector3 g) { S().simulatedAccel = g; }
void Input::ClearSimulatedAcceleration() { S().simulatedAccel.reset(); }

// Takes effect at once, not at the next BeginFrame, and holds its value across frames until it is
// changed, cleared or reset.
void Input::SetVirtualAxis(std::string_view name, float value) {
    auto& axes = S().virtualAxes;
    auto it = axes.find(name);
    if (it == axes.end()) axes.emplace(std::string(name), value);
    else it->second = value;
}

void Input::ClearVirtualAxis(std::string_view name) {
    auto& axes = S().virtualAxes;
    if (auto it = axes.find(name); it != axes.end()) axes.erase(it);
}

float Input::GetVirtualAxis(std::string_view name) { return Virtual(name); }

}  // namespace vorin
