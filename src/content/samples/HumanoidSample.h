#pragma once
// "HumanoidSample": the walking figure in every clip side by side under the town's light, and the
// driver variant with its glasses, for looking at the animation and for its screenshots. The
// gait figures walk along their rows by their clips' root motion. "DriverSample": the first car
// of the catalogue with its cabin cut away, showing the driver at the wheel from outside.
namespace dravenna {

void RegisterHumanoidSample();

}  // namespace dravenna
