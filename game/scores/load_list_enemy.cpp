#include "game/scores/load_list_enemy.h"

#include "game/scores/score_exchange.h"
#include "game/state/modules.h"
#include "platform/services/world_services.h"

LoadListEnemy::LoadListEnemy() {
    Expose("PostScoreWorld", [this] { PostScoreWorld(); });
    Expose("PostScoreFBNew", [this] { PostScoreFBNew(); });
}

void LoadListEnemy::OnCreate() { StateNews::gameReset.Connect(*this, [this] { CallStart(); }); }

void LoadListEnemy::CallStart() {
    statusPost = false;
    Modules::fbNameEnemy.clear();
    Modules::fbHighScore.clear();
    Modules::fbAvatarEnemy.clear();
    // A new game replaces the previous game's waits; its fetch, if one is in flight, still lands.
    CancelInvoke();
    if (Modules::countryEnemy == 1) {
        const platform::Services& services = platform::ServicesOf(&world());
        StartTask(ScoreExchange::PostScore(services.Scores(), services.Social().IsLoggedIn(), statusPost));
        PostScoreWorld();
    } else {
        PostScoreFBNew();
    }
}

void LoadListEnemy::PostScoreWorld() {
    if (!statusPost) {
        Invoke("PostScoreWorld", 1.0f);
        return;
    }
    StartTask(ScoreExchange::FetchBoard(platform::ServicesOf(&world()).Scores(), platform::ScoreBoard::country,
                                        &LoadListEnemy::AddRival));
}

void LoadListEnemy::PostScoreFBNew() {
    if (!platform::ServicesOf(&world()).Social().IsLoggedIn()) Invoke("PostScoreFBNew", 1.0f);
}

void LoadListEnemy::AddRival(const platform::BoardRow& row) {
    if (static_cast<double>(row.scoreValue) < static_cast<double>(Modules::totalScore)) return;
    // A player who never logged in is stored as "Null": shown like the player's own missing name.
    Modules::fbNameEnemy.push_back(row.name == "Null" ? Modules::Text(AllLanguages::topNoName) : row.name);
    Modules::fbHighScore.push_back(static_cast<float>(row.scoreValue));
    Modules::fbAvatarEnemy.push_back(row.avatar);
}
