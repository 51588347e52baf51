#include "runtime/FlyTrail.h"

#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/MeshRenderer.h"
#include "platform/Transform.h"

namespace velvane {

Mesh FlyTrail::Ribbon(const std::deque<glm::vec3>& places, float width, float headAlpha, const glm::mat4& toLocal) {
    Mesh m;
    m.name = "FlyTrail";
    const size_t n = places.size();
    if (n < 2) return m;
    // Narrowing and fading go by the distance along the places, which lie unevenly apart.
    std::vector<float> along(n, 0.0f);
    for (size_t k = 1; k < n; ++k) along[k] = along[k - 1] + glm::distance(places[k - 1], places[k]);
    if (along.back() <= 0) return m;
    // Strip 0 lies flat (across x), strip 1 stands up (across y).
    const glm::vec3 across[2] = {{1, 0, 0}, {0, 1, 0}};
    for (int s = 0; s < 2; ++s) {
        const uint32_t first = uint32_t(m.positions.size());
        for (size_t k = 0; k < n; ++k) {
            const float f = along[k] / along.back();  // 0 at the tail, 1 at the ball
            const glm::vec3 half = across[s] * (0.5f * width * f);
            for (float side : {-1.0f, 1.0f}) {
                m.positions.push_back(glm::vec3(toLocal * glm::vec4(places[k] + side * half, 1.0f)));
                m.normals.push_back(s == 0 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
                m.uvs.push_back({side < 0 ? 0.0f : 1.0f, f});
                m.colors.push_back({1, 1, 1, headAlpha * f * f});
            }
            if (k == 0) continue;
            const uint32_t a = first + uint32_t(2 * (k - 1)), b = a + 1, c = a + 2, d = a + 3;
            // Both faces: the camera sees the ribbon from above and below.
            for (uint32_t i : {a, c, b, b, c, d, a, b, c, b, d, c}) m.indices.push_back(i);
        }
    }
    m.MarkChanged();
    return m;
}

std::deque<glm::vec3> FlyTrail::Cut(std::deque<glm::vec3> places, float length) {
    float left = length;
    for (size_t k = places.size(); k-- > 1;) {
        const float step = glm::distance(places[k], places[k - 1]);
        if (step < left || step <= 0) {
            left -= step;
            continue;
        }
        places[k - 1] = places[k] + (places[k - 1] - places[k]) * (left / step);
        places.erase(places.begin(), places.begin() + std::ptrdiff_t(k - 1));
        break;
    }
    return places;
}

void FlyTrail::OnEnable() { trail.clear(); }

void FlyTrail::LateUpdate() {
    const SceneObject* target = follow.Get();
    auto* renderer = GetComponent<MeshRenderer>();
    if (!target || !renderer) return;
    const glm::vec3 at = target->transform.position();
    if (trail.empty()) trail.push_back(at);
    trail.back() = at;  // the head is on the ball
    // Once the head is `spacing` beyond the place before it, it stays there as a place and a new
    // head goes on (measured from the head's own last place, a slow ball would never leave one).
    if (trail.size() < 2 || glm::distance(trail[trail.size() - 2], at) >= spacing) trail.push_back(at);
    while (int(trail.size()) > points) trail.pop_front();
    if (!renderer->mesh) renderer->mesh = std::make_shared<Mesh>();
    // The ribbon's buffers go into the mesh the renderer already has, whose version then moves on
    // once, so the backend uploads it again.
    Mesh ribbon = Ribbon(Cut(trail, length), width, headAlpha, transform().worldToLocalMatrix());
    Mesh& mesh = *renderer->mesh;
    mesh.name = std::move(ribbon.name);
    mesh.positions.swap(ribbon.positions);
    mesh.normals.swap(ribbon.normals);
    mesh.uvs.swap(ribbon.uvs);
    mesh.colors.swap(ribbon.colors);
    mesh.indices.swap(ribbon.indices);
    mesh.MarkChanged();
}

}  // namespace velvane
