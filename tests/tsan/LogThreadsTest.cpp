// Built on its own under ThreadSanitizer (the engine's log and the console's store only), so a
// data race between threads logging and the GUI reading shows up as a failure.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/diagnostics/LogCollapser.h"
#include "vorin/core/Log.h"

using namespace dravenna;
using vorin::Log;
using vorin::LogType;

TEST(LogThreads, EightThreadsOfAHundredThousandMessagesLoseNone) {
    auto store = std::make_shared<LogCollapser>(100);
    const int id = Log::AddListener(
        [store](const std::string& m, const std::string& s, LogType t) { store->Handle(m, s, t); });
    constexpr int kThreads = 8, kMessages = 100000, kTexts = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kMessages; ++i)
                Log::Info("thread " + std::to_string(t) + " text " + std::to_string(i % kTexts));
        });
    // What the GUI pass does meanwhile: copy, open a stack trace, and clear once the threads are done.
    for (int i = 0; i < 200; ++i) {
        (void)store->Entries();
        store->ToggleExpanded(LogType::Log, "thread 0 text 0");
    }
    for (auto& th : threads) th.join();
    Log::RemoveListener(id);
    const auto entries = store->Entries();
    EXPECT_EQ(entries.size(), static_cast<size_t>(kThreads * kTexts));
    long long total = 0;
    for (const auto& e : entries) total += e.count;
    EXPECT_EQ(total, static_cast<long long>(kThreads) * kMessages);
}
