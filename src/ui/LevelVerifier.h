#pragma once
// The level verifier as the editor and the level library reach it: `velvane verify` run beside
// the interface, never in its process (a verifying run resets the game's process-wide state, and
// the search forks its runs). The program's top layer implements it with a child process and
// sets the maker at start; tests set one of their own.
//
//   verifier->Start(file);           // each frame then:
//   if (auto outcome = verifier->Poll()) ...   else bar = verifier->Progress().Fraction();
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Color.h"

namespace velvane {

/// What a verification found.
struct VerifyOutcome {
    enum class Kind { beatable, blocked, gaveUp, failed };
    Kind kind = Kind::failed;
    int row = 0;         // blocked, gave up: the furthest row any steering reached
    int column = 0;      // the track column there
    std::string reason;  // there: "fall", "hit" or "timeout"
    std::string error;   // failed: why, in one line
    double seconds = 0;  // the search's own time

    /// From the result object of `velvane verify --json`; a failure for anything else.
    static VerifyOutcome FromResult(const nlohmann::json& result);
    /// A failure saying `error`.
    static VerifyOutcome Failed(std::string error);

    /// "Beatable", "Row 231 cannot be passed", "Gave up at row 231", "Not verified: WHY".
    std::string Badge() const;
    /// Green, red, amber, grey by the kind.
    Color BadgeColor() const;
    /// A result worth keeping for the level: everything but a failure to verify.
    bool Lasting() const { return kind != Kind::failed; }

    /// The stored form, and back (none when it is not one).
    nlohmann::json ToJson() const;
    static std::optional<VerifyOutcome> FromJson(const nlohmann::json& stored);
};

/// How far a verification has come: the furthest row any steering reached of the finish row.
struct VerifyProgress {
    int row = 0;
    int finish = 0;
    /// 0..1.
    float Fraction() const;
};

class LevelVerifier {
public:
    virtual ~LevelVerifier() = default;
    /// Starts verifying the level file at `path`; one under way is cancelled first.
    virtual void Start(const std::string& path) = 0;
    /// Ends the verification under way, if any; nothing more comes of it.
    virtual void Cancel() = 0;
    /// From Start until Poll has handed over the outcome (or Cancel).
    virtual bool Running() const = 0;
    /// Takes in what the verification said since the last call; its outcome, once, when it has
    /// ended (a verifier that cannot run ends at once with a failure).
    virtual std::optional<VerifyOutcome> Poll() = 0;
    virtual VerifyProgress Progress() const = 0;
};

namespace LevelVerifiers {

using Maker = std::function<std::unique_ptr<LevelVerifier>()>;
/// Sets how verifiers are made (an empty maker: none can be).
void SetMaker(Maker maker);
/// A new verifier, or null when this program has none.
std::unique_ptr<LevelVerifier> Make();

}  // namespace LevelVerifiers
}  // namespace velvane
