/*
 * Builds the score post from the stored state and turns each call to the score service into a
 * task. All the requests go through Exchange, which waits for the reply and then passes its value
 * to a short callback; the callback is where results reach the rest of the game. The race counters
 * are read when the post is built and zeroed in the callback of an accepted one.
 */
#include "game/scores/score_exchange.h"

#include <cmath>
#include <utility>

#include "engine/platform/device.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace ScoreExchange {
namespace {

std::string NullWhenEmpty(std::string text) { return text.empty() ? std::string("Null") : text; }

/// Runs `then` with the reply's answer, after the game's polling wait.
template <class T, class Then>
engine::Task Exchange(platform::ReplyPtr<T> reply, Then then, float requestTime = Modules::requestTime,
                      float maxTime = Modules::maxTime) {
    // A step of zero or less would never use up the budget, so 0.1 s stands in for it. With
    // requestTime 0.5 and maxTime 2 the loop waits at most four times.
    const float step = requestTime > 0 ? requestTime : 0.1f;
    for (float runTime = 0; !reply->IsDone() && runTime < maxTime; runTime += step)
        co_await engine::WaitSeconds{step};
    // Running out of budget ends the polling, not the exchange: the value is read only once the
    // reply is complete.
    co_await engine::Completion(reply);
    then(reply->Value());
}

}  // namespace

std::string CountryCode() { return NullWhenEmpty(SaveLoadData::LoadData("CodeCountry", true)); }

platform::ScorePost CurrentPost(bool loggedIn) {
    platform::ScorePost post;
    post.idUser = engine::DeviceUniqueIdentifier();
    post.name = loggedIn ? Modules::fbName : std::string("Null");
    post.avatar = loggedIn ? NullWhenEmpty(Modules::fbLinkAvatar) : std::string("Null");
    // llround takes halves away from zero, so 1234.5 is posted as 1235.
    post.score = std::llround(static_cast<double>(Modules::totalScore));
    post.country = CountryCode();
    post.win = Modules::winNow;
    post.lose = Modules::loseNow;
    post.fail = Modules::failNow;
    return post;
}

engine::Task PostScore(platform::ScoreService& scores, bool loggedIn, bool& statusPost) {
    return PostScore(scores, CurrentPost(loggedIn), statusPost);
}

engine::Task PostScore(platform::ScoreService& scores, const platform::ScorePost& post, bool& statusPost) {
    if (post.idUser == "Null") {
        statusPost = true;
        return {};
    }
    // The flag keeps its earlier value until the reply arrives, which is why
    // LoadListEnemy::CallStart clears it before posting and PostScoreWorld can poll it.
    return Exchange(scores.PostScore(post), [&statusPost](const platform::PostResult& result) {
        statusPost = result.accepted;
        if (!result.accepted) return;
        Modules::winNow = 0;
        Modules::loseNow = 0;
        Modules::failNow = 0;
    });
}

engine::Task FetchBoard(platform::ScoreService& scores, platform::ScoreBoard board,
                        std::function<void(const platform::BoardRow&)> row) {
    // Only the country board reads the saved code.
    const std::string country = board == platform::ScoreBoard::country ? CountryCode() : std::string();
    // Exchange takes the callback by value, so the moved `row` lives in the task across its waits,
    // after FetchBoard has returned.
    return Exchange(scores.GetBoard(board, country),
                    [row = std::move(row)](const platform::BoardResult& result) {
                        for (const platform::BoardRow& r : result.rows) row(r);
                    });
}

engine::Task FetchDaily(platform::ScoreService& scores, platform::DailyContent which,
                        std::function<void(const std::string&)> then, float requestTime, float maxTime) {
    return Exchange(
        scores.GetDaily(which), [then = std::move(then)](const platform::DailyResult& result) { then(result.content); },
        requestTime, maxTime);
}

}  // namespace ScoreExchange
