#pragma once
// Bursts of small glowing particles (goal sparks, exhaust, lamp glow), simulated in Update so
// they behave the same headless and on screen.

#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    // Fades from the burst color to transparent over its life.
    float alpha() const { return lifetime > 0 ? Clamp01(1 - age / lifetime) : 0; }
};

class ParticleBurst : public Renderer {
public:
    ParticleBurst() { castShadows = false; }

    int count = 20;  // particles of one burst
    Rgba color = Rgba::White();
    float speed = 4;
    float lifetime = 1;
    float size = 0.6f;
    float gravity = 0;            // downward acceleration
    Vec3 direction = Vec3::Up();  // centre of the emission cone, local to the object
    float spreadAngle = 180;      // half-angle of the cone in degrees; 180: every way
    float rate = 0;               // particles per second while playing, beside the burst
    bool playOnStart = false;
    // Optional; its "_TintColor" (white when absent) multiplies every particle.
    std::shared_ptr<Material> material;

    // Emits `n` particles at once from the object's position.
    void Emit(int n);
    // A burst of `count`, then `rate` per second until Stop.
    void Play();
    void Stop() { m_emitting = false; }
    bool isEmitting() const { return m_emitting; }
    bool isAlive() const { return m_emitting || !m_particles.empty(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // The color a particle is drawn with: burst color, material tint, fading alpha.
    Rgba ParticleColor(const Particle& p) const;

    std::optional<Bounds> worldBounds() const override;
    std::unique_ptr<Component> Clone() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Vec3 RandomDirection();

    std::vector<Particle> m_particles;
    bool m_emitting = false;
    float m_pendingEmission = 0;
    Random m_random;
};

}  // namespace engine
