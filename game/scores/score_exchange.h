#pragma once
// The game's side of the score server: what a score post sends, read from the store, and the tasks
// that run each exchange. Every exchange waits for its reply the way every web request of the game
// does: it looks every `requestTime` seconds while its `maxTime` budget lasts, then waits for the
// reply's own completion (the transport guarantees one); nothing is cancelled or retried.
//
// A task belongs to the component that starts it (Component::StartTask) and dies with it, so the
// references handed in (a `statusPost` flag, a row callback capturing the owner) must live as long
// as the owner.
#include <functional>
#include <string>

#include "engine/time/task.h"
#include "platform/scores/score_service.h"

namespace ScoreExchange {

/// The post as the store stands: the device's identifier, `fbName` and `fbLinkAvatar` ("Null" for
/// both while the player is not logged in to the social network: the name shown then is only a
/// placeholder), the best score rounded to the nearest integer, the saved country and the race
/// counters.
platform::ScorePost CurrentPost(bool loggedIn);

/// The country code as the server expects it: the checked read of "CodeCountry", "Null" when it is
/// empty or fails its check.
std::string CountryCode();

/// Sends `post`. `statusPost` turns true when the server answers exactly "Done" (the race counters
/// are then zeroed) or when the post has no device identifier ("Null": nothing is sent); any other
/// answer sets it false and keeps the counters for the next post.
engine::Task PostScore(platform::ScoreService& scores, const platform::ScorePost& post, bool& statusPost);
/// Sends CurrentPost(loggedIn).
engine::Task PostScore(platform::ScoreService& scores, bool loggedIn, bool& statusPost);

/// Fetches a board and hands its rows, in the server's order and ranked from 1, to `row` (the
/// screen's row builder); "null", an empty body or an error hands none.
engine::Task FetchBoard(platform::ScoreService& scores, platform::ScoreBoard board,
                        std::function<void(const platform::BoardRow&)> row);

/// Fetches today's mission or challenge and hands the raw reply to `then` ("" on an error). The
/// dialogs poll with their own step and budget.
engine::Task FetchDaily(platform::ScoreService& scores, platform::DailyContent which,
                        std::function<void(const std::string&)> then, float requestTime, float maxTime);

}  // namespace ScoreExchange
