// A task owned by a component waits for a web request while the frame loop polls the client.
#include <gtest/gtest.h>

#include "engine/platform/web_request.h"
#include "engine/scene/world.h"
#include "tests/engine/platform/test_http_server.h"

namespace engine {
namespace {

class Fetcher : public Component {
    TRAMBOLT_COMPONENT(Fetcher)
public:
    std::string reply = "(waiting)";
    int frameDone = -1;
    Task Fetch(std::string url) {
        auto request = WebClient::Global().Get(url);
        co_await Completion(request);
        reply = request->IsError() ? "error: " + request->Error() : request->Text();
        frameDone = static_cast<int>(world().clock().frameCount);
    }
};

TEST(TaskWeb, TaskResumesWhenTheRequestCompletes) {
    test::TestServer server;
    World world;
    Object* o = world.CreateObject("Fetcher");
    auto* fetcher = o->AddComponent<Fetcher>();
    fetcher->StartTask(fetcher->Fetch(server.Url("/text")));
    for (int i = 0; i < 2000 && fetcher->frameDone < 0; ++i) {
        WebClient::Global().Poll();
        world.Frame(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher->reply, "hello, world");
    EXPECT_EQ(fetcher->RunningTasks(), 0u);
}

TEST(TaskWeb, DestroyedOwnerNeverSeesTheLateReply) {
    test::TestServer server;
    World world;
    Object* o = world.CreateObject("Fetcher");
    auto* fetcher = o->AddComponent<Fetcher>();
    fetcher->StartTask(fetcher->Fetch(server.Url("/held")));
    world.Frame(0.016f);
    world.Destroy(o);
    server.Release();
    // Polling on completes the request; nothing may touch the destroyed component (ASan would tell).
    for (int i = 0; i < 200 && WebClient::Global().InFlight() > 0; ++i) {
        WebClient::Global().Poll();
        world.Frame(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(WebClient::Global().InFlight(), 0u);
}

}  // namespace
}  // namespace engine
