#pragma once
// A score server a test scripts: each exchange records its arguments and is answered from the
// script of its kind (see ScriptedCalls), or left pending until the test completes it.
#include <string>

#include "platform/common/scripted_calls.h"
#include "platform/scores/score_service.h"

namespace platform {

struct BoardCall {
    ScoreBoard board = ScoreBoard::world;
    std::string country;
    bool operator==(const BoardCall&) const = default;
};

class FakeScoreService final : public ScoreService {
public:
    ReplyPtr<PostResult> PostScore(const ScorePost& post) override { return posts.Answer(post); }
    ReplyPtr<BoardResult> GetBoard(ScoreBoard board, const std::string& country) override {
        return boards.Answer({board, country});
    }
    ReplyPtr<DailyResult> GetDaily(DailyContent which) override { return dailies.Answer(which); }
    void Poll() override {}

    ScriptedCalls<ScorePost, PostResult> posts;
    ScriptedCalls<BoardCall, BoardResult> boards;
    ScriptedCalls<DailyContent, DailyResult> dailies;
};

}  // namespace platform
