/*
 * Stores the resting poses in Start, draws start poses in Repose and blends from one to the other
 * in Animate. Each pose is worked out from stored values and timeStep alone, so nothing adds up
 * between frames and setting the time back replays the motion.
 */
#include "objects/LeanControl.h"

#include "objects/ToCurve.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace velvane {

namespace {

glm::vec3 RandomIn(const glm::vec3& range) {
    Random& random = Random::Global();
    return {random.Range(-range.x, range.x), random.Range(-range.y, range.y), random.Range(-range.z, range.z)};
}

}  // namespace

// Missing objects get a zero entry, which keeps the indices in line with `objs`. This must run
// before the first Animate, or a moving pose would be taken as the resting one.
void LeanControl::Start() {
    startState.clear();
    startRotationState.clear();
    for (const Ref<SceneObject>& o : objs) {
        startState.push_back(o ? o->transform.localPosition : glm::vec3(0.0f));
        startRotationState.push_back(o ? o->transform.localEulerAngles() : glm::vec3(0.0f));
    }
    Repose();
}

void LeanControl::Repose() {
    randomStartPos.assign(objs.size(), glm::vec3(0.0f));
    randomStartRot.assign(objs.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < objs.size(); ++i) {
        randomStartPos[i] = RandomIn(randomRange);
        randomStartRot[i] = RandomIn(randomRotationRange);
    }
    ApplyOverrides();
}

void LeanControl::ApplyOverrides() {
    for (const PoseOverride& o : overrides) {
        // An override for an index outside the group is skipped; of two for the same index the
        // later one wins.
        if (o.index < 0 || size_t(o.index) >= randomStartPos.size()) continue;
        randomStartPos[size_t(o.index)] = o.startPos;
        randomStartRot[size_t(o.index)] = o.startRotation;
    }
}

void LeanControl::RecordPose() {
    randomStartPos.resize(objs.size(), glm::vec3(0.0f));
    randomStartRot.resize(objs.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < objs.size(); ++i) {
        if (!objs[i]) continue;
        randomStartPos[i] = objs[i]->transform.localPosition;
        // Animate multiplies by 180 again: a turn of 90 degrees is stored as 0.5.
        randomStartRot[i] = objs[i]->transform.localEulerAngles() / 180.0f;
    }
}

void LeanControl::Update() {
    if (reset) {
        reset = false;
        timeStep = startTimeStep;
    }
    if (repose) {
        repose = false;
        Repose();
    }
    // Unlike the other two flags this one stays set, so the pose is recorded anew each frame, with
    // time and animation held, until it is cleared elsewhere.
    if (recordPose) {
        RecordPose();
        return;
    }
    timeStep += Time::DeltaTime();
    Animate();
}

void LeanControl::Animate() {
    const size_t n = objs.size();
    const float from = 1.0f - objStartMotion;
    for (size_t i = 0; i < n; ++i) {
        SceneObject* o = objs[i].Get();
        if (!o || i >= startState.size() || i >= randomStartPos.size()) continue;
        // With three objects and an offset of 0.1, indices 0, 1 and 2 run 0.2, 0.1 and 0 ahead of
        // timeStep.
        const float T = timeStep + objOffset * float(n - 1 - i);
        const float u = InverseLerp(from, 1.0f, T);
        // The turn ends at 0.9, before the flight does: with `from` at 0.5 and T at 0.7, u is 0.4
        // and v is 0.5.
        const float v = InverseLerp(from, 0.9f, T);
        const glm::vec3 base = Lerp(startPoint, startState[i], ToCurve::TorCurve(u, 0.8f, 0.5f, 0.0f));
        const float across = ToCurve::TorCurve(u, -0.6f, 1.0f, -0.9f);
        const float along = ToCurve::TorCurve(u, -0.6f, -0.9f, 0.0f);
        const glm::vec3& offset = randomStartPos[i];
        o->transform.localPosition = base + glm::vec3(Lerp(offset.x, 0.0f, across), Lerp(offset.y, 0.0f, along), Lerp(offset.z, 0.0f, along));
        const float turn = ToCurve::TorCurve(v, -0.6f, -0.9f, 0.0f);
        const glm::vec3 from3 = 180.0f * randomStartRot[i];
        const glm::vec3& rest = startRotationState[i];
        o->transform.SetLocalEulerAngles({Lerp(from3.x, rest.x, turn), Lerp(from3.y, rest.y, turn), Lerp(from3.z, rest.z, turn)});
    }
}

}  // namespace velvane
