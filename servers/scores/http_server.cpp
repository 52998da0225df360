// The only file of the server that sees Boost.Beast and Asio.
#include "servers/scores/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "servers/scores/thread_turns.h"

namespace scores {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// The loop is declared last so that it goes first: its sessions are dropped before the handler
// they call.
struct Worker {
    RequestHandler handle;
    std::thread thread;
    // One thread runs this loop, so its sessions need no locks among themselves.
    net::io_context context{1};
};

// What the sessions of all workers share. The counters belong to the HttpServer and are atomic
// because several loops add to them.
struct Shared {
    ServerOptions options;
    LogSink log;
    std::atomic<std::uint64_t>* served;
    std::atomic<std::uint64_t>* refused;
};

// One connection, from its first request to its close. It cycles through ReadRequest, OnRead,
// Answer and Write, and each pending operation holds a shared pointer to it, so the session is
// destroyed when no operation or reply callback is left.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, Worker& worker, const Shared& shared)
        : stream_(std::move(socket)), worker_(worker), shared_(shared) {
        beast::error_code ignored;
        const tcp::endpoint peer = stream_.socket().remote_endpoint(ignored);
        // The peer may already be gone; the address is only for the log, so "?" stands in and the
        // first read reports the real error.
        peer_ = ignored ? "?" : peer.address().to_string();
        stream_.socket().set_option(tcp::no_delay(true), ignored);
    }

    void Start() { ReadRequest(); }

private:
    void ReadRequest() {
        // A Beast parser reads a single message, so each request gets a new one. `buffer_` is
        // kept, since it may already hold the first bytes of the next request.
        parser_.emplace();
        parser_->body_limit(kMaxBodyBytes);
        parser_->header_limit(static_cast<std::uint32_t>(kMaxHeaderBytes));
        // The deadline covers the whole read, header and body together, and also the idle wait
        // between two requests on a kept connection.
        stream_.expires_after(shared_.options.timeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(beast::error_code error) {
        if (error == http::error::end_of_stream || error == beast::error::timeout || error == net::error::eof ||
            error == net::error::connection_reset || error == net::error::operation_aborted) {
            // A timeout counts as a refusal only when part of a request had come. An idle
            // connection that runs out of time is closed without a log line.
            if (error == beast::error::timeout && (buffer_.size() > 0 || parser_->is_header_done())) {
                Refuse("timeout before the whole request arrived");
            }
            return Close();
        }
        if (error) {
            // Malformed or oversized: say why, then close, since the stream cannot be trusted.
            const bool tooLarge = error == http::error::body_limit;
            const bool headerTooLarge = error == http::error::header_limit;
            Refuse(error.message());
            HttpReply reply;
            reply.status = tooLarge ? 413 : headerTooLarge ? 431 : 400;
            reply.body = tooLarge ? "Error: body too large" : headerTooLarge ? "Error: header too large" : "Error: bad request";
            // Passing false closes the connection once the reply is written, because the start of
            // a next request can no longer be found.
            return Write(reply, false);
        }
        const http::request<http::string_body>& request = parser_->get();
        const std::string_view target(request.target().data(), request.target().size());
        const std::string_view method(request.method_string().data(), request.method_string().size());
        const bool keepAlive = request.keep_alive();
        // The reply may come from the writer's thread: it is carried back to this connection's loop.
        // The request stays in the parser until the next read, which starts after the reply.
        // Only the loop may hold the session once the reply is handed over, so that the session
        // ends on its own thread.
        worker_.handle({method, target, request.body()}, [self = shared_from_this(), keepAlive](HttpReply reply) mutable {
            // Taken before the call below, which moves `self` away; arguments may be evaluated in
            // either order. When the reply is already on the loop's thread, dispatch may run
            // Answer at once.
            const auto executor = self->stream_.get_executor();
            net::dispatch(executor, [self = std::move(self), keepAlive, reply = std::move(reply)] { self->Answer(reply, keepAlive); });
        });
    }

    void Answer(const HttpReply& reply, bool keepAlive) {
        const http::request<http::string_body>& request = parser_->get();
        const auto what = [&] {
            // The logged target is cut to 200 bytes, so that a long request cannot flood the log.
            const std::string_view target(request.target().data(), std::min<std::size_t>(request.target().size(), 200));
            return std::string(request.method_string()) + " " + std::string(target);
        };
        // The refusal text decides how a reply is counted, not its status.
        if (reply.refusal.empty()) {
            shared_.served->fetch_add(1, std::memory_order_relaxed);
            if (shared_.options.logServed) shared_.log("served " + what() + " from " + peer_ + ": " + std::to_string(reply.status));
        } else {
            Refuse(what() + ": " + std::to_string(reply.status) + " " + reply.refusal);
        }
        Write(reply, keepAlive);
    }

    // Counts and logs only; sending the reply is left to the caller.
    void Refuse(const std::string& what) {
        shared_.refused->fetch_add(1, std::memory_order_relaxed);
        shared_.log("refused from " + peer_ + ": " + what);
    }

    void Write(const HttpReply& reply, bool keepAlive) {
        // The response is a member because async_write works on it after this method has returned.
        // One reply is under way at a time, as the next read starts only after the write ends.
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(reply.status));
        response_.set(http::field::content_type,
                      reply.contentType.empty() ? "text/plain; charset=utf-8" : reply.contentType);
        if (!reply.location.empty()) response_.set(http::field::location, reply.location);
        response_.keep_alive(keepAlive);
        response_.body() = reply.body;
        // Sets Content-Length from the body, without which a client on a kept connection could not
        // tell where the reply ends.
        response_.prepare_payload();
        // Restarts the clock, so the time spent on the request does not shorten the time for
        // taking the reply.
        stream_.expires_after(shared_.options.timeout);
        http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
            if (error || !keepAlive) return self->Close();
            self->ReadRequest();
        });
    }

    void Close() {
        // Errors are ignored here: the peer may have gone, or the stream may have closed the
        // socket itself on a timeout.
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    Worker& worker_;
    const Shared& shared_;
    std::string peer_;
};

}  // namespace

