#pragma once
// The HTTP/1.1 front of the score server: keep-alive connections served by a few threads, each
// with its own event loop and its own request handler (and so its own database connection).
// Requests are bounded (16 KiB body, 8 KiB header) and timed (a request must arrive whole, and
// a reply be taken, within the timeout), so a slow or hostile client costs one connection only.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "servers/scores/router.h"

namespace scores {

inline constexpr std::size_t kMaxBodyBytes = 16 * 1024;
inline constexpr std::size_t kMaxHeaderBytes = 8 * 1024;

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  ///< 0 picks a free port (see HttpServer::Port)
    int threads = 1;
    std::chrono::milliseconds timeout{10000};
    bool logServed = false;  ///< a log line per served request, not only per refusal
};

/// Handles one request of the calling serving thread; the reply may come later, from any thread.
using RequestHandler = std::function<void(const HttpRequest&, ReplyDone)>;
/// Makes the handler of one serving thread; returns null and sets `error` when it cannot
/// (the database is unreachable, say).
using HandlerFactory = std::function<RequestHandler(std::string* error)>;
/// Receives log lines, from any serving thread.
using LogSink = std::function<void(const std::string& line)>;

/// The handlers of a score server over the database at `url`: each thread reads boards on a
/// connection of its own and hands posts to the shared `writer`. `daily` must outlive them.
HandlerFactory RouterHandlers(const std::string& url, std::shared_ptr<PostWriter> writer, const DailyContent& daily,
                              const RouterSettings& settings);

class HttpServer {
public:
    HttpServer(ServerOptions options, HandlerFactory factory, LogSink log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Makes each thread's handler, binds and starts serving. Returns "" or the reason.
    std::string Start();
    /// The port bound by Start.
    std::uint16_t Port() const;
    /// Stops serving and joins the threads; open connections are dropped. Safe to call twice.
    void Stop();

    /// Requests answered with success and refused so far, over all threads.
    std::uint64_t Served() const { return served_.load(std::memory_order_relaxed); }
    std::uint64_t Refused() const { return refused_.load(std::memory_order_relaxed); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<std::uint64_t> served_{0};
    std::atomic<std::uint64_t> refused_{0};
};

}  // namespace scores
