/*
 * Logs through the global Log and checks what the on-screen console keeps: collapsed repeats,
 * newest-first order, a limit on entries, filters, call stacks and counts under many threads. The
 * console receives messages as soon as its component is added, without a frame being run, so each
 * test creates it first and logs afterwards. Tests then read the list through Entries or
 * FilteredEntries. The last test steps the world to check the frame-rate display.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "game/diagnostics/ConsoleGUIDisplay.h"
#include "game/diagnostics/ErrorConsoleToGUI.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

using namespace dravenna;
using vorin::Log;
using vorin::LogType;

namespace {

ErrorConsoleToGUI* NewConsole() {
    return vorin::GameObject::Create("Console")->AddComponent<ErrorConsoleToGUI>();
}

// Both type and text must match, since the same text under another type is a separate entry. A
// result of 0 means there is no such entry.
int CountOf(const std::vector<CollapsedLog>& entries, LogType type, const std::string& message) {
    for (const auto& e : entries)
        if (e.type == type && e.message == message) return e.count;
    return 0;
}

}  // namespace

TEST(ErrorConsole, RepeatsCollapsePerTextAndKind) {
    ErrorConsoleToGUI* console = NewConsole();
    for (int i = 0; i < 5; ++i) Log::Warning("tyre too hot");
    Log::Error("tyre too hot");
    Log::Info("engine started");
    const auto entries = console->Entries();
    // Seven messages leave three entries. The warning was logged first and stays last in the list
    // in spite of its four repeats.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(CountOf(entries, LogType::Warning, "tyre too hot"), 5);
    EXPECT_EQ(CountOf(entries, LogType::Error, "tyre too hot"), 1);
    // Newest first; a repeat keeps its entry's place.
    EXPECT_EQ(entries[0].message, "engine started");
    EXPECT_EQ(entries[2].type, LogType::Warning);
}

TEST(ErrorConsole, LinesCarryTheKindsPrefixAndColour) {
    struct Case { LogType type; const char* line; } cases[] = {
        {LogType::Warning, "<color=#FFC74C>[W] WARNING: x</color>"},
        {LogType::Log, "<color=#FFFFFF>[L] LOG: x</color>"},
        {LogType::Error, "<color=#FF4C4C>[E] ERROR: x</color>"},
        {LogType::Assert, "<color=#FF4C4C>[E] ERROR: x</color>"},
        {LogType::Exception, "<color=#FF4C4C>[E] ERROR: x</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(CollapsedLog("x", "", c.type).formattedMessage, c.line);
    // The type is part of the key, which is what keeps a warning and an error with the same text
    // apart.
    EXPECT_EQ(CollapseKey(LogType::Warning, "x"), "Warning:x");
}

TEST(ErrorConsole, TheHundredAndFirstMessageDropsTheOldest) {
    ErrorConsoleToGUI* console = NewConsole();
    // The inclusive bound logs 101 different texts, 0 to 100, one more than the console holds.
    for (int i = 0; i <= ErrorConsoleToGUI::MAX_LOGS; ++i) Log::Info("message " + std::to_string(i));
    auto entries = console->Entries();
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.front().message, "message 100");
    EXPECT_EQ(entries.back().message, "message 1");
    EXPECT_EQ(CountOf(entries, LogType::Log, "message 0"), 0);
    // Dropped means forgotten: the same text again is a new entry of count 1.
    Log::Info("message 0");
    entries = console->Entries();
    EXPECT_EQ(entries.front().message, "message 0");
    EXPECT_EQ(entries.front().count, 1);
    // Bringing message 0 back pushed out message 1, by then the oldest.
    EXPECT_EQ(CountOf(entries, LogType::Log, "message 1"), 0);
}

TEST(ErrorConsole, FiltersAndClear) {
    ErrorConsoleToGUI* console = NewConsole();
    Log::Error("e");
    Log::Assert("a");
    Log::Exception("x");
    Log::Warning("w");
    Log::Info("l");
    Log::Info("l");
    // Joins the one-letter texts in list order, so one string comparison covers both which entries
    // are shown and their order.
    auto messages = [&] {
        std::string s;
        for (const auto& e : console->FilteredEntries()) s += e.message;
        return s;
    };
    struct Case { std::optional<LogType> filter; const char* shown; } cases[] = {
        {std::nullopt, "lwxae"}, {LogType::Error, "xae"}, {LogType::Warning, "w"}, {LogType::Log, "l"},
    };
    // The Error filter also lets asserts and exceptions through, hence "xae". Filtering only
    // hides: the warning is still there for the next row after the Error filter has left it out.
    for (const auto& c : cases) {
        console->SetFilter(c.filter);
        EXPECT_EQ(messages(), c.shown);
    }
    console->SetFilter(std::nullopt);
    EXPECT_EQ(CountOf(console->Entries(), LogType::Log, "l"), 2);
    console->ClearConsole();
    EXPECT_TRUE(console->Entries().empty());
    Log::Info("l");
    // The count starts again at 1 instead of going on from 2 to 3, so clearing forgets the counts
    // too.
    EXPECT_EQ(CountOf(console->Entries(), LogType::Log, "l"), 1);
}

TEST(ErrorConsole, WarningsCarryTheirCallStackThatOpensOnClick) {
    ErrorConsoleToGUI* console = NewConsole();
    Log::Warning("where from");
    Log::Info("plain");
    const auto entries = console->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].stackTrace.empty());  // plain lines are not traced
    // The trace names this test's own body among its calls.
    EXPECT_NE(entries[1].stackTrace.find("WarningsCarryTheirCallStackThatOpensOnClick"), std::string::npos)
        << entries[1].stackTrace;
    // This list is a copy taken before the toggles, so the checks below fetch the entries again.
    // An entry is toggled by type and text, which still find it after newer messages have shifted
    // its index.
    EXPECT_FALSE(entries[1].isExpanded);
    console->ToggleExpanded(LogType::Warning, "where from");
    EXPECT_TRUE(console->Entries()[1].isExpanded);
    console->ToggleExpanded(LogType::Warning, "where from");
    EXPECT_FALSE(console->Entries()[1].isExpanded);
}

TEST(ErrorConsole, AMegabyteMessageIsCut) {
    ErrorConsoleToGUI* console = NewConsole();
    Log::Info(std::string(1 << 20, 'x'));
    const auto entries = console->Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The 64 bytes leave room for the note about the cut that is added to the kept text.
    EXPECT_LT(entries[0].message.size(), vorin::kMaxLogMessageBytes + 64);
    EXPECT_EQ(entries[0].message.compare(0, 100, std::string(100, 'x')), 0);
    EXPECT_NE(entries[0].message.find("more bytes cut"), std::string::npos);
}

TEST(ErrorConsole, DisabledItHearsNothing) {
    ErrorConsoleToGUI* console = NewConsole();
    console->SetEnabled(false);
    Log::Info("unheard");
    EXPECT_TRUE(console->Entries().empty());
    console->SetEnabled(true);
    Log::Info("heard");
    // The count is 1, not 2: a message logged while the console was off is not delivered later,
    // when it is enabled.
    EXPECT_EQ(console->entryCount(), 1);
}

// Eight threads, each logging 100,000 messages over ten texts of its own: every message is counted.
TEST(ErrorConsole, ManyThreadsLoseNoMessage) {
    ErrorConsoleToGUI* console = NewConsole();
    // 8 threads with 10 texts make 80 entries, under the console's limit of 100. Raising either
    // number past that limit would drop entries together with their counts, and the total of
    // 800,000 would no longer add up.
    constexpr int kThreads = 8, kMessages = 100000, kTexts = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kMessages; ++i)
                Log::Info("thread " + std::to_string(t) + " text " + std::to_string(i % kTexts));
        });
    // Drawing reads the list meanwhile.
    for (int i = 0; i < 200; ++i) (void)console->FilteredEntries();
    // The totals are final only after every thread has joined.
    for (auto& th : threads) th.join();
    const auto entries = console->Entries();
    EXPECT_EQ(entries.size(), static_cast<size_t>(kThreads * kTexts));
    long long total = 0;
    for (const auto& e : entries) total += e.count;
    EXPECT_EQ(total, static_cast<long long>(kThreads) * kMessages);
}

TEST(ConsoleGUIDisplay, SixtyFramesASecondReadSixty) {
    auto* display = vorin::GameObject::Create("Rate")->AddComponent<ConsoleGUIDisplay>();
    // 61 frames cover just over one second of game time, and 1000 / 60 gives the 16.67 ms.
    for (int i = 0; i < 61; ++i) vorin::World::Get().Frame(1.0f / 60.0f);
    EXPECT_NEAR(display->fps, 60.0f, 0.01f);
    EXPECT_NEAR(display->ms, 16.67f, 0.01f);
    EXPECT_EQ(display->Line(), "60.00 FPS | 16.67 MS");
    // Half the rate at twice the frame time.
    for (int i = 0; i < 48; ++i) vorin::World::Get().Frame(1.0f / 30.0f);
    // After 1.6 seconds at the slower rate, no trace of the earlier 60 may remain in the figure.
    EXPECT_EQ(display->Line(), "30.00 FPS | 33.33 MS");
}
