// The synthesis kit: loops close without a seam, levels are sane, engine tones sit at the firing
// frequency they were asked for, and the sounds have the character they are named for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SignalMeasure.h"
#include "vorin/audio/SynthBeds.h"
#include "vorin/audio/SynthEngine.h"
#include "vorin/audio/SynthHits.h"
#include "vorin/audio/SynthKit.h"
#include "vorin/audio/SynthMusic.h"
#include "vorin/audio/SynthWeather.h"

namespace vorin::synth {
namespace {

using vorin::testing::Brightness;
using vorin::testing::FundamentalHz;
using vorin::testing::PeriodContinuity;
using vorin::testing::Peak;
using vorin::testing::Periodicity;
using vorin::testing::Rms;
using vorin::testing::SeamJumpRatio;
using vorin::testing::SeamLoudnessRatio;
using vorin::testing::SpectralCentroid;

const SynthKit& Kit() {
    static const SynthKit kit = SynthKit::Build();
    return kit;
}

TEST(SynthKit, EveryClipIsNamedNonEmptyAndAtASaneLevel) {
    std::set<std::string> names;
    const auto all = Kit().All();
    EXPECT_EQ(all.size(), 6u * 3u + 16u + 4u);  // six engines of three loops, the rest, four footsteps
    for (const AudioClipPtr& clip : all) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        EXPECT_TRUE(names.insert(clip->name()).second) << "duplicate name";
        EXPECT_EQ(clip->frequency(), kSampleRate);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 30.0f);
        // Heard, but never clipping: peaks below full scale, RMS between quiet and loud.
        EXPECT_LE(Peak(clip->data()), 0.95f);
        EXPECT_GT(Rms(clip->data()), 0.02f);
        EXPECT_LT(Rms(clip->data()), 0.4f);
        for (float s : clip->data()) ASSERT_TRUE(std::isfinite(s));
    }
}

TEST(SynthKit, LoopsCloseWithoutASeam) {
    std::vector<AudioClipPtr> loops;
    for (const EngineClips& e : Kit().engines) loops.insert(loops.end(), {e.idle, e.low, e.high});
    for (const AudioClipPtr& c : {Kit().wind, Kit().rain, Kit().snowHush, Kit().storm, Kit().tyreSqueal, Kit().groundSlide, Kit().brakeSqueal, Kit().menuMusic})
        loops.push_back(c);
    for (const AudioClipPtr& clip : loops) {
        SCOPED_TRACE(clip->name());
        // The step from the last sample to the first is an ordinary step of the signal, and the
        // level carries across.
        EXPECT_LT(SeamJumpRatio(clip->data()), 1.2f);
        const float loudness = SeamLoudnessRatio(clip->data(), kSampleRate);
        EXPECT_GT(loudness, 0.5f);
        EXPECT_LT(loudness, 2.0f);
    }
    // Engine loops keep their firing rhythm across the seam: an engine cycle after the loop point
    // matches the one before it as well as anywhere else. The same loops cut a quarter firing
    // short stumble there.
    for (const EngineClips& e : Kit().engines) {
        SCOPED_TRACE(e.character.name);
        const EngineToneSettings& s = e.character.low;
        const float firingPeriod = kSampleRate / EngineToneFiringHz(s);
        const int cycle = static_cast<int>(std::lround(firingPeriod * s.cylinders));
        EXPECT_GT(PeriodContinuity(e.low->data(), cycle), 0.95f);
        std::vector<float> cut = e.low->data();
        cut.resize(cut.size() - static_cast<size_t>(firingPeriod / 4));
        EXPECT_LT(PeriodContinuity(cut, cycle), 0.8f);
    }
    // The indicator loop is a tick, a tock and silence: it only has to close without a step.
    EXPECT_LT(SeamJumpRatio(Kit().indicatorTick->data()), 1.2f);
}

TEST(SynthKit, OneShotsStartAndEndAtSilence) {
    std::vector<AudioClipPtr> shots = {Kit().crash, Kit().gearClunk, Kit().uiClick, Kit().starterMotor,
                                       Kit().purchaseChime, Kit().refusalBuzz, Kit().hydraulicPump};
    shots.insert(shots.end(), Kit().footsteps.begin(), Kit().footsteps.end());
    for (const AudioClipPtr& clip : shots) {
        SCOPED_TRACE(clip->name());
        EXPECT_LT(std::fabs(clip->data().front()), 0.01f);
        EXPECT_LT(std::fabs(clip->data().back()), 0.01f);
    }
}

