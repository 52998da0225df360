#pragma once
// A relay a test drives: it sets the state the queries read and the answers of the room requests,
// reads back every request the game made, and fires events by hand (at once, to the listener).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/listener_slot.h"
#include "platform/rooms/room_service.h"

namespace platform {

class FakeRoomService final : public RoomService {
public:
    struct SentCall {
        std::string name;
        RoomTarget target = RoomTarget::others;
        RoomArgument argument;
    };

    void SetListener(Listener listener) override { listener_.Set(std::move(listener)); }
    void Connect(const std::string& gameVersion) override { connects.push_back(gameVersion); }
    void Disconnect() override { ++disconnects; }
    bool IsConnected() const override { return connected; }
    bool IsInLobby() const override { return inLobby; }
    bool IsInRoom() const override { return inRoom; }
    bool IsMaster() const override { return master; }
    std::string RoomName() const override { return roomName; }
    int PlayerCount() const override { return playerCount; }
    std::vector<RoomInfo> RoomList() const override { return rooms; }
    int PingMs() const override { return pingMs; }
    bool CreateRoom(const std::string& name, int maxPlayers) override;
    bool JoinRoom(const std::string& name) override;
    bool JoinRandomRoom() override;
    void LeaveRoom() override { ++leaves; }
    void CloseRoom() override { ++closes; }
    void Call(const std::string& name, RoomTarget target, const RoomArgument& argument) override;
    int SpawnObject(const std::string& templateName) override;
    void SendStreamValue(int viewId, const std::vector<uint8_t>& bytes) override;
    void Poll() override {}

    /// Delivers `event` to the listener now; false when there is none.
    bool Fire(const RoomEvent& event);
    bool HasListener() const { return listener_.IsSet(); }

    // What the queries answer.
    bool connected = false, inLobby = false, inRoom = false, master = false;
    std::string roomName;
    int playerCount = 0;
    std::vector<RoomInfo> rooms;
    int pingMs = 0;
    // Whether the requests are accepted.
    bool acceptCreate = true, acceptJoin = true, acceptJoinRandom = true;

    // What the game asked, oldest first.
    std::vector<std::string> connects;
    int disconnects = 0, randomJoins = 0, leaves = 0, closes = 0;
    std::vector<std::pair<std::string, int>> creates;  ///< name, maximum
    std::vector<std::string> joins;
    std::vector<SentCall> calls;
    std::vector<std::string> spawns;
    std::vector<std::pair<int, std::vector<uint8_t>>> streamValues;

private:
    ListenerSlot<RoomEvent> listener_;
    int nextViewId_ = 1001;  // the game's own view is 1
};

}  // namespace platform
