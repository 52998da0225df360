#pragma once
// The hoverboard model's own data: which board it is. The main page dresses the hero with the board
// of Modules::listSkisUse whose idSkis equals Modules::codeSkisUse.
#include <string>

#include "engine/scene/component.h"

class SkisController : public engine::Component {
    TRAMBOLT_COMPONENT(SkisController)
public:
    std::string idSkis = "001";  ///< the board's code

    void Describe(engine::FieldVisitor& v) override { v.Field("idSkis", idSkis); }
};
