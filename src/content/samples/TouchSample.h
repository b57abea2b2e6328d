#pragma once
// "TouchSample": the on-screen driving controls by themselves over a small backdrop — the steering
// wheel bottom-left, the slide throttle and a pressed-scale button bottom-right, a drag on the
// right half orbiting the camera, and a read-out of every value, for automation and screenshots.
namespace dravenna {

void RegisterTouchSample();

}  // namespace dravenna
