/*
 * Keeps a list of live particles, steps it once per frame and turns it into camera-facing quads.
 * Play, Stop and Pause mainly set flags, which Simulate reads on the next step. Simulate ages and
 * moves what is alive, drops the expired, then turns elapsed time into whole births through Emit
 * and SpawnOne. AppendBillboards reads that same list without changing it, so it draws the state
 * left by the latest step or clear.
 */
#include "vorin/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Random.h"
#include "vorin/render/RenderQuality.h"
#include "vorin/core/Time.h"
#include "vorin/render/Registry.h"

namespace vorin {

ParticleSystem::ParticleSystem() { Registry<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { Registry<ParticleSystem>::Remove(this); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);  // children start from their own Awake
}

void ParticleSystem::Update() {
    // Only Update lets a pause freeze motion: a direct Simulate call on a paused system still ages
    // and moves particles, but emits none.
    if (!paused_) Simulate(Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // Resuming keeps cycleTime_ and emitCarry_, so the cycle goes on from where it was paused.
        if (p->paused_) {
            p->paused_ = false;
            continue;
        }
        // A one-shot that has finished emitting but still has live particles passes this test and
        // starts a new cycle beside them.
        if (p->playing_ && p->emitting_) continue;
        p->playing_ = p->emitting_ = true;
        p->cycleTime_ = 0;
        p->emitCarry_ = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* p : Family(withChildren)) {
        // Without clear, live particles remain and Simulate keeps moving them until they expire.
        p->playing_ = p->emitting_ = p->paused_ = false;
        if (clear) p->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->playing_) p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // The quality level's budget thins every system alike; one particle always stays possible.
    const float budget = RenderQuality::Current().particleBudget;
    const int most = budget >= 1.0f ? maxParticles : std::max(1, static_cast<int>(static_cast<float>(maxParticles) * budget));
    // The limit counts all live particles, not this call's; births beyond it are dropped, not
    // postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < most; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    Particle p;
    Vector3 dir(0, 0, 1), offset;
    switch (shape) {
        case EmitterShape::Point: dir = Random::onUnitSphere(); break;
        case EmitterShape::Sphere:
            dir = Random::onUnitSphere();
            // The cube root spreads points evenly through the volume: a random 0.125 gives half
            // the radius, and that inner ball holds an eighth of the volume.
            offset = dir * (shapeRadius * std::cbrt(Random::value()));
            break;
        case EmitterShape::Cone: {
            // Uniform over the spherical cap of the cone's half-angle.
            float cosMax = std::cos(shapeAngle * Mathf::Deg2Rad);
            // Equal steps in z cover equal areas on a sphere, so a uniform z between cosMax and 1
            // does not crowd the axis.
            float z = Mathf::LerpUnclamped(1.0f, cosMax, Random::value());
            float phi = Random::value() * 2 * Mathf::PI;
            float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(phi), r * std::sin(phi), z};
            Vector2 disc = Random::insideUnitCircle() * shapeRadius;
            offset = {disc.x, disc.y, 0};
            break;
        }
    }
    float speed = Random::Range(startSpeed.min, startSpeed.max);
    if (simulationSpace == SimulationSpace::World) {
        Transform* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps the age / lifetime division in AppendBillboards away from zero.
    p.lifetime = std::max(1e-3f, Random::Range(startLifetime.min, startLifetime.max));
    p.size = Random::Range(startSize.min, startSize.max);
    p.color = Color::Lerp(startColor, startColorB, Random::value());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what exists first, so a particle lives exactly its lifetime.
    Vector3 gravity(0, -9.81f * gravityModifier, 0);
    if (simulationSpace == SimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    // Clamping at zero stops a large drag * dt from reversing the velocity; drag 2 with dt 0.1
    // keeps 0.8.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_ || paused_) return;
    if (emitting_) {
        float emitTime = dt;
        if (!looping && cycleTime_ + dt >= duration) {
            // Only the rest of the cycle emits: at 4.9 of 5 seconds, a 0.3 step counts as 0.1.
            emitTime = std::max(0.0f, duration - cycleTime_);
            emitting_ = false;
        }
        emitCarry_ += rateOverTime * emitTime;
        // The fraction carries over, so low rates still emit: 0.16 per step yields one particle on
        // the seventh step and leaves 0.12.
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
    }
    cycleTime_ += dt;
    if (looping && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
    // A finished one-shot stops playing once its last particle is gone.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AppendBillboards(Vector3 cameraPos, Vector3 right, Vector3 up, std::vector<float>& out) const {
    if (particles_.empty()) return;
    bool local = simulationSpace == SimulationSpace::Local;
    Matrix4x4 m = local ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    float scale = local ? transform()->lossyScale().x : 1.0f;
    std::vector<std::pair<float, int>> order;
    order.reserve(particles_.size());
    for (int i = 0; i < static_cast<int>(particles_.size()); ++i) {
        Vector3 w = local ? m.MultiplyPoint3x4(particles_[i].position) : particles_[i].position;
        // Negated distances make the ascending sort run far to near: 5 and 3 become -25 and -9.
        // Equal distances fall back to list order.
        order.push_back({-(w - cameraPos).sqrMagnitude(), i});
    }
    std::sort(order.begin(), order.end());
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (auto [_, i] : order) {
        const Particle& p = particles_[i];
        float t = p.age / p.lifetime;
        Color c = p.color * Color::Lerp(Color::white(), endColor, t);
        float half = 0.5f * p.size * scale * Mathf::LerpUnclamped(1.0f, endSizeMultiplier, t);
        Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
        for (const auto& k : corners) {
            Vector3 v = w + right * (k[0] * half) + up * (k[1] * half);
            out.insert(out.end(), {v.x, v.y, v.z, k[0] * 0.5f + 0.5f, k[1] * 0.5f + 0.5f, c.r, c.g, c.b, c.a});
        }
    }
}

}  // namespace vorin
