// Which track objects the ball sets off, and through which of their parents: pickups vanish
// (gems, crowns and boxes only through a pickup activator), pads spring, fragile tiles fall,
// buttons are pressed.
#include <gtest/gtest.h>

#include "objects/ButtonPlate.h"
#include "objects/FragileTile.h"
#include "objects/JumpPad.h"
#include "objects/PickUps.h"
#include "runtime/RunScene.h"

using namespace velvane;
using velvane::testutil::RunScene;

namespace {

// The default scene has 60 rows, so this row and kRow + 3, used further down, both lie inside the
// maps.
constexpr int kRow = 10;

class Reactions : public ::testing::Test {
protected:
    // The scene leaves the ball's events disabled until a first touch; enabling them here lets a
    // test call the checks directly without starting a run. GroundCheck is given no cell, so the
    // ball has to stand where the tests fill the maps.
    Reactions() {
        s.events->SetEnabled(true);
        s.PlaceBall(0, kRow);
    }
    /// A pickup in the ball's cell: the obstacle object is a child of the object carrying the
    /// activators, so the look-up has to climb to it.
    struct Pickup {
        // A pointer stays null when its component was not asked for, and Reacted counts null as no
        // reaction.
        PickUpActivator* activator = nullptr;
        Daoju* item = nullptr;
        RandomPickUpActivator* random = nullptr;
        SceneObject* particles = nullptr;
    };
    // The cell is filled twice: the visuals grid gets the object and the ball's obstacle map gets
    // the value, each with its own column conversion. A second call takes over the same cell,
    // while the objects of the earlier call stay in the engine.
    Pickup PutPickup(std::uint8_t value, bool activator, bool item, bool random) {
        SceneObject& root = s.engine.CreateObject("pickup");
        SceneObject& obstacle = s.engine.CreateObject("obstacle", &root);
        s.world->levelVisuals(VisualsColumn(kMiddleColumn), kRow).Enemy = &obstacle;
        s.Obstacle(kGroundLayer, kMiddleColumn, kRow) = value;
        Pickup p;
        // Each look and burst sits on its own child of the root, so hiding one renderer says
        // nothing about the others.
        auto renderer = [&](const char* name) { return &s.engine.CreateObject(name, &root).AddComponent<MeshRenderer>(); };
        auto burst = [&](const char* name) { return &s.engine.CreateObject(name, &root).AddComponent<ParticleBurst>(); };
        if (activator) {
            p.activator = &root.AddComponent<PickUpActivator>();
            p.activator->rend = renderer("look");
            p.activator->part = burst("sparks");
        }
        if (item) {
            p.item = &root.AddComponent<Daoju>();
            p.item->rend = renderer("item look");
            p.particles = &s.engine.CreateObject("item particles", &root);
            p.item->partenabled = p.particles;
        }
        if (random) {
            p.random = &root.AddComponent<RandomPickUpActivator>();
            p.random->rend1 = renderer("a");
            p.random->rend2 = renderer("b");
            p.random->rend3 = renderer("c");
            p.random->part1 = burst("pa");
            p.random->part2 = burst("pb");
            p.random->part3 = burst("pc");
        }
        return p;
    }
    static bool Reacted(const PickUpActivator* a) { return a && !a->rend->enabled(); }
    static bool Reacted(const Daoju* d) { return d && !d->rend->enabled(); }
    // Only the first of the three looks is examined.
    static bool Reacted(const RandomPickUpActivator* r) { return r && !r->rend1->enabled(); }

