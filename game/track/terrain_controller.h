#pragma once
// The track generator. The hero stays near the origin and the track comes to it: a short row of
// pooled terrain pieces lies end to end along z, and after each frame the whole row moves toward the
// hero (toward -z; toward +z while a bonus scene is laid backward). The piece that has passed more
// than `destanShowMore` behind the hero leaves the row (at most one a frame) and a new one is laid at
// the far end. Nothing is created or destroyed during a run: pieces come from the pool that boot built
// (CreatePoolTerrains on Modules::poolTerrains) and are only moved, shown and hidden.
//
// A scene is a stretch of track with its own ordered piece codes; laying follows that order, and each
// position may be replaced by one of the base piece's alternatives (`listTerrainRan`, drawn with
// `percentRan`), never by a piece of the upcoming window. The generator also ramps up the game speed,
// adds distance points to the score, runs the bonus road (a bonus scene laid backward, then forward),
// keeps the track's resume point so that the menu and the next run show the same place, and drives
// the in-run panel of the next friend whose score is to be beaten.
//
// One component, on the main page's camera object; other components reach it there, or through
// Registered() (the one created last, while it lives).
// Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/time/task.h"
#include "game/track/create_pool_terrains.h"

namespace engine {
struct Sprite;
}

/// News of the track for the run's captions above it.
struct TrackNews {
    /// The in-run caption ShowMessageBonusRoad(typeMessage): 2 (the bonus-road banner) when the bonus
    /// road turns forward.
    static inline engine::Signal<int> bonusRoadBanner;
};

class TerrainController : public engine::Component {
    TRAMBOLT_COMPONENT(TerrainController)
public:
    // ---- Authored (content) ----
    int indexScenesNow = 0;                    ///< scene currently laid (index into the pool's scenes)
    std::vector<int> listIndexScenesNormal;    ///< scene indices of ordinary scenes
    std::vector<int> listIndexScenesBonus;     ///< scene indices of bonus-road scenes
    int maxShowTerrainFront = 4;  ///< pieces laid at a reset or scene change; length of the upcoming window
    int maxShowTerrainBack = 4;   ///< pieces laid when a bonus scene begins (one more is added then)
    int runFront = 1;             ///< laying direction: 1 forward (new pieces at larger z), -1 backward
    float numEditSpeed = 0.75f;   ///< track speed: world units per second per unit of speedGame
    float pointBySpeed = 1.0f;    ///< score points per world unit travelled
    float timeChangeSpeed = 3.0f; ///< seconds between two steps of the run's speed ramp
    float stepSpeedMove = 0.001f; ///< rise of Modules::speedGame per ramp step
    float destanShowMore = 15.0f; ///< world units behind the hero before a piece leaves the row
    engine::ObjectRef effectAvatar;        ///< template of the passed-target effect: children "Avatar" (Image), "TextHighScore" (Label)
    engine::ObjectRef containEffectAvatar; ///< parent of those effects
    float distanEffect = 3.0f;    ///< length of the end-of-run slide, world units
    float speedEffect = 0.25f;    ///< distance of the end-of-run slide per frame

    // ---- State ----
    int originMaxShowFront = 4;   ///< maxShowTerrainFront as first ticked; restored at resets and scene changes
    int originMaxShowBack = 4;
    std::vector<engine::ObjectRef> listShowTerrain;  ///< the row, in laying order (sky coins hang on the last, the chasing car on the first)
    int runCodeTerrain = 0;       ///< sequence position of the next piece to lay
    float pointCodeTerrain = 0;   ///< z of the centre of the first piece laid into an empty row
    std::string listCodeTerrain;  ///< codes still to replay, ";"-separated; empty: variants are drawn
    engine::ComponentRef<CreatePoolTerrains> poolTerrains;  ///< taken from Modules::poolTerrains when first ticked
    float oldSpeedGame = 1.0f;    ///< game speed kept while a bonus scene runs
    int oldIndexScenesNow = -1;   ///< ordinary scene to return to after a bonus scene; -1 when none
    float pointFirst = 0;         ///< z of the first piece when the end-of-run slide began
    float oldTimeEffect = 0;      ///< game time of the last passed-target effect
    float oldTimeLoad = 0;        ///< game time of the last avatar download

    TerrainController();
    ~TerrainController() override;

    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstTick() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

