/*
 * Passes a component's requests on to its owning GameObject or to the World. The World keeps the
 * routines and delayed calls, so this code holds no lists and hands over the component itself to
 * say whose they are. The name and tag readers need an owner to be set, while isActiveAndEnabled
 * accepts having none.
 */
#include "vorin/core/Component.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/World.h"

namespace vorin {

// Counts up from 1, which leaves 0 free for types without their own VORIN_COMPONENT.
int NewComponentTypeIndex() {
    static int next = 0;
    return ++next;
}

Component::Component() = default;
Component::~Component() = default;


const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the World is told, so its handler already reads the new value.
    enabled_ = value;
    World::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

RoutineHandle Component::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(const RoutineHandle& handle) { World::Get().StopRoutine(handle); }
void Component::StopAllCoroutines() { World::Get().StopRoutines(this); }

void Component::Invoke(std::function<void()> fn, float seconds, const std::string& name) {
    // The -1 in place of a repeat rate marks a single call; InvokeRepeating rejects such rates, so
    // the two kinds stay distinct.
    World::Get().AddInvoke(this, std::move(fn), seconds, -1.0f, name);
}

void Component::InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate, const std::string& name) {
    if (repeatRate <= 0.00001f) {
        Log::Error("InvokeRepeating: the repeat rate must be greater than 0.00001.");
        return;
    }
    World::Get().AddInvoke(this, std::move(fn), seconds, repeatRate, name);
}

// The name goes over as a pointer so that null can say none was given.
void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvokes(this, &name); }
bool Component::IsInvoking() const { return World::Get().HasInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().HasInvoke(this, &name); }

}  // namespace vorin
