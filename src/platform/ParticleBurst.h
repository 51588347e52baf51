#pragma once
// A particle emitter for bursts (pickups, the start portal, the finish pop). Particles start at
// the object's position, fly off in random directions, fall with gravity and fade out over their
// lifetime; they move in world space with scaled time. Backends draw the live particles as
// camera-facing squares; headless runs only simulate them, so tests can see that a burst happened.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Random.h"

namespace velvane {

class Material;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    /// 1 when born, 0 at the end of its life.
    float remaining() const { return lifetime > 0 ? 1.0f - age / lifetime : 0.0f; }
};

class ParticleBurst : public Component {
public:
    int burstCount = 30;            // particles emitted by Play()
    bool playOnEnable = false;
    float lifetime = 1.0f;          // seconds
    float speed = 2.0f;             // start speed, world units per second
    float size = 0.1f;
    Color color = Color::white;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int maxParticles = 1000;        // emits beyond this are dropped
    std::shared_ptr<Material> material;
    std::uint32_t seed = 1;         // directions repeat run after run

    /// Emits `count` particles now.
    void Emit(int count);
    /// Emits one burst of burstCount.
    void Play() { Emit(burstCount); }
    /// Removes every live particle.
    void Clear() { live.clear(); }

    /// Particles emitted since the component was created (capped emits not counted).
    int emittedCount() const { return emitted; }
    int particleCount() const { return int(live.size()); }
    bool isAlive() const { return !live.empty(); }
    const std::vector<Particle>& particles() const { return live; }

protected:
    void Awake() override { random.SetSeed(seed); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> live;
    int emitted = 0;
    Random random;
};

}  // namespace velvane
