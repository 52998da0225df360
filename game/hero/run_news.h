#pragma once
// News of the run that travels upward from the hero: the pages, dialogs and effects above connect to
// these signals with themselves as owner, and nothing here knows who listens. A signal that nobody
// hears changes nothing in the run.
//
// Main thread only.
#include "engine/core/signal.h"
#include "engine/scene/object.h"

struct RunNews {
    /// The run is over for good without a revival offer (a fall out of the world, a scene without
    /// the save-me dialog): the end of the run adds the coins, saves and opens its pages.
    static inline engine::Signal<> runOver;
    /// The hero crashed or stopped: a gameplay recording under way stops.
    static inline engine::Signal<> recordingShouldStop;
    /// Points were added by an item: a "+points" effect rises under `parent`.
    static inline engine::Signal<int, engine::Object&> pointsGained;
    /// A mission item or a challenge letter was taken without finishing it: the in-run progress
    /// panels show the new values.
    static inline engine::Signal<> missionProgress;
    static inline engine::Signal<> challengeProgress;
    /// The first-run guide has ended: the mission and challenge panels come back. Without a listener
    /// the hero shows them itself.
    static inline engine::Signal<> guideEnded;
    /// The balloon carries the hero up (true) and has landed (false): the fog thins and comes back.
    static inline engine::Signal<bool> balloonFlight;
    /// The hero ran into the front of a barrier, touching it at the point given (world space): a
    /// burst of sparks flies from there.
    static inline engine::Signal<engine::Vec3> frontCrash;

    /// Drops every receiver (tests start from nothing).
    static void ClearAll() {
        runOver.Clear();
        recordingShouldStop.Clear();
        pointsGained.Clear();
        missionProgress.Clear();
        challengeProgress.Clear();
        guideEnded.Clear();
        balloonFlight.Clear();
        frontCrash.Clear();
    }
};
