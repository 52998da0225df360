#pragma once
// The game's own score server: the score post, the three boards and today's mission and challenge,
// each one HTTP form post answered by plain text.
//
// Implementations: HttpScoreService (the real client), OfflineScoreService (every exchange fails at
// once) and FakeScoreService (tests script the answers).
//
// Main thread only. Answers are replies (platform/common/reply.h); a bad or missing reply is an
// answer with `error` set, never a crash. The owner calls Poll() once per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/reply.h"

namespace platform {

/// What a score post sends. An empty avatar or country is sent as "Null".
struct ScorePost {
    std::string idUser;  ///< the device's unique identifier
    std::string name;    ///< the player's display name
    std::string avatar;  ///< the player's picture address
    int64_t score = 0;   ///< the best score, already rounded
    std::string country; ///< two-letter code
    int win = 0;         ///< races won since the last accepted post
    int lose = 0;
    int fail = 0;
    bool operator==(const ScorePost&) const = default;
};

struct PostResult {
    bool accepted = false;  ///< the server answered exactly "Done"
    std::string error;      ///< why not accepted ("" when accepted)
};

enum class ScoreBoard { world, country, multiplayer };

/// One line of a board, in the server's ranking order.
struct BoardRow {
    int rank = 0;        ///< 1 for the first row kept
    std::string name;
    std::string avatar;  ///< a picture address, or "Null" for none
    std::string score;   ///< as sent: a decimal integer
    int64_t scoreValue = 0;
    bool operator==(const BoardRow&) const = default;
};

struct BoardResult {
    std::vector<BoardRow> rows;  ///< none for "null", an empty body or an error
    int skippedLines = 0;        ///< lines with fewer than three fields or a score that is no integer
    std::string error;           ///< "" when the server answered
};

enum class DailyContent { mission, challenge };

struct DailyResult {
    std::string content;  ///< the body unparsed ("null" when the server has none); "" on an error
    std::string error;
};

class ScoreService {
public:
    virtual ~ScoreService() = default;

    virtual ReplyPtr<PostResult> PostScore(const ScorePost& post) = 0;
    /// The first rows of a board (at most 30). `country` is used by the country board only.
    virtual ReplyPtr<BoardResult> GetBoard(ScoreBoard board, const std::string& country) = 0;
    virtual ReplyPtr<DailyResult> GetDaily(DailyContent which) = 0;

    /// Completes the replies whose answers came.
    virtual void Poll() = 0;
};

}  // namespace platform
