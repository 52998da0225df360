#include "engine/platform/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// A small HTTP/1.1 server on a loopback port, one thread per connection, with fixed routes:
//   /post        "Done" (records the request)       /text     "hello, world"
//   /bytes       1000 binary bytes with zeros        /missing  404 "not here"
//   /big         2000 bytes with a Content-Length    /stream   2000 bytes, no length, then close
//   /redirect    302 to /text                        /to-ftp   302 to an ftp:// address
//   /never       reads the request, never answers    /held     answers "released" after Release()
class TestServer {
public:
    struct Request {
        std::string method, path, contentType, body;
    };

    TestServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        acceptor_.join();
        for (std::thread& t : connections_) t.join();
        ::close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Release() {
        {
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
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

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
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string head = data.substr(0, headerEnd);
                size_t lineEnd = head.find("\r\n");
                std::string requestLine = head.substr(0, lineEnd);
                size_t space1 = requestLine.find(' '), space2 = requestLine.find(' ', space1 + 1);
                request.method = requestLine.substr(0, space1);
                request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
                std::string lower = head;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
                    contentLength = std::stoul(head.substr(at + 17));
                if (size_t at = lower.find("\r\ncontent-type:"); at != std::string::npos) {
                    size_t end = head.find("\r\n", at + 2);
                    request.contentType = head.substr(at + 15, end - at - 15);
                    while (!request.contentType.empty() && request.contentType.front() == ' ')
                        request.contentType.erase(0, 1);
                }
            }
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
            wake_.wait(lock, [&] { return stopping_ || (path == "/held" && released_); });
            if (stopping_) return;
            lock.unlock();
            Send(fd, Reply(200, "OK", "released"));
        } else {
            Send(fd, Reply(404, "Not Found", "not here"));
        }
    }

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

// Polls as a frame loop would, with a short pause per frame. The cap only keeps a broken build
// from hanging the test run; it is not a timing check.
int PollUntilDone(WebClient& client, const std::vector<std::shared_ptr<WebRequest>>& requests) {
    auto allDone = [&] {
        for (const auto& r : requests)
            if (!r->IsDone()) return false;
        return true;
    };
    int polls = 0;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return polls;
}

int PollUntilDone(WebClient& client, const std::shared_ptr<WebRequest>& request) {
    return PollUntilDone(client, std::vector<std::shared_ptr<WebRequest>>{request});
}

TEST(WebClient, FormPostSendsTheFieldsUrlEncodedAndInOrder) {
    TestServer server;
    WebClient client;
    auto request = client.PostForm(server.Url("/post"), {{"table", "useTrambolt"},
                                                         {"name", "Nguy\xe1\xbb\x85n V\xc4\x83n A"},
                                                         {"score", "123"},
                                                         {"odd", "a&b=c d+e%;/?\n"},
                                                         {"empty", ""},
                                                         {"z", "1"},
                                                         {"a", "2"}});
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.InFlight(), 1u);
    PollUntilDone(client, request);

    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsError()) << request->Error();
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "Done");
    EXPECT_EQ(client.InFlight(), 0u);
    std::vector<TestServer::Request> seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body,
              "table=useTrambolt&name=Nguy%E1%BB%85n%20V%C4%83n%20A&score=123&odd=a%26b%3Dc%20d%2Be%25%3B%2F%3F%0A"
              "&empty=&z=1&a=2");
}

