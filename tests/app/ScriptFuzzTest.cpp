// A seeded mutation loop over the automation runner's parser and commands: scripts made from a
// corpus of real commands, with tokens swapped for hostile ones (NaN, huge and negative numbers,
// stray quotes and separators, long names, byte order marks, control bytes). Whatever a script
// says, the runner must answer 0, 1 or 2 and the process must go on; the sanitizer pass runs the
// same fixed budget, where any memory fault ends the suite.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "content/samples/CoreSample.h"
#include "support/FreshWorld.h"
#include "support/ScratchStore.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace vorin;
using dravenna::ScriptRunner;

namespace {

constexpr unsigned kSeed = 20261225;
// The fixed budget: smaller in the sanitizer build, where every script costs ten times as much.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScripts = 1500;
#else
constexpr int kScripts = 4000;
#endif
constexpr int kFramesPerScript = 120;  // frames beyond this run as no-ops, however many are asked

const char* kCorpus[] = {
    "scene CoreSample",
    "frames 3",
    "seconds 0.1",
    "expect get Beacon Blinker.blinks >= 0",
    "call Beacon Blinker.SetInterval 0.1",
    "set Cube Mover.speed 3",
    "get Cube Transform.position",
    "expect get Cube Transform.y ~= 0.5 0.01",
    "text Beacon",
    "active Beacon/Lamp",
    "exists \"Beacon/Lamp\"",
    "prefs set int CashMoney 100",
    "prefs set float Volume 0.5",
    "prefs get int CashMoney",
    "prefs has CashMoney",
    "expect prefs get int CashMoney == 100",
    "key tap Space",
    "pointer click 10 20",
    "click Beacon",
    "drag Beacon 0 0 1 1",
    "screenshot shot.png",
    "echo hello",
    "log",
    "scene",
    "expect scene == CoreSample",
    "help",
    "# a comment",
};

const char* kHostile[] = {
    "nan", "-nan", "inf", "-inf", "1e300", "-1e300", "1e-300", "99999999999999999999", "-9223372036854775808",
    "-1", "0", "0x10", "1e3", "", "\"", "\"\"", ";", "#", "==", "~=", "A.B", "A.B.C", ".x", "Type.", "..", "/",
    "../../etc/passwd", "\xEF\xBB\xBF", "\t", "\r", "\xFF\xFE", "Garage Manager", "GarageManager.MoveDatabaseVehicle",
    "true", "false", "Beacon", "Cube", "CoreSample", "Blinker.blinks", "Mover.speed", "int", "float", "get", "set",
};

class ScriptFuzzTest : public dravenna::testing::ScratchStore {
protected:
    ScriptFuzzTest() : ScratchStore("runner-fuzz-") {}
    void SetUp() override {
        ScratchStore::SetUp();
        dravenna::RegisterAllContent();
    }
};

// Sends stdout and stderr to /dev/null while it lives.
class Silence {
public:
    Silence() {
        std::fflush(stdout);
        std::fflush(stderr);
        out = ::dup(STDOUT_FILENO);
        err = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~Silence() {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::close(out);
        ::close(err);
    }

private:
    int out, err;
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        out.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

std::string Mutate(std::string line, std::mt19937& rng) {
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const int mutations = rng() % 2 ? 0 : 1 + static_cast<int>(rng() % 3);
    for (int m = 0; m < mutations; ++m) {
        std::vector<std::string> words = Words(line);
        switch (rng() % 6) {
            case 0:  // a word replaced by a hostile one
                if (!words.empty()) words[pick(words.size())] = kHostile[pick(std::size(kHostile))];
                break;
            case 1:  // a hostile word inserted
                words.insert(words.begin() + static_cast<long>(pick(words.size() + 1)), kHostile[pick(std::size(kHostile))]);
                break;
            case 2:  // a word dropped
                if (!words.empty()) words.erase(words.begin() + static_cast<long>(pick(words.size())));
                break;
            case 3:  // a random byte somewhere
                line.insert(pick(line.size() + 1), 1, static_cast<char>(rng() % 256));
                continue;
            case 4:  // cut short
                line.resize(pick(line.size() + 1));
                continue;
            case 5:  // a very long word
                words.push_back(std::string(1 + pick(5000), static_cast<char>('a' + pick(26))));
                break;
        }
        line.clear();
        for (size_t i = 0; i < words.size(); ++i) line += (i ? " " : "") + words[i];
    }
    return line;
}

}  // namespace

TEST_F(ScriptFuzzTest, MutatedScriptsEndWithAnExitCodeNeverACrash) {
    {
        // The garage is really there to be fuzzed.
        ScriptRunner check([] { World::Get().Frame(0.02f); }, 0.02f, {});
        ASSERT_EQ(check.Run({"scene Garage", "frames 1", "expect exists \"Garage Manager\" == true"}), 0);
    }
    std::mt19937 rng(kSeed);
    int outcomes[3] = {0, 0, 0};
    int unexpected = 0;
    for (int n = 0; n < kScripts; ++n) {
        std::string text;
        // Mostly the small sample scene; now and then the garage, whose start once freed a car
        // that was still waiting to start.
        if (rng() % 25 == 0) {
            text += "scene Garage\n";
            if (rng() % 2) text += "call \"Garage Manager\" GarageManager.MoveDatabaseVehicle " +
                                   std::string(rng() % 2 ? "true" : "false") + "\n";
        } else {
            text += "scene CoreSample\n";
        }
        const int lines = 1 + static_cast<int>(rng() % 8);
        for (int l = 0; l < lines; ++l) text += Mutate(kCorpus[rng() % std::size(kCorpus)], rng) + "\n";

        int frames = 0;
        dravenna::ScriptDevices devices;
        devices.key = [](const std::string&, const std::string&) { return std::string(); };
        devices.pointer = [](const std::string&, float, float) { return std::string(); };
        ScriptRunner runner(
            [&] {
                if (++frames <= kFramesPerScript) World::Get().Frame(0.02f);
            },
            0.02f, devices);
        int rc = 0;
        {
            Silence quiet;  // a fuzzed script prints a great deal, and none of it is the point
            rc = runner.Run(ScriptRunner::SplitCommands(text, n % 2 == 0));
        }
        if (rc >= 0 && rc <= 2) {
            ++outcomes[rc];
        } else {
            ++unexpected;
            ADD_FAILURE() << "exit code " << rc << " for:\n" << text;
        }
    }
    std::printf("[ ScriptFuzz ] %d scripts (seed %u): %d passed, %d failed an expectation, %d refused, %d other\n",
                kScripts, kSeed, outcomes[0], outcomes[1], outcomes[2], unexpected);
    EXPECT_EQ(unexpected, 0);
    // A corpus whose every script is refused at once would exercise nothing beyond the first line.
    EXPECT_GT(outcomes[0], kScripts / 20);
    EXPECT_GT(outcomes[2], kScripts / 4);
}
