#include "apps/trambolt/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window/input.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/terrain_controller.h"
#include "game/ui/page_main_game.h"

namespace {

// Half the width of a lane the hero needs (its box is 0.8 wide), with a margin.
constexpr float kLaneHalfWidth = 0.65f;
// The hero's box reaches this far in front of and behind its depth.
constexpr float kHeroHalfDepth = 0.4f;
// Heights over the ground the hero runs on: what a jump clears easily, what a roll passes under.
constexpr float kLowTop = 1.6f;
constexpr float kHighBottom = 1.05f;
// Seconds kept free on both ends of a jump or roll around the moment a barrier passes.
constexpr float kMargin = 0.05f;
// Seconds between two gestures of the bot, and before a swipe it repeats.
constexpr double kGestureGap = 0.12;
constexpr double kGuideRepeat = 1.5;
// How far ahead the bot looks: at least this many units, or this many seconds of track.
constexpr float kLookUnits = 40;
constexpr float kLookSeconds = 4;
// Chance that a run has a hoverboard ride of its own, and when in the run it comes.
constexpr float kHoverboardRunChance = 0.3f;
constexpr float kHoverboardFrom = 2, kHoverboardUntil = 25;
// A block closer than this many seconds is left for another lane.
constexpr float kLeaveSeconds = 2.0f;
// Seconds the track may stand still before the bot moves to set it going.
constexpr double kStillSeconds = 0.4;
// Seconds between lane changes of its own.
constexpr float kWanderFrom = 2, kWanderUntil = 8;
// A notice not seen for this long is forgotten.
constexpr double kForgetSeconds = 2.0;
// How long the high-score page is looked at before it is tapped away.
constexpr double kHighScoreLookSeconds = 1.5;

float Gravity(engine::World& world) {
    auto* physics = world.GetSystem<engine::PhysicsWorld>();
    return physics ? -physics->gravity().y : 9.81f;
}

/// Seconds after the swipe during which a normal jump keeps the hero's feet above `height` over its
/// take-off ground: {from, until}; from > until when the jump does not reach it. The rise slows
/// down as it goes (its divisor grows from 1.0 to 1.5), then the hero hangs and falls with the
/// push down the game gives it (7 × speedGame × numSpeedAct) and gravity.
std::pair<float, float> JumpWindow(const HeroController& h, float height, float gravity) {
    const float full = h.jumpNormalHeight;
    if (height >= full) return {1, 0};
    const float rise = h.numSpeedAct * h.speedJumpNormal / 1.2f;
    if (rise <= 0) return {1, 0};
    const float up = height / rise;
    const float top = full / rise;
    const float push = 7.0f * Modules::speedGame * h.numSpeedAct;
    const float drop = full - height;
    const float fall = (-push + std::sqrt(push * push + 2 * gravity * drop)) / std::max(gravity, 0.01f);
    return {up, top + h.timeFallNormal + fall};
}

/// How long a normal jump keeps the feet above `height` (0 when it never gets there).
float JumpSpan(const HeroController& h, float height, float gravity) {
    const auto [from, until] = JumpWindow(h, height, gravity);
    return std::max(until - from, 0.0f);
}

/// Seconds a roll lasts: the roll clip at the hero's clip speed.
float RollSeconds(const HeroController& h) {
    float length = 0;
    for (const auto& clip : h.aniDownNormal)
        if (clip) length = std::max(length, clip->length);
    const float speed = h.numSpeedAni;
    return length > 0 && speed > 0 ? length / speed : 0.8f;
}

}  // namespace

Bot::Bot(uint64_t seed, float mistakeChance) : random_(seed ^ 0xb07b07b07ull), mistakeChance_(mistakeChance) {}

double Bot::ReactionDelay() {
    // Mostly quick, now and then a long look away.
    if (random_.Value() < 0.05f) return random_.Range(0.8f, 1.6f);
    return random_.Range(0.15f, 0.45f);
}

void Bot::Tap(engine::InputState& input, float x, float y) {
    input.Apply({engine::InputEvent::Type::pointerDown, {x, y}});
    input.Apply({engine::InputEvent::Type::pointerUp, {x, y}});
}

