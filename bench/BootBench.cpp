// Boot to interactive, headless: the whole game process from exec through its first frame of the
// boot scene and out again (`dravenna --headless --fixed-dt 0.016667 --frames 1`, store already on
// disk), so the figure is an upper bound that includes the exit. Run on one core: taskset -c 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path GameBinary() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "dravenna"; }

// Runs the game for one frame; seconds from the spawn to the process's end.
double RunOnce(const std::string& dataDir) {
    const std::string exe = GameBinary().string();
    std::vector<std::string> args = {exe, "--headless", "--fixed-dt", "0.016667", "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BootOneFrameHeadless(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / ("dravenna-boot-" + std::to_string(getpid()))).string();
    RunOnce(dir);  // the store exists from here on, as on every start after the first
    for (auto _ : state) {
        const double s = RunOnce(dir);
        if (s < 0) {
            state.SkipWithError("cannot start the game binary");
            break;
        }
        state.SetIterationTime(s);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_BootOneFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_MAIN();