    RunScene s;
};

TEST_F(Reactions, PickupVisuals) {
    struct Case {
        const char* name;
        std::uint8_t value;
        bool activator, item, random;
        bool activatorReacts, itemReacts, randomReacts;
    };
    // The flags give what is attached, then what must react. In the second row the item and the
    // random activator are present, yet both must stay visible because the gem has no activator.
    const Case cases[] = {
        {"gem with every look", kGem, true, true, true, true, true, true},
        {"gem without an activator", kGem, false, true, true, false, false, false},
        {"super jump pad: two kinds", kSuperJumpPad, true, true, true, true, true, false},
        {"fly pad: two kinds", kFlyPad, true, true, true, true, true, false},
        {"invisibility item on its own", kInvisibility, false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        Pickup p = PutPickup(c.value, c.activator, c.item, c.random);
        // All cases share one scene, so a motion left over from one case would otherwise reach the
        // next.
        s.events->isJumping = kNoMotion;
        // No frame runs before the expectations, so the reactions have to happen within this call.
        s.events->ObstacleCheck(ObstacleColumn(kMiddleColumn), kRow);
        EXPECT_EQ(Reacted(p.activator), c.activatorReacts) << c.name;
        EXPECT_EQ(Reacted(p.item), c.itemReacts) << c.name;
        EXPECT_EQ(Reacted(p.random), c.randomReacts) << c.name;
        // The guard also keeps the null activator of the rows without one from being dereferenced.
        if (c.activatorReacts) {
            EXPECT_EQ(p.activator->part->emittedCount(), 20) << c.name;
        }
        if (c.itemReacts) {
            EXPECT_FLOAT_EQ(p.particles->transform.position().x, 10000) << c.name;
        }
    }
}

TEST_F(Reactions, PadsSpringWhenTheBallJumpsFromThem) {
    SceneObject& padRoot = s.engine.CreateObject("pad");
    auto& pad = padRoot.AddComponent<JumpPad>();
    pad.jumpAnimation = AnimationCurve::Linear(0, 0, 1, 1);
    // The grid holds only the child, so the JumpPad is found through its parent.
    s.world->levelVisuals(VisualsColumn(kMiddleColumn), kRow).Tile = &s.engine.CreateObject("pad tile", &padRoot);
    s.Ground(kMiddleColumn, kRow) = kJumpPad;
    s.events->GroundCheck();
    // The spring moves over frames: five steps of 1/60 s, about 0.08 s, must bring progress above
    // zero.
    s.Frames(5);
    EXPECT_GT(pad.progress, 0);
}

TEST_F(Reactions, AFragileTileFallsAndAButtonIsPressed) {
    SceneObject& tile = s.PutTile(kMiddleColumn, kRow);
    auto& fragile = tile.AddComponent<FragileTile>();
    fragile.render = &tile.AddComponent<MeshRenderer>();
    fragile.activeMaterial = std::make_shared<Material>();
    s.Ground(kMiddleColumn, kRow) = kFragile;
    s.events->GroundCheck();
    // Both sides are shared pointers, so this holds only if the renderer was given that very
    // material, not an equal copy.
    EXPECT_EQ(fragile.render->sharedMaterial, fragile.activeMaterial);

    // Row 13 keeps the button clear of the fragile cell in row 10.
    const int row = kRow + 3;
    // The button needs a tile object in its cell; the next test shows the press failing without
    // one.
    s.PutTile(kMiddleColumn, row, "button tile");
    SceneObject& buttonRoot = s.engine.CreateObject("button");
    auto& button = buttonRoot.AddComponent<ButtonPlate>();
    s.world->levelVisuals(VisualsColumn(kMiddleColumn), row).Enemy = &s.engine.CreateObject("plate", &buttonRoot);
    s.Obstacle(kGroundLayer, kMiddleColumn, row) = kButtonPlate;
    s.PlaceBall(0, float(row));
    s.events->ObstacleCheck(ObstacleColumn(kMiddleColumn), row);
    EXPECT_TRUE(button.used);
}

// The ground map still says floor here, as the scene fills it everywhere; what is absent is the
// tile object in the visuals grid.
TEST_F(Reactions, AButtonWithoutATileUnderItIsNotPressed) {
    SceneObject& buttonRoot = s.engine.CreateObject("button");
    auto& button = buttonRoot.AddComponent<ButtonPlate>();
    // The registered object carries the ButtonPlate itself, so a failed climb to a parent cannot
    // be why it stays unpressed.
    s.world->levelVisuals(VisualsColumn(kMiddleColumn), kRow).Enemy = &buttonRoot;
    s.Obstacle(kGroundLayer, kMiddleColumn, kRow) = kButtonPlate;
    s.events->ObstacleCheck(ObstacleColumn(kMiddleColumn), kRow);
    EXPECT_FALSE(button.used);
}

}  // namespace
