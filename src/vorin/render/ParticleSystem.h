#pragma once
// Camera-facing particles (smoke, sparks, fountains). Simulated in Update with the frame's time;
// Simulate(dt) runs the same step on demand (tests, pre-warming). Play/Stop also drive the
// particle systems on child objects, so an effect made of several layers starts and stops as one.
#include <memory>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Material.h"
#include "vorin/render/Texture2D.h"

namespace vorin {

enum class SimulationSpace { Local, World };
enum class EmitterShape { Point, Sphere, Cone };

struct MinMax {
    float min = 1, max = 1;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a range
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Component {
    VORIN_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Timing.
    float duration = 5.0f;  // seconds of emission per cycle
    bool looping = true;
    bool playOnAwake = true;
    // Particles.
    MinMax startLifetime = {1.0f, 1.5f};  // seconds
    MinMax startSpeed = {2.0f, 3.0f};     // metres per second along the shape's direction
    MinMax startSize = {0.3f, 0.5f};      // metres
    Color startColor = Color::white();
    Color startColorB = Color::white();   // each particle picks between the two colours
    Color endColor = {1, 1, 1, 0};        // multiplied in over the lifetime (alpha fades by default)
    float endSizeMultiplier = 1.0f;
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    float drag = 0.0f;             // velocity lost per second, 0..
    // Emission.
    float rateOverTime = 10.0f;  // particles per second while emitting
    int maxParticles = 1000;
    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25.0f;   // cone half-angle, degrees, around the object's +Z
    float shapeRadius = 0.1f;   // metres
    SimulationSpace simulationSpace = SimulationSpace::World;
    // Look.
    BlendMode blend = BlendMode::Transparent;  // Transparent or Additive
    std::shared_ptr<Texture2D> texture;        // null: a soft round dot

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by dt seconds (what Update does each frame).
    void Simulate(float dt);

    // Playing: started and not stopped, until a non-looping cycle's last particle has died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }

    struct Particle {
        Vector3 position;  // world or local (simulationSpace)
        Vector3 velocity;
        float age = 0, lifetime = 1;
        float size = 1;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    // Renderer side: appends four vertices (position 3, uv 2, colour 4 floats) per particle,
    // sorted far to near from the camera, facing the camera's right/up.
    void AppendBillboards(Vector3 cameraPos, Vector3 cameraRight, Vector3 cameraUp, std::vector<float>& out) const;

    void Awake() override;
    void Update() override;

private:
    void SpawnOne();
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false, emitting_ = false;
    float cycleTime_ = 0, emitCarry_ = 0;
};

}  // namespace vorin
