/*
 * Each frame compares its own z with the progress marker's and destroys its object once the marker
 * is far enough ahead.
 */
#include "world/DestroyObj.h"

#include "core/MainValues.h"
#include "platform/Engine.h"

namespace velvane {

using GlobalValues::MainValues;

void DestroyObj::Awake() {
    if (!progressPos) progressPos = MainValues::levelProgress;
}

void DestroyObj::Update() {
    if (MainValues::loose || MainValues::win) return;
    SceneObject* progress = progressPos.Get();
    if (!progress) return;
    // At -4, a piece at z 10 goes when the marker reaches 14.
    if (deletePos >= transform().position().z - progress->transform.position().z) engine().Destroy(&gameObject());
}

}  // namespace velvane
