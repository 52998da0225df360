/*
 * Moves a row of pooled terrain pieces past the hero and recycles them. After each frame the row
 * is shifted by the current speed; when a piece has served, it is hidden and AddNewTerrain lays
 * another at the row's end, picked by the cursor runCodeTerrain. Changing scene empties the row,
 * sets scene and direction, and fills it again. runFront is 1 for forward travel and -1 on the
 * bonus road, where the cursor counts down until the row is turned round. The same row yields the
 * score and the resume point.
 */
#include "game/track/terrain_controller.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/scores/avatar_cache.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/text/all_languages.h"
#include "game/track/terrain_information.h"
#include "game/track/upper_text.h"

using engine::Object;
using engine::ObjectRef;

namespace {

// From speed 0, steps of 0.75 pass 10 at the fourteenth step (10.5), 3.25 seconds after the first
// one.
constexpr float kBonusSpeedStep = 0.75f;
constexpr float kBonusSpeedStop = 10.0f;
constexpr float kBonusSpeedPeriod = 0.25f;
constexpr float kThrottleSeconds = 0.2f;
constexpr float kEffectLifeSeconds = 1.0f;

TerrainInformation* InfoOf(const ObjectRef& piece) {
    return piece ? piece->GetComponent<TerrainInformation>() : nullptr;
}

float ZOf(const ObjectRef& piece) { return piece ? piece->transform().position().z : 0.0f; }

// A piece without terrain information counts as length 0, so it adds nothing to the spacing of its
// neighbours.
float LengthOf(const ObjectRef& piece) {
    const TerrainInformation* info = InfoOf(piece);
    return info ? info->lengthTerrain : 0.0f;
}

std::string LabelText(Object* o) {
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : std::string();
}

engine::Image* ImageOn(Object* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

}  // namespace

std::string FormatScoreLabel(float score) {
    std::string digits = std::to_string(engine::RoundToInt(score));
    // 1234 becomes "0001234"; a score of seven digits or more is left whole.
    if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
    return digits;
}

TerrainController::TerrainController() {
    Expose("UpdateSpeedMap", [this] { UpdateSpeedMap(); });
    Expose("UpdateSpeedBack", [this] { UpdateSpeedBack(); });
    Expose("ResetTerrain", [this] { ResetTerrain(); });
    Expose("SetBonusScene", [this] { SetBonusScene(); });
    Expose("SetNewScene", [this](const engine::MessageArg& arg) {
        // A message without an integer counts as -1, which asks for a freshly drawn ordinary
        // scene.
        const int* index = std::get_if<int>(&arg);
        SetNewScene(index ? *index : -1);
    });
}

TerrainController::~TerrainController() {
    // Cleared only if it still points here, so a controller created later keeps its registration.
    if (registered_ == this) registered_ = nullptr;
}

void TerrainController::Describe(engine::FieldVisitor& v) {
    v.Field("indexScenesNow", indexScenesNow);
    v.Field("listIndexScenesNormal", listIndexScenesNormal);
    v.Field("listIndexScenesBonus", listIndexScenesBonus);
    v.Field("maxShowTerrainFront", maxShowTerrainFront, engine::Range{0, 64});
    v.Field("maxShowTerrainBack", maxShowTerrainBack, engine::Range{0, 64});
    v.Field("runFront", runFront);
    v.Field("numEditSpeed", numEditSpeed);
    v.Field("pointBySpeed", pointBySpeed);
    v.Field("timeChangeSpeed", timeChangeSpeed, engine::kDurationRange);
    v.Field("stepSpeedMove", stepSpeedMove);
    v.Field("destanShowMore", destanShowMore);
    v.Field("effectAvatar", effectAvatar);
    v.Field("containEffectAvatar", containEffectAvatar);
    v.Field("distanEffect", distanEffect);
    v.Field("speedEffect", speedEffect);
}

TerrainController* TerrainController::Registered() { return registered_; }

void TerrainController::OnCreate() { registered_ = this; }

void TerrainController::OnDestroyed() {
    if (registered_ == this) registered_ = nullptr;
}

void TerrainController::OnFirstTick() { Prepare(); }

// The main page may reset the track before this component's first tick; the first-tick work is then
// done at that first call instead, so the origin values are still those authored.
bool TerrainController::Prepare() {
    if (!prepared_) {
        prepared_ = true;
        if (Modules::poolTerrains) poolTerrains = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
        // Recorded once, because the bonus road enlarges both counts and each later scene change
        // restores them from here.
        originMaxShowFront = maxShowTerrainFront;
        originMaxShowBack = maxShowTerrainBack;
    }
    // The pool may not be there at the first call, so the lookup is repeated until it succeeds;
    // until then nothing is laid.
    if (!poolTerrains && Modules::poolTerrains) poolTerrains = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
    return poolTerrains.get() != nullptr;
}

float TerrainController::Now() const { return static_cast<float>(world().clock().time); }

const std::vector<std::string>* TerrainController::SceneCodes() const {
    const CreatePoolTerrains* pool = poolTerrains.get();
    // Null stands for a scene index the pool does not have. ResetTerrain relies on this to
    // recognise a saved point that does not fit.
    if (!pool || indexScenesNow < 0 || indexScenesNow >= static_cast<int>(pool->listSceneTerrain.size())) return nullptr;
    return &pool->listSceneTerrain[indexScenesNow].listTerrain;
}

const std::vector<ObjectRef>* TerrainController::ScenePieces() const {
    const CreatePoolTerrains* pool = poolTerrains.get();
    if (!pool || indexScenesNow < 0 || indexScenesNow >= static_cast<int>(pool->listUseTerrain.size())) return nullptr;
    return &pool->listUseTerrain[indexScenesNow].listTerrain;
}

void TerrainController::ClearRow() {
    // Pieces are hidden, not destroyed, since the pool goes on using them. An active piece counts
    // as taken when the next one is chosen, so hiding is also what frees it.
    for (const ObjectRef& piece : listShowTerrain) SceneUtil::Show(piece, false);
    listShowTerrain.clear();
}

// ---- Laying ----

void TerrainController::AddNewTerrain(bool handleSafe) {
    if (!Prepare()) return;
    const std::vector<std::string>* codes = SceneCodes();
    const std::vector<ObjectRef>* pieces = ScenePieces();
    if (!codes || !pieces || pieces->empty()) {
        engine::Log::Error("TerrainController: scene " + std::to_string(indexScenesNow) + " is not in the terrain pool");
        return;
    }
    // The shorter of the two lists sets the limit, so a position below it is valid in both.
    const int count = static_cast<int>(std::min(codes->size(), pieces->size()));
    if (runCodeTerrain >= count) {
        // While useBonus holds, a scene that has run out is not repeated: the call lays nothing.
        // Otherwise the cursor wraps to the scene's start.
        if (Modules::useBonus) return;
        runCodeTerrain = 0;
    } else if (runCodeTerrain < 0) {
        // The cursor has counted down past position 0, so the backward part of the bonus road is
        // used up.
        EndBonusRoad(handleSafe);
        return;
    }
    // During the guide only the first maxShowTerrainFront positions repeat: with 5, the cursor
    // goes 0 to 4 and back to 0.
    if (Modules::GuideOn() && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;

    int chosen = runFront >= 1 ? ChooseVariant(*pieces) : runCodeTerrain;
    // A variant taken from before this position may come round again once the scene wraps: a piece
    // already in the row is never laid twice; a free piece of the same code stands in for it.
    if ((*pieces)[chosen] && (*pieces)[chosen]->activeSelf()) chosen = FreeStandIn(*pieces, chosen);
    const ObjectRef& piece = (*pieces)[chosen];
    runCodeTerrain += runFront >= 1 ? 1 : -1;
    if (!piece) {
        engine::Log::Error("TerrainController: no piece at position " + std::to_string(chosen) + " of scene " +
                           std::to_string(indexScenesNow));
        return;
    }
    float z = pointCodeTerrain;
    if (!listShowTerrain.empty()) {
        const ObjectRef& last = listShowTerrain.back();
        // Positions are piece centres, so neighbours lie half of each length apart. After a piece
        // of length 40 at z 100, one of length 60 goes to 100 + 20 + 30 = 150 forward, or to 50
        // backward.
        z = ZOf(last) + static_cast<float>(runFront) * 0.5f * LengthOf(last) +
            static_cast<float>(runFront) * 0.5f * LengthOf(piece);
    }
    piece->transform().SetPosition({0, 0, z});
    piece->SetActive(true);
    if (TerrainInformation* info = InfoOf(piece)) info->Restart(handleSafe);
    listShowTerrain.push_back(piece);
}

int TerrainController::FreeStandIn(const std::vector<ObjectRef>& pieces, int taken) {
    const TerrainInformation* takenInfo = InfoOf(pieces[taken]);
    int anyFree = -1;
    for (int position = 0; position < static_cast<int>(pieces.size()); ++position) {
        const ObjectRef& candidate = pieces[position];
        if (!candidate || candidate->activeSelf()) continue;
        const TerrainInformation* info = InfoOf(candidate);
        // A free piece with the same code wins at once; the first free one of another code is only
        // remembered in case no match turns up.
        if (info && takenInfo && info->codeTerrain == takenInfo->codeTerrain) return position;
        if (anyFree < 0) anyFree = position;
    }
    return anyFree >= 0 ? anyFree : taken;
}

int TerrainController::ChooseVariant(const std::vector<ObjectRef>& pieces) {
    const int base = runCodeTerrain;
    const TerrainInformation* baseInfo = InfoOf(pieces[base]);
    if (!baseInfo) return base;
    const std::vector<std::string>& alts = baseInfo->listTerrainRan;
    int pick = -1;
    if (!listCodeTerrain.empty()) {
        // Codes kept from a resume point are replayed before chance decides: "a;b" uses a for this
        // piece and leaves "b" for the next. A code that is not among the variants is used up all
        // the same, and the base piece is laid.
        std::vector<std::string> parts = engine::Split(listCodeTerrain, ';');
        if (!alts.empty()) {
            auto it = std::find(alts.begin(), alts.end(), parts.front());
            if (it != alts.end()) pick = static_cast<int>(it - alts.begin());
        }
        parts.erase(parts.begin());
        listCodeTerrain = engine::Join(parts, ";");
    } else {
        const int r = engine::Random::Global().Range(0, 100);
        if (!alts.empty() && r < baseInfo->percentRan)
            pick = engine::Random::Global().Range(0, static_cast<int>(alts.size()));
    }
    if (pick < 0) return base;

    // Positions base .. base + maxShowTerrainFront - 1 are about to be laid and are never taken.
    const std::string& wanted = alts[pick];
    auto freeMatch = [&](int position) {
        const ObjectRef& candidate = pieces[position];
        const TerrainInformation* info = InfoOf(candidate);
        // info is tested first: an empty reference has none, so activeSelf is not called through
        // it.
        return info && !candidate->activeSelf() && info->codeTerrain == wanted;
    };
    for (int position = 0; position < base; ++position)
        if (freeMatch(position)) return position;
    // With base 10 and five pieces shown, the search covers 0 to 9 and then starts again at 15.
    for (int position = maxShowTerrainFront + base; position < static_cast<int>(pieces.size()); ++position)
        if (freeMatch(position)) return position;
    return base;
}

void TerrainController::EndBonusRoad(bool handleSafe) {
    // Backward laying leaves the row in the order 2, 1, 0. Reversed it reads 0, 1, 2, nearest z
    // first, and forward laying goes on at position 3, the row's size.
    runCodeTerrain = static_cast<int>(listShowTerrain.size());
    std::reverse(listShowTerrain.begin(), listShowTerrain.end());
    // A ramp step still pending would otherwise be added to the speed restored on the next line.
    CancelInvoke("UpdateSpeedBack");
    Modules::speedGame = oldSpeedGame;
    Modules::startBonusRoad = true;
    runFront = 1;
    // This calls back into the method that called here, but the cursor is no longer negative, so
    // it lays a piece forward instead of ending the road again.
    AddNewTerrain(handleSafe);
    TrackNews::bonusRoadBanner.Emit(2);
}

// ---- Scenes ----

void TerrainController::SetNewScene(int indexScene) {
    Prepare();
    SceneUtil::Show(Modules::panelFakeCity, true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    runFront = 1;
    // Emptied before filling, so that the first new piece goes to pointCodeTerrain instead of
    // being joined to the old row.
    ClearRow();
    const int previous = indexScenesNow;
    if (oldIndexScenesNow != -1) {
        // The scene set aside by SetBonusScene takes precedence over the argument and is used
        // once.
        indexScenesNow = oldIndexScenesNow;
        oldIndexScenesNow = -1;
    } else {
        indexScenesNow = indexScene;
        if (indexScenesNow < 0) RedrawOrdinaryScene(previous);
    }
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(true);
}

// Draws until the scene differs from the previous one; with no other ordinary scene to draw, the
// previous one stays instead of drawing forever.
void TerrainController::RedrawOrdinaryScene(int previous) {
    // An empty list also counts as having no other scene, so the draw below never gets an empty
    // range.
    const bool another = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                     [previous](int index) { return index != previous; });
    if (!another) {
        indexScenesNow = previous;
        return;
    }
    const int n = static_cast<int>(listIndexScenesNormal.size());
    do {
        indexScenesNow = listIndexScenesNormal[engine::Random::Global().Range(0, n)];
    } while (indexScenesNow == previous);
}

void TerrainController::SetBonusScene() {
    assert(!listIndexScenesBonus.empty() && "SetBonusScene needs a bonus scene");
    // The assert vanishes in builds with NDEBUG, so the empty list is tested again here.
    if (listIndexScenesBonus.empty() || !Prepare()) return;
    SceneUtil::Show(Modules::panelFakeCity, false);
    maxShowTerrainFront = originMaxShowFront + 1;
    maxShowTerrainBack = originMaxShowBack + 1;
    // Saved before the speed is set to 0; EndBonusRoad puts it back.
    oldSpeedGame = Modules::speedGame;
    Modules::speedGame = 0;
    runFront = -1;
    ClearRow();
    oldIndexScenesNow = indexScenesNow;
    const int n = static_cast<int>(listIndexScenesBonus.size());
    indexScenesNow = listIndexScenesBonus[engine::Random::Global().Range(0, n)];
    const std::vector<std::string>* codes = SceneCodes();
    // The bonus road is laid from its last position downward: ten codes start the cursor at 9.
    runCodeTerrain = codes ? static_cast<int>(codes->size()) - 1 : -1;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
    Invoke("UpdateSpeedBack", Modules::timeShowChest);
}

void TerrainController::ResetTerrain() {
    Prepare();
    // Each speed ramp schedules its own next step. Without these calls a reset would leave an old
    // chain running beside the new one.
    CancelInvoke("UpdateSpeedBack");
    CancelInvoke("UpdateSpeedMap");
    // Forgets a scene set aside for a bonus road; otherwise the next SetNewScene would return to
    // it.
    oldIndexScenesNow = -1;
    SceneUtil::Show(Modules::panelFakeCity, true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    indexScenesNow = Modules::indexTypeTerrain;
    runCodeTerrain = Modules::indexRunTerrain;
    pointCodeTerrain = Modules::pointRunTerrain;
    listCodeTerrain = Modules::listCodeTerrain;
    runFront = 1;
    // A resume point saved against other content (a scene the pool lacks, a negative position, which
    // would read as a used-up bonus scene) starts the first ordinary scene afresh instead.
    if (!SceneCodes() || !ScenePieces() || runCodeTerrain < 0) {
        engine::Log::Warning("TerrainController: saved track point does not fit the terrain pool; starting afresh");
        indexScenesNow = listIndexScenesNormal.empty() ? 0 : listIndexScenesNormal.front();
        runCodeTerrain = 0;
        pointCodeTerrain = 0;
        listCodeTerrain.clear();
    }
    ClearRow();
    for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(i != 0);
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

// ---- Speed ramps ----

void TerrainController::UpdateSpeedMap() {
    // The limit is tested before the step is added. With a limit of 30 and a step of 1, speed 30
    // still rises to 31; the next call sets it back to 30 and ends the ramp by not scheduling
    // another. Outside play the timer keeps running without adding speed.
    if (Modules::statusGame == StatusGame::play && Modules::speedGame > Modules::maxSpeedGame) {
        Modules::speedGame = Modules::maxSpeedGame;
        return;
    }
    if (Modules::statusGame == StatusGame::play) Modules::speedGame += stepSpeedMove;
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

void TerrainController::UpdateSpeedBack() {
    Modules::speedGame += kBonusSpeedStep;
    if (Modules::speedGame < kBonusSpeedStop) Invoke("UpdateSpeedBack", kBonusSpeedPeriod);
}

// ---- After each frame ----

void TerrainController::OnAfterFrame() {
    // Has to come before the state test below, which returns in the over state.
    if (Modules::statusGame == StatusGame::over && !Modules::runGameOverEffect) SlideAfterGameOver();
    if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect) return;
    if (Modules::panelBGEffectBonus && Modules::panelBGEffectBonus->activeSelf() && !Modules::runAffterDownBonus) return;
    // MoveRow reads the first and last piece without checking, so it needs a row that is not
    // empty.
    if (listShowTerrain.empty()) return;
    MoveRow();
    if (Modules::panelHighScoreNow && Modules::panelHighScoreNow->activeSelf()) UpdateTargetPanel();
}

void TerrainController::SlideAfterGameOver() {
    if (listShowTerrain.empty()) return;
    // The starting z is taken once, on the first frame of the slide. With a start of -5 and
    // distanEffect 20, the slide is over when the first piece passes z 15.
    if (!Modules::getPointFirst) {
        Modules::getPointFirst = true;
        pointFirst = ZOf(listShowTerrain.front());
    }
    for (const ObjectRef& piece : listShowTerrain)
        if (piece) piece->transform().Translate({0, 0, speedEffect});
    if (ZOf(listShowTerrain.front()) > pointFirst + distanEffect) Modules::runGameOverEffect = true;
}

void TerrainController::MoveRow() {
    const float step = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * world().clock().deltaTime;
    // step keeps its sign for the score; shift carries the direction. Forward travel moves the
    // pieces toward -z, the bonus road toward +z.
    const float shift = step * static_cast<float>(runFront);
    for (const ObjectRef& piece : listShowTerrain)
        if (piece) piece->transform().Translate({0, 0, -shift});

    if (runFront >= 1) {
        const ObjectRef& first = listShowTerrain.front();
        // For a length of 40 and destanShowMore 10 the limit is -30: the piece's far end is then
        // 10 units behind z 0.
        if (ZOf(first) <= -0.5f * LengthOf(first) - destanShowMore) {
            // first refers into the vector, so the piece is hidden before erase. Hiding it before
            // the next laying also makes it available again.
            SceneUtil::Show(first, false);
            listShowTerrain.erase(listShowTerrain.begin());
            AddNewTerrain(true);
        }
    } else if (ZOf(listShowTerrain.back()) >= -destanShowMore) {
        // On the bonus road the newest piece is the trigger: once its centre comes up to
        // -destanShowMore, the oldest one is dropped and another is laid behind it.
        SceneUtil::Show(listShowTerrain.front(), false);
        listShowTerrain.erase(listShowTerrain.begin());
        AddNewTerrain(true);
    }

    // Backward travel and the guide earn no score. A step of 0.4 with pointBySpeed 2 and
    // xPointPlayer 3 adds 2.4.
    if (!Modules::GuideOn() && runFront >= 0) {
        Modules::scorePlayer += step * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
        UpdateScoreLabel();
    }
}

void TerrainController::UpdateScoreLabel() const { SceneUtil::SetLabel(Modules::textScorePlay.get(), FormatScoreLabel(Modules::scorePlayer)); }

void TerrainController::UpdateTargetPanel() {
    Object* panel = Modules::panelHighScoreNow.get();
    if (Modules::scorePlayer < Modules::totalScoreNow) {
        // Below the target the label counts down: with a target of 5000 and a score of 4200 it
        // shows 800.
        SceneUtil::SetLabel(Modules::textHighScore.get(), std::to_string(engine::RoundToInt(Modules::totalScoreNow - Modules::scorePlayer)));
        return;
    }
    Object* avatar = Modules::GetChildObject(panel, "Avatar");
    Object* caption = Modules::GetChildObject(panel, "TextHighScore");
    engine::Image* avatarImage = ImageOn(avatar);
    engine::Sprite* shown = avatarImage ? avatarImage->sprite.get() : nullptr;
    auto& scores = Modules::fbHighScore;
    if (scores.empty()) {
        const std::string text = AllLanguages::TextAt(AllLanguages::playHighScore, Modules::indexLanguage);
        CreateEffectAvatar(shown, text);
        panel->SetActive(false);
        return;
    }
    // Runs before the panel is changed, because the effect copy shows the sprite and caption of
    // the target just reached.
    CreateEffectAvatar(shown, LabelText(caption));
    const size_t n = scores.size();
    if (n < 2) {
        panel->SetActive(false);
    } else {
        if (avatarImage) avatarImage->SetSprite(Modules::iconAvatarNull);
        // The current target is the last entry, so the next one is at n - 2: index 1 of three.
        // Names and avatars may be shorter lists than the scores, so each is checked by its own
        // size.
        if (n - 2 < Modules::fbAvatarEnemy.size()) LoadImage(Modules::fbAvatarEnemy[n - 2]);
        if (n - 2 < Modules::fbNameEnemy.size()) SceneUtil::SetLabel(caption, UpperText(Modules::fbNameEnemy[n - 2]));
        Modules::totalScoreNow = scores[n - 2];
    }
    // Removed only now, since the indices above count with the reached target still in the lists.
    scores.pop_back();
    if (!Modules::fbNameEnemy.empty()) Modules::fbNameEnemy.pop_back();
    if (!Modules::fbAvatarEnemy.empty()) Modules::fbAvatarEnemy.pop_back();
}

// ---- Resume point ----

void TerrainController::SaveResumePoint(float groundNear) {
    const std::array<float, 4> point = GetPointRunTerrain(groundNear);  // may rebuild listCodeTerrain
    Modules::UpdateIndexRunTerrain(point, listCodeTerrain);
}

std::array<float, 4> TerrainController::GetPointRunTerrain(float groundNear) {
    std::array<float, 4> point{0, 0, 0, 0};
    if (std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), indexScenesNow) == listIndexScenesNormal.end())
        return point;
    // The cursor is ahead of the row by the pieces shown, so this is the position of the row's
    // first piece: cursor 12 with five shown gives 7. Cursor 2 gives -3, which wraps to 17 in a
    // scene of 20 codes.
    const int k = runCodeTerrain - maxShowTerrainFront;
    const float ground = groundNear;
    listCodeTerrain.clear();
    int y = k;
    if (k < 0) {
        const std::vector<std::string>* codes = SceneCodes();
        y += Modules::GuideOn() ? maxShowTerrainFront : (codes ? static_cast<int>(codes->size()) : 0);
    }
    const float x = static_cast<float>(indexScenesNow);

    if (listShowTerrain.size() >= 2) {
        const TerrainInformation* first = InfoOf(listShowTerrain[0]);
        const TerrainInformation* second = InfoOf(listShowTerrain[1]);
        const bool firstMenu = first && first->supportMenu;
        const bool secondMenu = second && second->supportMenu;
        // With a length of 40 and destanShowMore 10, the second piece is near once its centre is
        // below 30, so its near end is below 10.
        const bool secondNear = ZOf(listShowTerrain[1]) < 0.5f * LengthOf(listShowTerrain[1]) + destanShowMore;
        if (!firstMenu || (!secondMenu && secondNear)) {
            if (firstMenu) {
                // The first piece supports the menu but the second is too near, so the same row is
                // kept and its offset is saved as 0.
                GetListCodeTerrainNow();
                return {x, static_cast<float>(y), 0, 0};
            }
            const std::vector<ObjectRef>* pieces = ScenePieces();
            // Without pieces top is 0 and the loop does not run, so the null pointer is not used.
            // Otherwise it walks back to the closest earlier piece that supports the menu.
            const int top = pieces ? std::min(y, static_cast<int>(pieces->size())) : 0;
            for (int position = top - 1; position >= 0; --position) {
                const TerrainInformation* info = InfoOf((*pieces)[position]);
                if (info && info->supportMenu) return {x, static_cast<float>(position), 0, 0};
            }
            // No such piece was found. ResetTerrain reads a negative position as a call to start
            // afresh.
            return {x, -1, 0, 0};
        }
    }
    // The row can be resumed as it stands, so the first piece's real z and the ground height are
    // kept too.
    point = {x, static_cast<float>(y), 0, ground};
    if (!listShowTerrain.empty()) {
        point[2] = ZOf(listShowTerrain.front());
        GetListCodeTerrainNow();
    }
    return point;
}

void TerrainController::GetListCodeTerrainNow() {
    for (size_t i = 0; i < listShowTerrain.size(); ++i) {
        // The separator is added even when a piece has no code, so that entries stay in step with
        // the pieces laid on resuming. The text is appended; GetPointRunTerrain empties it
        // beforehand.
        if (i > 0) listCodeTerrain += ";";
        if (const TerrainInformation* info = InfoOf(listShowTerrain[i])) listCodeTerrain += info->codeTerrain;
    }
}

// ---- Target effects and avatars ----

void TerrainController::CreateEffectAvatar(engine::Sprite* newSprite, const std::string& newName) {
    const float now = Now();
    // A second effect within 0.2 seconds is dropped, not delayed.
    if (now - oldTimeEffect < kThrottleSeconds) return;
    oldTimeEffect = now;
    if (!effectAvatar) return;
    Object* copy = world().Instantiate(*effectAvatar, engine::Vec3{0, 0, 0}, engine::Quat::Identity());
    copy->transform().SetParent(containEffectAvatar ? &containEffectAvatar->transform() : nullptr, false);
    if (engine::Image* image = ImageOn(Modules::GetChildObject(copy, "Avatar"))) image->SetSprite(newSprite);
    SceneUtil::SetLabel(Modules::GetChildObject(copy, "TextHighScore"), newName);
    world().Destroy(copy, kEffectLifeSeconds);
}

void TerrainController::LoadImage(const std::string& url) {
    const float now = Now();
    // Timed apart from the effect, because passing a target asks for both in the same frame and a
    // shared time would block the picture.
    if (now - oldTimeLoad < kThrottleSeconds) return;
    oldTimeLoad = now;
    // The cache keeps the picture as long as the process lives, so an effect copy showing it after
    // the panel moved on never points at a freed sprite.
    StartTask(DownloadAvatar(url, ImageOn(Modules::GetChildObject(Modules::panelHighScoreNow.get(), "Avatar"))));
}
