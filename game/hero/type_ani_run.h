#pragma once
// The kind of clip the hero plays. HeroController::mesAniRunNow holds the kind now playing (set by
// every CallAniNew) and typeAniRun the run posture, one of the run kinds runNormal..runJumper. Each
// kind plays the clip field named beside it (a list field picks one of its clips at random).
// Content writes the kinds by name (engine::EnumNames below).
#include <iterator>
#include <string_view>

#include "engine/scene/component.h"  // fields.h (EnumNames) needs Component complete

enum class TypeAniRun : int {
    none = 0,                   ///< no clip: cleared by a contact so that the run clip comes back
    idleMenu = 1,               ///< aniIdleMenu
    runNormal = 2,              ///< aniRunNormal
    runMagnet = 3,              ///< aniRunMagnet
    runSkis = 4,                ///< aniRunSkis
    runSkisMagnet = 5,          ///< aniRunSkisMagnet
    runRocket = 6,              ///< aniRunRocket
    runRocketMagnet = 7,        ///< aniRunRocketMagnet
    runCable = 8,               ///< aniRunCable
    runCableMagnet = 9,         ///< aniRunCableMagnet
    runJumper = 10,             ///< aniRunJumper
    runBonus = 11,              ///< aniRunBonus
    jumpNormal = 12,            ///< list aniJumpNormal
    jumpPower = 13,             ///< list aniJumpPower
    jumpMagnet = 14,            ///< list aniJumpMagnet
    jumpMagnetPower = 15,       ///< list aniJumpMagnetPower
    jumpSkis = 16,              ///< list aniJumpSkis
    jumpSkisPower = 17,         ///< list aniJumpSkisPower
    jumpSkisMagnet = 18,        ///< list aniJumpSkisMagnet
    jumpSkisMagnetPower = 19,   ///< list aniJumpSkisMagnetPower
    fallNormal = 20,            ///< aniFallNormal
    fallMagnet = 21,            ///< aniFallMagnet
    fallSkis = 22,              ///< aniFallSkis
    fallSkisMagnet = 23,        ///< aniFallSkisMagnet
    fallRocket = 24,            ///< aniFallRocket
    fallCable = 25,             ///< aniFallCable
    fallJumper = 26,            ///< aniFallJumper
    moveNormalLeft = 27,        ///< aniLeftNormal
    moveMagnetLeft = 28,        ///< aniLeftMagnet
    moveSkisLeft = 29,          ///< aniLeftSkis
    moveSkisMagnetLeft = 30,    ///< aniLeftSkisMagnet
    moveRocketLeft = 31,        ///< aniLeftRocket
    moveRocketMagnetLeft = 32,  ///< aniLeftRocketMagnet
    moveCableLeft = 33,         ///< list aniLeftCable
    moveCableMagnetLeft = 34,   ///< list aniLeftCableMagnet
    moveNormalRight = 35,       ///< aniRightNormal
    moveMagnetRight = 36,       ///< aniRightMagnet
    moveSkisRight = 37,         ///< aniRightSkis
    moveSkisMagnetRight = 38,   ///< aniRightSkisMagnet
    moveRocketRight = 39,       ///< aniRightRocket
    moveRocketMagnetRight = 40, ///< aniRightRocketMagnet
    moveCableRight = 41,        ///< list aniRightCable
    moveCableMagnetRight = 42,  ///< list aniRightCableMagnet
    downNormal = 43,            ///< list aniDownNormal
    downMagnet = 44,            ///< list aniDownMagnet
    downSkis = 45,              ///< list aniDownSkis
    downSkisMagnet = 46,        ///< list aniDownSkisMagnet
    callSkis = 47,              ///< aniCallSkis
    balloonUp = 48,             ///< aniMoveUp
    balloonDown = 49,           ///< aniMoveDown
    balloonDriver = 50,         ///< aniDriver
    seeSideLeft = 51,           ///< aniSideLeft
    seeSideRight = 52,          ///< aniSideRight
    wallLeftSkis = 53,          ///< aniLeftSkisWall
    wallRightSkis = 54,         ///< aniRightSkisWall
    wallLeftSkisMagnet = 55,    ///< aniLeftSkisWallMagnet
    wallRightSkisMagnet = 56,   ///< aniRightSkisWallMagnet
    dieFront = 57,              ///< aniDieFront
    dieBack = 58,               ///< aniDieBack
    dieBackScene = 59,          ///< aniDieBackScene
    dieCatch = 60,              ///< aniDieCatch
};

namespace engine {

template <>
struct EnumNames<TypeAniRun> {
    static constexpr std::string_view names[] = {
        "none",                 "idleMenu",           "runNormal",           "runMagnet",
        "runSkis",              "runSkisMagnet",      "runRocket",           "runRocketMagnet",
        "runCable",             "runCableMagnet",     "runJumper",           "runBonus",
        "jumpNormal",           "jumpPower",          "jumpMagnet",          "jumpMagnetPower",
        "jumpSkis",             "jumpSkisPower",      "jumpSkisMagnet",      "jumpSkisMagnetPower",
        "fallNormal",           "fallMagnet",         "fallSkis",            "fallSkisMagnet",
        "fallRocket",           "fallCable",          "fallJumper",          "moveNormalLeft",
        "moveMagnetLeft",       "moveSkisLeft",       "moveSkisMagnetLeft",  "moveRocketLeft",
        "moveRocketMagnetLeft", "moveCableLeft",      "moveCableMagnetLeft", "moveNormalRight",
        "moveMagnetRight",      "moveSkisRight",      "moveSkisMagnetRight", "moveRocketRight",
        "moveRocketMagnetRight", "moveCableRight",    "moveCableMagnetRight", "downNormal",
        "downMagnet",           "downSkis",           "downSkisMagnet",      "callSkis",
        "balloonUp",            "balloonDown",        "balloonDriver",       "seeSideLeft",
        "seeSideRight",         "wallLeftSkis",       "wallRightSkis",       "wallLeftSkisMagnet",
        "wallRightSkisMagnet",  "dieFront",           "dieBack",             "dieBackScene",
        "dieCatch"};
};

}  // namespace engine

static_assert(std::size(engine::EnumNames<TypeAniRun>::names) == 61);
static_assert(engine::EnumNames<TypeAniRun>::names[static_cast<int>(TypeAniRun::moveRocketLeft)] == "moveRocketLeft");
static_assert(engine::EnumNames<TypeAniRun>::names[static_cast<int>(TypeAniRun::dieCatch)] == "dieCatch");
