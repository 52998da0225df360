#pragma once
// The notice that tells the player their progress is not being saved: "Progress cannot be saved:
// <reason>" (AllLanguages::menuSaveFailing, then the store's LastSaveError()), shown once per
// launch on the main page's menu overlay. The store keeps retrying at every save point meanwhile;
// the notice stays until the page is left. Main thread only.
#include <string>

namespace engine {
class Object;
}

namespace SaveNotice {

/// When the game's store (SaveLoadData::Store()) reports failing saves and no notice was shown in
/// this launch, puts the notice on `menu`: its label "SaveNotice" when the content has one, else a
/// label of that name made along the overlay's top edge. Does nothing for a null `menu`.
void ShowIfSavesFailing(engine::Object* menu);
/// The notice shown in this launch, "" when none was: what the state dump reports.
const std::string& Shown();
/// Forgets the notice, as a new launch would.
void ResetForTests();

}  // namespace SaveNotice
