#pragma once
// The two tabs of PageConstructHero told apart once: which fields, lists, saves and delayed call
// each uses, so that buying, errors and list building are written once for both.
#include <string>
#include <vector>

#include "game/heroes/page_construct_hero.h"

namespace engine {
struct Sprite;
}

struct PageConstructHero::Tab {
    engine::ComponentRef<engine::Label>& textValue;
    engine::Color& colorOrigin;
    std::string& valueOrigin;
    bool& showError;
    std::vector<std::string>& listUnlock;
    std::string& codeUse;
    const std::string& codeChoose;
    void (*saveUnlock)();
    void (*saveUse)();
    const char* resetName;  ///< the delayed call that ends an error
};

struct PageConstructHero::List {
    engine::ObjectRef& content;
    const engine::ObjectRef& itemTemp;
    const std::vector<engine::ObjectRef>& models;
    bool& mesLoad;
    int& runLoad;
    int& indexChoose;
    const std::string& codeChoose;
    const std::vector<float>& valueScroll;
    engine::Vec3 pointThum, scaleThum;
    bool boards;  ///< board rows (turning thumbnails) rather than hero rows
};

namespace HeroPageModels {

/// The hero or board code of a model (idHero / idSkis); empty for a model without the component.
std::string CodeOf(const engine::Object& model, bool board);
/// The sale badge of a model; null when it has none.
engine::Sprite* SaleOf(const engine::Object& model, bool board);
/// The first model of `models` with that code, and its row index; null when none.
engine::Object* Find(const std::vector<engine::ObjectRef>& models, const std::string& code, bool board, int* row);
/// The badge image takes the sprite in opaque white, or turns see-through without one.
void ShowBadge(engine::Image* badge, engine::Sprite* sale);

}  // namespace HeroPageModels
