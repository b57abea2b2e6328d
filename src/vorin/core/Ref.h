#pragma once
// A weak reference from one component to another object. It reads as null once its target is
// destroyed, so "a missing reference makes the step do nothing" holds without dangling pointers.
#include <cstddef>
#include <memory>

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
        if (ptr_ == nullptr || token_.expired() || static_cast<const Object*>(ptr_)->IsDestroying()) return nullptr;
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
        if (target) token_ = static_cast<const Object*>(target)->LifeToken();
        else token_.reset();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> token_;
    mutable unsigned long long aliveAt_ = 0;  // Object::lifeEpoch() when last found alive; 0: not
};

}  // namespace vorin
