// Child process for the audio tests. OpenAL reads its configuration once per process, so runs
// that need the wave-file writer (or no device at all) happen here rather than in the test binary.
//
//   audio_wave_probe record OUT.wav   plays an engine loop at pitch 1 for 1 s, then pitch 2 for
//                                     1 s, through OpenAL's wave writer into OUT.wav; prints the
//                                     loop's firing frequency. Exit 77 if the writer cannot open.
//   audio_wave_probe nodevice DIR     opens sound with no usable device, twice, and plays a source:
//                                     the run goes on silently and says so once.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "vorin/audio/AudioSource.h"
#include "vorin/audio/AudioSystem.h"
#include "vorin/audio/SynthEngine.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/World.h"
#include "vorin/engine/Engine.h"

using namespace vorin;

namespace {

constexpr int kSkip = 77;

void UseWaveWriter(const std::string& confPath, const std::string& wavPath) {
    std::ofstream conf(confPath);
    conf << "[general]\ndrivers = wave\n[wave]\nfile = " << wavPath << "\n";
    conf.close();
    setenv("ALSOFT_CONF", confPath.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

// Frames at the real pace for `seconds`, as the game loop would run them.
void RunRealTime(float seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count() < seconds) {
        World::Get().Frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int Record(const std::string& wavPath) {
    UseWaveWriter(wavPath + ".conf", wavPath);
    // Leaving the function destroys the scene, then closes sound (which finishes the file).
    Engine engine;
    if (!AudioSystem::Init(false)) {
        std::printf("wave writer unavailable\n");
        return kSkip;
    }
    synth::EngineToneSettings settings = synth::V6Character().low;
    settings.firingHz = 110.0f;
    GameObject* go = GameObject::Create("Engine");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = synth::EngineTone("ProbeEngine", settings);
    src->loop = true;
    src->Play();
    RunRealTime(1.0f);
    src->pitch = 2.0f;
    RunRealTime(1.0f);
    std::printf("firing_hz %.4f\n", synth::EngineToneFiringHz(settings));
    return 0;
}

int NoDevice(const std::string& dir) {
    // The wave writer with no file name refuses to open, and it is the only back-end allowed.
    UseWaveWriter(dir + "/nodevice.conf", "");
    Log::SetMirrorToStderr(true);
    Engine engine;
    const bool first = AudioSystem::Init(false);
    AudioSystem::Shutdown();
    const bool second = AudioSystem::Init(false);
    GameObject* go = GameObject::Create("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    std::vector<float> tone(8000, 0.1f);
    src->clip = AudioClip::Create("Tone", tone, 8000);
    src->Play();
    World::Get().Frame(0.02f);
    std::printf("heard %d %d playing %d\n", first, second, src->isPlaying());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "record") return Record(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "nodevice") return NoDevice(argv[2]);
    std::fprintf(stderr, "usage: audio_wave_probe record OUT.wav | nodevice DIR\n");
    return 2;
}