void Bot::Send(engine::InputState& input, Move move, double now) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::action;
    switch (move) {
        case Move::left: e.action = engine::InputAction::swipeLeft; break;
        case Move::right: e.action = engine::InputAction::swipeRight; break;
        case Move::up: e.action = engine::InputAction::swipeUp; break;
        case Move::down: e.action = engine::InputAction::swipeDown; break;
        case Move::hoverboard: e.action = engine::InputAction::doubleTap; break;
        case Move::none: return;
    }
    input.Apply(e);
    nextMoveAt_ = now + kGestureGap;
}

void Bot::Feed(engine::World& world, engine::InputState& input) {
    if (world.clock().timeScale == 0) return;  // paused: nothing is taken
    const double now = world.clock().time;
    PageMainGame* page = world.sceneName() == "MainGame" ? PageMainGame::OnMainCamera() : nullptr;
    if (!page) {
        phase_ = Phase::outside;
        return;
    }
    auto enter = [&](Phase p) {
        phase_ = p;
        phaseSince_ = now;
    };
    switch (Modules::statusGame) {
        case StatusGame::menu:
            if (phase_ == Phase::playing || phase_ == Phase::ended) ++figures_.runs;
            if (phase_ != Phase::menu) {
                enter(Phase::menu);
                nextTapAt_ = -1;
            }
            Menu(world, input, *page, now);
            break;
        case StatusGame::start:
            if (phase_ != Phase::starting && phase_ != Phase::playing) enter(Phase::starting);
            break;
        case StatusGame::play:
            if (phase_ != Phase::playing) {
                if (phase_ != Phase::ended) StartRun(now);  // from `ended` it is a revival
                enter(Phase::playing);
            }
            if (engine::Object* o = Modules::mainCharacter.get())
                if (auto* hero = o->GetComponent<HeroController>()) Play(world, input, *hero, now);
            break;
        case StatusGame::over:
        case StatusGame::stop:
            if (phase_ == Phase::playing || phase_ == Phase::starting) {
                if (Modules::statusGame == StatusGame::over) ++figures_.crashes;
                enter(Phase::ended);
            } else if (phase_ != Phase::ended) {
                enter(Phase::ended);
            }
            LeaveEndOfRun(world, now);
            // Nothing has taken the game on from the end of the run: back to the menu, as the
            // end-of-run page's "home" control would.
            if (now - phaseSince_ > kStuckSeconds) {
                page->ResetGame();
                phaseSince_ = now;
            }
            break;
        case StatusGame::pause:
        case StatusGame::flyScene:
        case StatusGame::bonusEffect:
            break;  // in a run, where swipes are not taken
    }
}

void Bot::LeaveEndOfRun(engine::World& world, double now) {
    // The save-me offer is left to run out and the first-game bonus tapped away; the high-score
    // page is looked at for a moment, as a player would, before it is tapped away.
    if (world.Find("ButOkay")) engine::ClickByName(world, "ButOkay");
    if (!world.Find("ButTapToContinue")) {
        highScoreSince_ = -1;
        return;
    }
    if (highScoreSince_ < 0) highScoreSince_ = now;
    if (now - highScoreSince_ >= kHighScoreLookSeconds) engine::ClickByName(world, "ButTapToContinue");
}

void Bot::Menu(engine::World&, engine::InputState& input, PageMainGame& page, double now) {
    const engine::Object* menu = page.containUIMenu.get();
    const engine::Object* root = Modules::containMainGame.get();
    const bool canStart = menu && menu->activeInHierarchy() && root && root->activeInHierarchy() &&
                          page.CheckNoMessageShow();
    if (!canStart) {
        // Another page or a dialog is in the way and nothing brings the menu back.
        if (now - phaseSince_ > kStuckSeconds) {
            page.ResetGame();
            phaseSince_ = now;
            nextTapAt_ = -1;
        }
        return;
    }
    if (nextTapAt_ < 0) nextTapAt_ = now + random_.Range(0.5f, 1.5f);
    if (now < nextTapAt_) return;
    // The play control covers the middle of the menu.
    Tap(input, 0.5f * static_cast<float>(input.windowWidth), 0.5f * static_cast<float>(input.windowHeight));
    nextTapAt_ = now + 3.0;  // again, should the tap not have started the run
}

