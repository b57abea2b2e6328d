#pragma once
// A game object's tag. The world keeps an index of objects by tag for FindWithTag; rather than
// being told about every object, the index is rebuilt when objects came or went or when any tag
// was written, which this field counts. Reads look like reads of the plain string.
#include <atomic>
#include <ostream>
#include <string>
#include <string_view>

namespace vorin {

// Moved by every write of a tag anywhere.
inline std::atomic<unsigned long long> gTagEdits{0};
inline unsigned long long TagEdits() { return gTagEdits.load(std::memory_order_relaxed); }

class TagField {
public:
    TagField(std::string v) : v_(std::move(v)) {}  // NOLINT: initialised like the plain string
    TagField(const char* v) : v_(v) {}               // NOLINT
    TagField(const TagField&) = delete;

    TagField& operator=(std::string v) {
        v_ = std::move(v);
        gTagEdits.fetch_add(1, std::memory_order_relaxed);
        return *this;
    }
    TagField& operator=(const char* v) { return *this = std::string(v); }
    TagField& operator=(const TagField& o) { return *this = o.v_; }

    operator const std::string&() const { return v_; }  // NOLINT: reads as the plain string
    const std::string& get() const { return v_; }
    const char* c_str() const { return v_.c_str(); }

    friend bool operator==(const TagField& a, std::string_view b) { return a.v_ == b; }
    friend std::ostream& operator<<(std::ostream& os, const TagField& t) { return os << t.v_; }

private:
    std::string v_;
};

}  // namespace vorin
