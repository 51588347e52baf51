// Building one cell by its tile ID, in three stages: the piece the ID names (stage 1), the
// catalogue ground of every tile entry serving the ID (stage 2), then pieces laid over it
// (stage 3). Tile groups are handed to the group builder; enemy placement runs on the tiles made.
#include <array>
#include <string>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/BesideTrack.h"
#include "objects/ExtendTile.h"
#include "objects/Move.h"
#include "objects/ProgressAnimation.h"
#include "objects/RandomDikuai.h"
#include "objects/Road.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "world/RandomLanes.h"
#include "world/TileGenerator.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// BuildMovingTile copies the entry at id - 18 into the Move component, so the order here is the ID
// order. ID 26 reads index 8: the same offset as ID 20, but with slider set.
struct MovingTile {
    glm::vec3 startPos;
    bool slider;
};

// Tile IDs 18 to 27.
constexpr std::array<MovingTile, 10> kMovingTiles{{
    {{0, 0, 1}, false},
    {{0, 0, -1}, false},
    {{-1, 0, 0}, false},
    {{1, 0, 0}, false},
    {{1, 0, 1}, false},
    {{1, 0, -1}, false},
    {{-1, 0, -1}, false},
    {{-1, 0, 1}, false},
    {{-1, 0, 0}, true},
    {{1, 0, 0}, true},
}};

// Tile IDs 47 to 50.
constexpr std::array<const char*, 4> kExtendTexts{
    "/-1.1_0.2_1.3_0.4_-1.5/0.1_1.2_2.3_1.4_0.5/1.0",
    "/-2.1_0.2_-1.5/-1.1_-1.2_1.2_-1.3_0.4_0.5/0.3_1.4",
    "/0.2_1.3_0.4_-1.5/0.1_1.2_1.4_0.5/1.0",
    "/0.2_-1.2_-2.3_-3.4_-1.5/1.2_-1.3_-2.4_0.5/0.1_1.1_0.3_-1.4",
};

// Clip of the random jump pad by its landing offset t: the 2 stands at position 2 - t.
std::string JumpClip(int t) {
    std::string digits = "00000";
    // t must lie in -2 to 2, the widest range JumpRange gives, or the index leaves the five
    // digits. t = 1 writes index 1 and gives "Jump02000"; t = -2 writes index 4 and gives
    // "Jump00002".
    digits[2 - t] = '2';
    return "Jump" + digits;
}

// An index outside the list yields a shared empty reference, so callers can compute it from a tile
// ID unchecked. `none` is static because the result is returned by reference and must outlive the
// call.
const Ref<SceneObject>& Entry(const std::vector<Ref<SceneObject>>& list, int index) {
    static const Ref<SceneObject> none;
    return index >= 0 && index < int(list.size()) ? list[index] : none;
}

}  // namespace

// A missing template gives null, which callers must test before using the piece. Rows are one unit
// apart on z. Without keepTemplateRotation the piece gets the identity rotation (glm takes w
// first).
SceneObject* TileGenerator::PlaceAtCell(const SceneObject* t, int x, int z, bool keepTemplateRotation) {
    if (!t) return nullptr;
    const glm::quat rotation = keepTemplateRotation ? t->transform.localRotation : glm::quat(1, 0, 0, 0);
    return &engine().Instantiate(*t, {WorldX(x), 0.0f, float(z)}, rotation, &gameObject());
}

void TileGenerator::FocalShift(ProgressAnimation& anim, int z, int id) {
    anim.startPosition = float(z);
    // IDs count from 1, so ID 41 reads objs[40]. The offset is added to the one the component
    // already holds, so a second call on the same component would add it twice. ID 0 sets the
    // start position alone.
    if (id > 0 && id <= int(objs.size())) anim.focalOffset += objs[id - 1].mod.animationOffset;
}

SceneObject* TileGenerator::MovingTileTemplate() const {
    if (tiles.empty()) return nullptr;
    return Entry(tiles[0].tile, 16).Get();
}

void TileGenerator::GenerateStaticTile(int x, int z) {
    const dataCapsule* cell = CellAt(x, z);
    if (!cell || cell->ID == 0) return;
    const int id = cell->ID;
    // StageOne returns false for IDs 5 to 27, which it handles completely; the later stages must
    // not lay catalogue ground or other pieces on those cells.
    if (!StageOne(x, z, id)) return;
    StageTwo(x, z, id);
    StageThree(x, z, id);
}

