#pragma once
// Whether the player asked for the on-screen touch controls on a desktop (--touch). Phones and
// touch screens show them anyway; the driving scene reads this when it builds its manager.
namespace dravenna {

struct DesktopTouch {
    static inline bool requested = false;
};

}  // namespace dravenna
