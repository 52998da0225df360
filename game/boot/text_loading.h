#pragma once
// The animated loading caption: a word followed by one, two, three and then no full stops, one step
// a second after a first step at 0.25 s.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/label.h"

class TextLoading : public engine::Component {
    TRAMBOLT_COMPONENT(TextLoading)
public:
    engine::ComponentRef<engine::Label> textLoading;
    std::string originText = "Loading";
    int numDots = 0;
    bool startOnCreate = true;  ///< the loading screen starts its caption by itself

    TextLoading();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void CallStart();
    void UpdateText();
};
