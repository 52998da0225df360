#pragma once
// The pool of terrain pieces: one copy per code of every scene of the track, made one piece per
// physics step so that the loading screen keeps moving. The pool root survives scene changes.
#include <string>
#include <vector>

#include "engine/scene/component.h"

/// The piece codes of one scene of the track, in order (a code may repeat).
struct ListCodeTerrain {
    std::vector<std::string> listTerrain;
    void Describe(engine::FieldVisitor& v) { v.Field("listTerrain", listTerrain, engine::MaxSize{256}); }
};

/// The piece instances of one scene, parallel to its code list (null where no template matched).
struct ListUseTerrain {
    std::vector<engine::ObjectRef> listTerrain;
};

class CreatePoolTerrains : public engine::Component {
    TRAMBOLT_COMPONENT(CreatePoolTerrains)
public:
    std::vector<engine::ObjectRef> listTypeTerrain;  ///< piece templates, each with a TerrainInformation
    std::vector<ListCodeTerrain> listSceneTerrain;

    std::vector<ListUseTerrain> listUseTerrain;
    int totalObject = 0;
    int runTime = 0;
    bool mesStart = false;
    int indexI = 0;
    int indexJ = 0;
    std::vector<engine::ObjectRef> listTerrainNow;

    CreatePoolTerrains() { Expose("CallStart", [this] { CallStart(); }); }
    void Describe(engine::FieldVisitor& v) override {
        v.Field("listTypeTerrain", listTypeTerrain, engine::MaxSize{256});
        v.Field("listSceneTerrain", listSceneTerrain, engine::MaxSize{64});  // the pool holds a copy per code
    }
    void OnCreate() override;
    void OnStep() override;

    void CallStart();
    /// runTime / totalObject; not a number when there is nothing to build.
    float GetPercent() const;
    bool Done() const { return mesStart && runTime >= totalObject; }

private:
    void MakeOne();
};