void Bot::StartRun(double now) {
    notices_.clear();
    for (auto& lane : lanes_) lane.clear();
    nextMoveAt_ = now;
    nextWanderAt_ = now + random_.Range(kWanderFrom, kWanderUntil);
    hoverboardAt_ = random_.Value() < kHoverboardRunChance ? now + random_.Range(kHoverboardFrom, kHoverboardUntil)
                                                           : -1;
    guideStep_ = -1;
    guideStepSince_ = now;
    ground_ = 0;
    runStartedAt_ = now;
    stillSince_ = now;
}

void Bot::Look(engine::World& world, const HeroController& hero, double now) {
    for (auto& lane : lanes_) lane.clear();
    auto* physics = world.GetSystem<engine::PhysicsWorld>();
    if (!physics) return;
    const engine::Vec3 at = hero.object().transform().position();

    static const int terrainLayer = engine::Layers::NameToLayer("KTZ-Terrain");
    static const int lookMask = engine::Layers::Mask({"KTZ-Barrier", "KTZ-Terrain"});
    TerrainController* track = TerrainController::Registered();
    const float trackSpeed =
        track ? track->numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * static_cast<float>(track->runFront)
              : 0.0f;
    trackSpeed_ = trackSpeed;
    const float look = std::max(kLookUnits, trackSpeed * kLookSeconds);
    const float width = hero.moveLeftRight;
    const float halfZ = 0.5f * (look + 2);
    const float radius = std::sqrt(halfZ * halfZ + (width * 2) * (width * 2) + 64.0f);
    const std::vector<engine::Collider*> near = physics->OverlapSphere({0, at.y + 2, halfZ - 2}, radius, lookMask);
    // The ground the hero runs on, or would land on: the highest walkable top under it.
    ground_ = -std::numeric_limits<float>::infinity();
    for (engine::Collider* c : near) {
        if (c->isTrigger || c->object().layer() != terrainLayer) continue;
        const engine::Aabb b = c->bounds();
        if (b.min.x <= at.x && b.max.x >= at.x && b.min.z <= 0 && b.max.z >= 0 && b.max.y <= at.y + 0.5f)
            ground_ = std::max(ground_, b.max.y);
    }
    if (!std::isfinite(ground_)) ground_ = at.y;
    for (engine::Collider* c : near) {
        if (c->isTrigger || c->object().layer() == terrainLayer) continue;
        const engine::Aabb b = c->bounds();
        if (b.max.z < -1.0f || b.min.z > look) continue;
        if (b.max.y <= ground_ + 0.05f || b.min.y >= ground_ + 2.5f + hero.jumpNormalHeight) continue;
        Obstacle o;
        o.id = c->physicsId();
        o.nearZ = b.min.z;
        o.farZ = b.max.z;
        o.bottom = b.min.y - ground_;
        o.top = b.max.y - ground_;
        const auto* info = c->object().GetComponent<BarrierInformation>();
        if (info && info->typeBarrier == TypeBarrier::slowSpeed) o.kind = Kind::stumble;
        else if (info && info->typeBarrier == TypeBarrier::alwaysFall) o.kind = Kind::block;
        else if (o.top <= kLowTop) o.kind = Kind::low;
        else if (o.bottom >= kHighBottom) o.kind = Kind::high;
        else o.kind = Kind::block;
        o.roof = o.kind == Kind::block && (!info || info->typeBarrier != TypeBarrier::alwaysFall) &&
                 o.top <= hero.jumpNormalHeight - 0.6f && o.farZ - o.nearZ >= 4.0f;

        // Its speed toward the hero: measured over a quarter of a second once seen that long, until
        // then the track's speed and the barrier's own drive.
        float ownSpeed = 0;
        if (info)
            if (engine::Object* parent = info->parentBarrier.get())
                if (auto* barrier = parent->GetComponent<BarrierController>())
                    ownSpeed = -barrier->speedMove * Modules::speedGame / std::max(world.clock().fixedDeltaTime, 0.001f);
        auto [it, fresh] = notices_.try_emplace(o.id);
        Notice& n = it->second;
        if (fresh || now - n.lastSeen > kForgetSeconds) {
            n = Notice{};
            n.at = now + ReactionDelay();
            // Tiring as the run goes on: the chance of a mistake grows with the run's length.
            const double tired = 1.0 + (now - runStartedAt_) / kTiringSeconds;
            const bool mistake = random_.Value() < mistakeChance_ * tired;
            n.overlooked = mistake && random_.Value() < 0.5f;
            n.wrongMove = mistake && !n.overlooked;
            n.anchorTime = now;
            n.anchorZ = o.nearZ;
            n.speed = trackSpeed + std::max(ownSpeed, 0.0f);
        } else if (now - n.anchorTime >= 0.25) {
            n.speed = static_cast<float>((n.anchorZ - o.nearZ) / (now - n.anchorTime));
            n.anchorTime = now;
            n.anchorZ = o.nearZ;
        }
        n.lastSeen = now;
        o.closingSpeed = n.speed;
        o.seen = now >= n.at && !n.overlooked;
        // A stumble block is only passed by a jump that clears it all the way; otherwise the lane
        // has to be left, as for a block.
        o.mustLeave = o.kind == Kind::block;
        if (o.kind == Kind::stumble)
            o.mustLeave = !(o.closingSpeed > 0.01f &&
                            (o.farZ - o.nearZ + 2 * kHeroHalfDepth) / o.closingSpeed + 2 * kMargin <=
                                JumpSpan(hero, o.top + 0.1f, Gravity(world)));

        for (int lane = -1; lane <= 1; ++lane) {
            const float x = static_cast<float>(lane) * width;
            if (b.max.x > x - kLaneHalfWidth && b.min.x < x + kLaneHalfWidth) lanes_[lane + 1].push_back(o);
        }
    }
    for (auto& lane : lanes_)
        std::sort(lane.begin(), lane.end(), [](const Obstacle& a, const Obstacle& b) {
            return a.nearZ != b.nearZ ? a.nearZ < b.nearZ : a.id < b.id;
        });
    for (auto it = notices_.begin(); it != notices_.end();)
        it = now - it->second.lastSeen > kForgetSeconds ? notices_.erase(it) : std::next(it);
}