    /// Lays the track for the menu and the next run from the saved resume point (Modules'
    /// indexTypeTerrain, indexRunTerrain, pointRunTerrain, listCodeTerrain): forward, in that scene,
    /// the first piece reset at once and the others over the next frames; any bonus return is
    /// forgotten, the backdrop city shown, and the run's speed ramp started. A saved scene the pool
    /// does not have falls back to the first ordinary scene from its start.
    void ResetTerrain();
    /// Lays one piece at the far end of the row; `handleSafe` is passed to its Restart (false: content
    /// reset at once; true: over the next frames). Nothing is laid when the scene is used up while the
    /// bonus-road item is active; a backward bonus scene that is used up turns the bonus road forward.
    void AddNewTerrain(bool handleSafe);
    /// Replaces the row by the start of another ordinary scene at the same sequence position. A negative
    /// index draws an ordinary scene other than the current one (the current one stays when there is no
    /// other). While a bonus return is pending, the saved scene is taken and `indexScene` ignored.
    void SetNewScene(int indexScene);
    /// Replaces the row by a random bonus scene laid backward from its last piece (centred at z 0),
    /// with the game speed at 0 until the bonus ramp starts after Modules::timeShowChest seconds.
    /// Precondition: listIndexScenesBonus is not empty.
    void SetBonusScene();
    /// One step of the run's speed ramp: in play, +stepSpeedMove every timeChangeSpeed seconds until
    /// the speed passes maxSpeedGame, which it is then set to exactly, ending the ramp. In any other
    /// state it only reschedules. Delayed call "UpdateSpeedMap".
    void UpdateSpeedMap();
    /// One step of the bonus ramp: +0.75, again after 0.25 s while still below 10 (so from 0 it ends
    /// at 10.5). Delayed call "UpdateSpeedBack".
    void UpdateSpeedBack();
    /// The resume point: (scene index, sequence position of the first piece of the row, z of that
    /// piece, `groundNear`: the ground height under the hero, from the hero's GetGroundNear). Rebuilds listCodeTerrain from the row when the row may
    /// open the menu. When the row starts on a piece that may not stand first in the menu, gives the
    /// nearest earlier menu piece of the scene with z 0 and no code list, or position -1 when there
    /// is none. All zeros while a bonus scene is laid.
    std::array<float, 4> GetPointRunTerrain(float groundNear);
    /// Modules::UpdateIndexRunTerrain with the resume point (GetPointRunTerrain(groundNear)) and the
    /// row's piece codes: the end of a run keeps its place for the menu and the next run.
    void SaveResumePoint(float groundNear);
    /// Appends the codes of the row's pieces, in row order and ";"-separated, to listCodeTerrain.
    void GetListCodeTerrainNow();
    /// The passed-target effect: a copy of effectAvatar under containEffectAvatar showing the sprite
    /// and the text, destroyed after 1 s. Dropped when less than 0.2 s of game time passed since the
    /// last one.
    void CreateEffectAvatar(engine::Sprite* newSprite, const std::string& newName);
    /// Shows a player's picture (avatar_cache.h) in the target panel's "Avatar" image (at most 128 × 128
    /// pixels from the picture's bottom-left corner). Dropped when less than 0.2 s of game time passed
    /// since the last one; a failed download, no picture or the address "Null" leaves the placeholder.
    void LoadImage(const std::string& url);

    /// The generator whose resume point Modules reads (the last one created that still exists).
    static TerrainController* Registered();

private:
    bool Prepare();
    const std::vector<std::string>* SceneCodes() const;
    const std::vector<engine::ObjectRef>* ScenePieces() const;
    int ChooseVariant(const std::vector<engine::ObjectRef>& pieces);
    /// A free piece to lay instead of `taken`, which is already in the row: one of the same code if any.
    int FreeStandIn(const std::vector<engine::ObjectRef>& pieces, int taken);
    void EndBonusRoad(bool handleSafe);
    void ClearRow();
    void SlideAfterGameOver();
    void MoveRow();
    void UpdateScoreLabel() const;
    void UpdateTargetPanel();
    void RedrawOrdinaryScene(int previous);
    float Now() const;

    bool prepared_ = false;
    static inline TerrainController* registered_ = nullptr;
};

/// Formats a score for the in-run label: rounded to an integer (halves to even), left-padded with "0"
/// to 7 digits; longer numbers are shown in full.
std::string FormatScoreLabel(float score);
