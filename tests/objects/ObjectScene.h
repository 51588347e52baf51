#pragma once
// A play-scene stand-in for the track object tests: world generation with the game's catalogue
// and prefabs over a fixture grid (the world tests' fixture), plus a ball whose runtime holds
// empty collision maps of the level's size, so the maps show exactly what the objects write.
// The ball's runtime stays disabled: the tests move the ball and press buttons themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/SharedCurves.h"
#include "core/MainValues.h"
#include "objects/ButtonPlate.h"
#include "platform/Log.h"
#include "runtime/GameEvents.h"
#include "world/WorldFixture.h"

namespace velvane::test {

/// Collects what is logged while it lives (and keeps it off stderr).
class LogCapture {
public:
    LogCapture()
        : sub(Log::MessageReceived().Subscribe(
              [this](const std::string& c, const std::string&, LogType t) { lines.push_back({c, t}); })) {
        Log::SetEcho(Log::Echo::None);
    }
    ~LogCapture() { Log::SetEcho(Log::Echo::Errors); }

    struct Line {
        std::string text;
        LogType type;
    };
    std::vector<Line> lines;

    /// Errors whose text holds `part`.
    int Errors(std::string_view part) const {
        return int(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.type == LogType::Error && l.text.find(part) != std::string::npos;
        }));
    }
    int Errors() const { return Errors(""); }

private:
    Subscription sub;
};

class ObjectScene : public WorldFixture {
protected:
    ObjectScene() {
        ballObject = &engine.CreateObject("ball");
        ball = &ballObject->AddComponent<GameEvents>();  // publishes itself as MainValues::gameEvents
        ball->SetEnabled(false);
        MV::ball = ballObject;
        MV::curves = &curves;
    }

    /// `rows` rows of holes, for a test to fill.
    static std::vector<std::string> Holes(int rows = 30) { return std::vector<std::string>(size_t(rows), "0 0 0 0 0"); }

    /// Generation over `rows` (first row first, cells as in DataText), with empty maps of the
    /// level's size for the ball. A second build first removes everything the first one made.
    void Build(const std::vector<std::string>& rows) {
        if (built) {
            const std::vector<SceneObject*> old = generatorObject->children();
            for (SceneObject* o : old) engine.Destroy(o);
            engine.Frame();
            for (auto& column : generator->checkedTile) column.fill(false);
        }
        built = true;
        PlaceBall(0);
        std::string text;
        for (size_t r = 0; r < rows.size(); ++r) text += (r ? "\n" : "") + DataText({rows[r]});
        const int length = int(rows.size());
        ball->SetCollisions(GroundMap(length), ObstacleMap(length));
        ball->i = GroundMap(length);  // not even the floor under the ball's first cell
        Start(text, length);
    }
    /// A level of holes with `cells` as row `row`.
    void BuildRow(int row, const std::string& cells, int rows = 30) {
        std::vector<std::string> level = Holes(rows);
        level[size_t(row)] = cells;
        Build(level);
    }

    std::uint8_t Obstacle(int layer, int trackColumn, int row) const {
        return ball->j(layer, ObstacleColumn(trackColumn), row);
    }
    std::uint8_t Obstacle(int trackColumn, int row) const { return Obstacle(0, trackColumn, row); }
    std::uint8_t Ground(int trackColumn, int row) const { return ball->i(GroundColumn(trackColumn), row); }
    /// Obstacle codes of layer 0 of a row, by map column 0..10.
    std::vector<int> ObstacleRow(int row) const {
        std::vector<int> out;
        for (int c = 0; c < ObstacleMap::columns; ++c) out.push_back(ball->j(0, c, row));
        return out;
    }

    /// The object standing in track column x, row z, as component T.
    template <typename T>
    T* At(int x, int z) const {
        SceneObject* o = generator->levelVisuals(VisualsColumn(x), z).Enemy.Get();
        return o ? o->GetComponent<T>() : nullptr;
    }
    void PlaceBall(float z) { ballObject->transform.SetPosition({0, 0, z}); }

    std::vector<AnimationCurve> curves = LoadCurves();  // the game's shared curves
    SceneObject* ballObject = nullptr;
    GameEvents* ball = nullptr;

private:
    bool built = false;
};

}  // namespace velvane::test
