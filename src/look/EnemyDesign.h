#pragma once
// Style variants of a track piece: the piece holds the objects of each variant and shows the
// one that matches the current level style (MainValues::levelStyle). Every living EnemyDesign
// listens to `events`, which theme changes raise after they set the level style.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"

namespace velvane {

/// One variant of a piece: the style number it stands for and the objects that make it up.
struct EnemyStyleSetting {
    std::int32_t type = 0;
    std::vector<Ref<SceneObject>> style;
};

class EnemyDesign : public Component {
public:
    /// A parameterless callback of the design-changed event.
    using MyDelegate = std::function<void()>;
    /// The design-changed event of all style-aware pieces (raise it after changing the level style).
    static Signal<> events;

    std::int16_t type = 0;   // the entry of the level style this piece follows
    bool geralType = false;  // follow entry 0 instead, where 0 means default and negative keeps the look
    std::vector<EnemyStyleSetting> styles;
    std::vector<Ref<SceneObject>> defaultStyle;  // shown when no variant matches

    /// Shows the variant that matches the current level style.
    void OnChange();

protected:
    // Subscribes and shows the right variant as soon as the piece exists, so a piece created
    // after a theme change never shows a stale look. Copies subscribe themselves when they wake.
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowDefault();
    Subscription subscription;
};

}  // namespace velvane
