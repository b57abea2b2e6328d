/*
 * Builds a small test scene and the two components that animate it. Mover works out its position
 * afresh from the clock each frame, while Blinker runs an endless coroutine that toggles its first
 * child and counts the toggles.
 */
#include "content/samples/CoreSample.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

void Mover::Start() { origin_ = transform()->position(); }

void Mover::Update() {
    // The ping-pong value runs from 0 to 2 * range, so subtracting range centres it: with range 4
    // and speed 2, x is -4 at time 0 and 0 at 2 s.
    float x = Mathf::PingPong(Time::time() * speed, range * 2.0f) - range;
    transform()->SetPosition(origin_ + Vector3{x, 0, 0});
}

void Mover::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, Mover, range, speed);
}

void Blinker::Start() { StartCoroutine(Blink()); }

Routine Blinker::Blink() {
    for (;;) {
        co_await WaitForSeconds(interval);
        if (transform()->childCount() > 0) {
            GameObject* lamp = transform()->GetChild(0)->gameObject();
            lamp->SetActive(!lamp->activeSelf());
        }
        ++blinks;
    }
}

void Blinker::Restart() {
    // The old loop must end first, or two would toggle the lamp.
    StopAllCoroutines();
    blinks = 0;
    StartCoroutine(Blink());
}

// Zero and negative values become 0.01 too.
void Blinker::SetInterval(float seconds) { interval = seconds > 0.01f ? seconds : 0.01f; }

void Blinker::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, Blinker, interval, blinks);
    t.Field("text", &Blinker::label);
    VORIN_METHODS(t, Blinker, Restart, SetInterval);
}

void RegisterCoreSample() {
    SceneManager::Register("CoreSample", [] {
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        GameObject* cube = GameObject::Create("Cube");
        cube->transform()->SetPosition({0, 0.5f, 0});
        cube->AddComponent<Mover>();
        GameObject* beacon = GameObject::Create("Beacon");
        beacon->AddComponent<Blinker>();
        GameObject::Create("Lamp", beacon->transform());
    });
}

}  // namespace dravenna
