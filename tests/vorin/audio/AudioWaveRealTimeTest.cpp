// Sound through OpenAL's wave-file writer, in a child process (OpenAL reads its configuration once
// per process). The writer mixes in real time, so the recording test takes about two seconds.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SignalMeasure.h"

namespace vorin {
namespace {

namespace fs = std::filesystem;

// Filled chunk by chunk in ReadWave: the rate comes from "fmt ", the samples from "data", scaled
// so that integer full scale is about 1.
struct Wave {
    int sampleRate = 0;
    std::vector<float> mono;  // channels averaged
};

// Reads 16-bit, 32-bit integer or 32-bit float PCM, plain or extensible format.
bool ReadWave(const fs::path& path, Wave& out) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The length is tested first so that both compares stay inside the buffer. Bytes 4 to 7, the
    // RIFF size, are not checked.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return false;
    // Copied byte by byte because a chunk may put a value at an offset not aligned for its type;
    // the host's byte order is taken to be the file's, little-endian.
    auto u16 = [&](size_t at) { std::uint16_t v; std::memcpy(&v, bytes.data() + at, 2); return v; };
    auto u32 = [&](size_t at) { std::uint32_t v; std::memcpy(&v, bytes.data() + at, 4); return v; };
    int format = 0, channels = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        size_t size = u32(at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            format = u16(body);
            channels = u16(body + 2);
            out.sampleRate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE) format = u16(body + 24);  // extensible: the sub-format's tag
        } else if (id == "data") {
            // A writer stopped early may leave the size unset: take the rest of the file.
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            // Stereo 16-bit gives 2 * 16 / 8 = 4 bytes. If "data" comes before "fmt ", channels is
            // still 0 and the read fails here instead of dividing by zero.
            const int frameBytes = channels * bits / 8;
            if (channels <= 0 || frameBytes <= 0) return false;
            // Rounds down, so a last frame cut off part way is dropped.
            const size_t frames = size / static_cast<size_t>(frameBytes);
            out.mono.assign(frames, 0.0f);
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    const char* p = bytes.data() + body + i * frameBytes + c * bits / 8;
                    if (format == 3 && bits == 32) { float v; std::memcpy(&v, p, 4); sum += v; }
                    else if (format == 1 && bits == 16) { std::int16_t v; std::memcpy(&v, p, 2); sum += v / 32768.0f; }
                    else if (format == 1 && bits == 32) { std::int32_t v; std::memcpy(&v, p, 4); sum += v / 2147483648.0f; }
                    else return false;
                }
                out.mono[i] = sum / channels;
            }
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a 5-byte body moves on
        // by 6. Without this, every later chunk header would be read one byte off.
        at = body + size + (size & 1);
    }
    return false;
}

struct ProbeRun {
    int exitCode = -1;
    std::string out, err;
};

// Runs the probe through the shell, which splits `args` at spaces and sends both streams to files
// in `dir`, so `dir` must already exist.
ProbeRun RunProbe(const std::string& args, const fs::path& dir) {
    const fs::path outFile = dir / "probe.out", errFile = dir / "probe.err";
    const std::string cmd = std::string(TEST_TOOLS_DIR) + "/audio_wave_probe " + args + " >" + outFile.string() + " 2>" + errFile.string();
    const int status = std::system(cmd.c_str());
    ProbeRun run;
    // An abnormal end becomes -1, which matches neither success (0) nor the skip code (77).
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const fs::path& p) { std::ifstream f(p); std::stringstream s; s << f.rdbuf(); return s.str(); };
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
}

