/*
 * Simulates particles on the CPU in world space. Play emits a burst and arms the steady rate;
 * Update then moves, ages and removes particles before adding new ones. Particles already emitted
 * do not follow the object when it moves. Disabling the component drops them all, while Stop only
 * ends emission and lets the rest fade.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

void ParticleBurst::Emit(int n) {
    Vec3 origin = transform().position();
    for (int i = 0; i < n; ++i)
        m_particles.push_back({origin, RandomDirection() * speed, 0, lifetime});
}

void ParticleBurst::Play() {
    Emit(count);
    // With a rate of zero, Play is a single burst and isAlive turns false once its last particle
    // expires.
    m_emitting = rate > 0;
    m_pendingEmission = 0;
}

Rgba ParticleBurst::ParticleColor(const Particle& p) const {
    Rgba tint = material ? material->GetColor(kTintProperty, Rgba::White()) : Rgba::White();
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * p.alpha()};
}

std::optional<Bounds> ParticleBurst::worldBounds() const {
    if (m_particles.empty()) return std::nullopt;
    Bounds b(m_particles.front().position, {});
    for (const Particle& p : m_particles) b.Encapsulate(p.position);
    b.Expand(size);
    return b;
}

std::unique_ptr<Component> ParticleBurst::Clone() const {
    auto copy = std::make_unique<ParticleBurst>(*this);
    copy->m_particles.clear();  // a copy starts quiet, like a fresh object
    copy->m_emitting = false;
    return copy;
}

void ParticleBurst::Start() {
    if (playOnStart) Play();
}

void ParticleBurst::Update() {
    float dt = time().deltaTime;
    for (Particle& p : m_particles) {
        p.velocity += Vec3::Down() * (gravity * dt);
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // Runs before emission, so new particles start the next update at age 0 and are drawn once at
    // their origin.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_emitting) return;
    // Fractions carry over between frames: a rate of 20 with a 0.125 s step gives 2.5, so 2 are
    // emitted and 0.5 stays; the next step reaches 3.0 and emits 3.
    m_pendingEmission += rate * dt;
    int due = static_cast<int>(m_pendingEmission);
    m_pendingEmission -= static_cast<float>(due);
    Emit(due);
}

void ParticleBurst::OnDisable() {
    m_particles.clear();
    m_emitting = false;
}

Vec3 ParticleBurst::RandomDirection() {
    // Uniform over the spherical cap around `direction`.
    float cosMax = std::cos(Clamp(spreadAngle, 0, 180) * kDegToRad);
    // Equal steps in the cosine cover equal areas of a sphere; picking the angle itself evenly
    // would crowd particles around the axis. At 180 degrees cosMax is -1 and the whole sphere is
    // covered, at 90 it is 0 and half of it.
    float cosTheta = Lerp(1.0f, cosMax, m_random.NextFloat());
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = m_random.NextFloat() * 2 * kPi;
    Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};  // around +z
    Quat toDirection = Quat::LookRotation(direction);
    return transform().TransformDirection(toDirection * local).Normalized();
}

}  // namespace engine
