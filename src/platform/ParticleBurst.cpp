/*
 * Simulates short-lived particles in world space. Emit fills the live list up to maxParticles, and
 * Update moves the particles and drops the expired ones. Between OnEnable and OnDisable the
 * emitter sits in the render registry, where rendering finds it.
 */
#include "platform/ParticleBurst.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Services.h"

namespace velvane {

void ParticleBurst::Emit(int count) {
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count && int(live.size()) < maxParticles; ++i) {
        // Uniform direction on the sphere.
        const float z = random.Range(-1.0f, 1.0f);
        const float phi = random.Range(0.0f, 6.2831853f);
        // Radius of the sphere's circle at height z, so that dir has length 1: z = 0.6 gives 0.8.
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        const glm::vec3 dir{r * std::cos(phi), r * std::sin(phi), z};
        live.push_back({origin, dir * speed, 0.0f, lifetime});
        ++emitted;
    }
}

void ParticleBurst::Update() {
    const float dt = engine().time.deltaTime;
    for (Particle& p : live) {
        // Velocity first, so a particle's first step already includes gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::OnEnable() {
    Services::Of(engine()).renderables.Add(this);
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() {
    Services::Of(engine()).renderables.Remove(this);
    live.clear();
}

}  // namespace velvane
