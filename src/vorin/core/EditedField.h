#pragma once
// A public field that counts its writes. The physics world keeps a copy of what it built from
// colliders' sizes, centres, triggers and layers; rather than compare every static collider's
// fields on every step to catch an edit, it compares one count that any write of such a field
// moves. Reads look like reads of the plain value.
#include <atomic>

namespace vorin {

// Moved by every write of an EditedField anywhere.
inline std::atomic<unsigned long long> gFieldEdits{0};
inline unsigned long long FieldEdits() { return gFieldEdits.load(std::memory_order_relaxed); }

template <class T>
class EditedField {
public:
    EditedField() = default;
    EditedField(const T& v) : v_(v) {}  // NOLINT: a field initialised like its plain value
    EditedField(const EditedField&) = default;

    EditedField& operator=(const T& v) {
        v_ = v;
        gFieldEdits.fetch_add(1, std::memory_order_relaxed);
        return *this;
    }
    EditedField& operator=(const EditedField& o) { return *this = o.v_; }
    template <class U>
    EditedField& operator+=(const U& d) { return *this = v_ + d; }
    template <class U>
    EditedField& operator-=(const U& d) { return *this = v_ - d; }
    template <class U>
    EditedField& operator*=(const U& d) { return *this = v_ * d; }

    operator const T&() const { return v_; }  // NOLINT: reads as the plain value
    const T& get() const { return v_; }
    // Member access for reads (size->x); writes go through assignment so they are counted.
    const T* operator->() const { return &v_; }

private:
    T v_{};
};

}  // namespace vorin
