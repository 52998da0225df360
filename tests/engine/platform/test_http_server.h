#pragma once
// A small HTTP/1.1 test server on a loopback port, shared by the web request and task tests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A small HTTP/1.1 server on a loopback port, one thread per connection, with fixed routes:
//   /post        "Done" (records the request)       /text     "hello, world"
//   /bytes       1000 binary bytes with zeros        /missing  404 "not here"
//   /big         2000 bytes with a Content-Length    /stream   2000 bytes, no length, then close
//   /redirect    302 to /text                        /to-ftp   302 to an ftp:// address
//   /never       reads the request, never answers    /held     answers "released" after Release()
// Any other path gets the answer of `otherPaths` when given, else 404 "not here".
class TestServer {
public:
    struct Request {
        std::string method, path, contentType, body;
    };
    struct Answer {
        int status = 200;
        std::string body;
    };

    explicit TestServer(std::function<Answer(const Request&)> otherPaths = {}) : otherPaths_(std::move(otherPaths)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, so servers running side by side do not
        // collide; getsockname below reads the choice back.
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0)
            ADD_FAILURE() << "test server cannot listen";
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~TestServer() {
        {
            // The flag changes under the lock, so a handler that has just tested its wait
            // condition cannot miss the notification and sleep on.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The acceptor goes first: once it has ended, nothing adds to connections_ and the loop
        // can walk it without a lock.
        acceptor_.join();
        for (std::thread& t : connections_) t.join();
        ::close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Release() {
        {
            // The flag stays set, so a /held request that arrives after this call is answered at
            // once.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static std::string BinaryBody() {
        std::string body;
        // Multiples of 7 become zero, the rest keep their low byte: i = 8 gives 8, i = 14 gives 0,
        // i = 300 gives 44.
        for (int i = 0; i < 1000; ++i) body += static_cast<char>(i % 7 == 0 ? 0 : i % 256);
        return body;
    }

private:
    void AcceptLoop() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            connections_.emplace_back([this, fd] {
                Serve(fd);
                ::close(fd);
            });
        }
    }

    static void Send(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed peer into an error return; otherwise SIGPIPE could end the whole test
            // process.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    // Each extra header must bring its own line end, because the blank line that closes the head
    // follows directly after them.
    static std::string Reply(int status, const std::string& reason, const std::string& body,
                             const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

    // Reads one request; false when the peer went away or the server stops first.
    bool ReadRequest(int fd, Request& request) {
        std::string data;
        size_t headerEnd = std::string::npos;
        size_t contentLength = 0;
        while (true) {
            // Runs once per request: after the blank line is found, headerEnd is set and later
            // rounds only collect the body.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string head = data.substr(0, headerEnd);
                size_t lineEnd = head.find("\r\n");
                std::string requestLine = head.substr(0, lineEnd);
                // For "POST /post HTTP/1.1" the spaces are at 4 and 10, so the path is the 5
                // characters from 5 on.
                size_t space1 = requestLine.find(' '), space2 = requestLine.find(' ', space1 + 1);
                request.method = requestLine.substr(0, space1);
                request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
                // Header names are matched in lower case, while values are cut from the untouched
                // head at the same offsets and keep their case.
                std::string lower = head;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
                    contentLength = std::stoul(head.substr(at + 17));
                if (size_t at = lower.find("\r\ncontent-type:"); at != std::string::npos) {
                    // The search starts past the line break that the match itself begins with. If
                    // this is the last header, end is npos and substr takes the rest of the head.
                    size_t end = head.find("\r\n", at + 2);
                    request.contentType = head.substr(at + 15, end - at - 15);
                    while (!request.contentType.empty() && request.contentType.front() == ' ')
                        request.contentType.erase(0, 1);
                }
            }
            // The 4 is the blank line's length: a head of 60 bytes with a Content-Length of 10 is
            // complete at 74. Without that header the length is 0 and the request ends with its
            // head.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) {
                request.body = data.substr(headerEnd + 4, contentLength);
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            int ready = ::poll(&p, 1, 20);
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return false;
            }
            if (ready <= 0) continue;
            char buffer[4096];
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<size_t>(n));
        }
    }

    void Serve(int fd) {
        Request request;
        if (!ReadRequest(fd, request)) return;
        {
            // Recorded before any answer, so a client that has its reply finds the request in
            // Requests(), and unanswered paths are recorded too.
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        const std::string& path = request.path;
        if (path == "/post") {
            Send(fd, Reply(200, "OK", "Done"));
        } else if (path == "/text") {
            Send(fd, Reply(200, "OK", "hello, world", "Content-Type: text/plain\r\n"));
        } else if (path == "/bytes") {
            Send(fd, Reply(200, "OK", BinaryBody(), "Content-Type: application/octet-stream\r\n"));
        } else if (path == "/big") {
            Send(fd, Reply(200, "OK", std::string(2000, 'b')));
        } else if (path == "/stream") {
            Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(2000, 's'));
        } else if (path == "/redirect") {
            Send(fd, Reply(302, "Found", "", "Location: /text\r\n"));
        } else if (path == "/to-ftp") {
            Send(fd, Reply(302, "Found", "", "Location: ftp://127.0.0.1/file\r\n"));
        } else if (path == "/never" || path == "/held") {
            std::unique_lock lock(mutex_);
            // For /never only the stop flag ends the wait. Either way a stop closes the connection
            // without a reply.
            wake_.wait(lock, [&] { return stopping_ || (path == "/held" && released_); });
            if (stopping_) return;
            lock.unlock();
            Send(fd, Reply(200, "OK", "released"));
        } else if (otherPaths_) {
            // Runs on the connection's thread without the lock, so two requests may be in this
            // callback at once; whatever state it shares needs its own guard.
            Answer answer = otherPaths_(request);
            Send(fd, Reply(answer.status, answer.status < 400 ? "OK" : "Error", answer.body));
        } else {
            Send(fd, Reply(404, "Not Found", "not here"));
        }
    }

    std::function<Answer(const Request&)> otherPaths_;  // set before the acceptor starts
    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor thread only, until it is joined
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool released_ = false;
    std::vector<Request> requests_;
};

}  // namespace engine::test
