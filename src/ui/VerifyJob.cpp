/*
 * Runs a verifier and, polled each frame, turns its state into widgets. Start remembers the digest
 * so that Poll can file the outcome under it; until an outcome arrives, Poll only moves the bar.
 */
#include "ui/VerifyJob.h"

#include "ui/VerifyResults.h"

namespace velvane {

void VerifyView::ShowProgress(const VerifyProgress& progress) const {
    if (SceneObject* b = bar.Get()) b->SetActive(true);
    if (Slider* s = barValue.Get()) s->SetValueWithoutNotify(progress.Fraction());
    // Passing no outcome hides a badge left from an earlier verification and leaves the bar shown.
    ShowOutcome(std::nullopt);
}

void VerifyView::ShowOutcome(const std::optional<VerifyOutcome>& outcome) const {
    if (outcome)
        if (SceneObject* b = bar.Get()) b->SetActive(false);
    if (SceneObject* b = badge.Get()) b->SetActive(outcome.has_value());
    if (!outcome) return;
    if (Label* l = badgeText.Get()) l->SetText(outcome->Badge());
    if (Image* i = badgeBack.Get()) i->color = outcome->BadgeColor();
}

bool VerifyJob::Start(const std::string& path, const std::string& digest) {
    // Made on the first start and reused afterwards; if none could be made, the next start tries
    // again.
    if (!verifier) verifier = LevelVerifiers::Make();
    if (!verifier) return false;
    levelDigest = digest;
    verifier->Start(path);
    return true;
}

void VerifyJob::Cancel() {
    if (verifier) verifier->Cancel();
}

std::optional<VerifyOutcome> VerifyJob::Poll(const VerifyView& view) {
    if (!verifier || !verifier->Running()) return std::nullopt;
    std::optional<VerifyOutcome> outcome = verifier->Poll();
    if (!outcome) {
        view.ShowProgress(verifier->Progress());
        return std::nullopt;
    }
    VerifyResults::Put(levelDigest, *outcome);
    view.ShowOutcome(outcome);
    return outcome;
}

}  // namespace velvane
