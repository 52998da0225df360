/*
 * Checks WebClient against a TestServer in the same process, covering form encoding, replies,
 * error statuses, transport failures, timeouts and the client's destruction. A test starts
 * requests, which come back as shared objects still in progress, then drives the client with Poll,
 * mostly through PollUntilDone, and reads the outcome from those objects. The server is declared
 * before the client in each test, so it outlives the client and can still hold a connection open
 * while the client goes away.
 */
#include "engine/platform/web_request.h"

#include "tests/engine/platform/test_http_server.h"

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

using test::TestServer;


// Polls as a frame loop would, with a short pause per frame. The cap only keeps a broken build
// from hanging the test run; it is not a timing check.
int PollUntilDone(WebClient& client, const std::vector<std::shared_ptr<WebRequest>>& requests) {
    // Failed requests count as done too, and an empty list is done at once.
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
    // Reaching the 30 seconds is not reported here; callers find out by checking the requests
    // themselves.
    return polls;
}

int PollUntilDone(WebClient& client, const std::shared_ptr<WebRequest>& request) {
    return PollUntilDone(client, std::vector<std::shared_ptr<WebRequest>>{request});
}

TEST(WebClient, FormPostSendsTheFieldsUrlEncodedAndInOrder) {
    TestServer server;
    WebClient client;
    // The order is deliberately not alphabetical: z comes before a, so sorting the fields would
    // fail the comparison below. The odd value holds characters that mean something in a form
    // body: an unescaped & would start a new field, and a bare + would read as a space. The
    // expected body therefore has %26 and %2B, with spaces as %20.
    auto request = client.PostForm(server.Url("/post"), {{"table", "useTrambolt"},
                                                         {"name", "Nguy\xe1\xbb\x85n V\xc4\x83n A"},
                                                         {"score", "123"},
                                                         {"odd", "a&b=c d+e%;/?\n"},
                                                         {"empty", ""},
                                                         {"z", "1"},
                                                         {"a", "2"}});
    // No Poll has run yet, so the request must count as in flight from the moment it is created.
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
    // Four different requests and six for the same address; all must be under way together before
    // the first Poll.
    EXPECT_EQ(client.InFlight(), 10u);
    std::vector<std::shared_ptr<WebRequest>> all = avatars;
    all.insert(all.end(), {text, bytes, redirected, post});
    PollUntilDone(client, all);

    EXPECT_EQ(text->Text(), "hello, world");
    EXPECT_EQ(std::string(text->Bytes().begin(), text->Bytes().end()), "hello, world");
    // The body starts with a zero byte and holds many more, so a reply copied as a C string would
    // come out empty in Text().
    const std::string binary = TestServer::BinaryBody();
    EXPECT_EQ(bytes->Bytes(), std::vector<uint8_t>(binary.begin(), binary.end()));
    EXPECT_EQ(bytes->Text(), binary);
    EXPECT_EQ(redirected->Text(), "hello, world");
    // The status is that of the page the redirect led to, not the 302 before it.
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
    // A 404 is an error although the exchange itself worked, so unlike a transport failure it
    // keeps the server's status and body.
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
    // Both /big and /stream send 2000 bytes, twice this limit. The first announces its length in
    // the header; the second gives none, so the excess shows only as the bytes arrive.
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
    // Started together, so requests[i] belongs to cases[i] and one failure must not disturb the
    // others.
    for (const Case& c : cases) requests.push_back(client.Get(c.url));
    PollUntilDone(client, requests);
    for (size_t i = 0; i < cases.size(); ++i) {
        const WebRequest& r = *requests[i];
        EXPECT_TRUE(r.IsDone()) << cases[i].what;
        EXPECT_TRUE(r.IsError()) << cases[i].what;
        EXPECT_NE(r.Error().find(cases[i].errorPart), std::string::npos) << cases[i].what << ": " << r.Error();
        // Bytes received before the limit was passed must not remain: a caller never sees a
        // cut-off body.
        EXPECT_EQ(r.Text(), "") << cases[i].what;
        EXPECT_TRUE(r.Bytes().empty()) << cases[i].what;
    }
    // A refused connection brings no status line, so the status stays 0.
    EXPECT_EQ(requests[0]->Status(), 0);
}

TEST(WebClient, SilentServerCompletesWithATimeoutError) {
    TestServer server;
    WebClient client;
    // Set before the request starts. The server holds /never until it is destroyed, so only this
    // limit can complete the request, and the error text repeats the 0.3.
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
        // The 200 pauses add up to at least 100 ms, which gives the server's threads time to read
        // and record the request that is checked below.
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
        // These rounds give the first request time to reach the server. The second is created
        // after them and sees no Poll at all, so the destructor has to complete requests in both
        // states.
        for (int i = 0; i < 20; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        notStarted = client.Get(server.Url("/text"));
    }
    // The shared pointers outlive the client, so the outcome can still be read after it is gone.
    for (const auto& r : {pending, notStarted}) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_TRUE(r->IsError());
        EXPECT_NE(r->Error().find("destroyed"), std::string::npos) << r->Error();
    }
}

}  // namespace
}  // namespace engine