fs::path FreshDir(const std::string& name) {
    // The process id keeps test runs going on at the same time out of each other's directories.
    const fs::path dir = fs::temp_directory_path() / ("dravenna-audio-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The median fundamental of 100 ms windows across [from, to) of the recording.
float MedianFundamental(const Wave& w, double from, double to, float minHz, float maxHz) {
    std::vector<float> found;
    const int window = w.sampleRate / 10;
    // Windows overlap by half. FundamentalHz also reads up to its longest lag past the window, so
    // a second window's length is kept free before `to`.
    for (int at = static_cast<int>(from * w.sampleRate); at + 2 * window < static_cast<int>(to * w.sampleRate); at += window / 2) {
        const float f = testing::FundamentalHz(w.mono, at, window, w.sampleRate, minHz, maxHz);
        // 0 means no clear peak; counting it would drag the median down.
        if (f > 0) found.push_back(f);
    }
    if (found.empty()) return 0.0f;
    // Only the middle element has to be in its sorted place; of four values this picks the third
    // smallest.
    std::nth_element(found.begin(), found.begin() + found.size() / 2, found.end());
    return found[found.size() / 2];
}

TEST(AudioWaveRealTime, WrittenPitchFollowsTheSourcePitch) {
    const fs::path dir = FreshDir("wave");
    const fs::path wav = dir / "engine.wav";
    const ProbeRun run = RunProbe("record " + wav.string(), dir);
    if (run.exitCode == 77) GTEST_SKIP() << "OpenAL's wave writer is not available: " << run.out;
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    float firingHz = 0.0f;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "firing_hz %f", &firingHz), 1) << run.out;

    Wave w;
    ASSERT_TRUE(ReadWave(wav, w)) << "unreadable recording " << wav;
    ASSERT_GT(w.sampleRate, 0);
    // Where the sound is: from the first to the last sample above a whisper.
    const auto loud = [](float s) { return std::fabs(s) > 1e-3f; };
    const auto first = std::find_if(w.mono.begin(), w.mono.end(), loud);
    const auto last = std::find_if(w.mono.rbegin(), w.mono.rend(), loud);
    ASSERT_NE(first, w.mono.end()) << "the recording is silent";
    const double start = static_cast<double>(first - w.mono.begin()) / w.sampleRate;
    // `last` runs backwards, so this distance counts the samples up to and including the last loud
    // one: index 6 gives 7, an exclusive end.
    const double end = static_cast<double>(w.mono.rend() - last) / w.sampleRate;
    ASSERT_GT(end - start, 1.5) << "expected about 2 s of sound";
    EXPECT_GT(testing::Rms(std::vector<float>(first, last.base())), 0.01f);

    // One second at pitch 1, then one at pitch 2: measure well inside each half.
    const double half = (end - start) / 2;
    // With 2 s of sound this measures 0.15 to 0.85 s and 1.15 to 1.85 s, clear of the pitch
    // change. Both calls search the same range, which holds firingHz and its double, so the range
    // itself cannot produce the expected ratio.
    const float atOne = MedianFundamental(w, start + 0.15 * half, start + 0.85 * half, firingHz / 3, firingHz * 4);
    const float atTwo = MedianFundamental(w, start + 1.15 * half, start + 1.85 * half, firingHz / 3, firingHz * 4);
    std::printf("[ measured ] source pitch 1: %.2f Hz, pitch 2: %.2f Hz (loop firing %.2f Hz), ratio %.4f\n", atOne, atTwo,
                firingHz, atTwo / atOne);
    EXPECT_NEAR(atOne, firingHz, firingHz * 0.03f);
    EXPECT_NEAR(atTwo, 2 * firingHz, 2 * firingHz * 0.03f);
    // Tighter than the two checks above together: errors of 3 % in opposite directions would pass
    // those but give a ratio near 2.12.
    EXPECT_NEAR(atTwo / atOne, 2.0f, 0.06f);
    // Not reached after a failed ASSERT, so the recording and the probe's output then stay on
    // disk.
    fs::remove_all(dir);
}

TEST(AudioNoDevice, RunsSilentlyAndSaysSoOnce) {
    const fs::path dir = FreshDir("nodevice");
    const ProbeRun run = RunProbe("nodevice " + dir.string(), dir);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("heard 0 0 playing 1"), std::string::npos) << run.out;
    size_t count = 0;
    // Searching on from one past each hit counts every occurrence, so a missing notice fails as
    // well as a repeated one.
    for (size_t at = run.err.find("No audio device"); at != std::string::npos; at = run.err.find("No audio device", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << run.err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vorin
