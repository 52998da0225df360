// Fills a score store with N players for the load benchmark: ids p1..pN, skewed scores (most low,
// a few up to 5,000,000), countries drawn from 29 codes plus "Null", about a fifth with race
// counters. The same distribution as the PHP peer's seed, so both serve comparable boards.
// Then times board reads straight from the store (no reply kept between reads), one line each.
//   scores_seed URL [N] [SEED]         N = 0 only times the reads of what is stored
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "servers/scores/score_store.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scores_seed URL [N] [SEED]\n");
        return 2;
    }
    const std::string url = argv[1];
    const long n = argc > 2 ? std::atol(argv[2]) : 100000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u;
    static const char* countries[] = {"US", "VN", "BR", "IN", "RU", "DE", "FR", "JP", "KR", "CN", "ES", "PT", "SA", "GB", "IT",
                                      "MX", "ID", "TR", "PL", "CA", "AU", "TH", "PH", "AR", "EG", "NL", "SE", "UA", "MY", "Null"};
    const auto started = std::chrono::steady_clock::now();
    // SQLite takes one writer at a time; PostgreSQL is filled by a few connections at once.
    const int workers = url.starts_with("sqlite") ? 1 : 4;
    std::vector<std::thread> threads;
    std::vector<std::string> errors(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            std::string& error = errors[static_cast<std::size_t>(w)];
            auto store = scores::OpenScoreStore(url, &error);
            if (!store) return;
            std::mt19937 random(seed + static_cast<unsigned>(w));
            std::uniform_int_distribution<long> base(0, 1000000);
            std::uniform_int_distribution<int> country(0, 29), quarter(0, 4), avatar(0, 3), counter(0, 100), fail(0, 5);
            std::vector<scores::PlayerPost> batch;
            for (long i = 1 + w; i <= n && error.empty(); i += workers) {
                const std::string number = std::to_string(i);
                scores::PlayerPost post{"useTrambolt", "p" + number, "Player" + number};
                post.avatar = avatar(random) == 0 ? "Null" : "https://example.com/avatars/" + number + ".png";
                post.country = countries[std::min(country(random), country(random))];
                const long b = base(random);
                post.score = b * b / 200000;
                const bool played = quarter(random) == 0;
                post.win = played ? counter(random) : 0;
                post.lose = played ? counter(random) : 0;
                post.fail = played ? fail(random) : 0;
                batch.push_back(std::move(post));
                if (batch.size() == 1000 || i + workers > n) {
                    error = store->PostBatch(batch);
                    batch.clear();
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::string& error : errors) {
        if (!error.empty()) {
            std::fprintf(stderr, "scores_seed: %s\n", error.c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (n > 0) std::printf("seeded %ld players in %.1f s\n", n, seconds);

    std::string error;
    auto store = scores::OpenScoreStore(url, &error);
    if (!store) {
        std::fprintf(stderr, "scores_seed: %s\n", error.c_str());
        return 1;
    }
    for (const auto& [board, name] : {std::pair{scores::Board::world, "world"}, std::pair{scores::Board::country, "country"},
                                      std::pair{scores::Board::multiplayer, "two-player"}}) {
        constexpr int kReads = 2000;
        scores::BoardQuery query;
        query.table = "useTrambolt";
        query.limit = 30;
        std::vector<scores::BoardRow> rows;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReads; ++i) {
            query.country = countries[i % 30];
            if (std::string failure = store->ReadBoard(board, query, &rows); !failure.empty()) {
                std::fprintf(stderr, "scores_seed: %s\n", failure.c_str());
                return 1;
            }
        }
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kReads;
        std::printf("%s board read (30 rows) from the store: %.1f us\n", name, micros);
    }
    return 0;
}
