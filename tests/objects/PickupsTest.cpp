// Collected pickups: the looks they hide, the bursts they give and the item's particles sent
// away; pieces left out of a pickup are skipped.
#include <gtest/gtest.h>

#include "objects/PickUps.h"
#include "platform/Engine.h"

using namespace velvane;

namespace {

class PickupsTest : public ::testing::Test {
protected:
    MeshRenderer* Look(const char* name) { return &engine.CreateObject(name, root).AddComponent<MeshRenderer>(); }
    ParticleBurst* Burst(const char* name) { return &engine.CreateObject(name, root).AddComponent<ParticleBurst>(); }
    Engine engine;
    SceneObject* root = &engine.CreateObject("pickup");
};

TEST_F(PickupsTest, AGemHidesAndBursts) {
    auto& gem = root->AddComponent<PickUpActivator>();
    gem.rend = Look("body");
    gem.part = Burst("burst");
    gem.Trigger();
    EXPECT_FALSE(gem.rend->enabled());
    EXPECT_EQ(gem.part->emittedCount(), 20);
    EXPECT_TRUE(gem.rend->gameObject().activeSelf());  // only its look goes; the object stays
}

TEST_F(PickupsTest, ARandomPickupHidesAllThreeLooks) {
    auto& r = root->AddComponent<RandomPickUpActivator>();
    r.rend1 = Look("a");
    r.rend2 = Look("b");
    r.rend3 = Look("c");
    r.part1 = Burst("pa");
    r.part3 = Burst("pc");  // the second burst left out
    r.Trigger();
    for (MeshRenderer* m : {r.rend1.Get(), r.rend2.Get(), r.rend3.Get()}) EXPECT_FALSE(m->enabled());
    EXPECT_EQ(r.part1->emittedCount(), 20);
    EXPECT_EQ(r.part3->emittedCount(), 20);
}

TEST_F(PickupsTest, TheInvisibilityItemSendsItsParticlesAway) {
    auto& item = root->AddComponent<Daoju>();
    item.rend = Look("body");
    SceneObject& sparkle = engine.CreateObject("sparkle", root);
    root->transform.SetPosition({2, 0, 40});
    item.partenabled = &sparkle;
    item.Trigger();
    EXPECT_FALSE(item.rend->enabled());
    EXPECT_EQ(sparkle.transform.position(), glm::vec3(10000, 0, 0));

    auto& bare = engine.CreateObject("bare").AddComponent<Daoju>();
    bare.Trigger();  // nothing to hide or move: no failure
    auto& empty = engine.CreateObject("empty").AddComponent<PickUpActivator>();
    empty.Trigger();
}

}  // namespace
