// Kills a child process that keeps committing purchases, hundreds of times, and checks the file
// after each kill: it must open without recovery and hold whole frames only. Half the rounds the
// child never flushes and ends frames far faster than the disk commits: there the store merges
// waiting frames, and the disk must never fall more than one commit behind the one being written.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PrefsTestSupport.h"
#include "vorin/platform/PrefsStore.h"

extern char** environ;

using namespace vorin;
using namespace prefs_test;

namespace {

constexpr int kRounds = 200;
constexpr int kPrice = 1500;
constexpr int kStartMoney = 1000000;
constexpr int kVehicles = 64;  // as in prefs_crash_child

struct Child {
    pid_t pid = -1;
    int output = -1;  // read end of the child's stdout
};

Child Spawn(const fs::path& file, bool free) {
    const std::string program = std::string(TEST_TOOLS_DIR) + "/prefs_crash_child";
    const std::string fileArg = file.string(), price = std::to_string(kPrice), money = std::to_string(kStartMoney);
    const std::string mode = free ? "free" : "flush";
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(fileArg.c_str()),
                    const_cast<char*>(price.c_str()), const_cast<char*>(money.c_str()),
                    const_cast<char*>(mode.c_str()), nullptr};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    Child child;
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    child.output = fds[0];
    return child;
}

// What the child reported: its counter, the counter the disk was known to hold, and the most
// batches the disk was ever behind.
struct Reports {
    std::int64_t counter = -1;  // -1: nothing reported
    std::int64_t durable = -1;
    std::int64_t mostBehind = 0;
};

// Reads the child's 12-byte reports until the pipe closes (after the kill) or, with
// waitForFirst, until the first one arrives.
void ReadReports(int fd, bool waitForFirst, Reports& out) {
    std::string buffer;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) return;  // 10 s: the child is stuck or gone
        char chunk[768];
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return;
        buffer.append(chunk, static_cast<std::size_t>(n));
        while (buffer.size() >= 12) {
            std::int32_t record[3];
            std::memcpy(record, buffer.data(), 12);
            buffer.erase(0, 12);
            out.counter = record[0];
            out.durable = std::max<std::int64_t>(out.durable, record[1]);
            out.mostBehind = std::max<std::int64_t>(out.mostBehind, record[2]);
        }
        if (waitForFirst && out.counter >= 0) return;
    }
}

}  // namespace

TEST(StoreCrash, KilledWhileCommittingPurchasesNeverTearsOrCorrupts) {
    ScratchFolder folder;
    const fs::path file = folder / "player.db";
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int> delayMs(1, 30);

    int corrupt = 0, torn = 0, lost = 0, childFailures = 0, roundsWithProgress = 0;
    std::int64_t previous = 0, mostBehind = 0, mostFramesBehind = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bool free = round % 2 == 1;
        Child child = Spawn(file, free);
        ASSERT_GT(child.pid, 0) << "cannot start " << TEST_TOOLS_DIR << "/prefs_crash_child";
        // Most kills land in the commit loop (the delay counts from "store open"); every fifth
        // counts from the start, so some land while the child is opening or backing up.
        const bool fromStart = round % 5 == 4;
        Reports reports;
        if (!fromStart) ReadReports(child.output, true, reports);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ReadReports(child.output, false, reports);
        ::close(child.output);
        const std::int64_t flushed = reports.durable;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ++childFailures;
            ADD_FAILURE() << "round " << round << ": the child ended by itself, status " << status;
        }
        if (reports.mostBehind > 2) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": the disk fell " << reports.mostBehind << " batches behind";
        }
        mostBehind = std::max(mostBehind, reports.mostBehind);
        if (free && reports.counter >= 0) mostFramesBehind = std::max(mostFramesBehind, reports.counter - reports.durable);

        if (fs::exists(file)) {
            OutsideReader outside(file);
            std::string check = outside.QuickCheck();
            if (check != "ok") {
                ++corrupt;
                ADD_FAILURE() << "round " << round << ": quick_check says " << check;
            }
        }
        PrefsStore store;
        store.Open(file);
        if ((store.Outcome() != PrefsOpenOutcome::Opened && store.Outcome() != PrefsOpenOutcome::Created) ||
            !folder.NamesContaining(".damaged-").empty()) {
            ++corrupt;
            ADD_FAILURE() << "round " << round << ": store " << PrefsOpenOutcomeName(store.Outcome());
        }

        // Frame n toggled vehicle (n-1) % 64, so after A frames each lock is the parity of its
        // toggles, and the money is what the owned vehicles cost.
        const int a = store.GetInt("A"), b = store.GetInt("B");
        int owned = 0;
        bool locksMatch = true;
        for (int v = 0; v < kVehicles; ++v) {
            int lock = store.GetInt("Lock Vehicle " + std::to_string(v));
            int toggles = a / kVehicles + (v < a % kVehicles ? 1 : 0);
            locksMatch &= lock == toggles % 2;
            owned += lock;
        }
        const int money = store.GetInt("CashMoney", kStartMoney);
        if (a != b || !locksMatch || money + owned * kPrice != kStartMoney) {
            ++torn;
            ADD_FAILURE() << "round " << round << ": A " << a << ", B " << b << ", money " << money << ", owned "
                          << owned << (locksMatch ? "" : ", locks out of step");
        }
        if (a < flushed || a < previous) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": counter " << a << " after the disk held " << flushed
                          << " (previous round " << previous << ")";
        }
        roundsWithProgress += a > previous;
        previous = a;
        store.Close();
    }

    std::printf("[ StoreCrash ] %d rounds, %lld frames committed, %d rounds with progress, corrupt %d, torn %d, "
                "lost %d, most batches behind %lld, most frames behind at a report %lld\n",
                kRounds, static_cast<long long>(previous), roundsWithProgress, corrupt, torn, lost,
                static_cast<long long>(mostBehind), static_cast<long long>(mostFramesBehind));
    RecordProperty("rounds", kRounds);
    RecordProperty("frames", static_cast<int>(previous));
    RecordProperty("corrupt", corrupt);
    RecordProperty("torn", torn);
    RecordProperty("lost", lost);
    RecordProperty("most_batches_behind", static_cast<int>(mostBehind));
    EXPECT_EQ(corrupt, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(childFailures, 0);
    // Without commits between kills the checks above would prove nothing.
    EXPECT_GE(roundsWithProgress, kRounds / 4);
}
