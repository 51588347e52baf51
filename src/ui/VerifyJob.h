#pragma once
// One verification as an interface shows it (the editor's settings window, the library's check
// before export): the level file handed to a verifier (LevelVerifier.h), a progress bar while it
// runs, a badge with the outcome once it has ended, and the outcome kept for the level's digest
// (VerifyResults.h).
#include <memory>
#include <optional>
#include <string>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "ui/LevelVerifier.h"

namespace velvane {

/// The widgets of a verification: the bar (shown while it runs) and the badge (with an outcome).
struct VerifyView {
    Ref<SceneObject> bar;
    Ref<Slider> barValue;
    Ref<SceneObject> badge;
    Ref<Label> badgeText;
    Ref<Image> badgeBack;

    void ShowProgress(const VerifyProgress& progress) const;
    /// The badge of `outcome`, or none.
    void ShowOutcome(const std::optional<VerifyOutcome>& outcome) const;
};

class VerifyJob {
public:
    VerifyJob() = default;
    VerifyJob(VerifyJob&&) = default;
    VerifyJob& operator=(VerifyJob&&) = default;
    ~VerifyJob() { Cancel(); }

    /// Starts verifying the level file at `path`, whose texts have `digest`; false when this
    /// program cannot verify (no verifier).
    bool Start(const std::string& path, const std::string& digest);
    /// Ends a verification under way; its outcome is never shown or kept.
    void Cancel();
    bool Running() const { return verifier && verifier->Running(); }
    /// Each frame: moves `view`'s bar on; once the verification has ended, shows and keeps its
    /// outcome and returns it.
    std::optional<VerifyOutcome> Poll(const VerifyView& view);
    const std::string& digest() const { return levelDigest; }

private:
    std::unique_ptr<LevelVerifier> verifier;
    std::string levelDigest;
};

}  // namespace velvane
