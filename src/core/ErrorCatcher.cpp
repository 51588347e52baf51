/*
 * Listens to the process log and turns errors into stored text, a count and a sliding notice.
 * Awake makes the first instance the lasting one and subscribes Receive, which records each error
 * and passes it to Alert; Alert sets the text and starts Slide. The flag active keeps two slides
 * from running at once.
 */
#include "core/ErrorCatcher.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/MathUtil.h"

namespace velvane {

Ref<ErrorCatcher> ErrorCatcher::MainCatcher;

void ErrorCatcher::Awake() {
    if (MainCatcher && MainCatcher.Get() != this) {
        // The first scene was loaded again: the catcher of the first load keeps listening.
        engine().Destroy(&gameObject());
        return;
    }
    MainCatcher = this;
    gameObject().DontDestroyOnLoad();
    listening = Log::MessageReceived().Subscribe(this, &ErrorCatcher::Receive);
}

void ErrorCatcher::OnDestroy() {
    // A duplicate discarded in Awake is destroyed too and must not clear the reference to the live
    // catcher.
    if (MainCatcher.Get() == this) MainCatcher = nullptr;
}

void ErrorCatcher::Receive(const std::string& condition, const std::string& stackTrace, LogType type) {
    if (type == LogType::Message || type == LogType::Warning) return;
    completeLog += "\nErrorSplit--\n" + condition + "\n" + stackTrace;
    ++errorCount;
    if (countOutput) countOutput->SetText(CountText(errorCount));
    Alert("", condition + "\n\n" + stackTrace, type);
}

void ErrorCatcher::Alert(const std::string&, const std::string& alertMessage, LogType) {
    // Repeats end here, but Receive has already logged and counted them.
    if (alertMessage == lastAlertMessage) return;
    // A hidden notice comes back for a new error, or later errors would never be seen.
    if (button && !button->gameObject().activeSelf()) button->gameObject().SetActive(true);
    if (gameObject().activeInHierarchy()) StartRoutine(Slide());
    if (textOutput) textOutput->SetText(alertMessage);
    lastAlertMessage = alertMessage;
}

std::string ErrorCatcher::CountText(int count) {
    return std::to_string(count) + (count == 1 ? " error" : " errors");
}

glm::vec2 ErrorCatcher::SlidePosition(float t) {
    // Halfway in, at t = 0.25, y is 0; halfway out, at t = 2.75, it is 0 again.
    if (t > 2) return Lerp(glm::vec2(0, -30), glm::vec2(0, 30), InverseLerp(2.5f, 3.0f, t));
    return Lerp(glm::vec2(0, 30), glm::vec2(0, -30), InverseLerp(0.0f, 0.5f, t));
}

Routine ErrorCatcher::Slide() {
    if (active) co_return;  // the notice is on screen already; only its text changes
    // A slide cut off by disabling never reaches the reset below; OnDisable clears the flag
    // instead, or no later slide could start.
    active = true;
    float t = 0;
    for (;;) {
        t += Time::DeltaTime();
        if (button) button->anchoredPosition = SlidePosition(t);
        if (t >= 3) break;
        co_await NextFrame();
    }
    active = false;
}

void ErrorCatcher::SaveLog() {
    try {
        Files::WriteAtomic(Files::DataFolder() / "LastLog.txt", completeLog);
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot save the log: ") + e.what());
    }
}

void ErrorCatcher::Hide() {
    if (button) button->gameObject().SetActive(false);
}

}  // namespace velvane
