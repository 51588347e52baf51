// The frame loop's bookkeeping: which components it calls and in what order, and the objects it
// frees, while objects come and go as they do in a running scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace velvane;

namespace {

std::vector<std::string> calls;
std::vector<std::string> freed;

// Per-frame calls declared in all the ways a component may declare them.
struct PublicUpdate : Component {
    std::string tag = "pub";
    void Update() override { calls.push_back(tag + ".Update"); }
};
struct PrivateUpdate : Component {
private:
    void Update() override { calls.push_back("priv.Update"); }
};
struct LateOnly : Component {
protected:
    void LateUpdate() override { calls.push_back("late.LateUpdate"); }
};
struct StartOnly : Component {
    void Start() override { calls.push_back("start.Start"); }
};
struct Inherited : PublicUpdate {};
struct NoFrameCalls : Component {
    void OnEnable() override { calls.push_back("none.OnEnable"); }
};
struct Noted : Component {
    std::string tag;
    ~Noted() override { freed.push_back(tag); }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        engine.SetFixedStep(1.0f / 60);
    }
    Engine engine;
};

TEST_F(FrameLoopTest, EveryKindOfPerFrameCallIsMade) {
    SceneObject& o = engine.CreateObject("o");
    o.AddComponent<NoFrameCalls>();
    o.AddComponent<PrivateUpdate>();
    o.AddComponent<LateOnly>();
    o.AddComponent<StartOnly>();
    o.AddComponent<Inherited>().tag = "inh";
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"start.Start", "priv.Update", "inh.Update", "late.LateUpdate"}));
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"priv.Update", "inh.Update", "late.LateUpdate"}));
}

TEST_F(FrameLoopTest, CopiesKeepTheirPerFrameCalls) {
    SceneObject& tmpl = engine.CreateTemplate("t");
    tmpl.AddComponent<NoFrameCalls>();
    engine.CreateTemplate("child", &tmpl).AddComponent<LateOnly>();
    tmpl.AddComponent<PublicUpdate>();
    engine.Instantiate(tmpl);
    engine.Instantiate(tmpl);
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"pub.Update", "pub.Update", "late.LateUpdate", "late.LateUpdate"}));
}

TEST_F(FrameLoopTest, UpdatesFollowCreationOrderOfObjectsThenComponents) {
    SceneObject& a = engine.CreateObject("a");
    engine.CreateTemplate("between").AddComponent<PublicUpdate>().tag = "template";  // never updated
    SceneObject& b = engine.CreateObject("b");
    b.AddComponent<PublicUpdate>().tag = "b1";
    engine.Frame();
    // Added later to the oldest object, and to one without per-frame calls so far.
    a.AddComponent<NoFrameCalls>();
    a.AddComponent<PublicUpdate>().tag = "a1";
    b.AddComponent<PublicUpdate>().tag = "b2";
    engine.CreateObject("c").AddComponent<PublicUpdate>().tag = "c1";
    a.AddComponent<PublicUpdate>().tag = "a2";
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.Update", "a2.Update", "b1.Update", "b2.Update", "c1.Update"}));
}

TEST_F(FrameLoopTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Adder : Component {
        Ref<SceneObject> target;
        void Update() override {
            if (target) target->AddComponent<PublicUpdate>().tag = "added";
            target = nullptr;
        }
    };
    SceneObject& later = engine.CreateObject("later");  // visited after the adder
    SceneObject& adder = engine.CreateObject("adder");
    adder.AddComponent<Adder>().target = &later;
    engine.Frame();
    EXPECT_TRUE(calls.empty());
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"added.Update"}));
}

TEST_F(FrameLoopTest, DestroyedComponentLeavesTheLoop) {
    SceneObject& o = engine.CreateObject("o");
    auto& first = o.AddComponent<PublicUpdate>();
    first.tag = "first";
    o.AddComponent<PublicUpdate>().tag = "second";
    engine.Frame();
    engine.Destroy(&first);
    engine.Frame();  // still updated in the frame of its Destroy
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second.Update"}));
    engine.Destroy(o.GetComponent<PublicUpdate>());
    engine.Frame();
    calls.clear();
    o.AddComponent<PublicUpdate>().tag = "again";  // an object with nothing left to update takes part again
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"again.Update"}));
}

// Objects are made and destroyed all the time: those left keep their order, the destroyed are
// gone (freed in the order they were made), whichever way and in whichever mix they were destroyed.
TEST_F(FrameLoopTest, SurvivorsOfScatteredDestructionKeepTheirOrder) {
    struct ChainKiller : Component {
        Ref<SceneObject> next;
        void OnDestroy() override { Destroy(next.Get()); }  // destroying more while destroying
    };
    std::vector<SceneObject*> row;
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = engine.CreateObject("o" + std::to_string(i));
        o.AddComponent<PublicUpdate>().tag = std::to_string(i);
        o.AddComponent<Noted>().tag = std::to_string(i);
        engine.CreateObject("child", &o).AddComponent<PublicUpdate>().tag = std::to_string(i) + "c";
        row.push_back(&o);
    }
    engine.CreateTemplate("template");
    Ref<SceneObject> gone = row[7], kept = row[8];
    row[3]->AddComponent<ChainKiller>().next = row[30];
    engine.Destroy(row[3]);
    engine.Destroy(row[0]);
    engine.Destroy(row[7]->Child(0));  // a child alone
    engine.Destroy(row[7]);
    engine.Destroy(row[7]);            // twice
    engine.Destroy(row[39]);
    freed.clear();
    engine.Frame();
    EXPECT_EQ(freed, (std::vector<std::string>{"0", "3", "7", "30", "39"}));
    engine.DestroyImmediate(row[20]);  // outside a frame: freed at once
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine.ObjectCount(), 2u * 34 + 1);
    EXPECT_EQ(engine.Find("o30"), nullptr);
    EXPECT_EQ(engine.Find("o31"), row[31]);

    calls.clear();
    engine.Frame();
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        if (i == 0 || i == 3 || i == 7 || i == 20 || i == 30 || i == 39) continue;
        expected.push_back(std::to_string(i) + ".Update");
        expected.push_back(std::to_string(i) + "c.Update");
    }
    EXPECT_EQ(calls, expected);
}

}  // namespace
