/*
 * Turns each score exchange into a form post and hands the caller a pending reply at once. Send
 * pairs the web request with a closure that reads its answer, and Poll completes the reply once
 * the request is done. Until a Poll finds it done, the exchange lives in inFlight_.
 */
#include "platform/scores/http_score_service.h"

#include "engine/platform/web_request.h"

namespace platform {

HttpScoreService::HttpScoreService(engine::WebClient& web, ScoreServerAddresses addresses)
    : web_(web), addresses_(std::move(addresses)) {}

HttpScoreService::~HttpScoreService() = default;

template <class Result>
ReplyPtr<Result> HttpScoreService::Send(const std::string& address, const FormFields& fields,
                                        Result (*read)(const WireReply&)) {
    // The closure keeps its own pointer to the reply and hides the result type, so exchanges of
    // different kinds share one list.
    auto reply = PendingReply<Result>();
    inFlight_.push_back({web_.PostForm(address, fields),
                         [reply, read](const WireReply& wire) { reply->Complete(read(wire)); }});
    return reply;
}

ReplyPtr<PostResult> HttpScoreService::PostScore(const ScorePost& post) {
    return Send(addresses_.post, PostFields(post), &ReadPostReply);
}

ReplyPtr<BoardResult> HttpScoreService::GetBoard(ScoreBoard board, const std::string& country) {
    const std::string& address = board == ScoreBoard::world     ? addresses_.world
                                 : board == ScoreBoard::country ? addresses_.country
                                                                : addresses_.multiplayer;
    // The country is passed for each board; BoardFields sends it for the country board only.
    return Send(address, BoardFields(board, country), &ReadBoardReply);
}

ReplyPtr<DailyResult> HttpScoreService::GetDaily(DailyContent which) {
    return Send(which == DailyContent::mission ? addresses_.mission : addresses_.challenge, DailyFields(which),
                &ReadDailyReply);
}

void HttpScoreService::Poll() {
    // Completing a reply runs no caller code, so the list cannot change while it is walked.
    std::erase_if(inFlight_, [](InFlight& flight) {
        if (!flight.request->IsDone()) return false;
        // The entry still holds the request while its text is read; returning true afterwards
        // removes both.
        flight.finish({flight.request->Error(), flight.request->Text()});
        return true;
    });
}

}  // namespace platform
