// Started by the StoreCrash test, which kills it with SIGKILL at random moments. It plays a
// shop forever: each frame buys or sells one vehicle, which is a pair of writes (the money and the
// vehicle's lock flag), bracketed by a frame counter written as "A" before and "B" after. The test
// then checks that the file is sound and that no frame landed in part.
//
// Usage: prefs_crash_child <database file> <price> <starting money> [flush|free]
// "flush" (the default) flushes now and then, as the game's explicit saves do; "free" never
// flushes and ends frames as fast as it can, far faster than any disk commits them.
// Writes a report of three 32-bit numbers (native order) to stdout once the store is open, after
// each successful Flush and, running free, every 64 frames: the counter, the counter the disk is
// known to hold, and how many batches the disk is behind (the commit being written and the one
// waiting).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "vorin/platform/PlayerPrefs.h"

namespace {

constexpr int kVehicles = 64;  // the test's parity check assumes the same number

void Report(std::int32_t counter, std::int32_t durable, std::int32_t behind) {
    // 12 bytes to a pipe are written whole or not at all.
    const std::int32_t record[3] = {counter, durable, behind};
    if (::write(STDOUT_FILENO, record, sizeof record) != sizeof record) std::_Exit(4);
}

}  // namespace

int main(int argc, char** argv) {
    using vorin::PlayerPrefs;
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <database file> <price> <starting money> [flush|free]\n", argv[0]);
        return 2;
    }
    const bool free = argc == 5 && std::string(argv[4]) == "free";
    const int price = std::atoi(argv[2]);
    const int startMoney = std::atoi(argv[3]);
    if (!PlayerPrefs::Open(argv[1])) return 3;

    const std::int32_t opened = PlayerPrefs::GetInt("A");
    std::int32_t counter = opened;
    // Every frame writes, so the frames committed since the open are the counter on disk.
    auto durable = [&] {
        return opened + static_cast<std::int32_t>(PlayerPrefs::Store().CommitProgress().committedFrames);
    };
    Report(counter, counter, 0);
    std::minstd_rand rng(static_cast<unsigned>(::getpid()));
    for (;;) {
        const std::string lockKey = "Lock Vehicle " + std::to_string(counter % kVehicles);
        const bool owned = PlayerPrefs::GetInt(lockKey) == 1;
        const int money = PlayerPrefs::GetInt("CashMoney", startMoney);
        ++counter;
        PlayerPrefs::SetInt("A", counter);
        PlayerPrefs::SetInt("CashMoney", owned ? money + price : money - price);
        PlayerPrefs::SetInt(lockKey, owned ? 0 : 1);
        PlayerPrefs::SetInt("B", counter);
        PlayerPrefs::EndFrame();
        // Flushing now and then keeps the committer's queue short, as a real frame rate would.
        if (free) {
            if (counter % 64 == 0) {
                const auto progress = PlayerPrefs::Store().CommitProgress();
                Report(counter, opened + static_cast<std::int32_t>(progress.committedFrames),
                       static_cast<std::int32_t>(progress.batchesBehind));
            }
        } else if (counter % 8 == 0 || rng() % 16 == 0) {
            if (PlayerPrefs::Store().Flush()) Report(counter, durable(), 0);
        }
    }
}
