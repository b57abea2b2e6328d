#pragma once
// A rectangle's layout setting (anchors, pivot, anchored position, size delta). The UI is laid
// out again only when something it is laid out from changed; a write that changes this value
// tells the layout so. Reads look like reads of the plain value; member reads go through ->.
#include <cstring>

#include "vorin/core/Transform.h"

namespace vorin {

template <class T>
class LayoutField {
public:
    LayoutField() = default;
    LayoutField(const T& v) : v_(v) {}  // NOLINT: a field initialised like its plain value
    LayoutField(const LayoutField&) = default;

    LayoutField& operator=(const T& v) {
        // Bit for bit: a write of the same value changes no layout result.
        if (std::memcmp(&v_, &v, sizeof(T)) != 0) {
            v_ = v;
            Transform::NoteLayoutEdit();
        }
        return *this;
    }
    LayoutField& operator=(const LayoutField& o) { return *this = o.v_; }
    template <class U>
    LayoutField& operator+=(const U& d) { return *this = v_ + d; }
    template <class U>
    LayoutField& operator-=(const U& d) { return *this = v_ - d; }

    operator const T&() const { return v_; }  // NOLINT: reads as the plain value
    const T& get() const { return v_; }
    const T* operator->() const { return &v_; }

    template <class U>
    T operator+(const U& o) const { return v_ + o; }
    template <class U>
    T operator-(const U& o) const { return v_ - o; }
    T operator-() const { return -v_; }
    template <class U>
    T operator*(const U& o) const { return v_ * o; }
    bool operator==(const T& o) const { return v_ == o; }

private:
    T v_{};
};

}  // namespace vorin