TEST(SynthEngineTone, FundamentalIsTheRequestedFiringFrequency) {
    struct Case {
        float firingHz;
        int cylinders;
        float unevenness;
        float brightness;
    };
    const Case cases[] = {
        {28.0f, 4, 0.2f, 0.5f}, {50.0f, 8, 0.5f, 0.3f}, {100.0f, 4, 0.1f, 0.55f},
        {140.0f, 6, 0.2f, 0.8f}, {220.0f, 8, 0.4f, 0.6f},
    };
    for (const Case& c : cases) {
        EngineToneSettings s;
        s.firingHz = c.firingHz;
        s.cylinders = c.cylinders;
        s.unevenness = c.unevenness;
        s.brightness = c.brightness;
        SCOPED_TRACE("firing " + std::to_string(c.firingHz) + " Hz, " + std::to_string(c.cylinders) + " cylinders");
        const Buffer b = EngineToneSamples(s);
        // Lag range wide enough to contain the whole engine cycle: the firing period must still win.
        const float measured = FundamentalHz(b, 0, 8192, s.sampleRate, c.firingHz / (c.cylinders + 1), c.firingHz * 3);
        EXPECT_NEAR(measured, c.firingHz, c.firingHz * 0.02f);
        EXPECT_NEAR(EngineToneFiringHz(s), c.firingHz, c.firingHz * 0.01f);
    }
    for (const EngineClips& e : Kit().engines) {
        for (const auto& [clip, settings] : {std::pair{e.idle, e.character.idle}, std::pair{e.low, e.character.low},
                                             std::pair{e.high, e.character.high}}) {
            SCOPED_TRACE(clip->name());
            const float f = settings.firingHz;
            EXPECT_NEAR(FundamentalHz(clip->data(), 0, 8192, kSampleRate, f / 9, f * 3), f, f * 0.02f);
        }
    }
}

// Energy at the engine-cycle partials (firing / cylinders, which uneven cylinders make) relative to
// the energy at the firing harmonics: the "burble".
float Burble(const Buffer& b, float firingHz, int cylinders) {
    auto power = [&](float hz) {
        double re = 0, im = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const double w = 2 * 3.14159265358979 * hz * i / kSampleRate;
            re += b[i] * std::cos(w);
            im += b[i] * std::sin(w);
        }
        return re * re + im * im;
    };
    double sub = 0, main = 0;
    for (int j = 1; j < cylinders; ++j) sub += power(firingHz * j / cylinders);
    for (int h = 1; h <= 3; ++h) main += power(firingHz * h);
    return static_cast<float>(sub / main);
}

TEST(SynthEngineTone, CharactersDifferAndTheHighLoopIsBrighter) {
    const EngineClips* four = Kit().Engine("Inline4");
    const EngineClips* eight = Kit().Engine("V8");
    ASSERT_NE(four, nullptr);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(Kit().Engine("Rotary"), nullptr);
    const float burbleFour = Burble(four->low->data(), EngineToneFiringHz(four->character.low), 4);
    const float burbleEight = Burble(eight->low->data(), EngineToneFiringHz(eight->character.low), 8);
    EXPECT_GT(burbleEight, 3.0f * burbleFour) << burbleEight << " vs " << burbleFour;
    for (const EngineClips& e : Kit().engines) {
        SCOPED_TRACE(e.character.name);
        EXPECT_GT(SpectralCentroid(e.high->data(), 0, 8192, kSampleRate), 1.25f * SpectralCentroid(e.low->data(), 0, 8192, kSampleRate));
    }
}

