#pragma once
// A weak reference from one component to another object. It reads as null once its target starts
// being destroyed, so "a missing reference makes the step do nothing" holds without dangling
// pointers. 24 bytes: scripts hold dozens, and a frame reads them from many objects.
#include <cstddef>

#include "vorin/core/Object.h"

namespace vorin {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) { Reset(other.get()); }

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const {
        // Found alive and nothing destroyed since: still alive (the usual case, many reads a frame).
        if (aliveAt_ == Object::lifeEpoch()) return ptr_;
        if (ptr_ == nullptr || !Object::Alive(id_)) return nullptr;
        aliveAt_ = Object::lifeEpoch();
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    void Reset(T* target) {
        ptr_ = target;
        aliveAt_ = 0;
        // (A target already being destroyed has an ended generation: null from the start.)
        id_ = target ? static_cast<const Object*>(target)->lifeId() : LifeId{};
    }
    T* ptr_ = nullptr;
    LifeId id_;
    mutable unsigned long long aliveAt_ = 0;  // Object::lifeEpoch() when last found alive; 0: not
};

}  // namespace vorin
