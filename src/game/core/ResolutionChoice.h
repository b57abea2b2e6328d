#pragma once
// The render-resolution choices of the settings screen and how one is reached: by the render
// scale (phones, where changing the screen mode is costly) or by a screen size that keeps the
// native aspect ratio and fits inside the choice's size.
namespace dravenna {

struct ResolutionTarget {
    int width, height;  // pixels
    float renderScale;  // of the window's pixels, when the scale carries the choice
};

// Choices 0..4: 640 x 360, 854 x 480, 1280 x 720, 1920 x 1080, 2560 x 1440 (scales 0.25, 0.5, 0.7,
// 0.8, 1.0). Any other choice: 1280 x 720 at full scale.
ResolutionTarget ResolutionFor(int choice);

struct ScreenSize {
    int width, height;
};

// The screen size for a target size on a screen of `screenRatio` (width / height): the target's
// width and the height that keeps the ratio, or, when that is taller than the target, the
// target's height and the matching width. Sizes round to the nearest pixel, halves to even.
ScreenSize FitToRatio(int targetWidth, int targetHeight, float screenRatio);

}  // namespace dravenna