TEST(SynthBeds, SquealIsTonalAndBrightTheGroundSlideIsNeither) {
    const Buffer& squeal = Kit().tyreSqueal->data();
    const Buffer& slide = Kit().groundSlide->data();
    // Tonality on the sample-to-sample differences, so a deep rumble's smoothness does not pass
    // for a pitch.
    auto steps = [](const Buffer& b) {
        Buffer d(b.size() - 1);
        for (size_t i = 0; i + 1 < b.size(); ++i) d[i] = b[i + 1] - b[i];
        return d;
    };
    const float squealTone = Periodicity(steps(squeal), 1000, 4096, kSampleRate, 300.0f, 3000.0f);
    const float slideTone = Periodicity(steps(slide), 1000, 4096, kSampleRate, 300.0f, 3000.0f);
    EXPECT_GT(squealTone, 0.6f);
    EXPECT_LT(slideTone, 0.4f);
    EXPECT_GT(SpectralCentroid(squeal, 1000, 8192, kSampleRate), 1.5f * SpectralCentroid(slide, 1000, 8192, kSampleRate));
    // The squeal's pitch is where it was pitched: near 980 Hz.
    EXPECT_NEAR(FundamentalHz(squeal, 1000, 4096, kSampleRate, 600.0f, 1500.0f), 980.0f, 980.0f * 0.06f);
    // Brake squeal sits well above the tyre.
    EXPECT_NEAR(FundamentalHz(Kit().brakeSqueal->data(), 1000, 4096, kSampleRate, 2000.0f, 4000.0f), 2900.0f, 60.0f);
}

TEST(SynthWeather, SnowIsAHushAndTheStormRumbles) {
    const Buffer& snow = Kit().snowHush->data();
    const Buffer& rain = Kit().rain->data();
    // Falling snow is a dark breath beside the hiss of rain.
    EXPECT_LT(SpectralCentroid(snow, 0, 8192, kSampleRate), 0.5f * SpectralCentroid(rain, 0, 8192, kSampleRate));
    // The storm's thunder rolls in at 0.8 s and 4.9 s: there the sound is louder and darker than
    // in the rain and wind between the rolls.
    const Buffer& storm = Kit().storm->data();
    const int roll = SecondsToSamples(1.0f), between = SecondsToSamples(3.5f), window = 8192;
    auto rms = [&](int from) {
        return Rms(Buffer(storm.begin() + from, storm.begin() + from + window));
    };
    EXPECT_GT(rms(roll), 1.5f * rms(between));
    EXPECT_LT(SpectralCentroid(storm, roll, window, kSampleRate), 0.7f * SpectralCentroid(storm, between, window, kSampleRate));
}

TEST(SynthHits, IndicatorLoopTicksTwicePerBlink) {
    // Tick as the lamp lights (start) and tock as it goes out (half way), silence between.
    const Buffer b = IndicatorTickSamples(0.5f);
    ASSERT_EQ(static_cast<int>(b.size()), SecondsToSamples(0.5f));
    auto energy = [&](int from, int to) {
        double e = 0;
        for (int i = from; i < to; ++i) e += b[static_cast<size_t>(i)] * b[static_cast<size_t>(i)];
        return e;
    };
    const int n = static_cast<int>(b.size());
    const double tick = energy(0, n / 10), tock = energy(n / 2, n / 2 + n / 10);
    const double gap = energy(n / 4, n / 2 - n / 20);
    EXPECT_GT(tick, 100 * gap + 1e-9);
    EXPECT_GT(tock, 100 * gap + 1e-9);
    EXPECT_GT(tick, tock);
}

TEST(SynthMusic, ChimeRisesAndBuzzIsLow) {
    const Buffer chime = PurchaseChimeSamples();
    const int second = static_cast<int>(0.13f * kSampleRate);
    // First note E6, then A6 over it.
    EXPECT_NEAR(FundamentalHz(chime, 200, 2048, kSampleRate, 900.0f, 1500.0f), NoteHz(88), NoteHz(88) * 0.03f);
    EXPECT_NEAR(FundamentalHz(chime, second + 2000, 2048, kSampleRate, 1500.0f, 2500.0f), NoteHz(93), NoteHz(93) * 0.03f);
    const Buffer buzz = RefusalBuzzSamples();
    EXPECT_LT(FundamentalHz(buzz, 500, 2048, kSampleRate, 40.0f, 400.0f), 130.0f);
    EXPECT_LT(Brightness(buzz), Brightness(chime));
}

}  // namespace
}  // namespace vorin::synth
