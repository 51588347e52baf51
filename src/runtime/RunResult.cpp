#include "runtime/RunResult.h"

#include "level/LevelHeader.h"

namespace velvane {

void RunResult::StartPlay(bool restart) {
    ++startPlays;
    finished = false;
    cause = Cause::none;
    if (RunDisplay* d = display.Get()) d->StartPlay(restart);
}

void RunResult::Finish(int ucrowns, int ugems, int uboxes, float p) {
    ++finishes;
    finished = true;
    crowns = ucrowns;
    gems = ugems;
    boxes = uboxes;
    percent = p;
    cause = p == 100.0f ? Cause::none : HitJustNow() ? Cause::hit : Cause::fall;
    if (RunDisplay* d = display.Get()) d->Finish(ucrowns, ugems, uboxes, p);
}

bool RunResult::HitJustNow() const {
    // The audio advances its sources at the end of every frame: a source that is playing and
    // still at its start was started in this frame.
    const AudioSource* sound = hitSound.Get();
    return sound && sound->isPlaying() && sound->time() == 0.0f;
}

void RunResult::SetLevelInfo(const std::string& name) {
    if (name != "null") levelName = name;
    if (LevelInfoDisplay* d = info.Get()) {
        d->gemsMax = gemsMax;
        d->crownMax = crownMax;
        d->boxMax = boxMax;
        d->SetLevelInfo(name);
    }
}

void RunResult::SetLevelAuthor(const std::string& author) {
    if (LevelHeader::NamesAuthor(author)) levelAuthor = author;
    if (LevelInfoDisplay* d = info.Get()) d->SetLevelAuthor(author);
}

}  // namespace velvane