bool TileGenerator::StageOne(int x, int z, int id) {
    if (id >= 5 && id <= 8) {
        BuildRowGroupIfFirst(x, z, id);
        return false;
    }
    if (id >= 9 && id <= 11) {
        if (!checkedTile[x][z]) GenerateFragileBase(x, z, id);
        return false;
    }
    if (id >= 12 && id <= 17) {
        if (!checkedTile[x][z]) GenerateMoverBase(x, z, id);
        return false;
    }
    if (id >= 18 && id <= 27) {
        BuildMovingTile(x, z, id);
        return false;
    }
    // The groundObjs index follows from the ID: 28, 29 and 30 use entries 0, 1 and 2, and 31 to 38
    // use 3 to 10 through id - 28. IDs that match nothing here still return true for the later
    // stages.
    if (id == 28 || id == 30) BuildRoad(x, z, id == 28);
    else if (id == 29) BuildExtendTile(x, z, CellAt(x, z)->Args, true);
    else if (id >= 31 && id <= 38) BuildAnimatedGround(Entry(groundObjs, id - 28), x, z, id);
    else if (id == 39 || id == 40) BuildSlidingPad(x, z, id);
    else if (id == 41) BuildRandomJumpPad(x, z);
    return true;
}

void TileGenerator::StageTwo(int x, int z, int id) {
    for (const TileSet& entry : tiles) {
        // The search goes on after a match because several entries may serve one ID; each ground
        // that spawns gets its own enemy call.
        if (entry.ID != id) continue;
        if (SceneObject* ground = SpawnGround(x, z, id, entry, gameObject())) GenerateEnemy(x, z, ground, nullptr);
    }
}

void TileGenerator::StageThree(int x, int z, int id) {
    switch (id) {
        case 42:
        case 43:
        case 44:
        case 45:
            if (SceneObject* decor = PlaceAtCell(Entry(groundObjs, id - 31).Get(), x, z)) {
                BesideTrack::Place(*decor, x, z);
                // IDs 42 to 45 use groundObjs 11 to 14. For 43 and 45 the 0 keeps FocalShift from
                // adding a catalogue offset, so only the start position is set.
                if (auto* anim = decor->GetComponent<AnimationGround>()) FocalShift(*anim, z, id == 42 || id == 44 ? id : 0);
            }
            break;
        case 46:
            if (SceneObject* pad = PlaceAtCell(Entry(groundObjs, 15).Get(), x, z))
                levelVisuals(VisualsColumn(x), z).Tile = pad;
            break;
        case 47:
        case 48:
        case 49:
        case 50: BuildExtendTile(x, z, kExtendTexts[id - 47], false); break;
        case 51: BuildAnimatedGround(Entry(groundObjs, 16), x, z, id); break;
        case 52: PlaceAtCell(MovingTileTemplate(), x, z, true); break;
        case 53:
        case 54:
        case 55: BuildAnimatedGround(Entry(groundObjs, id - 36), x, z, id); break;
        case 56: BuildRandomGround(x, z); break;
        default: break;
    }
}

void TileGenerator::BuildRowGroupIfFirst(int x, int z, int id) {
    std::array<bool, 5> mask{};
    for (int c = 0; c < 5; ++c) {
        const dataCapsule* other = CellAt(c, z);
        mask[c] = other && other->ID == id;
        // Cells of the row that share the ID form one group, adjacent or not, and only the
        // leftmost builds it. With the ID in columns 1, 2 and 4, x = 1 fills the whole mask and
        // builds, while x = 2 and x = 4 return at c = 1.
        if (mask[c] && c < x) return;  // built from that column already
    }
    GenerateDynamicTile(mask, z, static_cast<std::uint8_t>(id - 4));
}

void TileGenerator::BuildMovingTile(int x, int z, int id) {
    SceneObject* placed = PlaceAtCell(MovingTileTemplate(), x, z, true);
    if (!placed) return;
    SceneObject& tile = *placed;
    auto& move = tile.AddComponent<Move>();
    move.anim = &tile;
    move.pos = {WorldX(x), 0.0f, float(z)};
    move.startPos = kMovingTiles[id - 18].startPos;
    move.slider = kMovingTiles[id - 18].slider;
    GenerateEnemy(x, z, &tile, nullptr);
}

