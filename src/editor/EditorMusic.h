#pragma once
// The level's music in the editor: played from the row under the pointer (a key), and shown
// along the grid as beat lines (from a tempo the maker sets, else from the music's onsets) and
// as its waveform beside the first column. The tempo and offset are the maker's working aid,
// kept in the stored settings per level file, not in the level.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class Editor1;

class EditorMusic : public Component {
public:
    Ref<Editor1> editor;
    Ref<AudioSource> player;
    Ref<SceneObject> beatLine;  // template of one beat line across the grid
    Ref<SceneObject> levelBar;  // template of one waveform bar (one row long, scaled by level)

    float bpm = 0;     // 0: beats from the onsets
    float offset = 0;  // seconds to the first beat

    /// From the settings window; false (nothing changed) for a text that is not a number
    /// (the tempo must be 0, for onsets, or positive).
    bool SetBpm(std::string_view text);
    bool SetOffset(std::string_view text);
    /// Plays from row `row` (at the level speed); plays again from there when already playing.
    void PlayFromRow(int row);
    void Stop();
    bool Playing() const;
    /// The beat times in use and the rows they lie at.
    const std::vector<float>& Beats() const { return beats; }
    std::vector<float> BeatRows() const;
    const std::vector<float>& Levels() const { return levels; }
    bool HasMusic() const { return clip && clip->isLoaded(); }
    /// The level speed the grid is drawn at (header field 4).
    float Speed() const;

protected:
    void Start() override;
    void Update() override;

private:
    void LoadMusic();
    void Analyse();
    void Refresh();
    void ShowView();
    void KeepTempo() const;
    std::string TempoKey() const;

    std::shared_ptr<AudioLoadRequest> request;
    std::shared_ptr<AudioClip> clip;
    std::size_t musicSize = 0;
    const void* musicData = nullptr;
    std::vector<float> mono, onsets, beats, levels;
    float analysedSpeed = 0;
    int shownFirst = 0, shownLast = -1;
    std::vector<Ref<SceneObject>> shown;
};

}  // namespace velvane
