// The two lists of rows, built one row per physics step, and the models they show.
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/heroes/change_image_click.h"
#include "game/heroes/page_construct_hero_parts.h"
#include "game/heroes/rotate_z_models.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"

namespace {

const engine::Vec3 kHeroThumbAngles{0, 180, 0};
const engine::Vec3 kBoardThumbAngles{50, -215, -10};

}  // namespace

namespace HeroPageModels {

// A model without the expected component yields an empty code.
std::string CodeOf(const engine::Object& model, bool board) {
    if (board) {
        const auto* skis = model.GetComponent<SkisController>();
        return skis ? skis->idSkis : std::string();
    }
    const auto* hero = model.GetComponent<HeroController>();
    return hero ? hero->idHero : std::string();
}

engine::Sprite* SaleOf(const engine::Object& model, bool board) {
    if (board) {
        const auto* skis = model.GetComponent<SkisController>();
        return skis ? skis->iconSale.get() : nullptr;
    }
    const auto* hero = model.GetComponent<HeroController>();
    return hero ? hero->iconSale.get() : nullptr;
}

// Returns the first match, so of two models with the same code the later one is never reached.
// Empty entries are skipped but still counted, which keeps `row` in step with the list. When
// nothing matches, `row` is left untouched.
engine::Object* Find(const std::vector<engine::ObjectRef>& models, const std::string& code, bool board, int* row) {
    for (size_t i = 0; i < models.size(); ++i) {
        engine::Object* model = models[i].get();
        if (!model || CodeOf(*model, board) != code) continue;
        if (row) *row = static_cast<int>(i);
        return model;
    }
    return nullptr;
}

// Without a sale sprite the badge is made fully transparent rather than switched off. It stays in
// place as the row's first child, and its old sprite is simply not seen.
void ShowBadge(engine::Image* badge, engine::Sprite* sale) {
    if (!badge) return;
    if (sale) badge->SetSprite(sale);
    badge->color = {1, 1, 1, sale ? 1.0f : 0.0f};
}

}  // namespace HeroPageModels

// Gathers the hero list's members for the shared building code. The progress fields are
// references, so what StepList writes to them is still there at the next physics step, when a new
// List is made.
PageConstructHero::List PageConstructHero::HeroList() {
    return {contentHero,    itemTempHero,    Modules::listHeroUse, mesLoadListHero,   runLoadListHero, indexChooseHero,
            codeHeroChoose, valueScrollHero, pointShowThumHero,    scaleShowThumHero, false};
}

PageConstructHero::List PageConstructHero::SkisList() {
    return {contentSkis,    itemTempSkis,    Modules::listSkisUse, mesLoadListSkis,   runLoadListSkis, indexChooseSkis,
            codeSkisChoose, valueScrollSkis, pointShowThumSkis,    scaleShowThumSkis, true};
}

void PageConstructHero::LoadListHero() { StartList(HeroList()); }
void PageConstructHero::LoadListSkis() { StartList(SkisList()); }

// Only clears the old rows and rewinds the counter; OnStep does the building.
void PageConstructHero::StartList(const List& list) {
    SceneUtil::DestroyChildren(list.content);
    list.mesLoad = true;
    list.runLoad = 0;
}

// Both lists are stepped whichever tab is open, and one that is not being built returns at once.
void PageConstructHero::OnStep() {
    StepList(HeroList());
    StepList(SkisList());
}

