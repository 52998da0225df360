/*
 * Answers each exchange with a reply that is already complete and carries the same error text, so
 * callers meet an ordinary failure without waiting for a Poll.
 */
#include "platform/scores/offline_score_service.h"

namespace platform {
namespace {
constexpr const char* kOffline = "scores offline";
}

ReplyPtr<PostResult> OfflineScoreService::PostScore(const ScorePost&) { return CompletedReply(PostResult{false, kOffline}); }

ReplyPtr<BoardResult> OfflineScoreService::GetBoard(ScoreBoard, const std::string&) {
    return CompletedReply(BoardResult{{}, 0, kOffline});
}

ReplyPtr<DailyResult> OfflineScoreService::GetDaily(DailyContent) { return CompletedReply(DailyResult{"", kOffline}); }

}  // namespace platform