bool Bot::LaneFree(int lane, float untilSeconds) const {
    if (lane < -1 || lane > 1) return false;
    for (const Obstacle& o : lanes_[lane + 1]) {
        if (!o.seen || o.Leaves() < -0.02f || o.Arrives() > untilSeconds) continue;
        if (o.mustLeave) return false;
        // A barrier that needs a move of its own, too soon after the lane change.
        if (o.Arrives() < 0.35f) return false;
    }
    return true;
}

const Bot::Obstacle* Bot::FirstBlock(int lane) const {
    if (lane < -1 || lane > 1) return nullptr;
    for (const Obstacle& o : lanes_[lane + 1])
        if (o.seen && o.mustLeave && o.Leaves() >= 0) return &o;
    return nullptr;
}

float Bot::Clearance(int lane) const {
    const Obstacle* block = FirstBlock(lane);
    return block ? block->Arrives() : std::numeric_limits<float>::infinity();
}

bool Bot::SideClear(int lane, float seconds) const {
    if (lane < -1 || lane > 1) return false;
    for (const Obstacle& o : lanes_[lane + 1]) {
        if (!o.seen) continue;
        if (o.nearZ < kHeroHalfDepth + 0.5f && o.farZ > -kHeroHalfDepth - 0.2f) return false;  // beside the hero now
        if (o.Arrives() < seconds && o.Leaves() > -0.05f) return false;
    }
    return true;
}

