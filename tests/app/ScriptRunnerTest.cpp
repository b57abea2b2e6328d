/*
 * Exercises the automation script runner from text to exit code, along with the helpers for object
 * paths, data folder paths and number parsing. Script text is split into commands by
 * SplitCommands, and Run then answers 0 when all passes, 1 for a failed expectation, 2 for a
 * command that can't be carried out, or the code of a stop request. Tests on the fixture get a
 * scratch store, while the path resolving and number tests stand alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/NumberText.h"
#include "app/ObjectPath.h"
#include "app/ScriptRunner.h"
#include "content/samples/CoreSample.h"
#include "support/FreshWorld.h"
#include "support/ScratchStore.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace vorin;
using dravenna::ScriptRunner;

namespace {
class ScriptRunnerTest : public dravenna::testing::ScratchStore {
protected:
    // Each call to Run builds a new runner that steps the world by 0.02 s a frame, so 0.6 s of
    // script time is 30 frames. The devices are left empty, which is why key and screenshot
    // commands end with 2 here.
    ScriptRunnerTest() : ScratchStore("runner-") {}
    int Run(const std::string& exec) {
        ScriptRunner runner([] { World::Get().Frame(0.02f); }, 0.02f, {});
        return runner.Run(ScriptRunner::SplitCommands(exec, true));
    }
};
}  // namespace

TEST_F(ScriptRunnerTest, SplitsCommandsAndKeepsQuotedText) {
    // Five lines give three commands, as the comment and the blank line are dropped and outer
    // spaces trimmed. The second argument decides whether a semicolon outside quotes also
    // separates commands.
    auto c = ScriptRunner::SplitCommands("# comment\nscene A\n  frames 2 \n\ntext \"a; b\"", false);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1], "frames 2");
    auto d = ScriptRunner::SplitCommands("frames 1; expect text \"x;y\" == 1", true);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1], "expect text \"x;y\" == 1");
}

TEST_F(ScriptRunnerTest, ExitCodesForPassingFailingAndBadCommands) {
    // A prefs key may contain spaces: in "prefs set int Lock Vehicle 3 1" the last word is the
    // value 1 and the key is "Lock Vehicle 3", which the expect command then reads back.
    struct Case { const char* script; int rc; } cases[] = {
        {"scene CoreSample; seconds 0.6; expect get Beacon Blinker.blinks == 1", 0},
        {"scene CoreSample; call Beacon Blinker.SetInterval 0.1; seconds 0.5; expect get Beacon Blinker.blinks >= 4", 0},
        {"scene CoreSample; set Cube Mover.speed 3; expect get Cube Mover.speed ~= 3", 0},
        {"scene CoreSample; expect get Beacon Blinker.blinks == 7", 1},
        {"scene CoreSample; expect text Beacon == Blinker", 0},
        {"scene CoreSample; expect active Beacon/Lamp == true", 0},
        {"prefs set int Lock Vehicle 3 1; expect prefs get int Lock Vehicle 3 == 1; expect prefs has Nope == false", 0},
        {"scene Nowhere", 2},
        {"fly away", 2},
        {"scene CoreSample; get Nobody Mover.speed", 2},
        {"scene CoreSample; get Cube Mover.nothing", 2},
        {"scene CoreSample; set Cube Mover.speed fast", 2},
        {"scene CoreSample; call Beacon Blinker.SetInterval", 2},
        {"frames -3", 2},
        {"key down space", 2},  // no input layer in this runner
        {"screenshot shot.png", 2},
    };
    for (const auto& c : cases) {
        // The blink counts depend on elapsed time, so each script starts from a new world and a
        // reset clock rather than from what the previous case left.
        dravenna::testing::FreshWorld();
        Time::Reset();
        EXPECT_EQ(Run(c.script), c.rc) << c.script;
    }
}

TEST_F(ScriptRunnerTest, PathsByHierarchyTagAndType) {
    SceneManager::LoadSceneImmediate("CoreSample");
    GameObject* lamp = dravenna::FindByPath("Beacon/Lamp");
    ASSERT_NE(lamp, nullptr);
    lamp->SetActive(false);
    EXPECT_EQ(dravenna::FindByPath("Beacon/Lamp"), lamp);  // inactive objects are still found
    EXPECT_EQ(dravenna::FindByPath("#Ground")->name, "Ground");
    EXPECT_EQ(dravenna::FindByPath("@Blinker")->name, "Beacon");
    // The prefix picks only the first object, here the one carrying a Blinker; the rest of the
    // path goes down through child names.
    EXPECT_EQ(dravenna::FindByPath("@Blinker/Lamp"), lamp);
    EXPECT_EQ(dravenna::FindByPath("#Nothing"), nullptr);
    EXPECT_EQ(dravenna::FindByPath(""), nullptr);
}

TEST(DataDir, ResolveRefusesPathsOutsideTheFolder) {
    DataDir::Override(std::filesystem::temp_directory_path() / "dd-resolve");
    EXPECT_TRUE(DataDir::Resolve("shots/a.png").has_value());
    // Dots are judged by where the path ends up: "a/../../x" enters one folder and climbs two,
    // which lands one level above the data folder.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "shots/../../x"})
        EXPECT_FALSE(DataDir::Resolve(bad).has_value()) << bad;
}

TEST(NumberText, WholeTextFiniteAndInRangeOrRefusedByName) {
    // Both ends of the range count as inside, so 10000000 passes and 10000001 doesn't. Exponents,
    // signs written as plus, leading spaces and trailing letters are refused, not skipped or cut
    // off.
    struct Whole { const char* text; bool ok; long long value; } wholes[] = {
        {"0", true, 0}, {"10000000", true, 10000000}, {"-5", false, 0}, {"10000001", false, 0},
        {"99999999999999999999", false, 0}, {"1e3", false, 0}, {"12abc", false, 0}, {"", false, 0}, {" 3", false, 0},
        {"+3", false, 0},
    };
    for (const auto& c : wholes) {
        // Starts outside the accepted range, so a parse that reports success without storing a
        // value is caught.
        long long v = -1;
        std::string error;
        EXPECT_EQ(dravenna::ParseWhole(c.text, 0, 10000000, v, error), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(v, c.value);
        else EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
    }
    // The range is 0.0001 to 1, so 1e-30 is refused as too small. Hexadecimal is refused for its
    // form, since 0x1p-3 is 0.125 and would fit.
    struct Finite { const char* text; bool ok; } finites[] = {
        {"0.5", true}, {"1", true}, {"1e-3", true}, {"nan", false}, {"inf", false}, {"-inf", false}, {"1e300", false},
        {"1e-30", false}, {"0x1p-3", false}, {"0.5s", false}, {"", false},
    };
    for (const auto& c : finites) {
        double v = 0;
        std::string error;
        EXPECT_EQ(dravenna::ParseFinite(c.text, 1e-4, 1.0, v, error), c.ok) << c.text;
    }
    // The largest accepted value is 2^64 - 1. One more must fail instead of wrapping to 0, and -1
    // must fail instead of wrapping to the maximum as strtoull would have it.
    unsigned long long seed = 0;
    std::string error;
    EXPECT_TRUE(dravenna::ParseUnsigned("18446744073709551615", seed, error));
    EXPECT_EQ(seed, 18446744073709551615ull);
    EXPECT_FALSE(dravenna::ParseUnsigned("18446744073709551616", seed, error));
    EXPECT_FALSE(dravenna::ParseUnsigned("-1", seed, error));
}

TEST_F(ScriptRunnerTest, ScriptsAreBoundedAndMayStartWithAByteOrderMark) {
    // The literal is in two pieces because a hex escape takes every hex digit after it, and the f
    // of "frames" would otherwise join \xBF.
    auto c = ScriptRunner::SplitCommands("\xEF\xBB\xBF" "frames 1\necho x", false);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], "frames 1");

    // The folder has to exist, so that the refusal is about its kind and not about a missing path.
    std::filesystem::create_directories(dir_);
    std::string text, error;
    EXPECT_FALSE(ScriptRunner::ReadScript(dir_.string(), text, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(ScriptRunner::ReadScript("/dev/zero", text, error)) << "a device without end is refused, not read";
    // One byte past the limit is enough to tell a script that is too long from one that just fits.
    EXPECT_LE(text.size(), ScriptRunner::kMaxScriptBytes + 1);
    const auto file = dir_ / "script.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadScript opens the file.
    std::ofstream(file) << "frames 2\n";
    ASSERT_TRUE(ScriptRunner::ReadScript(file.string(), text, error)) << error;
    EXPECT_EQ(text, "frames 2\n");
}

// Every command of the table is in the usage text, and a stop request ends a long run between
// frames with its code.
TEST_F(ScriptRunnerTest, UsageListsEveryCommandAndAStopEndsTheRun) {
    const std::string usage = ScriptRunner::Usage();
    for (const char* form : {"scene [NAME]", "frames N", "seconds S", "call PATH Type.Method [ARG]", "set PATH Type.field VALUE",
                             "get PATH Type.field", "expect QUERY OP VALUE", "screenshot FILE", "prefs get int|float KEY"})
        EXPECT_NE(usage.find(form), std::string::npos) << form;

    int frames = 0;
    ScriptRunner runner([&] { ++frames; }, 0.02f, {});
    // Zero means carry on, and another value ends the run with that value as its exit code. The
    // fifth frame makes the condition true, and the count of exactly 5 shows that it is asked
    // before a sixth frame starts.
    runner.StopWhen([&] { return frames >= 5 ? 143 : 0; });
    EXPECT_EQ(runner.Run({"frames 10000000", "echo never"}), 143);
    EXPECT_EQ(frames, 5);
}
