#pragma once
// The hoverboard model's own data: which board it is, and what the chooser shows of it. The main
// page dresses the hero with the board of Modules::listSkisUse whose idSkis equals
// Modules::codeSkisUse.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

class SkisController : public engine::Component {
    TRAMBOLT_COMPONENT(SkisController)
public:
    std::string idSkis = "001";  ///< the board's code
    float costSkis = 10000;      ///< price in the chooser, in coins
    int noteSkis = 0;            ///< index of its card in the text table's heroInfoHoverboard
    engine::AssetRef<engine::Sprite> iconSale;  ///< chooser badge; none hides it

    void Describe(engine::FieldVisitor& v) override {
        v.Field("idSkis", idSkis);
        v.Field("costSkis", costSkis);
        v.Field("noteSkis", noteSkis);
        v.Field("iconSale", iconSale);
    }
};
