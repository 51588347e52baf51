#pragma once
// The backdrop of a track scene: the picture behind everything (drawn with the `backGround`
// material on a large quad that rides with the camera, so it fills the view whatever the camera
// does) and the midground, rows of tall pillars beside the track drawn with the `midGround`
// material, which fade into the fog and keep pace with the camera.
#include <cstdint>
#include <vector>

#include "content/SceneMaterials.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// Keeps a row of pieces around the z of `follow`: slot s lies at z = s × spacing, and the
/// pieces fill the slots from `behind` units behind the followed object onwards; a piece the
/// camera has left behind takes the next free slot ahead. A slot's distance from the track and
/// its height come from its number alone, so the row looks the same each time it is passed
/// (also after a restart or when the editor camera moves back).
class MidGroundStrip : public Component {
public:
    Ref<SceneObject> follow;
    std::vector<Ref<SceneObject>> pieces;  // children of this object
    float spacing = 6.0f;
    float behind = 4.0f;
    float side = 1.0f;     // +1 right of the track, -1 left
    float inner = 8.5f;    // nearest distance of a piece's centre from the track's centre line
    float spread = 6.0f;   // how much farther out a slot may stand
    float lowTop = -4.0f;  // range of the pieces' top heights
    float highTop = -0.5f;
    float pieceHeight = 24.0f;  // the pieces' own height, for placing their tops
    std::uint32_t seed = 0;

    /// Puts every piece in its slot for the followed object's current z.
    void Place();

protected:
    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
};

/// Builds the backdrop: the picture as a child of `camera` and the two midground rows following
/// it, both in the scene materials the theme manager writes (`backGround`, `midGround`).
void BuildBackdrop(Engine& engine, SceneObject& camera, SceneMaterials& materials);

}  // namespace velvane
