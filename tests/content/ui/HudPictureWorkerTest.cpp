// The HUD's pictures painted on the worker are the ones the HUD gets, whichever thread asks first;
// other sizes are still made where they are asked for.
#include <gtest/gtest.h>

#include <thread>

#include "content/scenes/HudTextures.h"
#include "content/ui/SteeringWheelTexture.h"

using namespace dravenna;

TEST(HudPictureWorker, PicturesArePaintedOnceAndMatchThoseMadeInPlace) {
    PrepareHudTexturesInBackground();
    // Asked at once from two more threads while the worker may still paint.
    std::shared_ptr<vorin::UiTexture> dialElsewhere, wheelElsewhere;
    std::thread other([&] {
        dialElsewhere = SpeedDialTexture();
        wheelElsewhere = SteeringWheelTexture(kSteeringWheelPixels);
    });
    auto dial = SpeedDialTexture();
    auto wheel = SteeringWheelTexture(kSteeringWheelPixels);
    auto vignette = BoostVignetteTexture();
    other.join();
    ASSERT_TRUE(dial && wheel && vignette);
    EXPECT_EQ(dial, dialElsewhere);
    EXPECT_EQ(wheel, wheelElsewhere);
    EXPECT_EQ(dial, SpeedDialTexture());
    EXPECT_EQ(vignette, BoostVignetteTexture());
    EXPECT_EQ(dial->width(), 512);
    EXPECT_EQ(wheel->width(), kSteeringWheelPixels);
    // Another size is made where it is asked for, from the same drawing.
    auto smallDial = SpeedDialTexture(256);
    EXPECT_EQ(smallDial->width(), 256);
    EXPECT_NE(smallDial, dial);
    auto bigWheel = SteeringWheelTexture(kSteeringWheelPixels - 1);
    EXPECT_EQ(bigWheel->width(), kSteeringWheelPixels - 1);
}
