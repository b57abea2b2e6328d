#pragma once
// How AddForce and friends change a body's velocity.
namespace vorin {

enum class ForceMode {
    Force = 0,           // dv = F * dt / m, over the next step
    Impulse = 1,         // dv = J / m, at once
    VelocityChange = 2,  // dv = v, at once
    Acceleration = 5,    // dv = a * dt, over the next step
};

}  // namespace vorin
