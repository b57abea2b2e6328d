// Started by the StoreCrash test, which kills it with SIGKILL at random moments. It plays a
// shop forever: each frame buys or sells one vehicle, which is a pair of writes (the money and the
// vehicle's lock flag), bracketed by a frame counter written as "A" before and "B" after. The test
// then checks that the file is sound and that no frame landed in part.
//
// Usage: prefs_crash_child <database file> <price> <starting money>
// Writes the counter (4 bytes, native order) to stdout once the store is open and after each
// successful Flush, so the test knows what had to survive.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "vorin/platform/PlayerPrefs.h"

namespace {

constexpr int kVehicles = 64;  // the test's parity check assumes the same number

void Report(std::int32_t counter) {
    // 4 bytes to a pipe are written whole or not at all.
    if (::write(STDOUT_FILENO, &counter, sizeof counter) != sizeof counter) std::_Exit(4);
}

}  // namespace

int main(int argc, char** argv) {
    using vorin::PlayerPrefs;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <database file> <price> <starting money>\n", argv[0]);
        return 2;
    }
    const int price = std::atoi(argv[2]);
    const int startMoney = std::atoi(argv[3]);
    if (!PlayerPrefs::Open(argv[1])) return 3;

    std::int32_t counter = PlayerPrefs::GetInt("A");
    Report(counter);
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
        if (counter % 8 == 0 || rng() % 16 == 0) {
            if (PlayerPrefs::Store().Flush()) Report(counter);
        }
    }
}