HandlerFactory RouterHandlers(const std::string& url, std::shared_ptr<PostWriter> writer, const DailyContent& daily,
                              const RouterSettings& settings) {
    // `url`, `writer` and `settings` are copied into the factory, but `daily` is held by
    // reference. Start calls the factory once per worker, so each gets its own store.
    return [url, writer, &daily, settings](std::string* error) -> RequestHandler {
        std::shared_ptr<ScoreStore> store = OpenScoreStore(url, error);
        if (!store) return {};
        auto router = std::make_shared<Router>(*store, *writer, daily, settings);
        // The router is built from `*store` and `*writer`, so the handler captures both pointers
        // beside it to keep them alive.
        return [store, router, writer](const HttpRequest& request, ReplyDone done) { router->Handle(request, std::move(done)); };
    };
}

struct HttpServer::Impl {
    Shared shared;
    HandlerFactory factory;
    std::vector<std::unique_ptr<Worker>> workers;
    std::optional<tcp::acceptor> acceptor;
    std::size_t next = 0;
    std::uint16_t port = 0;
    bool running = false;

    // Hands connections to the workers in turn: with three workers they go to 0, 1, 2 and then 0
    // again. The first call comes before the threads start and later ones run on the first
    // worker's loop, so `next` needs no lock.
    void Accept() {
        Worker& target = *workers[next];
        next = (next + 1) % workers.size();
        // The new socket is tied to the target's loop, while this callback runs on the acceptor's.
        // The dispatch below therefore moves the session to its own thread before it reads.
        acceptor->async_accept(target.context, [this, &target](beast::error_code error, tcp::socket socket) {
            if (error == net::error::operation_aborted) return;
            if (!error) {
                auto session = std::make_shared<Session>(std::move(socket), target, shared);
                net::dispatch(target.context, [session] { session->Start(); });
            }
            // Runs after a failed accept as well, so one bad connection does not end the
            // listening.
            Accept();
        });
    }
};

HttpServer::HttpServer(ServerOptions options, HandlerFactory factory, LogSink log) : impl_(std::make_unique<Impl>()) {
    impl_->shared = {std::move(options), std::move(log), &served_, &refused_};
    impl_->factory = std::move(factory);
}

HttpServer::~HttpServer() { Stop(); }

std::string HttpServer::Start() {
    const ServerOptions& options = impl_->shared.options;
    const int threads = options.threads < 1 ? 1 : options.threads;
    for (int i = 0; i < threads; ++i) {
        // Handlers are made on the calling thread before the port is bound, so a database that
        // cannot be opened fails Start with no client connected.
        auto worker = std::make_unique<Worker>();
        std::string error;
        worker->handle = impl_->factory(&error);
        if (!worker->handle) return error.empty() ? "cannot make a request handler" : error;
        impl_->workers.push_back(std::move(worker));
    }
    beast::error_code error;
    const net::ip::address address = net::ip::make_address(options.host, error);
    if (error) return "bad listen address \"" + options.host + "\"";
    const tcp::endpoint endpoint(address, options.port);
    tcp::acceptor& acceptor = impl_->acceptor.emplace(impl_->workers[0]->context);
    acceptor.open(endpoint.protocol(), error);
    // Lets a restarted server bind the port while old connections still linger in TIME_WAIT. Each
    // step runs only if the one before succeeded, so `error` keeps the first fault.
    if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(1024, error);
    if (error) return "cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + error.message();
    // Asked from the socket because the system picks the port when the option is 0.
    impl_->port = acceptor.local_endpoint().port();
    impl_->Accept();
    for (auto& worker : impl_->workers) {
        Worker* w = worker.get();
        w->thread = std::thread([w] {
            AskShortTurns(kRequestTurn);
            // Without the guard, run() would return at once on a worker that has no connection
            // yet.
            const auto guard = net::make_work_guard(w->context);
            w->context.run();
        });
    }
    impl_->running = true;
    return "";
}

std::uint16_t HttpServer::Port() const { return impl_->port; }

void HttpServer::Stop() {
    if (!impl_ || impl_->workers.empty()) return;
    // All loops are told to stop before the first join, so they wind down together. Stop must be
    // called from outside the serving threads, since it joins them.
    for (auto& worker : impl_->workers) worker->context.stop();
    for (auto& worker : impl_->workers) {
        if (worker->thread.joinable()) worker->thread.join();
    }
    // The acceptor is bound to the first worker's context, so it has to go before the workers are
    // cleared.
    impl_->acceptor.reset();
    // The handlers go first: a post writer they share may still hand replies to the loops.
    for (auto& worker : impl_->workers) worker->handle = nullptr;
    // Destroying the contexts drops the pending operations and with them the sessions they hold.
    // The empty list makes a second Stop return at once.
    impl_->workers.clear();
    impl_->running = false;
}

}  // namespace scores
