#pragma once
// The loading scene's data loader: counts the launch, stamps the first-run reward clocks and loads the
// saved data into the game-state store, at creation, before anything else of the game needs it.
#include "engine/scene/component.h"

class LoadDataGame : public engine::Component {
    TRAMBOLT_COMPONENT(LoadDataGame)
public:
    /// Holder of the resources component and the rival loader; registered as Modules::listResources.
    engine::ObjectRef listResources;

    void Describe(engine::FieldVisitor& v) override { v.Field("listResources", listResources); }
    void OnCreate() override;

    /// The launch counter saturates here.
    static constexpr int kMaxUseGame = 1000;
};

/// The splash scene's component; it carries no behaviour.
class SplashManager : public engine::Component {
    TRAMBOLT_COMPONENT(SplashManager)
};