void Bot::Play(engine::World& world, engine::InputState& input, HeroController& hero, double now) {
    Look(world, hero, now);
    if (Modules::gameGuide == "YES") {
        Guide(world, input, hero, now);
        return;
    }
    if (now < nextMoveAt_) return;

    const bool laneReady = hero.doneMoveLeftRight && hero.doneBackHero;
    const bool jumpReady = hero.doneJumpHero && hero.doneBackHero && hero.CheckAniAllowJump();
    const bool canHoverboard = Modules::totalSkis > 0 && !Modules::useSkis && hero.CheckAniAllowSkis();
    const int lane = hero.numberLaneNew;

    // The track stands still (a stumble stopped it): any move sets it going again.
    if (trackSpeed_ > 0.01f) stillSince_ = now;
    else if (now - stillSince_ > kStillSeconds) {
        stillSince_ = now;
        if (jumpReady) Send(input, Move::up, now);
        else if (laneReady)
            for (int side : {-1, 1})
                if (SideClear(lane + side)) {
                    Send(input, side < 0 ? Move::left : Move::right, now);
                    break;
                }
        return;
    }

    if (hoverboardAt_ >= 0 && now >= hoverboardAt_) {
        hoverboardAt_ = -1;
        if (canHoverboard) {
            Send(input, Move::hoverboard, now);
            return;
        }
    }

    // The nearest barrier in the lane that the bot has noticed and not overlooked.
    const Obstacle* threat = nullptr;
    const Notice* notice = nullptr;
    if (lane >= -1 && lane <= 1)
        for (const Obstacle& o : lanes_[lane + 1]) {
            if (o.farZ < -kHeroHalfDepth) continue;  // passing or passed
            const Notice& n = notices_[o.id];
            if (now < n.at) break;  // not seen yet: nor anything behind it
            if (n.overlooked) continue;
            threat = &o;
            notice = &n;
            break;
        }

    auto changeLane = [&](float untilSeconds) {
        if (!laneReady) return true;  // a lane change is under way
        // The free neighbour whose next block is farthest away, and farther than this lane's; a
        // coin decides between equals.
        int best = lane;
        float bestClear = Clearance(lane) + 0.2f;
        for (int side : {-1, 1}) {
            const int to = lane + side;
            if (!LaneFree(to, untilSeconds) || !SideClear(to)) continue;
            const float clear = Clearance(to);
            if (clear > bestClear || (clear == bestClear && random_.Value() < 0.5f)) {
                best = to;
                bestClear = clear;
            }
        }
        if (best == lane) {
            // No neighbour will do: a lane two away, through the neighbour on the way while that
            // stays clear for both changes.
            for (int side : {-1, 1}) {
                const int via = lane + side, to = lane + 2 * side;
                if (!SideClear(via, 0.5f) || !LaneFree(to, untilSeconds) || !SideClear(to)) continue;
                const float clear = Clearance(to);
                if (clear > bestClear) {
                    best = via;
                    bestClear = clear;
                }
            }
        }
        if (best == lane) return false;
        Send(input, best < lane ? Move::left : Move::right, now);
        nextWanderAt_ = now + random_.Range(kWanderFrom, kWanderUntil);
        return true;
    };

    // A block ahead in this lane, also behind a barrier that comes first, is left early: unless that
    // first barrier is about to arrive (it is met first, and the lane left in the air).
    if (const Obstacle* block = FirstBlock(lane)) {
        const bool firstIsNear = threat && threat != block && threat->Arrives() < 0.3f;
        if (block->Arrives() < kLeaveSeconds && !firstIsNear && changeLane(block->Leaves() + 0.1f)) return;
    }

    if (!threat) {
        // Nothing to do: now and then a lane change of its own.
        if (now >= nextWanderAt_ && laneReady) {
            nextWanderAt_ = now + random_.Range(kWanderFrom, kWanderUntil);
            const int to = random_.Range(-1, 2);
            if (to != lane && std::abs(to - lane) == 1 && LaneFree(to, 1.0f) && SideClear(to))
                Send(input, to < lane ? Move::left : Move::right, now);
        }
        return;
    }

    const float speed = threat->closingSpeed;
    if (speed <= 0.01f) return;  // the track stands still: nothing comes nearer
    const float start = (threat->nearZ - kHeroHalfDepth) / speed;  // seconds until it touches
    const float end = (threat->farZ + kHeroHalfDepth) / speed;     // ... and until it has passed
    const float gravity = Gravity(world);

    Kind kind = threat->kind;
    if (notice->wrongMove) {
        // A misjudged barrier: the other one of jump and roll, or a jump at a block.
        kind = kind == Kind::high ? Kind::low : kind == Kind::block ? Kind::low : Kind::high;
    }

    // Acts at the middle of the moments that keep the hero clear: {clear from, clear until} after
    // the swipe must cover [start, end]. Returns whether that fits at all.
    auto actAt = [&](std::pair<float, float> window, Move move, bool ready) {
        const float latest = start - window.first - kMargin;
        const float earliest = end - window.second + kMargin;
        if (earliest > latest) return false;
        if (ready && latest - 0.5f * (latest - earliest) <= 0) Send(input, move, now);
        return true;
    };

    switch (kind) {
        case Kind::low: {
            // Over it, or, when it is too long to clear, up onto it: feet above its top when it
            // arrives (landing on a low barrier is safe).
            const auto window = JumpWindow(hero, threat->top + 0.1f, gravity);
            if (actAt(window, Move::up, jumpReady)) return;
            if (jumpReady && start - window.first - kMargin <= 0.05f) Send(input, Move::up, now);
            return;
        }
        case Kind::stumble: {
            const auto window = JumpWindow(hero, threat->top + 0.1f, gravity);
            if (!threat->mustLeave && actAt(window, Move::up, jumpReady)) return;
            if (changeLane(threat->Leaves() + 0.1f)) return;
            // No way round: clear as much of it as a jump can.
            if (jumpReady && start - window.first - kMargin <= 0.05f) Send(input, Move::up, now);
            return;
        }
        case Kind::high: {
            // Under it; a barrier longer than one roll takes another (the game keeps the second
            // swipe until the first roll has ended).
            const std::pair<float, float> window{0.02f, RollSeconds(hero)};
            if (!hero.isDown && actAt(window, Move::down, hero.doneBackHero)) return;
            if (start <= 0.1f && hero.doneBackHero && end > 0) Send(input, Move::down, now);
            return;
        }
        case Kind::block: {
            if (changeLane(threat->Leaves() + 0.1f)) return;
            // No lane to go to: over it when a jump clears it (a fence), else onto its roof (a
            // train), else a hoverboard takes the blow.
            if (actAt(JumpWindow(hero, threat->top + 0.1f, gravity), Move::up, jumpReady)) return;
            if (threat->roof) {
                // Up onto its roof: the feet above its top when it arrives.
                const auto window = JumpWindow(hero, threat->top + 0.15f, gravity);
                if (window.first <= window.second && jumpReady && start - window.first - kMargin <= 0.05f)
                    Send(input, Move::up, now);
                return;
            }
            if (canHoverboard && start < 1.0f) Send(input, Move::hoverboard, now);
            return;
        }
    }
}

