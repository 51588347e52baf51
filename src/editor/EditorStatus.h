#pragma once
// What the editor tells the level maker while painting: the status line (row, column, the
// tile and object under the pointer, the tool), the gem and crown counters against their caps,
// the last message, the highlight of the cell under the pointer and of the marked rows.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;
class EditorVerification;

class EditorStatus : public Component {
public:
    static constexpr float kMessageSeconds = 6.0f;

    Ref<Editor1> editor;
    Ref<Label> status;     // row, column, tile, object, tool
    Ref<Label> counters;   // gems and crowns against their caps
    Ref<Label> messages;   // the last message
    Ref<SceneObject> hoverHighlight;
    Ref<SceneObject> rowHighlight;
    Ref<EditorVerification> verification;  // what it found of the row under the pointer

    /// The status line for the cell under the pointer (or the tool alone off the grid).
    std::string StatusText() const;
    std::string CounterText() const;
    std::string ToolText() const;

protected:
    void Awake() override;  // before the level arrives, so its messages are shown
    void LateUpdate() override;

private:
    Subscription said;
    float messageAge = 0;
};

}  // namespace velvane
