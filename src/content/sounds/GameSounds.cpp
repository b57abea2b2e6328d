#include "content/sounds/GameSounds.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace dravenna {

namespace {

// The kit is handed out at once with every clip deferred, and a worker makes them in the
// background, the boot scene's menu music first: start-up does not wait a quarter of a second
// for sounds, and a clip asked for before the worker reached it is made by whoever asks.
struct BackgroundKit {
    vorin::synth::SynthKit kit = vorin::synth::SynthKit::BuildDeferred();
    std::atomic<bool> stop{false};
    std::thread worker;

    BackgroundKit() {
        std::vector<vorin::AudioClipPtr> order = kit.All();
        std::stable_partition(order.begin(), order.end(),
                              [this](const vorin::AudioClipPtr& c) { return c == kit.menuMusic || c == kit.uiClick; });
        worker = std::thread([this, order = std::move(order)] {
            for (const vorin::AudioClipPtr& clip : order) {
                if (stop.load()) return;
                clip->Prepare();
            }
        });
    }
    ~BackgroundKit() {
        // At exit: finish the clip in hand, leave the rest.
        stop.store(true);
        if (worker.joinable()) worker.join();
    }
};

}  // namespace

const vorin::synth::SynthKit& GameSounds() {
    static BackgroundKit background;
    return background.kit;
}

}  // namespace dravenna