// Builds one row per call, and needs one more call to finish. With three models, calls one to
// three make rows 0 to 2 and the fourth finds no model left, scrolls to the chosen row and stops
// the building.
void PageConstructHero::StepList(const List& list) {
    if (!list.mesLoad) return;
    engine::Object* content = list.content.get();
    auto* contentRect = content ? content->GetComponent<engine::UiRect>() : nullptr;
    const size_t row = static_cast<size_t>(list.runLoad);
    // A missing content object or template ends the building here as well, so it is not tried
    // again at each step.
    if (row >= list.models.size() || !content || !list.itemTemp) {
        list.mesLoad = false;
        const size_t chosen = static_cast<size_t>(list.indexChoose);
        if (contentRect && chosen < list.valueScroll.size())
            contentRect->anchoredPosition = {list.valueScroll[chosen], contentRect->anchoredPosition.y};
        return;
    }
    engine::Object* item = world().Instantiate(*list.itemTemp, &content->transform(), false);
    item->SetActive(true);
    // Rows stand side by side, each as wide as the template, and the content grows to hold them.
    if (auto* rect = item->GetComponent<engine::UiRect>()) {
        // With a template 200 wide, row 2 is placed at x 400 and the content becomes 600 wide.
        const float width = rect->sizeDelta.x;
        rect->anchoredPosition.x = width * static_cast<float>(row);
        if (contentRect) contentRect->sizeDelta.x = width * static_cast<float>(row + 1);
    }
    auto* click = item->GetComponent<ChangeImageClick>();
    engine::Object* model = list.models[row].get();
    // An empty entry still gets a row, with an empty code and no thumbnail, so that row numbers
    // keep matching the models and scroll positions.
    const std::string code = model ? HeroPageModels::CodeOf(*model, list.boards) : std::string();
    if (click) click->codeObject = code;
    // Named after the template and the code ("RowHero002"), so a row can be found by what it shows.
    item->SetName(list.itemTemp->name() + code);

    if (model) {
        engine::Object* thumb = world().Instantiate(*model, list.pointThum, engine::Quat::Identity());
        thumb->SetActive(true);
        thumb->transform().SetLocalScale(list.scaleThum);
        if (list.boards) {
            thumb->transform().SetEulerAngles(kBoardThumbAngles);
            // The turning component is added before OpenImageFront or CloseImageFront runs below,
            // as those start and stop it. Its originAngle is the pose just set, so a stopped board
            // returns to this same tilt.
            if (auto* turn = thumb->AddComponent<RotateZModels>()) turn->originAngle = kBoardThumbAngles;
        } else {
            thumb->transform().SetEulerAngles(kHeroThumbAngles);
            // Hero thumbnails stand in their idle animation and get no turning component here.
            if (auto* hero = thumb->GetComponent<HeroController>()) {
                hero->SetupShowMenu(2);
                hero->CallAniMenu(hero->aniIdleMenu.get(), 1.0f, true);
            }
        }
        const auto& parts = item->transform().children();
        if (!parts.empty())
            HeroPageModels::ShowBadge(parts[0]->object().GetComponent<engine::Image>(),
                                      HeroPageModels::SaleOf(*model, list.boards));
        // Added after the template's own children. With a template that has just the badge, the
        // thumbnail becomes the second child, which is where ListModelCamera looks for the model
        // to move.
        thumb->transform().SetParent(&item->transform(), false);
    }
    // Left until the thumbnail is attached, because both calls act on the row's second child as
    // well as on its images.
    if (click) {
        if (code == list.codeChoose) {
            click->OpenImageFront();
            // Kept for the closing step, which uses it to pick the scroll position.
            list.indexChoose = list.runLoad;
        } else {
            click->CloseImageFront();
        }
    }
    list.runLoad += 1;
}

void PageConstructHero::ResetButtonListHero(const std::string& codeActive) { ResetButtonList(contentHero, codeActive); }
void PageConstructHero::ResetButtonListSkis(const std::string& codeActive) { ResetButtonList(contentSkis, codeActive); }

// Only closes rows and opens none. While the list is still being built, just the rows made so far
// are visited; later ones compare themselves with the chosen code as StepList makes them.
void PageConstructHero::ResetButtonList(const engine::ObjectRef& content, const std::string& codeActive) {
    const engine::Object* list = content.get();
    if (!list) return;
    for (engine::Transform* row : list->transform().children())
        if (auto* click = row->object().GetComponent<ChangeImageClick>())
            if (click->codeObject != codeActive) click->CloseImageFront();
}
