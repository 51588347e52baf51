#include "objects/ExtendTile.h"

#include <cstdint>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/ArgText.h"
#include "objects/TrackMaps.h"
#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

constexpr float kTucked = -0.0001f;  // just under the base, so the base is drawn over it
constexpr float kMinFlicker = 0.05f, kMaxFlicker = 1.0f;

/// A column or row close enough to the track to be looked up (farther ones are off every map).
bool NearTheTrack(std::int64_t n) { return n >= -GlobalValues::kMaxRows && n <= GlobalValues::kMaxRows; }

void Show(const Ref<SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void ExtendTileObject::StartFlicker(float w, SceneObject* progressMarker) {
    W = w;
    progress = progressMarker;
    on = true;
}

void ExtendTileObject::Update() {
    if (!on || !progress || progress->transform.position().z <= W) return;
    changeTimer -= Time::DeltaTime();
    if (changeTimer > 0) return;
    changeTimer = Random::Global().Range(kMinFlicker, kMaxFlicker);
    isTrueByte = !isTrueByte;
    Show(txI, isTrueByte);
    Show(txO, !isTrueByte);
}

void ExtendTile::Awake() { progress = MainValues::levelProgress; }

void ExtendTile::SetUp(std::string_view args, int x, int z) {
    this->x = x;
    this->z = z;
    if (args == "Nan") {
        // Nothing extends, but the base's own three tiles are drawn: they carry the ball like
        // any floor.
        StartRoutine(UpdateCollision());
        return;
    }
    const auto read = ArgText::ReadExtension(args);
    if (!read) ArgText::Unreadable("Extending tile", x, z, args, "it extends no tiles");
    tiles.clear();
    const glm::vec3 base = transform().position();
    for (const ExtensionArgs& item : read ? *read : std::vector<ExtensionArgs>{}) {
        ExtensionTile t{item.offSetX, item.offSetZ, item.slot, {}, {}};
        if (reference) {
            SceneObject& tile = engine().Instantiate(*reference, {base.x + float(t.slot) - 1, kTucked, base.z},
                                                     glm::quat(1, 0, 0, 0), &gameObject());
            t.tile = &tile;
            t.tileFunc = tile.GetComponent<ExtendTileObject>();
        }
        tiles.push_back(t);
    }
    StartRoutine(UpdateCollision());
    StartRoutine(UpdateTile());
}

Routine ExtendTile::UpdateCollision() {
    while (!TrackMaps::Ball()) co_await NextFrame();
    gameEvents = ComponentRef<BallMaps>::Of(TrackMaps::Ball());
    BallMaps* ge = gameEvents.Get();
    // Cells outside the ground map's seven columns get nothing.
    for (int c = x - 1; c <= x + 1; ++c) TrackMaps::SetGround(ge, GroundColumn(c), z, kFloor);
    for (const ExtensionTile& t : tiles) {
        // The offsets are the level's own numbers: summed wide, so that one far off lands off the
        // map instead of overflowing.
        const std::int64_t column = std::int64_t(x) + t.offSetX, row = std::int64_t(z) + t.offSetZ;
        if (NearTheTrack(column) && NearTheTrack(row)) TrackMaps::SetGround(ge, GroundColumn(int(column)), int(row), kFloor);
    }
}

Routine ExtendTile::UpdateTile() {
    while (!progress) {
        progress = MainValues::levelProgress;
        if (!progress) co_await NextFrame();
    }
    const float baseZ = transform().position().z;
    auto progressZ = [this] { return progress ? progress->transform.position().z : 0.0f; };
    while (baseZ - progressZ() > kSlideDistance) co_await NextFrame();
    for (const ExtensionTile& t : tiles)
        if (ExtendTileObject* f = t.tileFunc.Get()) f->StartFlicker(baseZ - kFlickerDistance + float(t.offSetZ) / 2.5f, progress.Get());
    for (const Ref<SceneObject>& tile : initialTiles)
        if (auto* f = tile ? tile->GetComponent<ExtendTileObject>() : nullptr) f->StartFlicker(baseZ - kFlickerDistance, progress.Get());
    while (true) {
        const float t = Clamp01(InverseLerp(baseZ - kSlideDistance, baseZ, progressZ()));
        for (const ExtensionTile& e : tiles)
            if (SceneObject* tile = e.tile.Get())
                tile->transform.localPosition = Lerp(glm::vec3(float(e.slot) - 1, kTucked, 0),
                                                     glm::vec3(float(e.offSetX), 0, float(e.offSetZ)), t);
        co_await NextFrame();
    }
}

}  // namespace velvane
