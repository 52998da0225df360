#pragma once
// One pooled stretch of track: what the piece is (code, length, alternatives, whether it may open the
// track in the menu) and its content (barriers, items and coin rows). Each time the piece is laid,
// Restart puts every display back where it was authored and starts it afresh; insteads are hidden
// until a display brings one in. The reset can be spread over frames, `handelPerTime` steps a frame.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class TerrainInformation : public engine::Component {
    TRAMBOLT_COMPONENT(TerrainInformation)
public:
    std::string codeTerrain = "A00";
    float lengthTerrain = 5.0f;
    std::vector<std::string> listTerrainRan;
    int percentRan = 0;
    bool supportMenu = true;
    engine::ObjectRef objectTwoSide;
    engine::ObjectRef containDisplays;
    engine::ObjectRef containInsteads;
    engine::ObjectRef coinDisplays;
    engine::ObjectRef coinInsteads;
    std::vector<engine::ObjectRef> listObjectChilds;
    int handelPerTime = 10;

    // Collected by GetStart; not authored.
    std::vector<engine::ObjectRef> listDisplays;
    std::vector<engine::ObjectRef> listInsteads;
    std::vector<engine::Vec3> listOriginPointDisplays;
    std::vector<engine::Vec3> listOriginPointInsteads;
    int runReset = 0;
    int typeReset = 0;
    bool startReset = false;

    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;

    /// Collects the displays and insteads and records their authored local positions. Called once by
    /// the pool right after the piece is made.
    void GetStart();
    /// Called each time the piece is laid: false resets at once, true spreads the reset over frames.
    void Restart(bool handleSafe);

private:
    /// One step of a spread-out reset; false when the reset has just finished.
    bool ResetStep();
    static bool CarriesContent(const engine::Object& o);
    static void StartDisplay(engine::Object& o);
    void ApplyTwoSide();
};
