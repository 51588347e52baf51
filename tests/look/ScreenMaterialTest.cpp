// Full-screen passes: a ScreenMaterial's material is one of its camera's image passes exactly
// while the component is enabled, and passes keep their fixed order whatever order they are
// switched on in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "look/ScreenMaterial.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Material.h"

using namespace velvane;

namespace {

class ScreenMaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        cameraObject = &engine.CreateObject("camera");
        camera = &cameraObject->AddComponent<Camera>();
    }

    ScreenMaterial& Add(const std::string& name, int order) {
        auto& pass = cameraObject->AddComponent<ScreenMaterial>();
        pass.SetEnabled(false);
        pass.screenMat = std::make_shared<Material>("Filters/" + name, name);
        pass.passOrder = order;
        return pass;
    }
    /// The camera's passes by material name, in drawing order.
    std::vector<std::string> Passes() const {
        std::vector<std::string> out;
        for (const auto& m : camera->ImagePasses()) out.push_back(m->name);
        return out;
    }
    using L = std::vector<std::string>;

    Engine engine;
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ScreenMaterialTest, PassesDrawInTheirOrderWhateverOrderTheyAreSwitchedOn) {
    ScreenMaterial& a = Add("a", 0);
    ScreenMaterial& b = Add("b", 1);
    ScreenMaterial& c = Add("c", 2);
    EXPECT_EQ(Passes(), L{});  // added switched off

    c.SetEnabled(true);
    a.SetEnabled(true);
    b.SetEnabled(true);
    EXPECT_EQ(Passes(), (L{"a", "b", "c"}));

    b.SetEnabled(false);
    EXPECT_EQ(Passes(), (L{"a", "c"}));
    b.SetEnabled(true);  // back in its own place, not at the end
    EXPECT_EQ(Passes(), (L{"a", "b", "c"}));
    b.SetEnabled(true);
    EXPECT_EQ(Passes().size(), 3u);
}

TEST_F(ScreenMaterialTest, PassEndsWithTheComponentOrItsObject) {
    ScreenMaterial& a = Add("a", 0);
    ScreenMaterial& b = Add("b", 1);
    a.SetEnabled(true);
    b.SetEnabled(true);

    cameraObject->SetActive(false);
    cameraObject->SetActive(true);
    EXPECT_EQ(Passes(), (L{"a", "b"}));  // deactivation took them off, activation put them back

    engine.Destroy(&a);
    engine.Frame();
    EXPECT_EQ(Passes(), L{"b"});
}

TEST_F(ScreenMaterialTest, SwappingTheMaterialWhileOnTakesTheOldOneOff) {
    ScreenMaterial& a = Add("a", 0);
    a.SetEnabled(true);
    auto replacement = std::make_shared<Material>("Filters/z", "z");
    a.screenMat = replacement;
    EXPECT_EQ(Passes(), L{"a"});  // takes effect at the next enable

    a.SetEnabled(false);
    EXPECT_EQ(Passes(), L{});
    a.SetEnabled(true);
    EXPECT_EQ(Passes(), L{"z"});
    EXPECT_EQ(a.activePass(), replacement.get());
}

TEST_F(ScreenMaterialTest, WithoutCameraOrMaterialNothingIsAdded) {
    SceneObject& bare = engine.CreateObject("no camera");
    auto& orphan = bare.AddComponent<ScreenMaterial>();
    orphan.screenMat = std::make_shared<Material>("Filters/a", "a");
    orphan.SetEnabled(false);
    orphan.SetEnabled(true);
    EXPECT_EQ(orphan.activePass(), nullptr);

    ScreenMaterial& empty = Add("a", 0);
    empty.screenMat = nullptr;
    empty.SetEnabled(true);
    EXPECT_EQ(Passes(), L{});
    empty.SetEnabled(false);
}

}  // namespace
