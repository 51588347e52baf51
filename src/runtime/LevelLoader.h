#pragma once
// The scene side of the level component, in the play scene (1) and the editor (2). When its
// scene starts it decides from MainValues::levelPath whether to load a level, to ask the user
// for one (editor) or to start a new one (editor), then decodes the level's three texts and
// hands the results to the components of its scene:
//   play scene: level speed, length, start portal, invincibility, gem and crown totals, name
//               and author from the header, the box total from the collision map; theme and filter changes to the track triggers; the grid to world
//               generation; the collision maps to the ball; the music written out and loaded.
//   editor:     theme and filter records and then the grid and header fields to the editor.
// The texts, the collision set-up tables and the file operations are the LevelDecompiler's.
//
// The start decision runs in Start, after every component of the scene has run its Awake
// (game state and the ball publish the globals the load uses there).
#include <cstdint>
#include <string>
#include <vector>

#include "level/FilterCapsule.h"
#include "level/LevelData.h"
#include "level/LevelDecompiler.h"
#include "level/ThemeCapsule.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "look/TrackLook.h"
#include "platform/ComponentRef.h"

namespace velvane {

class GameEvents;
class GameStats;
class ProgressTracking;
class TileGenerator;
class TriggerEvents;

/// What the level loader tells the in-game display: the level's pickup totals, its name and
/// its author.
class LevelInfoDisplay {
public:
    virtual ~LevelInfoDisplay() = default;
    int gemsMax = 0;
    int crownMax = 0;
    int boxMax = 0;  // the header has no box total: the boxes the level's obstacle map holds
    /// Shows the level's name, unless it is "null".
    virtual void SetLevelInfo(const std::string& name) = 0;
    /// Shows the level's author (header field 2), unless the field names none.
    virtual void SetLevelAuthor(const std::string& author) = 0;
};

/// What the level loader hands the level editor: first the change records (appended to
/// `themes` and `filters`), then the grid and the header fields through SetData.
class LevelEditing {
public:
    virtual ~LevelEditing() = default;
    std::vector<ThemeCapsule> themes;
    std::vector<FilterCapsule> filters;
    virtual void SetData(const LevelMemory& a, std::vector<std::string> settings) = 0;
};

class LevelLoader : public Component {
public:
    bool editor = false;                   // the instance of the editor scene
    Ref<LevelDecompiler> ld;               // texts, tables and file operations of the level
    // Play scene.
    Ref<TileGenerator> tg;
    Ref<TriggerEvents> te;
    Ref<ProgressTracking> levelTracker;
    Ref<GameStats> gs;
    Ref<GameEvents> ge;
    ComponentRef<LevelInfoDisplay> ui;
    Ref<SceneObject> portal;
    // Editor scene.
    ComponentRef<LevelEditing> core1;

    /// The level has been decoded and handed over.
    bool loaded = false;
    /// Why the last load failed (empty when it did not).
    std::string failure;

    /// Decodes the level and hands it over (see above). Throws when the level file is missing,
    /// is no level file or is damaged, or a text or header field cannot be read; the steps
    /// after the failing one do not run. Music that cannot be written out is logged as an
    /// error and the level plays without it.
    void DecompileData();

protected:
    void Start() override;

private:
    void StartDecision();
    /// DecompileData with its error logged and kept in `failure`.
    void Load();
    Routine BrowseLevel();
    void HandToEditor(LevelMemory grid, std::vector<ThemeCapsule> themes, const std::vector<FilterInfo>& filters,
                      std::vector<std::string> header);
    void HandToRun(LevelData::Decoded level, std::vector<ThemeCapsule> themes, std::vector<FilterInfo> filters,
                   std::vector<std::string> header);
    /// Writes the music out and loads it; when it cannot be written the run goes on without it.
    void PlayMusic();
};

}  // namespace velvane