void TileGenerator::BuildRoad(int x, int z, bool up) {
    SceneObject* road = PlaceAtCell(Entry(groundObjs, up ? 0 : 2).Get(), x, z);
    if (!road) return;
    RoadMotion* motion = up ? static_cast<RoadMotion*>(road->GetComponent<RoadUp>())
                            : static_cast<RoadMotion*>(road->GetComponent<RoadDown>());
    SceneObject* moving = road;
    if (motion) {
        motion->pos = float(z);
        if (motion->anim) moving = motion->anim.Get();
    }
    GenerateEnemy(x, z, moving, road);
}

void TileGenerator::BuildAnimatedGround(const Ref<SceneObject>& original, int x, int z, int id) {
    SceneObject* piece = PlaceAtCell(original.Get(), x, z);
    if (!piece) return;
    SceneObject* moving = piece;
    if (auto* anim = piece->GetComponent<AnimationGround>()) {
        FocalShift(*anim, z, id);
        if (anim->anim) moving = anim->anim.Get();
    }
    GenerateEnemy(x, z, moving, piece);
}

SceneObject* TileGenerator::PlaceJumpPadBase(int x, int z) {
    if (tiles.size() < 4) return nullptr;
    return PlaceAtCell(Entry(tiles[3].tile, 0).Get(), x, z);
}

void TileGenerator::BuildSlidingPad(int x, int z, int id) {
    SceneObject* pad = PlaceJumpPadBase(x, z);
    if (!pad) return;
    if (auto* anim = pad->GetComponent<AnimationGround>()) FocalShift(*anim, z, id);
    auto& move = pad->AddComponent<Move>();
    // The pad slides itself: without it as `anim` the slider would have nothing to move.
    move.anim = pad;
    move.pos = {WorldX(x), 0.0f, float(z)};
    move.startPos = {id == 39 ? -1.0f : 1.0f, 0.0f, 0.0f};
    move.slider = true;
    levelVisuals(VisualsColumn(x), z).Tile = pad;
    GenerateEnemy(x, z, pad, nullptr);
}

void TileGenerator::BuildRandomJumpPad(int x, int z) {
    SceneObject* pad = PlaceJumpPadBase(x, z);
    if (!pad) return;
    // Landing lanes beside the track cannot be marked, so the draw keeps to the track.
    const auto [lo, hi] = RandomLanes::JumpRange(x);
    // The upper bound is exclusive, hence hi + 1: column 0 has lo 0 and hi 2, so t is 0, 1 or 2.
    // This one draw must feed both the clip and the lane mark, or the pad would show one landing
    // lane and the map another.
    const int t = Random::Global().Range(lo, hi + 1);
    if (auto* anim = pad->GetComponent<AnimationGround>()) {
        FocalShift(*anim, z, 41);
        anim->animationName = JumpClip(t);
    }
    Log::Message("randers: " + std::to_string(x + t) + " " + std::to_string(z) + " ");
    RandomLanes::MarkJumpPad(MainValues::randers, x, z, t);
    // A recorded Tile makes the cell count as occupied in ManagerDynamicGroups::StepIsFree, so a
    // group that would slide onto this pad is refused.
    levelVisuals(VisualsColumn(x), z).Tile = pad;
    GenerateEnemy(x, z, pad, nullptr);
}

void TileGenerator::BuildRandomGround(int x, int z) {
    SceneObject* piece = PlaceAtCell(Entry(groundObjs, 20).Get(), x, z);
    if (!piece) return;
    // n runs from 1 to 5 and ties together the look, the clip and the solid lanes marked below. n
    // = 2 asks for look 2, names the clip "Take 001_d5" and marks pattern 2.
    const int n = Random::Global().Range(1, 6);
    if (auto* anim = piece->GetComponent<Animation>()) {
        FocalShift(*anim, z, 56);
        if (auto* looks = piece->GetComponent<RandomDikuai>()) looks->ShowLook(n);
        anim->animationName = "Take 001_d" + std::to_string(n + 3);
    }
    RandomLanes::MarkRandomGround(MainValues::randers, x, z, n);
    levelVisuals(VisualsColumn(x), z).Tile = piece;
}

void TileGenerator::BuildExtendTile(int x, int z, std::string_view args, bool store) {
    SceneObject* piece = PlaceAtCell(Entry(groundObjs, 1).Get(), x, z);
    if (!piece) return;
    if (auto* extend = piece->GetComponent<ExtendTile>()) extend->SetUp(args, x, z);
    // ID 29 records its piece here; IDs 47 to 50 pass false, so their visuals cell keeps whatever
    // it held.
    if (store) levelVisuals(VisualsColumn(x), z).Tile = piece;
}

}  // namespace velvane
