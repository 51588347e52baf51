/*
 * Flattens the live object trees under the top-level canvases into one list of visible rectangles,
 * ordered from bottom to top. Hit testing reads that list backwards, so its first match is the
 * topmost one, and the text lookup walks a single widget's subtree with the same press-taking
 * test. Nothing is cached here: a query walks the trees again and answers for the objects as they
 * are at the call.
 */
#include "platform/UiTree.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Services.h"

namespace velvane {
namespace {

// Boxes that do not meet give a max below the min, which Empty catches: 0..10 and 20..30 give
// 20..10.
UiBox Intersect(const UiBox& a, const UiBox& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

bool Empty(const UiBox& b) { return b.max.x <= b.min.x || b.max.y <= b.min.y; }

template <typename T>
bool Working(const SceneObject& o) {
    const T* c = o.GetComponent<T>();
    return c && c->isActiveAndEnabled();
}

// Parents are added before their children, so a child lies on top. The clip is passed by value, so
// a panel narrows it for its own subtree and not for its siblings.
void Collect(SceneObject& object, UiBox clip, std::vector<UiWidget>& out) {
    if (!object.activeInHierarchy()) return;
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        const UiBox box = rect->ScreenBox();
        const UiBox shown = Intersect(box, clip);
        if (!Empty(box) && !Empty(shown)) out.push_back({&object, shown, TakesPresses(object)});
        if (Working<ScrollPanel>(object)) clip = shown;  // what lies under a panel shows inside it only
    }
    for (SceneObject* child : std::vector<SceneObject*>(object.children())) Collect(*child, clip, out);
}

void AppendText(std::string& out, const std::string& part) {
    if (part.empty()) return;
    if (!out.empty()) out += ' ';
    out += part;
}

void CollectText(const SceneObject& object, bool top, std::string& out) {
    if (!object.activeInHierarchy()) return;
    // The starting widget is exempt through `top`; otherwise a button could never give its own
    // label.
    if (!top && TakesPresses(object)) return;  // a widget inside speaks for itself
    if (const Label* label = object.GetComponent<Label>(); label && label->isActiveAndEnabled())
        AppendText(out, label->PlainText());
    // A masked field gives one asterisk per char of its string: "abc" becomes "***".
    if (const TextInput* input = object.GetComponent<TextInput>(); input && input->isActiveAndEnabled())
        AppendText(out, input->text().empty() ? input->placeholder
                        : input->masked                ? std::string(input->text().size(), '*')
                                                       : input->text());
    for (const SceneObject* child : object.children()) CollectText(*child, false, out);
}

}  // namespace

bool TakesPresses(const SceneObject& o) {
    return Working<Button>(o) || Working<Slider>(o) || Working<TextInput>(o) || Working<ScrollPanel>(o);
}

std::vector<UiWidget> VisibleWidgets(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
        // The search starts at the parent, so a canvas does not find itself. A canvas above counts
        // even when it is disabled.
        const SceneObject* p = c->gameObject().parent();
        while (p && !p->GetComponent<Canvas>()) p = p->parent();
        if (!p && c->isActiveAndEnabled()) canvases.push_back(c);  // nested canvases come with their tree
    }
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const ScreenState& screen = Services::Of(engine).screen;
    const UiBox whole{{0, 0}, {float(screen.width), float(screen.height)}};
    std::vector<UiWidget> out;
    for (Canvas* c : canvases) Collect(c->gameObject(), whole, out);
    return out;
}

SceneObject* PressTargetAt(Engine& engine, const glm::vec2& point) {
    const std::vector<UiWidget> widgets = VisibleWidgets(engine);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (it->takesPresses && it->box.Contains(point)) return it->object;
    return nullptr;
}

std::string WidgetText(const SceneObject& object) {
    std::string out;
    CollectText(object, true, out);
    if (const Tooltip* tip = object.GetComponent<Tooltip>()) AppendText(out, tip->text);
    return out;
}

}  // namespace velvane
