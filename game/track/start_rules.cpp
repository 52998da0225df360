/*
 * Holds the tests and the hand-over that starting track objects share, reading the game state from
 * Modules and storing nothing. BringIn calls CallStart on the alternative, which may bring in its
 * own, so one call can walk down a chain.
 */
#include "game/track/start_rules.h"

#include "engine/core/random.h"
#include "game/state/modules.h"
#include "game/track/barrier_controller.h"
#include "game/track/item_information.h"

bool StartRules::StateAllows(float nearZ) {
    if (Modules::GuideOn()) return false;
    switch (Modules::statusGame) {
        case StatusGame::play:
            return true;
        case StatusGame::bonusEffect:
            if (Modules::useBonus) return true;
            return nearZ > Modules::rangeTakeOff;
        case StatusGame::menu:
        case StatusGame::start:
        case StatusGame::flyScene:
            return nearZ > Modules::rangeTakeOff;
        case StatusGame::pause:
        case StatusGame::over:
        case StatusGame::stop:
            return false;
    }
    // Reached only by a value outside the listed states, which is refused.
    return false;
}

bool StartRules::Flying() { return Modules::useRocket || Modules::useCable; }

// The draw never reaches 100, so 100 percent always passes and 0 never does.
bool StartRules::Chance(int percent) { return engine::Random::Global().Range(0, 100) < percent; }

void StartRules::BringIn(engine::Object* other) {
    if (!other) return;
    // Activated before CallStart, which may hide the object again; the other order would undo that
    // refusal.
    other->SetActive(true);
    if (auto* barrier = other->GetComponent<BarrierController>()) {
        barrier->CallStart();
        return;
    }
    if (auto* item = other->GetComponent<ItemInformation>()) {
        item->CallStart();
        return;
    }
    // A group of items: copy the child list first, a start may hide a child but never moves one.
    std::vector<engine::Transform*> children = other->transform().children();
    for (engine::Transform* child : children) {
        child->object().SetActive(true);
        if (auto* item = child->object().GetComponent<ItemInformation>()) item->CallStart();
    }
}
