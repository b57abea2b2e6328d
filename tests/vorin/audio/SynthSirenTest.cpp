// The siren loop: closes without a click, sits at a sane level, and wails from its low pitch at
// the start of the loop up to its high pitch and back.
#include <gtest/gtest.h>

#include "SignalMeasure.h"
#include "vorin/audio/SynthSiren.h"

using namespace vorin::synth;
using namespace vorin::testing;

TEST(SynthSiren, LoopsSeamlesslyAndWailsBetweenItsTwoPitches) {
    const SirenSettings s;
    const Buffer x = SirenSamples(s);
    ASSERT_EQ(static_cast<int>(x.size()), static_cast<int>(s.sweepSeconds * s.sampleRate));
    EXPECT_LT(SeamJumpRatio(x), 1.5f);
    EXPECT_NEAR(vorin::testing::Rms(x), 0.25f, 0.03f);
    EXPECT_LE(Peak(x), 1.0f);
    const int window = 1024;
    // The bottom of the wail at the start, the top at 60 % of the loop.
    const float low = FundamentalHz(x, 0, window, s.sampleRate, 400.0f, 2000.0f);
    const float high = FundamentalHz(x, static_cast<int>(0.6f * x.size()) - window / 2, window, s.sampleRate, 400.0f, 2000.0f);
    EXPECT_NEAR(low, s.lowHz, 40.0f);
    EXPECT_NEAR(high, s.highHz, 60.0f);
}
