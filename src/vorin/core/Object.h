#pragma once
// The base of everything that lives in a scene (objects and their components): a name, an id, and
// a life token that weak references watch, so a reference never dangles after a destroy.
#include <cstdint>
#include <memory>
#include <string>

namespace vorin {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return instanceId_; }
    const std::weak_ptr<const bool>& LifeToken() const { return life_; }

    // True once Destroy was carried out for this object (it is about to be freed) or requested and
    // the end of the frame has come; used by weak references.
    bool IsDestroying() const { return destroying_; }

protected:
    friend class World;
    bool destroying_ = false;

private:
    std::int64_t instanceId_;
    std::shared_ptr<const bool> lifeOwner_;
    std::weak_ptr<const bool> life_;
};

}  // namespace vorin
