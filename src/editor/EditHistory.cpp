/*
 * Keeps one list of steps and a cursor, done, that Undo moves back and Redo forward; the caller
 * applies the step it is given.
 */
#include "editor/EditHistory.h"

namespace velvane {

void EditHistory::Push(EditStep step) {
    if (step.Empty()) return;
    steps.erase(steps.begin() + std::ptrdiff_t(done), steps.end());
    steps.push_back(std::move(step));
    if (steps.size() > kDepth) steps.pop_front();
    done = steps.size();
    revision = nextRevision++;
}

const EditStep* EditHistory::Undo() {
    if (!CanUndo()) return nullptr;
    --done;
    revision = nextRevision++;
    // Points into steps, where a later Push may erase it, so use it at once.
    return &steps[done];
}

const EditStep* EditHistory::Redo() {
    if (!CanRedo()) return nullptr;
    revision = nextRevision++;
    return &steps[done++];
}

void EditHistory::Clear() {
    steps.clear();
    done = 0;
    revision = savedRevision = 0;
    nextRevision = 1;
}

}  // namespace velvane
