#pragma once
// The hoverboard model's own data: which board it is, its price and card in the hero chooser. The
// main page dresses the hero with the board of Modules::listSkisUse whose idSkis equals
// Modules::codeSkisUse; where it sits on each body is the model's ItemAddHero.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

class SkisController : public engine::Component {
    TRAMBOLT_COMPONENT(SkisController)
public:
    std::string idSkis = "001";  ///< the board's code
    float costSkis = 10000;      ///< price in coins in the hero chooser
    int noteSkis = 0;            ///< index of the board's card in heroInfoHoverboard
    engine::AssetRef<engine::Sprite> iconSale;  ///< sale badge in the chooser; none hides it

    void Describe(engine::FieldVisitor& v) override {
        v.Field("idSkis", idSkis);
        v.Field("costSkis", costSkis);
        v.Field("noteSkis", noteSkis);
        v.Field("iconSale", iconSale);
    }
};
