/*
 * Counts what one registered listener receives, first from direct calls on the test's thread, then
 * from four workers, then with logging switched off and after removal.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "vorin/core/Log.h"

using namespace vorin;

TEST(Log, ListenersGetEveryLevelFromAnyThreadAndSwitchOffSilences) {
    // Atomic because the listener may run on several workers at once.
    std::atomic<int> count{0}, errors{0};
    int id = Log::AddListener([&](const std::string& m, const std::string&, LogType t) {
        // Keeps unrelated messages out of the totals, since rfind from position 0 matches only a
        // prefix.
        if (m.rfind("probe", 0) != 0) return;
        ++count;
        if (t == LogType::Error) ++errors;
    });
    Log::Info("probe info");
    Log::Warning("probe warning");
    Log::Error("probe error");
    Log::Assert("probe assert");
    Log::Exception("probe exception");
    EXPECT_EQ(count, 5);
    EXPECT_EQ(errors, 1);

    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] {
            for (int k = 0; k < 250; ++k) Log::Info("probe from a worker");
        });
    for (auto& t : threads) t.join();
    // Five earlier messages plus 4 * 250.
    EXPECT_EQ(count, 1005);

    Log::SetEnabled(false);
    Log::Error("probe while off");
    Log::SetEnabled(true);
    EXPECT_EQ(count, 1005);

    Log::RemoveListener(id);
    Log::Info("probe after removal");
    EXPECT_EQ(count, 1005);
}
