#pragma once
// A wheel's suspension spring.
namespace vorin {

struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N s/m
    float targetPosition = 0.5f;  // rest compression as a fraction of the travel, 0..1
};

}  // namespace vorin
