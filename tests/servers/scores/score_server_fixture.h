#pragma once
// A score server on a loopback port over a fresh database, SQLite or PostgreSQL, for one test.
// The PostgreSQL cluster is the one tests/servers/scores/postgres_cluster.sh started for the
// run; each test gets a database of its own on it.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "servers/scores/http_server.h"
#include "servers/scores/router.h"
#include "servers/scores/score_store.h"
#include "tests/servers/scores/loopback_client.h"

namespace scores::testing {

enum class Backend { sqlite, postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::sqlite ? "Sqlite" : "Postgres";
}

/// The cluster's base URL (database "postgres"), or "" with the reason it is not there.
inline std::string PostgresBaseUrl(std::string* reason) {
    const std::filesystem::path state = TRAMBOLT_SCORES_TEST_STATE;
    std::ifstream url(state / "postgres.url");
    std::string line;
    if (url && std::getline(url, line) && !line.empty()) return line;
    std::ifstream why(state / "postgres.unavailable");
    if (!why || !std::getline(why, *reason)) *reason = "the test cluster was not started (run the tests through ctest)";
    return "";
}

/// Runs one statement on `url`; returns "" or the error.
inline std::string RunSql(const std::string& url, const std::string& sql) {
    PGconn* connection = PQconnectdb(url.c_str());
    std::string error;
    if (PQstatus(connection) != CONNECTION_OK) {
        error = PQerrorMessage(connection);
    } else {
        PGresult* result = PQexec(connection, sql.c_str());
        if (PQresultStatus(result) != PGRES_COMMAND_OK) error = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(connection);
    return error;
}

/// A fresh database for one test: a temporary SQLite file or a new PostgreSQL database.
class TestDatabase {
public:
    /// Sets `skip` when the backend is not available.
    TestDatabase(Backend backend, std::string* skip) : backend_(backend) {
        static std::atomic<int> counter{0};
        const std::string unique = std::to_string(::getpid()) + "_" + std::to_string(counter++);
        if (backend == Backend::sqlite) {
            path_ = std::filesystem::path(::testing::TempDir()) / ("scores_" + unique + ".db");
            url_ = "sqlite://" + path_.string();
            return;
        }
        base_ = PostgresBaseUrl(skip);
        if (base_.empty()) return;
        name_ = "scores_" + unique;
        if (std::string error = RunSql(base_, "CREATE DATABASE " + name_); !error.empty()) {
            *skip = "cannot create a database: " + error;
            return;
        }
        url_ = base_.substr(0, base_.rfind('/') + 1) + name_;
    }
    ~TestDatabase() {
        if (backend_ == Backend::sqlite) {
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
        } else if (!name_.empty()) {
            RunSql(base_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        }
    }
    const std::string& Url() const { return url_; }

private:
    Backend backend_;
    std::filesystem::path path_;
    std::string base_, name_, url_;
};

/// The content file the server ships with.
inline std::string ContentMissionsPath() { return std::string(TRAMBOLT_SOURCE_DIR) + "/content/server/missions.json"; }

/// A score server started in this process over `url`, serving real loopback HTTP.
class RunningServer {
public:
    RunningServer(const std::string& url, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
        EXPECT_EQ(daily_.LoadFile(ContentMissionsPath()), "");
        ServerOptions options;
        options.threads = 2;
        options.timeout = timeout;
        const RouterSettings settings{{"https://example.com/store/one", "https://example.com/store/two"}};
        std::string error;
        std::unique_ptr<ScoreStore> writerStore = OpenScoreStore(url, &error);
        if (!writerStore) {
            startError_ = error;
            return;
        }
        auto writer = std::make_shared<GroupCommitter>(std::move(writerStore));
        server_ = std::make_unique<HttpServer>(options, RouterHandlers(url, writer, daily_, settings), [](const std::string&) {});
        startError_ = server_->Start();
    }
    const std::string& StartError() const { return startError_; }
    std::uint16_t Port() const { return server_ ? server_->Port() : 0; }

private:
    DailyContent daily_;
    std::unique_ptr<HttpServer> server_;
    std::string startError_;
};

}  // namespace scores::testing
