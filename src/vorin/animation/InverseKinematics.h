#pragma once
// Inverse kinematics on world-space joint positions: the two-bone solver for arms and legs (root,
// middle and end joint, bending in the plane towards a pole hint) and the look-at turn of a head.
// The solvers return rotations to apply; the animator applies them to its bone transforms.
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace vorin {

struct TwoBoneSolution {
    Quaternion rootDelta = Quaternion::identity();  // world-space turn of the root joint
    Quaternion midDelta = Quaternion::identity();   // world-space turn of the middle joint, after the root's
    Vector3 mid;                                    // where the middle joint ends
    Vector3 end;                                    // where the end joint ends
    bool reached = false;                           // the target was within reach
};

// Bends the chain root -> mid -> end so that the end reaches `target`, the middle joint bending
// towards `pole`. A target out of reach leaves the chain straight towards it (full stretch); a
// target at the root keeps the chain as it is. Non-finite input changes nothing.
TwoBoneSolution SolveTwoBone(Vector3 root, Vector3 mid, Vector3 end, Vector3 target, Vector3 pole);

// The world-space turn that points `forward` (a direction on the bone) at `target` seen from
// `from`, scaled by `weight` (0..1) and limited to `maxDegrees`.
Quaternion LookRotationDelta(Vector3 from, Vector3 forward, Vector3 target, float weight, float maxDegrees);

}  // namespace vorin
