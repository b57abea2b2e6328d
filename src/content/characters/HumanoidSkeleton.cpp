/*
 * Builds the walking figure's bone tree from the header's proportions, parents before children,
 * and hands every caller the same shared, read-only skeleton.
 */
#include "content/characters/HumanoidSkeleton.h"

namespace dravenna::humanoid {
using namespace vorin;

std::shared_ptr<const vorin::Skeleton> Skeleton() {
    // Built on the first call only; the static initialiser runs once even when threads race to it.
    static const std::shared_ptr<const vorin::Skeleton> made = [] {
        auto s = std::make_shared<vorin::Skeleton>();
        const int hips = s->AddBone("Hips", -1, {0, kHipHeight, 0});
        const int spine = s->AddBone("Spine", hips, {0, 0.12f, 0});
        const int chest = s->AddBone("Chest", spine, {0, 0.22f, 0});
        const int neck = s->AddBone("Neck", chest, {0, 0.22f, 0});
        s->AddBone("Head", neck, {0, 0.08f, 0});
        for (float side : {-1.0f, 1.0f}) {
            const char* tag = side < 0 ? ".L" : ".R";
            const int upper = s->AddBone(std::string("UpperArm") + tag, chest, {side * kShoulderWidth, kShoulderRise, 0});
            const int lower = s->AddBone(std::string("LowerArm") + tag, upper, {0, -kUpperArm, 0});
            s->AddBone(std::string("Hand") + tag, lower, {0, -kLowerArm, 0});
        }
        for (float side : {-1.0f, 1.0f}) {
            const char* tag = side < 0 ? ".L" : ".R";
            // Offsets are from the parent bone, so a leg must add up to the standing height: 0.95
            // - 0.05 - 0.43 - 0.42 leaves the foot bone at 0.05, which is kAnkleHeight.
            const int upper = s->AddBone(std::string("UpperLeg") + tag, hips, {side * kHipWidth, -kHipDrop, 0});
            const int lower = s->AddBone(std::string("LowerLeg") + tag, upper, {0, -kUpperLeg, 0});
            s->AddBone(std::string("Foot") + tag, lower, {0, -kLowerLeg, 0});
        }
        return s;
    }();
    return made;
}

}  // namespace dravenna::humanoid
