// Posts spread over several writers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "servers/scores/post_writer.h"

namespace scores {
namespace {

// Records the posts it is handed, in order, and tells every one stored.
class RecordingWriter final : public PostWriter {
public:
    // The vector is borrowed, so it must outlive this writer.
    explicit RecordingWriter(std::vector<PlayerPost>* posts) : posts_(posts) {}
    // The answer is given before this returns, so the test can check its counts right after the
    // loop without waiting.
    void Write(PlayerPost post, PostDone done) override {
        posts_->push_back(std::move(post));
        ++writes_;
        done("");
    }
    std::uint64_t Writes() const override { return writes_; }

private:
    std::vector<PlayerPost>* posts_;
    std::uint64_t writes_ = 0;
};

TEST(PartitionedWriterTest, APlayersPostsStayWithOneWriterInTheirOrder) {
    std::vector<PlayerPost> first, second, third;
    std::vector<std::unique_ptr<PostWriter>> writers;
    for (std::vector<PlayerPost>* posts : {&first, &second, &third}) writers.push_back(std::make_unique<RecordingWriter>(posts));
    // The recorders move in here, but their posts land in first, second and third, which the test
    // can still read.
    PartitionedWriter writer(std::move(writers));

    int answered = 0;
    for (int round = 0; round < 5; ++round) {
        for (int player = 0; player < 40; ++player) {
            PlayerPost post;
            post.table = "useTrambolt";
            post.idUser = "p" + std::to_string(player);
            // Using the round as the score makes each player's scores run 0, 1, 2, 3, 4, so the
            // score doubles as a sequence number.
            post.score = round;
            writer.Write(post, [&answered](const std::string& error) {
                EXPECT_EQ(error, "");
                ++answered;
            });
        }
    }
    EXPECT_EQ(answered, 200);
    EXPECT_EQ(writer.Writes(), 200u);

    std::map<std::string, const std::vector<PlayerPost>*> owner;
    for (const std::vector<PlayerPost>* posts : {&first, &second, &third}) {
        EXPECT_FALSE(posts->empty()) << "every writer gets a share of 40 players";
        std::map<std::string, std::int64_t> lastScore;
        for (const PlayerPost& post : *posts) {
            // emplace leaves an existing entry alone and returns it, so this compares the current
            // vector with the one where the player was first seen.
            EXPECT_EQ(owner.emplace(post.idUser, posts).first->second, posts) << post.idUser << " went to two writers";
            if (const auto last = lastScore.find(post.idUser); last != lastScore.end()) {
                // The comparison is strict, so a post delivered twice fails just like two posts in
                // the wrong order.
                EXPECT_LT(last->second, post.score);
            }
            lastScore[post.idUser] = post.score;
        }
    }
    EXPECT_EQ(owner.size(), 40u);
}

}  // namespace
}  // namespace scores
