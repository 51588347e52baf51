/*
 * Fills one list entry's labels and icons from a capsule, a record and a verifier outcome, and
 * passes taps on to the manager. SetData must come before a tap can select anything, since it
 * stores the manager, path and capsule that Select hands over. Unset label and icon references are
 * skipped.
 */
#include "ui/MenuLevelDisplay.h"

#include "ui/MenuLevelManager.h"

namespace velvane {
namespace {

void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}

void Write(const Ref<Label>& l, const std::string& text) {
    if (Label* p = l.Get()) p->SetText(text);
}

}  // namespace

void MenuLevelDisplay::Awake() {
    // The subscription is kept in a member so that it lasts beyond this call.
    if (Button* button = GetComponent<Button>()) clicks = button->onClick.Subscribe([this] { Select(); });
}

std::string MenuLevelDisplay::CountText(int count) { return count != 0 ? ": " + std::to_string(count) : ""; }

void MenuLevelDisplay::SetData(const LevelCapsule& c, MenuLevelManager& manager) {
    menu = &manager;
    capsule = c;
    path = c.path;
    // Set on the entry's own copy, so the capsule passed to SelectLevel leads back to this entry.
    capsule.barIndicator = &gameObject();
    // The text "null" marks a missing name; the label then keeps what it showed before.
    if (c.levelName != "null") Write(levelName, c.levelName);
    if (c.authorName != "null") Write(authorName, c.authorName);
    Write(gemCount, CountText(c.gemCount));
    Show(gem, c.gemCount != 0);
    Write(boxCount, CountText(c.boxCount));
    Show(box, c.boxCount != 0);
    Show(crown1, c.crownCount >= 1);
    Show(crown2, c.crownCount >= 2);
    Show(crown3, c.crownCount >= 3);
}

void MenuLevelDisplay::SetRecord(const LevelRecord& r) {
    Write(best, r.attempts > 0 ? r.BestText() : "");
    // A level without attempts shows "Unplayed" and no best, even if a practice best is shown
    // below.
    Write(attempts, r.attempts > 0 ? r.AttemptsText() : "Unplayed");
    Write(practice, r.PracticeText());
}

void MenuLevelDisplay::SetVerified(const std::optional<VerifyOutcome>& outcome) {
    Write(verified, outcome ? outcome->Badge() : "");
    if (Label* l = verified.Get(); l && outcome) l->color = outcome->BadgeColor();
}

void MenuLevelDisplay::Select() {
    if (MenuLevelManager* m = menu.Get()) m->SelectLevel(path, capsule, this);
}

}  // namespace velvane
