#pragma once
// Scripted input for the game executable (--script FILE): the player's gestures at given moments of
// game time, for tests, benchmarks and recordings.
//
// A script is text, one command a line:
//
//   # comment (also after a command)
//   2.5   swipe left        swipe left | right | up | down
//   3.0   double-tap
//   4.25  tap 240 400       a tap at reference coordinates: 0..480 across, 0..800 down (origin top left)
//   9     back              the back key
//   12    wait-for MesSaveMeBox   holds the script until an object of that name is shown
//   12.5  click ButSaveMe   clicks the shown button of that object name
//
// The first word is the game time in seconds since start (the world clock's unscaled time, boot
// included, so that a script goes on through a pause); times never go backwards. Each command is fed
// into the frame input (engine::FrameInput) at the first frame whose game time has reached it, one
// command a frame, in script order.
//
// `click NAME` presses and releases the first shown object of that name as a tap on it would (the
// button on it or on its nearest ancestor); a name that no shown object has, or one whose button
// does not take clicks now, stops the script with an error naming the line. `wait-for NAME` keeps
// every later command waiting until an object of that name is shown, and fails the same way when
// none has been shown within `kWaitForSeconds` of game time.
//
// The main page turns the frame's gestures into the hero's moves (each scripted swipe is a fresh
// press); taps and the back key are there for the pages too.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class ContentLibrary;
class World;
struct InputState;
}  // namespace engine

struct ScriptCommand {
    enum class Kind { swipeLeft, swipeRight, swipeUp, swipeDown, doubleTap, tap, back, click, waitFor };
    double seconds = 0;  ///< game time at which it is fed
    Kind kind = Kind::back;
    engine::Vec2 point;  ///< tap only: reference coordinates (480 x 800, origin top left)
    std::string name;    ///< click and wait-for: the object's name
    int line = 0;        ///< where it was written
};

/// Reads a script's text; `fileName` names the source in messages. A bad line gives nothing and
/// `error` = "FILE:LINE: what is wrong".
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error);
/// Reads the script file; an unreadable file is an error ("FILE: cannot be read").
std::optional<std::vector<ScriptCommand>> LoadInputScript(const std::string& path, std::string& error);

/// How long `wait-for` waits, seconds of game time.
inline constexpr double kWaitForSeconds = 30;

/// Plays a script into the frame input, frame by frame.
class ScriptPlayer {
public:
    /// `fileName` names the script in errors.
    explicit ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName = "script")
        : commands_(std::move(commands)), fileName_(std::move(fileName)) {}
    /// Feeds the next command when its time has come (at most one a frame). Call after the frame
    /// input's BeginFrame and before the world's frame. False, with `error` = "FILE:LINE: what
    /// failed", when a click finds no shown button or a wait-for runs out; the script then stops.
    bool Feed(engine::World& world, engine::InputState& input, std::string& error);
    size_t Remaining() const { return commands_.size() - next_; }

private:
    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    size_t next_ = 0;
    double waitingSince_ = -1;  ///< game time the current wait-for began (-1: not waiting)
};

/// Starts a run without the tap on play (temporary, until a bot or a script taps it): a copy of the
/// chosen hero's model ("Hero" + Modules::codeHeroUse) is made the playing hero when the main page has
/// none (under containMainGame at the resume height), then the main page plays its opening and starts
/// the run (statusGame = play and the hero started, with the guide when it is on). Without a main page
/// the store is reset, the track laid and the run started at once. False with `error` set when
/// containMainGame or the model is missing.
bool StartRunNow(engine::World& world, const engine::ContentLibrary& content, std::string& error);
