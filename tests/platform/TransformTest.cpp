// Transform maths: Euler order, parenting, world/local round trips.
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace velvane;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAppliesZThenXThenY) {
    // (90, 90, 0): x first would take forward (0,0,1) to (0,-1,0), then y leaves it there.
    // With z first, then x, then y: the x axis (1,0,0) goes z:(0,1,0) -> x:(0,0,1) -> y:(1,0,0).
    const glm::quat q = EulerToQuat({90, 90, 90});
    ExpectNear(q * glm::vec3(1, 0, 0), glm::vec3(1, 0, 0));
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0));
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0));
    ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
}

TEST(Transform, EulerRoundTrip) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 180}, {30, 0, 300}, {0, 0, 0}};
    for (const auto& e : cases) {
        const glm::quat q = EulerToQuat(e);
        const glm::vec3 back = QuatToEuler(q);
        // The angles may come back as another triple of the same rotation: compare rotations.
        const glm::quat q2 = EulerToQuat(back);
        EXPECT_NEAR(std::abs(glm::dot(q, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30});
}

TEST(Transform, ParentChainAndRoundTrips) {
    Engine engine;
    auto& a = engine.CreateObject("a");
    a.transform.localPosition = {10, 0, 0};
    a.transform.SetLocalEulerAngles({0, 90, 0});
    a.transform.localScale = {2, 2, 2};
    auto& b = engine.CreateObject("b", &a);
    b.transform.localPosition = {0, 0, 1};
    // (0,0,1) scaled by 2 and turned 90 degrees about y is (2,0,0); plus the parent's position.
    ExpectNear(b.transform.position(), {12, 0, 0});
    ExpectNear(b.transform.lossyScale(), {2, 2, 2});
    ExpectNear(b.transform.forward(), {1, 0, 0});

    b.transform.SetPosition({10, 4, -6});
    ExpectNear(b.transform.position(), {10, 4, -6});
    ExpectNear(a.transform.InverseTransformPoint(b.transform.position()), b.transform.localPosition);

    const glm::quat world = EulerToQuat({0, 0, 45});
    b.transform.SetRotation(world);
    EXPECT_NEAR(std::abs(glm::dot(b.transform.rotation(), world)), 1.0f, 1e-5f);
    ExpectNear(b.transform.eulerAngles(), {0, 0, 45});
}

}  // namespace
