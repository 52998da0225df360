#pragma once
// The rivals of a run: at the start of every game it empties the three rival lists of the store
// (`fbNameEnemy`, `fbHighScore`, `fbAvatarEnemy`) and fills them, in the order received, with the
// players whose best score is at least the player's own best.
//
// With `countryEnemy` = 1 the rivals are the players of the player's country on the score server:
// the score is posted first, then `PostScoreWorld` checks once a second until the post was
// accepted and fetches the country board once. A refused post leaves the lists empty for that game.
// Otherwise the rivals are the player's friends on the social network: `PostScoreFBNew` waits once a
// second for a log-in; the friends' scores are asked for by the social controller, which fills the
// lists itself.
#include "engine/scene/component.h"
#include "platform/scores/score_service.h"

class LoadListEnemy : public engine::Component {
    TRAMBOLT_COMPONENT(LoadListEnemy)
public:
    bool statusPost = false;  ///< the score post of this game was accepted (or needed no sending)

    LoadListEnemy();
    void OnCreate() override;

    /// The start of a game (the store's reset): empties the lists and starts the chosen source.
    void CallStart();
    /// Country rivals: once `statusPost` is true, fetches the country board; until then again in 1 s.
    void PostScoreWorld();
    /// Friends: waits once a second for the social-network log-in.
    void PostScoreFBNew();

    /// Appends a country-board row to the lists when it is a rival (its score at least the best); a
    /// "Null" name is listed as the text table's "No name".
    static void AddRival(const platform::BoardRow& row);
};
