// The store's side of missions and challenges: their in-run panels and the rewards they pay.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"

namespace {

// Rounds a coin reward to whole hundreds and pays at least 100: 40 gives 100, 250 becomes 2.5 and
// then 2, so 200, while 350 becomes 3.5 and then 4, so 400.
int CoinReward(int value) {
    const double hundreds = std::max(value, 100) / 100.0;
    return static_cast<int>(std::nearbyint(hundreds)) * 100;  // the default rounding: halves to even
}

}  // namespace

// Redraws the icon and the "run/total" count, such as "3/10". Without a panel nothing happens, and
// an index outside the mission list leaves the old icon in place.
void Modules::UpdateValueMissions() {
    engine::Object* panel = panelMissions.get();
    if (!panel) return;
    if (auto* icon = SceneUtil::ChildComponent<engine::Image>(*panel, "IconMissions"))
        if (indexItemMissions >= 0 && indexItemMissions < static_cast<int>(listMissions.size()))
            icon->SetSprite(listMissions[indexItemMissions].icon);
    // The box and the label inside it share one name, so the second search starts below the box
    // and cannot return the box itself.
    if (engine::Object* box = SceneUtil::ChildNamed(panel, "TextMissions"))
        SceneUtil::SetLabel(SceneUtil::ChildNamed(box, "TextMissions"),
                            std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions));
}

// Rebuilds the row of letters from one template, the child "Text". The template must survive the
// clean-up because it serves as the first letter and is the source of the copies.
void Modules::UpdateValueChallenge() {
    engine::Object* content = SceneUtil::ChildNamed(panelChallenge.get(), "Content");
    engine::Object* first = content ? content->FindChild("Text") : nullptr;
    if (!first) return;
    const std::vector<engine::Transform*> children = content->transform().children();  // destroying edits the list
    for (engine::Transform* child : children)
        if (child->object().name() != "Text") content->world().Destroy(&child->object());
    const engine::Color collected{1.0f, 0.92f, 0.016f, 1.0f};
    const engine::Color waiting{0, 40 / 255.0f, 70 / 255.0f, 1.0f};
    // The spacing is the template's own width, or 30 when it has no rect. With the template at x 0
    // and a width of 30, the third letter stands at 60.
    const float width = first->GetComponent<engine::UiRect>() ? first->GetComponent<engine::UiRect>()->sizeDelta.x : 30;
    for (size_t i = 0; i < listTextRequire.size(); ++i) {
        engine::Object* letter = i == 0 ? first : content->world().Instantiate(*first, &content->transform(), false);
        // The copies line up after the first letter.
        if (auto* rect = letter->GetComponent<engine::UiRect>())
            rect->anchoredPosition.x = first->GetComponent<engine::UiRect>()->anchoredPosition.x + width * static_cast<float>(i);
        if (auto* label = letter->GetComponent<engine::Label>()) {
            label->text = listTextRequire[i];
            // Colour goes by position: with two letters collected, the first two of the row take
            // the collected colour, whichever letters they are.
            label->color = i < listTextColect.size() ? collected : waiting;
        }
    }
}

// Adds the reward to its total and saves it before touching the panel, so a missing or incomplete
// panel never costs the player the reward.
void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus) {
    int granted = valueBonus;
    switch (indexBonus) {
        case 0:
            granted = CoinReward(valueBonus);
            totalCoin += granted;
            SaveCoin();
            break;
        case 1:
            totalKey += valueBonus;
            SaveKey();
            break;
        case 2:
            // The stock stops at its maximum: with a maximum of 10, 8 plus 5 is stored as 10.
            totalSkis = std::min(totalSkis + valueBonus, maxHoverboard);
            SaveSkis();
            break;
        case 3:
            totalHeadStart = std::min(totalHeadStart + valueBonus, maxHeadstart);
            SaveHeadStart();
            // Sent after the total is updated, so listeners that read it see the new stock.
            StateNews::runItemsRewarded.Emit();
            break;
        case 4:
            totalScoreBooster = std::min(totalScoreBooster + valueBonus, maxScorebooster);
            SaveScoreBooster();
            StateNews::runItemsRewarded.Emit();
            break;
        default: return;  // content names only the five kinds; another shows and pays nothing
    }
    engine::Object* panel = panelBonus.get();
    if (!panel) return;
    panel->SetActive(true);
    const auto& children = panel->transform().children();
    // The panel is read by child order: its second child holds the icon, the amount and the title,
    // in that order. Reordering them in the scene breaks this code.
    if (children.size() < 2) return;
    const auto& parts = children[1]->children();
    if (parts.size() < 3) return;
    // Only the upper bound needs a check, since the switch has already returned for negative
    // kinds.
    if (auto* icon = parts[0]->object().GetComponent<engine::Image>())
        if (indexBonus < static_cast<int>(listIconBonus.size())) icon->SetSprite(listIconBonus[indexBonus]);
    // For coins this is the rounded amount that was paid, not the value passed in.
    SceneUtil::SetLabel(&parts[1]->object(), "x" + std::to_string(granted));
    engine::Object& titleObject = parts[2]->object();
    titleObject.SetActive(!title.empty());
    if (!title.empty()) {
        SceneUtil::SetLabel(&titleObject, title);
        ApplyFont(titleObject.GetComponent<engine::Label>());
    }
}
