// Scene objects, components and their lifecycle, instantiate, destroy and Refs.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace velvane;

namespace {

// Shared by all tests in this file, so the fixture empties it before each one.
std::vector<std::string> events;

// Writes each lifecycle call to events under the tag of that moment. AddComponent on an active
// object has already run Awake and OnEnable when it returns, so a tag set afterwards shows from
// Start on.
struct Recorder : Component {
    std::string tag = "r";
    void Awake() override { events.push_back(tag + ".Awake"); }
    void OnEnable() override { events.push_back(tag + ".OnEnable"); }
    void Start() override { events.push_back(tag + ".Start"); }
    void Update() override { events.push_back(tag + ".Update"); }
    void LateUpdate() override { events.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { events.push_back(tag + ".OnDestroy"); }
};

// Holds references to an object and a component, plus a plain value, to show what Instantiate
// redirects and what it merely copies.
struct Linked : Component {
    Ref<SceneObject> partner;
    Ref<Recorder> recorder;
    int value = 0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        engine.SetFixedStep(1.0f / 60);
    }
    Engine engine;
};

// Awake and OnEnable run inside AddComponent, Start waits for the next frame and runs once, before
// the first Update. Later frames bring just Update and LateUpdate.
TEST_F(EngineTest, LifecycleOrderAcrossFrames) {
    auto& o = engine.CreateObject("a");
    o.AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    engine.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    events.clear();
    engine.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
    events.clear();
    engine.Destroy(&o);
    engine.Frame();  // still updated in the frame of its Destroy, gone at its end
    EXPECT_EQ(events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

// A component added under an inactive parent stays asleep, although its own object is switched on.
// Activating the parent wakes it at once, without waiting for a frame, and deactivating brings
// OnDisable but no OnDestroy.
TEST_F(EngineTest, InactiveObjectsWakeWhenActivated) {
    auto& parent = engine.CreateObject("p");
    parent.SetActive(false);
    auto& child = engine.CreateObject("c", &parent);
    child.AddComponent<Recorder>();
    engine.Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    parent.SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(EngineTest, DisabledComponentIsNotUpdated) {
    auto& o = engine.CreateObject("a");
    auto& r = o.AddComponent<Recorder>();
    // Disabling before the first frame holds back Start as well; it runs in the first frame after
    // the component is enabled again.
    r.SetEnabled(false);
    events.clear();
    engine.Frame();
    EXPECT_TRUE(events.empty());
    r.SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// An object made in the middle of a frame wakes at once but gets neither Start nor Update until
// the next frame, so a spawner cannot have its new objects updated halfway through.
TEST_F(EngineTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // The flag limits this to one object; otherwise the second frame would spawn another
            // and add its wake-up calls to the expected list.
            if (!done) engine().CreateObject("spawned").AddComponent<Recorder>().tag = "s";
            done = true;
        }
        bool done = false;
    };
    engine.CreateObject("a").AddComponent<Spawner>();
    engine.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // the tag is set after AddComponent
    events.clear();
    engine.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

// Destroying a parent takes its children along. A Ref stays valid until the end of the frame and
// then tests false and returns null, so holders need no notice of the destruction.
TEST_F(EngineTest, DestroyTakesChildrenAndEmptiesRefs) {
    auto& parent = engine.CreateObject("p");
    auto& child = engine.CreateObject("c", &parent);
    auto& rec = child.AddComponent<Recorder>();
    Ref<SceneObject> refParent = &parent, refChild = &child;
    Ref<Recorder> refRec = &rec;
    engine.Destroy(&parent);
    EXPECT_TRUE(refChild);  // deferred to the end of the frame
    engine.Frame();
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refRec);
    EXPECT_EQ(refRec.Get(), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

// An object destroyed by another one's Update still gets its LateUpdate; OnDisable and OnDestroy
// follow at the end of the frame, so no update loop loses an object it is walking over.
TEST_F(EngineTest, DestroyDuringUpdateOfAnotherObject) {
    struct Killer : Component {
        Ref<SceneObject> victim;
        void Update() override { Destroy(victim.Get()); }
    };
    auto& victim = engine.CreateObject("victim");
    victim.AddComponent<Recorder>().tag = "v";
    auto& killer = engine.CreateObject("killer");
    killer.AddComponent<Killer>().victim = &victim;
    events.clear();
    engine.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"v.Start", "v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_EQ(engine.Find("victim"), nullptr);
    EXPECT_NE(engine.Find("killer"), nullptr);
}

// Destroying a component leaves its object in the scene, and references to the component are
// emptied just as they are for objects.
TEST_F(EngineTest, DestroyComponentOnly) {
    auto& o = engine.CreateObject("a");
    auto& r = o.AddComponent<Recorder>();
    Ref<Recorder> ref = &r;
    engine.Destroy(&r);
    engine.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(engine.Find("a"), nullptr);
}

// Refs that point into the copied tree must lead to the matching parts of the copy, whether they
// hold an object or a component. Refs to things outside the tree keep their target, and the
// template's own Refs do not change.
TEST_F(EngineTest, InstantiateCopiesTreeAndRepointsInternalRefs) {
    auto& outside = engine.CreateObject("outside");
    auto& tmpl = engine.CreateTemplate("laser");
    auto& beam = engine.CreateTemplate("beam", &tmpl);
    beam.transform.localPosition = {0, 1, 0};
    auto& link = tmpl.AddComponent<Linked>();
    auto& rec = beam.AddComponent<Recorder>();
    rec.tag = "beam";
    link.partner = &beam;
    link.recorder = &rec;
    link.value = 7;
    auto& keep = beam.AddComponent<Linked>();
    keep.partner = &outside;
    EXPECT_TRUE(events.empty());  // templates never wake

    // The quaternion is the identity, with w first, so the beam's world position is the new root
    // position plus its local offset: (3, 0, 5) + (0, 1, 0) = (3, 1, 5).
    auto& copy = engine.Instantiate(tmpl, glm::vec3(3, 0, 5), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"beam.Awake", "beam.OnEnable"}));
    ASSERT_EQ(copy.ChildCount(), 1u);
    SceneObject* copiedBeam = copy.Child(0);
    auto* copiedLink = copy.GetComponent<Linked>();
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_EQ(copiedLink->value, 7);
    EXPECT_EQ(copiedLink->partner.Get(), copiedBeam);
    EXPECT_EQ(copiedLink->recorder.Get(), copiedBeam->GetComponent<Recorder>());
    EXPECT_EQ(copiedBeam->GetComponent<Linked>()->partner.Get(), &outside);  // outside the tree: unchanged
    EXPECT_EQ(copiedBeam->transform.position(), glm::vec3(3, 1, 5));
    // The template is untouched.
    EXPECT_EQ(link.partner.Get(), &beam);
    EXPECT_TRUE(tmpl.isTemplate());
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(tmpl.transform.position(), glm::vec3(0));
}

// The copy takes over the inactive state, so nothing wakes during Instantiate; Awake comes with
// the first activation.
TEST_F(EngineTest, InstantiateInactiveOriginalGivesInactiveCopy) {
    auto& tmpl = engine.CreateTemplate("t");
    tmpl.SetActive(false);
    tmpl.AddComponent<Recorder>();
    auto& copy = engine.Instantiate(tmpl);
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_TRUE(events.empty());
    copy.SetActive(true);
    EXPECT_EQ(events.front(), "r.Awake");
}

// Large templates (some have seventy objects) hold many Refs into themselves.
TEST_F(EngineTest, InstantiateRepointsEveryRefOfALargeTree) {
    auto& outside = engine.CreateObject("outside");
    auto& tmpl = engine.CreateTemplate("big");
    std::vector<SceneObject*> parts;
    for (int i = 0; i < 80; ++i) parts.push_back(&engine.CreateTemplate("part" + std::to_string(i), &tmpl));
    for (int i = 0; i < 80; ++i) {
        auto& link = parts[size_t(i)]->AddComponent<Linked>();
        link.value = i;
        // Parts 9, 19 and so on up to 79 point outside the tree; the others point to the next
        // part. Both kinds are mixed, so a Ref that is redirected wrongly or left out shows at its
        // own index.
        link.partner = i % 10 == 9 ? &outside : parts[size_t((i + 1) % 80)];
    }
    auto& copy = engine.Instantiate(tmpl);
    ASSERT_EQ(copy.ChildCount(), 80u);
    for (size_t i = 0; i < 80; ++i) {
        const auto* link = copy.Child(i)->GetComponent<Linked>();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->value, int(i));
        EXPECT_EQ(link->partner.Get(), i % 10 == 9 ? &outside : copy.Child((i + 1) % 80)) << i;
    }
    EXPECT_EQ(parts[0]->GetComponent<Linked>()->partner.Get(), parts[1]);  // the template keeps its own
}

// A component whose copy instantiates in turn: each tree's Refs go to its own copies.
TEST_F(EngineTest, InstantiateDuringACopyKeepsBothTreesApart) {
    // Static because a member function of a local struct cannot use the test's ordinary local
    // variables. While it is null, copying Nesting instantiates nothing.
    static SceneObject* inner = nullptr;
    struct Nesting : Component {
        Ref<SceneObject> self, made;
        // Declaring the copy constructor removes the implicit default one, which AddComponent
        // needs here.
        Nesting() = default;
        // Instantiates a second tree while the outer copy is still under way. self is copied
        // before the nested call and made is set after it, so both must be sorted out correctly
        // when two copies overlap.
        Nesting(const Nesting& o) : Component(o), self(o.self) {
            if (inner) made = &Engine::Current().Instantiate(*inner);
        }
    };
    auto& innerTemplate = engine.CreateTemplate("inner");
    auto& innerChild = engine.CreateTemplate("innerChild", &innerTemplate);
    innerTemplate.AddComponent<Linked>().partner = &innerChild;
    auto& outer = engine.CreateTemplate("outer");
    auto& outerChild = engine.CreateTemplate("outerChild", &outer);
    outer.AddComponent<Linked>().partner = &outerChild;
    outerChild.AddComponent<Nesting>().self = &outerChild;

    inner = &innerTemplate;
    auto& copy = engine.Instantiate(outer);
    // Cleared at once, so that a later copy of a Nesting component does not instantiate again.
    inner = nullptr;
    SceneObject* copiedChild = copy.Child(0);
    EXPECT_EQ(copy.GetComponent<Linked>()->partner.Get(), copiedChild);
    const auto* nesting = copiedChild->GetComponent<Nesting>();
    EXPECT_EQ(nesting->self.Get(), copiedChild);
    ASSERT_TRUE(nesting->made);
    // made must keep pointing to the nested copy rather than to its template, and that copy's
    // Linked must refer to its own child.
    EXPECT_NE(nesting->made.Get(), &innerTemplate);
    EXPECT_EQ(nesting->made->GetComponent<Linked>()->partner.Get(), nesting->made->Child(0));
}

// The upward search begins at the object itself: leaf finds its own 3, while mid has no Linked and
// gets 1 from root. Inactive objects are left out unless asked for, so the component on hidden is
// counted only with true.
TEST_F(EngineTest, ComponentSearches) {
    auto& root = engine.CreateObject("root");
    auto& mid = engine.CreateObject("mid", &root);
    auto& leaf = engine.CreateObject("leaf", &mid);
    auto& hidden = engine.CreateObject("hidden", &root);
    hidden.SetActive(false);
    root.AddComponent<Linked>().value = 1;
    leaf.AddComponent<Linked>().value = 3;
    hidden.AddComponent<Linked>().value = 4;
    EXPECT_EQ(leaf.GetComponentInParent<Linked>()->value, 3);
    EXPECT_EQ(mid.GetComponentInParent<Linked>()->value, 1);
    EXPECT_EQ(mid.GetComponentInChildren<Linked>()->value, 3);
    EXPECT_EQ(root.GetComponentsInChildren<Linked>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Linked>(true).size(), 3u);
    EXPECT_EQ(root.Find("mid/leaf"), &leaf);
    EXPECT_EQ(root.Find("mid/none"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Linked>().size(), 2u);
}

// A throwing Update is turned into one log entry of type Exception, and the Recorder on the other
// object still runs in that frame.
TEST_F(EngineTest, ExceptionInUpdateIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> logged;
    auto sub = Log::MessageReceived().Subscribe(
        [&](const std::string& c, const std::string& st, LogType t) {
            if (t == LogType::Exception) logged.push_back(c + "|" + st);
        });
    // The exception is expected, so the log's echo is switched off for this frame and set back to
    // errors afterwards.
    Log::SetEcho(Log::Echo::None);
    engine.CreateObject("t").AddComponent<Thrower>();
    engine.CreateObject("a").AddComponent<Recorder>();
    events.clear();
    engine.Frame();
    Log::SetEcho(Log::Echo::Errors);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    // The message and the stack text were joined, so the name of the failing method may appear in
    // either.
    EXPECT_NE(logged[0].find("Update"), std::string::npos);
    EXPECT_NE(std::find(events.begin(), events.end(), "r.Update"), events.end());
}

// Follows scene changes from three places: outside a frame, from a component's Update and from a
// frame-start handler. The build counters show that each request builds its scene once.
TEST_F(EngineTest, ScenesReplaceObjectsButKeepMarkedOnes) {
    int builds0 = 0, builds1 = 0;
    engine.RegisterScene(0, [&](Engine& e) {
        ++builds0;
        e.CreateObject("menu");
    });
    engine.RegisterScene(1, [&](Engine& e) {
        ++builds1;
        e.CreateObject("track");
    });
    engine.LoadSceneNow(0);
    auto& kept = engine.CreateObject("catcher");
    // The child is not marked itself; it must survive because its parent is.
    engine.CreateObject("child", &kept);
    kept.DontDestroyOnLoad();
    engine.LoadScene(1);  // outside a frame: at once
    EXPECT_EQ(engine.ActiveScene(), 1);
    EXPECT_EQ(engine.Find("menu"), nullptr);
    EXPECT_NE(engine.Find("track"), nullptr);
    EXPECT_NE(engine.Find("catcher"), nullptr);
    EXPECT_NE(kept.Find("child"), nullptr);

    struct Loader : Component {
        void Update() override { engine().LoadScene(0); }
    };
    engine.Find("track")->AddComponent<Loader>();
    engine.Frame();  // requested inside a frame: at its end
    EXPECT_EQ(engine.ActiveScene(), 0);
    // Scene 0 was built by the first load and again now; scene 1 has been built once so far.
    EXPECT_EQ(builds0, 2);
    EXPECT_EQ(builds1, 1);

    // A frame-start handler (input backends apply clicks there) belongs to the frame too: the
    // objects of the scene it leaves still run this frame, and nothing is freed under it.
    engine.LoadSceneNow(1);
    Ref<SceneObject> track = engine.Find("track");
    bool trackDuringHandler = false;
    Subscription click = engine.frameStarted.Subscribe([&] {
        engine.LoadScene(0);
        engine.Destroy(track.Get());
        // Both the scene change and the Destroy were requested just above, yet the Ref must still
        // be valid inside the handler. It is empty once the frame is over.
        trackDuringHandler = bool(track);
    });
    engine.Frame();
    EXPECT_TRUE(trackDuringHandler);
    EXPECT_FALSE(track);
    EXPECT_EQ(engine.ActiveScene(), 0);
    EXPECT_EQ(builds1, 2);
}

// By default a new parent changes the local values, not the place in the world: b stays at (5, 0,
// 0) although a is shifted and turned.
TEST_F(EngineTest, ReparentKeepsWorldPosition) {
    auto& a = engine.CreateObject("a");
    a.transform.localPosition = {1, 2, 3};
    a.transform.SetLocalEulerAngles({0, 90, 0});
    auto& b = engine.CreateObject("b");
    b.transform.localPosition = {5, 0, 0};
    b.SetParent(&a);
    EXPECT_NEAR(glm::distance(b.transform.position(), glm::vec3(5, 0, 0)), 0, 1e-5);
    // b has to leave a first, or putting a under b would itself be a cycle.
    b.SetParent(nullptr, false);
    EXPECT_FALSE(b.parent());
    a.SetParent(&b);
    b.SetParent(&a);  // a cycle is refused
    EXPECT_EQ(b.parent(), nullptr);
}

}  // namespace
