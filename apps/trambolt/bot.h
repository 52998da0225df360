#pragma once
// The game playing by itself (--bot): a player made of code that goes through the same input as a
// person. Each frame, after the frame input's BeginFrame and before the world's frame, Feed writes
// what the bot does into engine::FrameInput(): a tap (press and release) on the play control, the
// keyboard's stand-ins for the swipes and the double tap, and a tap on the head-start button at the
// last step of the first-run guide. It reads the game (the state store, the hero, the track and the
// physics world) only to look; it changes nothing there itself, with one exception: when the game is
// left without a way on for a while (a run over and nothing taking it further, another page or a
// dialog in front of the menu, a first-run guide waiting for a control that does not answer), the
// bot calls the main page's ResetGame, as the "home" control of an end-of-run page would. After a
// run it lets the save-me offer run out and clicks away the first-game bonus dialog ("ButOkay") and
// the high-score page ("ButTapToContinue").
//
// What it does in a run:
//   - looks ahead along the three lanes for colliders on the layer "KTZ-Barrier" and sorts them by
//     what they leave free above the ground the hero runs on: low (jumped), high (rolled under),
//     a stumble block (jumped), and blocks it must leave the lane for (fences, pillars, trains; a
//     train's roof is jumped onto when no lane is free);
//   - reacts after a seeded delay (0.15 to 0.45 s, now and then much longer), and makes mistakes
//     (overlooks a barrier or picks the wrong move) with a seeded chance that grows as the run
//     goes on, so that runs end;
//   - changes lane now and then on its own, and rides a hoverboard in some runs (a double tap) and
//     when it is trapped; when a stumble has stopped the track it jumps or changes lane to set it
//     going again;
//   - follows the first-run guide's steps while the guide is on.
//
// A run begins when the game reaches play and ends when the main menu is back (after a crash the
// game goes on to its save-me offer and end-of-run pages, or stays in `over`). `figures().runs`
// counts ended runs, `crashes` the runs' moves into `over`.
//
// Main thread only; deterministic for a seed and a world that is itself deterministic.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/random.h"

namespace engine {
class World;
struct InputState;
}  // namespace engine
class HeroController;
class PageMainGame;

struct BotFigures {
    int runs = 0;     ///< runs that ended with the menu back
    int crashes = 0;  ///< times a run went into `over`
};

class Bot {
public:
    /// `mistakeChance`: chance (0..1) that a barrier is overlooked or met with the wrong move.
    explicit Bot(uint64_t seed, float mistakeChance = 0.03f);

    /// Call once a frame after the frame input's BeginFrame and before the world's frame.
    void Feed(engine::World& world, engine::InputState& input);

    const BotFigures& figures() const { return figures_; }

    /// Game seconds the bot waits in a run that is over, or in a menu it cannot start a run from,
    /// before it calls the main page's ResetGame.
    static constexpr double kStuckSeconds = 8.0;
    /// Game seconds the first-run guide may stay on one step before the bot gives the run up.
    static constexpr double kGuideStuckSeconds = 20.0;
    /// Seconds of a run after which mistakes have become twice as likely (three times after twice
    /// as long, and so on).
    static constexpr double kTiringSeconds = 60.0;

private:
    enum class Phase { outside, menu, starting, playing, ended };
    enum class Kind { low, high, stumble, block };
    /// One barrier ahead in one lane, in world units; z from the hero's depth (0).
    struct Obstacle {
        int id = 0;
        float nearZ = 0, farZ = 0;
        float bottom = 0, top = 0;
        Kind kind = Kind::block;
        bool roof = false;        ///< a block whose top the hero can jump onto
        bool mustLeave = false;   ///< no move in the lane passes it at this speed
        bool seen = false;        ///< noticed (after the reaction delay) and not overlooked
        float closingSpeed = 0;   ///< units per second toward the hero
        /// Seconds until it touches the hero's box, and until it has passed it (huge when the
        /// track stands still).
        float Arrives() const { return (nearZ - 0.4f) / std::max(closingSpeed, 0.01f); }
        float Leaves() const { return (farZ + 0.4f) / std::max(closingSpeed, 0.01f); }
    };
    /// What the bot has made of a barrier once it noticed it.
    struct Notice {
        double at = 0;        ///< game time from which it reacts to it
        bool overlooked = false;
        bool wrongMove = false;
        double lastSeen = 0;
        double anchorTime = 0;  ///< where its speed is measured from
        float anchorZ = 0;
        float speed = 0;        ///< units per second toward the hero
    };
    enum class Move { none, left, right, up, down, hoverboard };

    void Menu(engine::World& world, engine::InputState& input, PageMainGame& page, double now);
    /// Taps away the first-game bonus dialog and the high-score page after a run.
    void LeaveEndOfRun(engine::World& world, double now);
    void Play(engine::World& world, engine::InputState& input, HeroController& hero, double now);
    void Guide(engine::World& world, engine::InputState& input, HeroController& hero, double now);
    /// Looks along the lanes: fills lanes_ with the barriers ahead, nearest first.
    void Look(engine::World& world, const HeroController& hero, double now);
    /// Whether a lane has no block arriving within `untilSeconds`, and nothing there too soon to meet.
    bool LaneFree(int lane, float untilSeconds) const;
    /// Whether nothing stands beside the hero in that lane now or within `seconds` (a lane change's
    /// time by default).
    bool SideClear(int lane, float seconds = 0.35f) const;
    /// The first block seen ahead in that lane, or null.
    const Obstacle* FirstBlock(int lane) const;
    /// Seconds until the next block in that lane arrives (infinity when none is in sight).
    float Clearance(int lane) const;
    void Send(engine::InputState& input, Move move, double now);
    void Tap(engine::InputState& input, float x, float y);
    bool TapHeadStart(engine::World& world, engine::InputState& input);
    double ReactionDelay();
    void StartRun(double now);

    engine::Random random_;
    float mistakeChance_;
    BotFigures figures_;
    Phase phase_ = Phase::outside;
    double phaseSince_ = 0;
    double highScoreSince_ = -1;  ///< when the high-score page was first seen; -1 not shown
    double nextTapAt_ = -1;
    double nextMoveAt_ = 0;    ///< no new move before this time (one gesture at a time)
    double nextWanderAt_ = 0;  ///< the next lane change of its own
    double hoverboardAt_ = -1; ///< when this run's hoverboard ride is due; -1 none
    double runStartedAt_ = 0;
    int guideStep_ = -1;
    double guideStepSince_ = 0;
    float ground_ = 0;         ///< the height the hero last ran on
    float trackSpeed_ = 0;     ///< units per second the track comes on at
    double stillSince_ = 0;    ///< since when the track has stood still
    std::map<int, Notice> notices_;
    std::vector<Obstacle> lanes_[3];
};
