#pragma once
// Collects every error of the process, shows the latest in a notice that slides into view for
// three seconds, and saves the collection to "LastLog.txt" when the user asks.
#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace velvane {

class ErrorCatcher : public Component {
public:
    /// The live instance (one per process).
    static Ref<ErrorCatcher> MainCatcher;

    Ref<Label> textOutput;   // shows the latest error
    Ref<UiRect> button;      // the notice that slides in and out
    Ref<Label> countOutput;  // how many errors were collected ("1 error", "3 errors")
    int errorCount = 0;
    bool active = false;     // a slide is running
    std::string lastAlertMessage;
    std::string completeLog = "--==LogStart==--\n";

    /// The log listener: errors, failed assertions and exceptions are collected and shown.
    void Receive(const std::string& condition, const std::string& stackTrace, LogType type);
    /// Shows a message; the same message twice in a row is shown once.
    void Alert(const std::string& alertTitle, const std::string& alertMessage, LogType alertType);
    /// Writes everything collected to the data folder's "LastLog.txt", replacing it.
    void SaveLog();
    /// Hides the notice.
    void Hide();

    /// "1 error", "3 errors".
    static std::string CountText(int count);
    /// Where the notice stands `t` seconds into its slide (in from above, stays, out again).
    static glm::vec2 SlidePosition(float t);

protected:
    void Awake() override;
    void OnDisable() override { active = false; }  // the slide routine ends with the object
    void OnDestroy() override;

private:
    Routine Slide();
    Subscription listening;
};

}  // namespace velvane
