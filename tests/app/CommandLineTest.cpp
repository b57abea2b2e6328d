// The game as a player or a test starts it: the real program in a child process, on its command
// line and automation scripts, with what each bad input must give instead of a hang, a crash or
// a silent run: a clear error naming the value, exit code 2, and nothing lost on disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vorin/platform/PrefsStore.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Child {
    pid_t pid = -1;
    int output = -1;  // stdout and stderr together
};

Child Start(const std::vector<std::string>& args, bool window = false) {
    const std::string program = std::string(TEST_TOOLS_DIR) + "/dravenna";
    std::vector<std::string> all{program};
    if (!window) all.push_back("--headless");
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"};
    std::string asan = "ASAN_OPTIONS=";
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) asan = entry + ":";
        else if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0) env.push_back(entry);
    }
    // Mesa's software rasteriser keeps per-context blocks it never frees; a windowed child in the
    // sanitizer build checks everything else.
    env.push_back(window ? asan + "detect_leaks=0" : asan.substr(0, asan.size() - (asan.back() == ':' ? 1 : 0)));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    Child c;
    if (posix_spawn(&c.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    c.output = fds[0];
    return c;
}

// Reads until `until` shows up in the output (or the pipe closes, or 60 s pass).
std::string ReadUntil(const Child& c, const std::string& until, std::string output = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (until.empty() || output.find(until) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{c.output, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[4096];
        ssize_t n = ::read(c.output, chunk, sizeof chunk);
        if (n <= 0) break;
        output.append(chunk, static_cast<std::size_t>(n));
    }
    return output;
}

// The exit code, or -1 when the child had to be killed after `seconds`.
int Finish(Child& c, int seconds = 60) {
    int status = 0;
    for (int waited = 0; waited < seconds * 20; ++waited) {
        if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
            ::close(c.output);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::usleep(50000);
    }
    ::kill(c.pid, SIGKILL);
    ::waitpid(c.pid, &status, 0);
    ::close(c.output);
    return -1;
}

struct Result {
    int rc;
    std::string output;
};

Result RunGame(const std::vector<std::string>& args, bool window = false) {
    Child c = Start(args, window);
    if (c.pid <= 0) return {-2, "cannot start the game"};
    std::string out = ReadUntil(c, "");
    return {Finish(c), out};
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dravenna-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        data = (dir / "data").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    fs::path dir;
    std::string data;
};

}  // namespace

// Each refused input exits with 2 and names the value it refused.
TEST_F(CommandLineTest, BadNumbersAndUnusableInputsAreClearErrors) {
    fs::create_directories(dir / "a folder");
    Write("a file", "not a folder");
    struct Case {
        std::vector<std::string> args;
        const char* named;  // the message must contain this
    } cases[] = {
        {{"--fixed-dt", "nan"}, "\"nan\""},
        {{"--fixed-dt", "1e-30"}, "\"1e-30\""},
        {{"--fixed-dt", "inf"}, "\"inf\""},
        {{"--seed", "-1"}, "\"-1\""},
        {{"--seed", "18446744073709551616"}, "\"18446744073709551616\""},
        {{"--frames", "1e3"}, "\"1e3\""},
        {{"--width", "12abc"}, "\"12abc\""},
        {{"--data-dir", ""}, "data folder"},
        {{"--data-dir", (dir / "a file").string()}, "a file"},
        {{"--script", (dir / "a folder").string()}, "a folder"},
        {{"--script", "/dev/zero"}, "/dev/zero"},
        {{"--script", (dir / "missing.txt").string()}, "missing.txt"},
        {{"--exec", "frames 99999999999999999999"}, "\"99999999999999999999\""},
        {{"--exec", "frames -1"}, "\"-1\""},
        {{"--exec", "seconds nan"}, "\"nan\""},
        {{"--exec", "seconds inf"}, "\"inf\""},
        {{"--exec", "seconds 1e300"}, "\"1e300\""},
        {{"--exec", "prefs set int CashMoney 1e3"}, "\"1e3\""},
        {{"--exec", "pointer click nan 3"}, "\"nan\""},
        {{"--exec", "fly to the moon"}, "unknown command \"fly\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (args[0] != "--data-dir") args.insert(args.begin(), {"--data-dir", data});
        std::string shown;
        for (auto& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        Result r = RunGame(args);
        EXPECT_EQ(r.rc, 2) << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
    }
    // The largest seed there is, a UTF-8 script with its byte order mark, and the runner's own
    // list of commands are all fine.
    Write("bom.txt", "\xEF\xBB\xBF" "echo from a file with a mark\nframes 1\n");
    Result seed = RunGame({"--data-dir", data, "--seed", "18446744073709551615", "--frames", "1"});
    EXPECT_EQ(seed.rc, 0) << seed.output;
    Result bom = RunGame({"--data-dir", data, "--script", (dir / "bom.txt").string()});
    EXPECT_EQ(bom.rc, 0) << bom.output;
    EXPECT_NE(bom.output.find("from a file with a mark"), std::string::npos);
    Result help = RunGame({"--data-dir", data, "--exec", "help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_NE(help.output.find("frames N"), std::string::npos) << help.output;
}

// A second game on the same data folder is told and refused; the first one, stopped by SIGTERM
// in the middle of a long script, ends its frame, saves and leaves a file that opens cleanly.
TEST_F(CommandLineTest, OneGamePerDataFolderAndSigtermSaves) {
    Child first = Start({"--data-dir", data, "--exec",
                         "prefs set int CashMoney 4242; frames 1; echo ready; frames 10000000"});
    ASSERT_GT(first.pid, 0);
    std::string out = ReadUntil(first, "ready");
    ASSERT_NE(out.find("ready"), std::string::npos) << out;

    Result second = RunGame({"--data-dir", data, "--exec", "prefs set int CashMoney 1"});
    EXPECT_EQ(second.rc, 3) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("zaten çalışıyor"), std::string::npos) << second.output;

    ::kill(first.pid, SIGTERM);
    EXPECT_EQ(Finish(first, 20), 128 + SIGTERM) << "a long script stops at the signal";
    vorin::PrefsStore store;
    ASSERT_TRUE(store.Open(fs::path(data) / "player.db"));
    EXPECT_EQ(store.Outcome(), vorin::PrefsOpenOutcome::Opened);
    EXPECT_EQ(store.GetInt("CashMoney"), 4242) << "the second game wrote nothing";
    store.Close();

    // Once the first has gone, the folder is free again.
    Result third = RunGame({"--data-dir", data, "--exec", "expect prefs get int CashMoney == 4242"});
    EXPECT_EQ(third.rc, 0) << third.output;
}

// A store that cannot be written is shown on screen in the player's language, and what could not
// be read is left as it was; --fresh-data removes only files the game made.
TEST_F(CommandLineTest, UnwritableStoreIsShownAndFreshDataKeepsForeignFiles) {
    fs::create_directories(fs::path(data) / "player.db" / "inside");
    Result notice = RunGame({"--data-dir", data, "--exec",
                         "prefs set int CashMoney 9; frames 2; expect get \"Save Notice\" SaveNotice.shown == true; "
                         "text \"Save Notice/Panel\"; prefs set int Language 1; frames 1; text \"Save Notice/Panel\""});
    EXPECT_EQ(notice.rc, 0) << notice.output;
    EXPECT_NE(notice.output.find("NOT BEING SAVED"), std::string::npos) << notice.output;
    EXPECT_NE(notice.output.find("KAYDEDİLMİYOR"), std::string::npos) << notice.output;
    EXPECT_TRUE(fs::is_directory(fs::path(data) / "player.db" / "inside"));

    // A file of the player's under the store's name is not the game's to delete.
    fs::remove_all(fs::path(data) / "player.db");
    std::ofstream(fs::path(data) / "player.db.backup") << "my own notes";
    Result fresh = RunGame({"--data-dir", data, "--fresh-data", "--exec", "prefs set int CashMoney 5; frames 1"});
    EXPECT_EQ(fresh.rc, 0) << fresh.output;
    // It is still there, under its name or moved aside by the store's recovery, never deleted.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        kept += text == "my own notes";
    }
    EXPECT_EQ(kept, 1);
    // The game's own database does go.
    Result again = RunGame({"--data-dir", data, "--fresh-data", "--exec", "expect prefs has CashMoney == false"});
    EXPECT_EQ(again.rc, 0) << again.output;
}

// Photos from the driving scene: F12 and the photo camera's PHOTO button each write a PNG into the
// data folder's screenshots, two taken in the same moment get two files, and the notice names the
// last one.
TEST_F(CommandLineTest, PhotosAreSavedAsSeparateFilesInTheScreenshotsFolder) {
    Result r = RunGame({"--data-dir", data, "--width", "320", "--height", "240", "--scene", "Main", "--exec",
                        "seconds 2.2; key tap f12; call @PhotoCapture PhotoCapture.TakePhoto; frames 2; "
                        "set @MainManager MainManager.whichCamera 5; key tap u; frames 2; "
                        "click \"Manager/HUD/Photo Button\"; frames 3; "
                        "expect get @PhotoCapture PhotoCapture.photosSaved == 3; "
                        "expect active \"Photos/Photo Notice\" == true; text \"Photos/Photo Notice/Text\""},
                       true);
    if (r.rc == 1 && r.output.find("display") != std::string::npos) GTEST_SKIP() << "no offscreen video here";
    ASSERT_EQ(r.rc, 0) << r.output;
    std::vector<fs::path> photos;
    for (const auto& e : fs::directory_iterator(fs::path(data) / "screenshots")) photos.push_back(e.path());
    ASSERT_EQ(photos.size(), 3u) << r.output;
    for (const fs::path& p : photos) {
        EXPECT_EQ(p.extension(), ".png");
        EXPECT_EQ(p.filename().string().rfind("Dravenna ", 0), 0u) << p;
        EXPECT_GT(fs::file_size(p), 1000u) << p;
        std::ifstream in(p, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << p;
    }
    EXPECT_NE(r.output.find("Photo saved: Dravenna "), std::string::npos) << r.output;
}

// Screenshot names that used to end the process or report a file that was never written.
TEST_F(CommandLineTest, ScreenshotNamesThatCannotBeFilesAreErrors) {
    fs::create_directories(fs::path(data));
    fs::create_symlink("loop", fs::path(data) / "loop");
    const std::string longName(300, 'a');
    struct Case {
        std::string name;
        int rc;
    } cases[] = {
        {"shot.png", 0},
        {"newdir/", 2},
        {longName + ".png", 2},
        {"loop/shot.png", 2},
        {"../outside.png", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        Result r = RunGame({"--data-dir", data, "--width", "320", "--height", "240", "--exec",
                        "frames 1; screenshot \"" + c.name + "\""},
                       true);
        if (r.rc == 1 && r.output.find("display") != std::string::npos) GTEST_SKIP() << "no offscreen video here";
        EXPECT_EQ(r.rc, c.rc) << r.output;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::path(data) / "shot.png"));
    EXPECT_FALSE(fs::exists(fs::path(data) / "newdir"));
}
