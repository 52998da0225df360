#include "game/ui/list_character_use.h"

#include "game/state/modules.h"

void ListCharacterUse::OnFirstTick() {
    Modules::listHeroUse = listHeroUse;
    Modules::listSkisUse = listSkisUse;
}
