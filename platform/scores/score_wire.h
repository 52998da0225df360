#pragma once
// The score server's exchanges as text: the form fields each sends, in order, and how each reply
// is read. Kept apart from the transport so that the client and the tests share one reading.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scores/score_service.h"

namespace platform {

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The six addresses of the server's scripts.
struct ScoreServerAddresses {
    std::string post, world, country, multiplayer, mission, challenge;
    /// The default script names after `base` (which ends in "/").
    static ScoreServerAddresses FromBase(const std::string& base);
};

constexpr int kBoardLimit = 30;

FormFields PostFields(const ScorePost& post);
FormFields BoardFields(ScoreBoard board, const std::string& country);
FormFields DailyFields(DailyContent which);

/// How a finished request ended, as the readers below take it: `error` is the transport's or the
/// HTTP status's reason ("" when the server answered with a success status).
struct WireReply {
    std::string error;
    std::string_view body;
};

PostResult ReadPostReply(const WireReply& reply);
BoardResult ReadBoardReply(const WireReply& reply);
DailyResult ReadDailyReply(const WireReply& reply);

}  // namespace platform
