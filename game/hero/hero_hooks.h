#pragma once
// Where the hero reaches components of other subsystems that it calls but does not own: the camera
// controller, the item timer panels, the item models on the bones, the chaser, the fog changer, the
// end of a run and the text table. Each of those components fills its hook when it is created; an empty hook skips its step (or gives the neutral answer written beside it), so the
// hero runs and can be tested on its own.
//
// Main thread only. HeroController::hooks is the one instance.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"  // fields.h (EnumNames in game_types.h) needs Component complete
#include "game/state/game_types.h"

namespace engine {
class Object;
}

struct HeroHooks {
    // ---- Camera controller on the main camera ----
    /// ResetTimeFollow: the follow lag back to its starting value.
    std::function<void()> resetTimeFollow;
    /// Sets the follow lag `timeFollow` (seconds of smoothing).
    std::function<void(float)> setTimeFollow;
    /// The starting follow lag `originTimeFollow`. Empty: nothing is set where it is needed.
    std::function<float()> originTimeFollow;
    /// Lowers the camera's pitch (its rotation about x) by `degrees`, not below 0.
    std::function<void(float degrees)> lowerPitch;
    /// The camera follows the hero again (SetObjectFollow(mainCharacter)); the gate item it looked at,
    /// if any, is let go.
    std::function<void()> followHero;
    /// The camera's follow offset back to its base (deltaPoint = originDeltaPoint).
    std::function<void()> resetDeltaPoint;

    // ---- Item timer panels under Modules::containMesItems ----
    /// Whether a timer panel of that item is shown. Empty: none is.
    std::function<bool(TypeItems)> isItemPanelShown;
    /// SetPanelShowItem: starts (or restarts) the timer panel of that item with its icon.
    std::function<void(TypeItems, int icon)> setPanelShowItem;
    /// Removes every timer panel of that item (RemovePanel(true), which ends the item). Empty: the hero
    /// ends the item itself.
    std::function<void(TypeItems)> removeItemPanels;

    // ---- Item models on the hero's bones ----
    /// SetModelUseItem: puts a copy of `model`, named `name`, on the bone `bone` of `hero` with
    /// automatic scaling; returns the copy (null when it could not).
    std::function<engine::Object*(engine::Object& hero, const std::string& bone, engine::Object& model,
                                  const std::string& name)>
        setModelUseItem;
    /// RemoveModelUseItem: destroys the model of that name on `hero`.
    std::function<void(engine::Object& hero, const std::string& name)> removeModelUseItem;

    // ---- Chaser ----
    /// The chaser's SetNearFarPoint(newPointX): placed at once at its near or far depth.
    std::function<void(bool newPointX)> placeChaser;

    // ---- Fog changer on the main camera ----
    /// Enables the fog changer: the fog thins as the balloon carries the hero up.
    std::function<void()> enableFog;
    /// ResetValue of the fog changer (the normal fog), then the changer disabled.
    std::function<void()> resetFog;

    // ---- End of a run ----
    /// HandleGameOver: adds the run's coins, saves, and opens the page after the run.
    std::function<void()> handleGameOver;
    /// The main page's ButtonStopRecord: stops a gameplay recording.
    std::function<void()> stopRecord;

    // ---- Text table ----
    /// The text of a message key (such as "playSwipeRight") in the current language. Empty, or an
    /// empty answer: the label keeps its text.
    std::function<std::string(std::string_view key)> text;
};
