// Deferred clips: made once, on first use or by a worker, from whichever thread asks first, and
// the same sound as the kit made at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthKit.h"

using namespace vorin;

TEST(DeferredClipTest, IsMadeOnceWhoeverAsksFirst) {
    std::atomic<int> made{0};
    AudioClipPtr clip = AudioClip::Deferred([&] {
        ++made;
        return AudioClip::Create("Beep", std::vector<float>(22050, 0.25f), 22050);
    });
    EXPECT_EQ(made.load(), 0);
    std::thread worker([&] { clip->Prepare(); });
    EXPECT_EQ(clip->samples(), 22050);
    worker.join();
    clip->Prepare();
    EXPECT_EQ(made.load(), 1);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_FLOAT_EQ(clip->data()[100], 0.25f);
}

TEST(DeferredClipTest, DeferredKitSoundsLikeTheKitMadeAtOnce) {
    const synth::SynthKit now = synth::SynthKit::Build();
    const synth::SynthKit later = synth::SynthKit::BuildDeferred();
    const auto a = now.All();
    const auto b = later.All();
    ASSERT_EQ(a.size(), b.size());
    // Made on a worker for some, on this thread for the rest.
    std::thread worker([&] {
        for (size_t i = 0; i < b.size(); i += 2) b[i]->Prepare();
    });
    worker.join();
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->name());
        EXPECT_EQ(a[i]->name(), b[i]->name());
        EXPECT_EQ(a[i]->frequency(), b[i]->frequency());
        EXPECT_EQ(a[i]->data(), b[i]->data());
    }
}
