// Records the starter car's sound on a long asphalt strip into a WAV through OpenAL's wave writer:
// engine off, the starter, idle, a full-throttle launch through the gears, braking, a burnout and
// the indicator ticking. OpenAL reads its configuration once per process, hence a program of its
// own.
//
//   car_audio_wave OUT.wav     writes OUT.wav (about 29 s) and prints a line per second: time,
//                              speed, gear and the engine loops' pitch. Exit 77 if the writer
//                              cannot open.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "content/vehicles/StarterHatch.h"
#include "content/vehicles/VehicleContent.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/audio/AudioSystem.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/engine/Engine.h"
#include "vorin/physics/BoxCollider.h"

using namespace vorin;
using namespace dravenna;

namespace {

constexpr int kSkip = 77;
constexpr float kStep = 0.02f;  // s per frame

void UseWaveWriter(const std::string& confPath, const std::string& wavPath) {
    std::ofstream conf(confPath);
    conf << "[general]\ndrivers = wave\n[wave]\nfile = " << wavPath << "\n";
    conf.close();
    setenv("ALSOFT_CONF", confPath.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

float clock = 0.0f;

// Frames at the real pace (the writer records in real time), reporting once a second.
void Run(float seconds, const VehicleController* car, const char* phase) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
        World::Get().Frame(kStep);
        clock += kStep;
        if (i % 50 == 0)
            std::printf("%6.2f s  %-12s speed %6.1f  gear %d  low %.2f high %.2f idle %.2f  slip %.2f\n", clock, phase,
                        car->carSpeed, car->currentGear + 1, car->engineSoundLow->pitch, car->engineSoundHigh->pitch,
                        car->engineSoundIdle->pitch, car->wheelSlipAudio->volume);
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>((i + 1) * kStep * 1e6f)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: car_audio_wave OUT.wav\n");
        return 2;
    }
    const std::string wav = argv[1];
    UseWaveWriter(wav + ".conf", wav);
    // Leaving main destroys the scene, then closes sound (which finishes the file).
    Engine engine;
    if (!AudioSystem::Init(false)) {
        std::printf("wave writer unavailable\n");
        return kSkip;
    }
    RegisterVehicleContent();
    MainManager* m = nullptr;
    VehicleController* car = nullptr;
    {
        World::ConstructionScope scope;
        // A strip long enough for the whole launch, so nothing but the car is heard.
        GameObject* ground = GameObject::Create("Asphalt");
        ground->tag = "Asphalt";
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->size = {200.0f, 1.0f, 4000.0f};
        GameObject* managerObject = GameObject::Create("Manager");
        managerObject->tag = "Manager";
        m = managerObject->AddComponent<MainManager>();
        GameObject* carObject = Instantiate(Templates::Find(kStarterHatchTemplate),
                                            {0.0f, StarterHatchRestHeight(), -1900.0f}, Quaternion::identity());
        car = carObject->GetComponent<VehicleController>();
        m->vehicle = car;
        // Heard from where a chase camera would be.
        GameObject* ears = GameObject::Create("Listener", carObject->transform());
        ears->transform()->SetLocalPosition({0.0f, 2.2f, -6.0f});
        ears->AddComponent<AudioListener>();
    }
    // The on-screen buttons, so the script presses them as a player's thumbs would.
    m->mobileController = true;
    m->ControllerChoise = MainManager::ControllerType::Buttons;

    Run(1.0f, car, "engine off");
    m->GeyKeyInquiry("Ignition");
    Run(2.5f, car, "starter, idle");
    m->GetAxis("Gas Active");
    Run(11.0f, car, "launch");
    m->GetAxis("Gas Inactive");
    m->GetKey("Brake Active");
    Run(7.0f, car, "braking");
    m->GetKey("Brake Inactive");
    Run(1.0f, car, "idle");
    m->GetKey("Burnout Active");
    Run(3.5f, car, "burnout");
    m->GetKey("Burnout Inactive");
    m->GeyKeyInquiry("Left");
    Run(3.0f, car, "indicator");
    std::printf("wrote %s\n", wav.c_str());
    return 0;
}
