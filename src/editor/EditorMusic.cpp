/*
 * Plays the level's music in the editor and draws its beats and loudness beside the rows. Update
 * drives a chain: LoadMusic notices new music and starts decoding it, Analyse mixes the finished
 * clip down to mono and finds onsets, Refresh derives beats and row levels, and ShowView builds
 * the objects for the visible rows. A new tempo, offset or level speed re-enters at Refresh, so
 * the samples are not decoded again. Beats are kept as times and become rows through the level's
 * speed.
 */
#include "editor/EditorMusic.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/MainValues.h"
#include "editor/BeatGrid.h"
#include "editor/Editor1.h"
#include "editor/HeaderFieldCheck.h"
#include "level/LevelHeader.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// Accepts a decimal comma as well as a point: "120,5" reads as 120.5. Text that is not a number
// gives an empty result.
std::optional<float> ReadNumber(std::string_view text) {
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', '.');
    try {
        return MainValues::GetCI().ParseFloat(t);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

}  // namespace

// Only the file name goes into the key, so a level keeps its tempo when its folder is moved, and
// levels with equal file names share one.
std::string EditorMusic::TempoKey() const {
    return "EditorTempo:" + std::filesystem::path(MainValues::levelPath).filename().string();
}

void EditorMusic::Start() {
    const std::string kept = Settings::GetString(TempoKey());
    std::istringstream in(kept);
    float b = 0, o = 0;
    // Both numbers must be readable, otherwise the defaults stay. This is the pair KeepTempo
    // writes, separated by a space.
    if (in >> b >> o) {
        bpm = std::max(b, 0.0f);
        offset = o;
    }
}

void EditorMusic::KeepTempo() const {
    const NumberFormat& ci = MainValues::GetCI();
    Settings::SetString(TempoKey(), ci.Format(bpm) + " " + ci.Format(offset));
}

bool EditorMusic::SetBpm(std::string_view text) {
    const std::optional<float> v = ReadNumber(text);
    // Zero is allowed and has a meaning: Refresh then uses the detected onsets instead of an even
    // beat.
    if (!v || *v < 0 || *v > 1000) return false;
    bpm = *v;
    KeepTempo();
    Refresh();
    return true;
}

bool EditorMusic::SetOffset(std::string_view text) {
    const std::optional<float> v = ReadNumber(text);
    if (!v || std::abs(*v) > 600) return false;
    offset = *v;
    KeepTempo();
    Refresh();
    return true;
}

float EditorMusic::Speed() const {
    const Editor1* e = editor.Get();
    // The speed falls back to 7 when the header is too short or its field cannot be read, which
    // also keeps PlayFromRow's division usable without a level.
    if (!e || e->levelSettings.size() <= size_t(LevelHeader::kSpeed)) return 7.0f;
    return HeaderFieldCheck::ReadSpeed(e->levelSettings[LevelHeader::kSpeed]).value_or(7.0f);
}

std::vector<float> EditorMusic::BeatRows() const {
    std::vector<float> rows;
    const float speed = Speed();
    for (float t : beats) rows.push_back(BeatGrid::RowOfTime(t, speed));
    return rows;
}

void EditorMusic::PlayFromRow(int row) {
    AudioSource* source = player.Get();
    if (!source || !HasMusic()) return;
    source->clip = clip;
    // Speed is in rows per second: row 14 at speed 7 starts 2 seconds in. Negative rows start at
    // the beginning.
    source->SetTime(float(std::max(row, 0)) / Speed());
    source->Play();
}

void EditorMusic::Stop() {
    if (AudioSource* source = player.Get()) source->Stop();
}

bool EditorMusic::Playing() const {
    const AudioSource* source = player.Get();
    return source && source->isPlaying();
}

void EditorMusic::Update() {
    LoadMusic();
    // The clip finishes loading some frames after the request. An empty mono marks it as not yet
    // analysed, so this runs once per clip.
    if (request && clip && clip->isLoaded() && mono.empty()) Analyse();
    if (HasMusic() && Speed() != analysedSpeed) Refresh();
    ShowView();
}

void EditorMusic::LoadMusic() {
    const Editor1* e = editor.Get();
    if (!e || !e->ld) return;
    const std::vector<std::uint8_t>& music = e->ld->music;
    // Music is recognised by its size and buffer address, which is cheap enough for each frame,
    // unlike comparing the bytes.
    if (music.size() == musicSize && music.data() == musicData) return;
    // Remembered before the file is written, so a failed write is not repeated on each frame.
    musicSize = music.size();
    musicData = music.data();
    // The player is stopped before its clip is let go. Refresh then finds no samples and clears
    // the old beats and bars, which also covers a level without music.
    Stop();
    clip.reset();
    request.reset();
    mono.clear();
    onsets.clear();
    Refresh();
    if (!LevelFile::HasMusic(music)) return;
    // Decoded off the main thread, from a copy of the level's music of its own.
    const std::filesystem::path file = Files::DataFolder() / "editorMusic.bm";
    try {
        Files::WriteAtomic(file, music);
    } catch (const FileError& ex) {
        Log::Exception(ex.what(), "writing out the level's music for the editor");
        return;
    }
    request = LoadClipFromFile("file://" + file.string(), AudioType::Unknown);
    clip = request->clip();
}

void EditorMusic::Analyse() {
    const int channels = clip->channels(), frames = clip->samples();
    std::vector<float> interleaved(size_t(channels) * size_t(frames));
    clip->GetData(interleaved, 0);
    mono.assign(size_t(frames), 0.0f);
    for (int f = 0; f < frames; ++f) {
        float sum = 0;
        // Samples lie frame by frame: in stereo, frame 3 is at indexes 6 and 7. Their average is
        // the mono sample.
        for (int c = 0; c < channels; ++c) sum += interleaved[size_t(f) * size_t(channels) + size_t(c)];
        mono[size_t(f)] = sum / float(channels);
    }
    onsets = BeatGrid::Onsets(mono, clip->frequency());
    Refresh();
}

void EditorMusic::Refresh() {
    const float speed = Speed();
    // Noted even when there is nothing to analyse, so that Update's speed comparison settles.
    analysedSpeed = speed;
    if (!HasMusic() || mono.empty()) {
        beats.clear();
        levels.clear();
    } else {
        beats = bpm > 0 ? BeatGrid::BeatsFromBpm(bpm, offset, clip->length()) : onsets;
        // A 60-second clip at speed 7 needs 420 rows, plus one for the end, and never more than
        // the level can hold.
        const int rows = std::min(Editor1::kRows, int(std::ceil(clip->length() * speed)) + 1);
        levels = BeatGrid::RowLevels(mono, clip->frequency(), speed, rows);
    }
    shownLast = shownFirst - 1;  // draw again
    for (const Ref<SceneObject>& o : shown)
        if (o) Destroy(o.Get());
    shown.clear();
}

void EditorMusic::ShowView() {
    const Editor1* e = editor.Get();
    // Objects are rebuilt only when the visible range changes; Refresh sets an empty range to
    // force it.
    if (!e || (e->ViewFirst() == shownFirst && e->ViewLast() == shownLast)) return;
    shownFirst = e->ViewFirst();
    shownLast = e->ViewLast();
    for (const Ref<SceneObject>& o : shown)
        if (o) Destroy(o.Get());
    shown.clear();
    SceneObject& self = gameObject();
    if (beatLine)
        for (float row : BeatRows())
            if (row >= float(shownFirst) && row <= float(shownLast))
                shown.push_back(&engine().Instantiate(*beatLine, {2.0f, 0.02f, row}, beatLine->transform.localRotation, &self));
    // The view may reach below row 0 or past the end of the music, where there are no levels to
    // read.
    if (levelBar)
        for (int r = std::max(shownFirst, 0); r <= shownLast && r < int(levels.size()); ++r) {
            SceneObject& bar = engine().Instantiate(*levelBar, {-1.0f, 0.02f, float(r)}, levelBar->transform.localRotation, &self);
            // A level of 0.5 gives half the template's width; silent rows keep 2% so the strip has
            // no gaps.
            bar.transform.localScale.x = std::max(0.02f, levels[size_t(r)]) * levelBar->transform.localScale.x;
            shown.push_back(&bar);
        }
}

}  // namespace velvane
