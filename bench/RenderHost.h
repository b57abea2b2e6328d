#pragma once
// What the rendered-scene benchmarks share: one game host in an offscreen 1280x720 window on a
// scratch data folder (made once per process), percentiles of frame times, and the process's
// memory and processor-time figures.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Options.h"
#include "content/Content.h"
#include "vorin/core/Log.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna::bench {

// The host, started on the first call; `prepare` runs once with the store open, before the game
// starts (to store the settings a scene will apply). Null, with `why`, when there is no window.
inline GameHost* SharedRenderHost(const char* folderPrefix, std::string& why,
                                  const std::function<void()>& prepare = {}) {
    static GameHost* host = nullptr;
    static std::string error;
    static bool tried = false;
    if (!tried) {
        tried = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string pattern = std::string("/tmp/") + folderPrefix + "-XXXXXX";
        std::vector<char> dir(pattern.begin(), pattern.end());
        dir.push_back('\0');
        if (!mkdtemp(dir.data())) {
            error = "no temporary data folder";
        } else {
            vorin::DataDir::Override(dir.data());
            vorin::PlayerPrefs::Open(std::filesystem::path(dir.data()) / "player.db");
            if (prepare) prepare();
            vorin::Log::SetEnabled(false);
            RegisterAllContent();
            Options o;
            o.width = 1280;
            o.height = 720;
            host = new GameHost();  // lives to the end of the process
            if (!host->Start(o, error)) host = nullptr;
        }
    }
    why = error;
    return host;
}

inline double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

inline double PeakRssMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Processor time of every thread of the process (the rasteriser's too), ms: unlike the frame
// time it hardly moves when other programs compete for the cores.
inline double ProcessCpuMilliseconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

// Processor time of the calling thread, ms: on a software GL the main thread runs the vertex
// stage and bins the triangles, so a frame can never take less wall time than this.
inline double ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace dravenna::bench
