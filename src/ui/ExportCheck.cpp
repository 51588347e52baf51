/*
 * Decides whether an export may go ahead, using a kept outcome when there is one and a background
 * job otherwise. Check stores the callback, Update polls the job, and the run ends in Proceed,
 * which calls it, or in Cancel, which drops it.
 */
#include "ui/ExportCheck.h"

#include "ui/MenuLevelDisplay.h"
#include "ui/VerifyResults.h"

namespace velvane {

namespace {
void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}
}  // namespace

void ExportCheck::Check(const LevelCapsule& level, MenuLevelDisplay* entry, std::function<void()> proceed) {
    // A job left from an earlier call would otherwise report its outcome against the new entry.
    job.Cancel();
    listed = entry;
    next = std::move(proceed);
    const std::optional<VerifyOutcome> kept = VerifyResults::Get(level.digest);
    if (kept && kept->kind == VerifyOutcome::Kind::beatable) {
        Proceed();
        return;
    }
    if (kept) {
        Show(dialog, true);
        Ended(*kept);
        return;
    }
    if (!job.Start(level.path, level.digest)) {
        Proceed();
        return;
    }
    Show(dialog, true);
    Show(exportAnyway, false);
    view.ShowProgress({});
}

void ExportCheck::Update() {
    if (!job.Running()) return;
    if (!dialog || !dialog->activeSelf()) {
        job.Cancel();  // closed (Escape) while it ran
        return;
    }
    if (std::optional<VerifyOutcome> outcome = job.Poll(view)) {
        if (MenuLevelDisplay* entry = listed.Get()) entry->SetVerified(outcome);
        if (outcome->kind == VerifyOutcome::Kind::beatable) Proceed();
        else Ended(*outcome);
    }
}

void ExportCheck::Ended(const VerifyOutcome& outcome) {
    view.ShowOutcome(outcome);
    Show(exportAnyway, true);
}

void ExportCheck::Proceed() {
    Close();
    // The callback is taken out before it runs, so a second Proceed does nothing and a callback
    // that calls Check keeps the new one.
    if (auto go = std::exchange(next, nullptr)) go();
}

void ExportCheck::Cancel() {
    Close();
    next = nullptr;
}

void ExportCheck::Close() {
    job.Cancel();
    Show(dialog, false);
}

}  // namespace velvane
