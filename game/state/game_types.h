#pragma once
// The game's shared enumerations. Content writes them by name (engine::EnumNames below); saved data
// and messages never store them, so their numbers only matter inside one process.
#include <iterator>
#include <string_view>

#include "engine/scene/fields.h"

/// The state of the game, held in Modules::statusGame.
enum class StatusGame : int {
    menu = 0,         ///< main menu; no run in progress
    start = 1,        ///< the run's opening animation is playing
    play = 2,         ///< the hero runs and takes input
    pause = 3,        ///< declared only: pausing freezes the time scale instead
    flyScene = 4,     ///< the hero rides the balloon between two scenes
    over = 5,         ///< the hero has crashed or fallen: save-me offer or end of run
    bonusEffect = 6,  ///< the bonus-road sequence is running
    stop = 7,         ///< a two-player race has ended; nothing moves
};

/// The kind of a collectible; also the code of the item timer panels and of the in-run buy buttons.
enum class TypeItems : int {
    coin = 0,
    key = 1,
    sneaker = 2,
    magnet = 3,
    jetpack = 4,
    trampoline = 5,
    xpoint = 6,
    hoverboard = 7,
    scoreBooster = 8,
    headStart = 9,
    mysteryBox = 10,
    hoverbike = 11,
    balloon = 12,
    missions = 13,
    challenge = 14,
    nextGate = 15,
    roadBonus = 16,
    boxBonus = 17,
    startTunner = 18,
    endTunner = 19,
};

/// The hero's coarse state; the chaser records and replays it.
enum class StatusHero : int {
    idle = 0,
    run = 1,
    jump = 2,
    down = 3,
    left = 4,
    right = 5,
    fall = 6,
    fallA = 7,
    fallB = 8,
    fallC = 9,
};

/// How a barrier treats the hero's contact.
enum class TypeBarrier : int {
    normal = 0,      ///< classified by the geometry of the contact
    alwaysFall = 1,  ///< always a frontal crash
    neverFall = 2,   ///< classified by the geometry of the contact
    slowSpeed = 3,   ///< slows the hero instead of stopping it
};

/// The kind of crash a barrier causes.
enum class TypeFalling : int {
    front = 0,
    back = 1,
    backScene = 2,
    policeCatch = 3,
};

namespace engine {

template <>
struct EnumNames<StatusGame> {
    static constexpr std::string_view names[] = {"menu", "start", "play", "pause",
                                                 "flyScene", "over", "bonusEffect", "stop"};
};

template <>
struct EnumNames<TypeItems> {
    static constexpr std::string_view names[] = {
        "coin",       "key",       "sneaker",   "magnet",    "jetpack",     "trampoline", "xpoint",
        "hoverboard", "scoreBooster", "headStart", "mysteryBox", "hoverbike", "balloon",    "missions",
        "challenge",  "nextGate",  "roadBonus", "boxBonus",  "startTunner", "endTunner"};
};

template <>
struct EnumNames<StatusHero> {
    static constexpr std::string_view names[] = {"idle", "run",  "jump",  "down",  "left",
                                                 "right", "fall", "fallA", "fallB", "fallC"};
};

template <>
struct EnumNames<TypeBarrier> {
    static constexpr std::string_view names[] = {"normal", "alwaysFall", "neverFall", "slowSpeed"};
};

template <>
struct EnumNames<TypeFalling> {
    static constexpr std::string_view names[] = {"front", "back", "backScene", "policeCatch"};
};

}  // namespace engine

static_assert(std::size(engine::EnumNames<StatusGame>::names) == 8);
static_assert(std::size(engine::EnumNames<TypeItems>::names) == 20);
static_assert(std::size(engine::EnumNames<StatusHero>::names) == 10);
static_assert(std::size(engine::EnumNames<TypeBarrier>::names) == 4);
static_assert(std::size(engine::EnumNames<TypeFalling>::names) == 4);
