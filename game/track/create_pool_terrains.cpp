/*
 * Builds the terrain pool step by step. CallStart counts the codes of the scenes and rewinds the
 * cursor; OnStep then has MakeOne handle one code at a time until runTime reaches totalObject.
 * Finished scenes move from listTerrainNow to listUseTerrain.
 */
#include "game/track/create_pool_terrains.h"

#include "engine/scene/world.h"
#include "game/track/terrain_information.h"

void CreatePoolTerrains::OnCreate() { object().DontDestroyOnLoad(); }

void CreatePoolTerrains::CallStart() {
    indexI = 0;
    indexJ = 0;
    runTime = 0;
    listTerrainNow.clear();
    listUseTerrain.clear();
    totalObject = 0;
    for (const auto& scene : listSceneTerrain) totalObject += static_cast<int>(scene.listTerrain.size());
    mesStart = true;
}

float CreatePoolTerrains::GetPercent() const {
    // 0 / 0 is not a number on purpose: the loader then moves straight on.
    return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

void CreatePoolTerrains::OnStep() {
    if (mesStart && runTime < totalObject) MakeOne();
}

// With scenes of 3, 0 and 2 codes totalObject is 5: the fourth call first stores an empty entry
// for the second scene, then makes the third scene's first piece.
void CreatePoolTerrains::MakeOne() {
    // Scenes with no codes are passed over, so that each step makes exactly one piece.
    while (indexI < static_cast<int>(listSceneTerrain.size()) && listSceneTerrain[indexI].listTerrain.empty()) {
        listUseTerrain.push_back({});
        ++indexI;
    }
    if (indexI >= static_cast<int>(listSceneTerrain.size())) return;
    const std::string& code = listSceneTerrain[indexI].listTerrain[indexJ];
    engine::Object* piece = nullptr;
    for (const auto& tpl : listTypeTerrain) {
        if (!tpl) continue;
        auto* info = tpl->GetComponent<TerrainInformation>();
        if (info && info->codeTerrain == code) {
            piece = world().Instantiate(*tpl, &transform(), false);
            if (auto* made = piece->GetComponent<TerrainInformation>()) made->GetStart();
            piece->SetActive(false);
            break;
        }
    }
    // A code without a template is stored as null and still counted: positions stay in line with
    // the codes, and the build can reach its end.
    listTerrainNow.emplace_back(piece);
    ++runTime;
    ++indexJ;
    if (indexJ >= static_cast<int>(listSceneTerrain[indexI].listTerrain.size())) {
        listUseTerrain.push_back({std::move(listTerrainNow)});
        // A moved-from vector has no guaranteed content, so it is emptied before the next scene
        // fills it.
        listTerrainNow.clear();
        indexJ = 0;
        ++indexI;
    }
}
