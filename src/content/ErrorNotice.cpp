/*
 * Builds the error bar on its own canvas and connects it to an ErrorCatcher, which gets the bar's
 * rectangle to slide and two captions to fill. The root stays inactive until all of these are set.
 */
#include "content/ErrorNotice.h"

#include "content/UiKit.h"
#include "core/ErrorCatcher.h"
#include "platform/Engine.h"

namespace velvane {

using namespace UiKit;

void BuildErrorNotice(Engine& engine) {
    SceneObject& root = engine.CreateObject("error notice");
    root.SetActive(false);  // wired first, woken after
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 100;  // over everything of every scene
    // Sixty units tall and centred on its position: at (0, 30) it is just above the screen, at
    // (0, -30) just inside it.
    Image& bar = Panel(root, "notice", Spanning({0, 1}, {1, 1}, {12, -30, 12, -30}), Color{0.35f, 0.08f, 0.1f, 0.96f});
    auto& rect = *bar.GetComponent<UiRect>();
    // Replaces the position from Spanning with the slide's own starting point, so the bar does not
    // jump when it first moves.
    rect.anchoredPosition = ErrorCatcher::SlidePosition(0);
    SceneObject& notice = bar.gameObject();
    auto& catcher = root.AddComponent<ErrorCatcher>();
    catcher.button = &rect;
    catcher.countOutput = &Caption(notice, "count", Spanning({0, 0}, {0, 1}, {14, 0, -120, 0}), "", 20,
                                   TextAlignment::MiddleLeft, Color{1, 0.75f, 0.7f, 1});
    SceneObject& view = Node(notice, "message view", Spanning({0, 0}, {1, 1}, {140, 4, 250, 4}));
    auto& scroll = view.AddComponent<ScrollPanel>();
    Label& message = Caption(view, "message", Spanning({0, 1}, {1, 1}), "", 16);
    auto& messageRect = *message.GetComponent<UiRect>();
    // Pivoted at its top, the text hangs from the view's upper edge. It is 160 tall in a view of
    // 52 (60 less 4 at each end), so the rest is reached by scrolling.
    messageRect.pivot = {0.5f, 1};
    messageRect.sizeDelta = {0, 160};
    message.alignment = TextAlignment::UpperLeft;
    message.richText = false;  // an error may hold anything, markup included
    scroll.content = &messageRect;
    catcher.textOutput = &message;
    // The buttons hold a checked Ref, so a click after the catcher is gone does nothing.
    const Ref<ErrorCatcher> c(&catcher);
    TextButton(notice, "Save", Anchored({1, 0.5f}, {-128, 0}, {108, 44}, {1, 0.5f}), "Save", kQuiet, [c] {
        if (c) c->SaveLog();
    }, 20);
    TextButton(notice, "Hide", Anchored({1, 0.5f}, {-12, 0}, {108, 44}, {1, 0.5f}), "Hide", kQuiet, [c] {
        if (c) c->Hide();
    }, 20);
    root.SetActive(true);
}

}  // namespace velvane