TEST(WebClient, GetReturnsTextAndBinaryBytesForSeveralRequestsAtOnce) {
    TestServer server;
    WebClient client;
    auto text = client.Get(server.Url("/text"));
    auto bytes = client.Get(server.Url("/bytes"));
    auto redirected = client.Get(server.Url("/redirect"));
    auto post = client.PostForm(server.Url("/post"), {{"a", "1"}});
    std::vector<std::shared_ptr<WebRequest>> avatars;
    for (int i = 0; i < 6; ++i) avatars.push_back(client.Get(server.Url("/bytes")));
    EXPECT_EQ(client.InFlight(), 10u);
    std::vector<std::shared_ptr<WebRequest>> all = avatars;
    all.insert(all.end(), {text, bytes, redirected, post});
    PollUntilDone(client, all);

    EXPECT_EQ(text->Text(), "hello, world");
    EXPECT_EQ(std::string(text->Bytes().begin(), text->Bytes().end()), "hello, world");
    const std::string binary = TestServer::BinaryBody();
    EXPECT_EQ(bytes->Bytes(), std::vector<uint8_t>(binary.begin(), binary.end()));
    EXPECT_EQ(bytes->Text(), binary);
    EXPECT_EQ(redirected->Text(), "hello, world");
    EXPECT_EQ(redirected->Status(), 200);
    EXPECT_EQ(post->Text(), "Done");
    for (const auto& r : all) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_FALSE(r->IsError()) << r->Url() << ": " << r->Error();
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(WebClient, HttpErrorStatusIsAnErrorThatKeepsStatusAndBody) {
    TestServer server;
    WebClient client;
    auto request = client.Get(server.Url("/missing"));
    PollUntilDone(client, request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->Status(), 404);
    EXPECT_EQ(request->Error(), "HTTP 404");
    EXPECT_EQ(request->Text(), "not here");
}

TEST(WebClient, TransportFailuresCompleteWithAnErrorAndNoBody) {
    TestServer server;
    // A port that was just bound and released has no listener: connecting is refused.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    WebClient client;
    client.SetMaxReplyBytes(1000);
    struct Case {
        std::string what, url, errorPart;
    };
    const std::vector<Case> cases = {
        {"refused port", refused, "transport error"},
        {"malformed address", "http://", "transport error"},
        {"other scheme", "file:///etc/hostname", "transport error"},
        {"redirect to another scheme", server.Url("/to-ftp"), "\"ftp\" not supported"},
        {"reply with a length over the limit", server.Url("/big"), "larger than 1000 bytes"},
        {"streamed reply over the limit", server.Url("/stream"), "larger than 1000 bytes"},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(client.Get(c.url));
    PollUntilDone(client, requests);
    for (size_t i = 0; i < cases.size(); ++i) {
        const WebRequest& r = *requests[i];
        EXPECT_TRUE(r.IsDone()) << cases[i].what;
        EXPECT_TRUE(r.IsError()) << cases[i].what;
        EXPECT_NE(r.Error().find(cases[i].errorPart), std::string::npos) << cases[i].what << ": " << r.Error();
        EXPECT_EQ(r.Text(), "") << cases[i].what;
        EXPECT_TRUE(r.Bytes().empty()) << cases[i].what;
    }
    EXPECT_EQ(requests[0]->Status(), 0);
}

TEST(WebClient, SilentServerCompletesWithATimeoutError) {
    TestServer server;
    WebClient client;
    client.SetTimeoutSeconds(0.3f);
    auto request = client.Get(server.Url("/never"));
    PollUntilDone(client, request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->Error(), "timeout after 0.3 s");
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(WebClient, PollNeverWaitsForASlowServer) {
    TestServer server;
    WebClient client;
    auto request = client.Get(server.Url("/held"));
    // The server answers only after these polls; a Poll that waited for the reply would never
    // return here, or would return with the request done once the server gave up.
    for (int i = 0; i < 200; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.InFlight(), 1u);
    ASSERT_EQ(server.Requests().size(), 1u);  // the request did go out meanwhile
    server.Release();
    PollUntilDone(client, request);
    EXPECT_EQ(request->Text(), "released");
    EXPECT_FALSE(request->IsError());
}

TEST(WebClient, DestroyingTheClientCompletesItsRequestsWithAnError) {
    TestServer server;
    std::shared_ptr<WebRequest> pending, notStarted;
    {
        WebClient client;
        pending = client.Get(server.Url("/never"));
        for (int i = 0; i < 20; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        notStarted = client.Get(server.Url("/text"));
    }
    for (const auto& r : {pending, notStarted}) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_TRUE(r->IsError());
        EXPECT_NE(r->Error().find("destroyed"), std::string::npos) << r->Error();
    }
}

}  // namespace
}  // namespace engine
