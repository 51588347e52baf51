#pragma once
// One entry of the level library's list: the level's name and author, its gem count with the
// gem icon, its crowns, its record (with its practice best) and its thumbnail, and the badge
// of what the verifier found since the level last changed. A tap selects it.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "ui/LevelCapsule.h"
#include "ui/LevelRecords.h"
#include "ui/LevelVerifier.h"

namespace velvane {

class MenuLevelManager;

class MenuLevelDisplay : public Component {
public:
    Ref<Label> levelName, authorName, gemCount, boxCount;
    Ref<SceneObject> gem, box, crown1, crown2, crown3;
    Ref<Label> best, attempts, practice;  // the player's record
    Ref<Label> verified;                  // the verifier's badge
    Ref<Image> thumbnail;

    Ref<MenuLevelManager> menu;
    LevelCapsule capsule;
    std::string path;

    void SetData(const LevelCapsule& capsule, MenuLevelManager& manager);
    /// Shows the player's record of the level.
    void SetRecord(const LevelRecord& record);
    /// Shows the verifier's badge of the level, or none.
    void SetVerified(const std::optional<VerifyOutcome>& outcome);
    /// The entry's button: selects the level.
    void Select();

    /// ": {0}" with the count, or empty (and the icon hidden) for 0.
    static std::string CountText(int count);

protected:
    void Awake() override;

private:
    Subscription clicks;
};

}  // namespace velvane
