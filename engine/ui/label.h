#pragma once
// A UI text label.
#include <string>

#include "engine/scene/component.h"

namespace engine {

class Label : public Component {
    TRAMBOLT_COMPONENT(Label)
public:
    std::string text;
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    void Describe(FieldVisitor& v) override {
        v.Field("text", text);
        v.Field("fontSize", fontSize);
        v.Field("color", color);
    }
    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace engine
