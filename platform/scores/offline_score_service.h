#pragma once
// No score server: every exchange fails at once with the error "scores offline"; boards have no
// rows and today's mission and challenge are empty.
#include "platform/scores/score_service.h"

namespace platform {

class OfflineScoreService final : public ScoreService {
public:
    ReplyPtr<PostResult> PostScore(const ScorePost& post) override;
    ReplyPtr<BoardResult> GetBoard(ScoreBoard board, const std::string& country) override;
    ReplyPtr<DailyResult> GetDaily(DailyContent which) override;
    void Poll() override {}
};

}  // namespace platform