void Bot::Guide(engine::World& world, engine::InputState& input, HeroController& hero, double now) {
    // The guide teaches left, right, up, down, the hoverboard and then the head start, one at a time;
    // each step is carried out once the guide shows it.
    if (Modules::stepGuide != guideStep_) {
        guideStep_ = Modules::stepGuide;
        guideStepSince_ = now;
        nextMoveAt_ = now + random_.Range(0.6f, 1.2f);
    }
    if (now - guideStepSince_ > kGuideStuckSeconds) {
        // The guide waits for something that never comes: the run is given up.
        if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ResetGame();
        guideStepSince_ = now;
        return;
    }
    if (now < nextMoveAt_ || !hero.doneMoveLeftRight || !hero.doneBackHero || !hero.doneJumpHero) return;
    switch (guideStep_) {
        case 0: Send(input, Move::left, now); break;
        case 1: Send(input, Move::right, now); break;
        case 2: Send(input, Move::up, now); break;
        case 3: Send(input, Move::down, now); break;
        case 4: Send(input, Move::hoverboard, now); break;
        case 5: TapHeadStart(world, input); break;
        default: return;
    }
    nextMoveAt_ = now + kGuideRepeat;
}

bool Bot::TapHeadStart(engine::World& world, engine::InputState& input) {
    engine::Object* container = Modules::containButtonBuy.get();
    if (!container || !container->activeInHierarchy()) return false;
    engine::Object* button = nullptr;
    for (engine::Transform* child : container->transform().children())
        if (child->object().activeInHierarchy()) {
            button = &child->object();
            break;
        }
    if (!button) return false;
    const engine::UiTree tree = engine::LayoutUi(world, static_cast<float>(input.windowWidth),
                                                 static_cast<float>(input.windowHeight));
    for (const engine::UiNode& node : tree.nodes)
        if (node.object == button && node.canvas) {
            const engine::Vec2 at = node.canvas->CanvasToScreen(node.bounds.Center());
            Tap(input, at.x, at.y);
            return true;
        }
    return false;
}
