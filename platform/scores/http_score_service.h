#pragma once
// The real score-server client: each exchange is a form post through an engine WebClient to one
// of the server's script addresses, and its plain-text reply is read as score_wire.h says.
//
// The web client is polled by its owner (the frame loop polls the global one); Poll() here only
// reads the replies of the requests that have completed. Every request completes on its own (the
// web client's transport timeout), so a reply is never left pending while the service lives.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scores/score_service.h"
#include "platform/scores/score_wire.h"

namespace engine {
class WebClient;
class WebRequest;
}  // namespace engine

namespace platform {

class HttpScoreService final : public ScoreService {
public:
    /// `web` must outlive the service.
    HttpScoreService(engine::WebClient& web, ScoreServerAddresses addresses);
    ~HttpScoreService() override;

    ReplyPtr<PostResult> PostScore(const ScorePost& post) override;
    ReplyPtr<BoardResult> GetBoard(ScoreBoard board, const std::string& country) override;
    ReplyPtr<DailyResult> GetDaily(DailyContent which) override;
    void Poll() override;

private:
    struct InFlight {
        std::shared_ptr<engine::WebRequest> request;
        std::function<void(const WireReply&)> finish;
    };
    template <class Result>
    ReplyPtr<Result> Send(const std::string& address, const FormFields& fields, Result (*read)(const WireReply&));

    engine::WebClient& web_;
    ScoreServerAddresses addresses_;
    std::vector<InFlight> inFlight_;
};

}  // namespace platform
