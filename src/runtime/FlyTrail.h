#pragma once
// The fly's trail: a ribbon behind the ball that narrows and fades along its length, drawn
// through the places the ball has just been (two crossed strips, so it has body seen from
// above and from behind). It starts afresh each time the fly shows it. Its length is held in
// world units whatever the ball's speed: the camera follows close behind, and a ribbon reaching
// back towards it reads as a band across the screen instead of a trail.
#include <deque>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Mesh.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class FlyTrail : public Component {
public:
    Ref<SceneObject> follow;  // what the ribbon trails behind (the ball's body)
    int points = 10;          // places kept at most
    float spacing = 0.15f;    // a new place every this many units travelled
    float length = 1.1f;      // the ribbon ends this far behind the ball, along the places
    float width = 0.5f;       // at the ball; nothing at the tail
    float headAlpha = 0.7f;   // opacity at the ball; nothing at the tail

    /// The ribbon through `places` (newest last, world space) as a mesh in the space `toLocal`
    /// maps world points into: per place a pair of vertices on each strip.
    static Mesh Ribbon(const std::deque<glm::vec3>& places, float width, float headAlpha, const glm::mat4& toLocal);
    /// `places` (newest last) cut to `length` along them from the newest: the oldest kept is
    /// moved in to where that length ends.
    static std::deque<glm::vec3> Cut(std::deque<glm::vec3> places, float length);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::deque<glm::vec3> trail;  // the places passed, then the ball's own place last
};

}  // namespace velvane
