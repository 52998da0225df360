/*
 * Answers each query and request with a fixed value, so code written for a relay runs unchanged
 * without one. Connect is the one request with a later effect: it posts a call into deferred_, and
 * Poll runs it, so the listener hears of the failure from Poll and not from inside Connect.
 * Clearing the listener also drops what is still posted.
 */
#pragma once
// No relay: connecting fails (a disconnected event at the next Poll), every room request is
// refused, the room list is empty and calls go nowhere.
#include "platform/common/deferred_calls.h"
#include "platform/common/listener_slot.h"
#include "platform/rooms/room_service.h"

namespace platform {

class OfflineRoomService final : public RoomService {
public:
    void SetListener(Listener listener) override;
    void Connect(const std::string& gameVersion) override;
    void Disconnect() override {}
    bool IsConnected() const override { return false; }
    bool IsInLobby() const override { return false; }
    bool IsInRoom() const override { return false; }
    bool IsMaster() const override { return false; }
    std::string RoomName() const override { return ""; }
    int PlayerCount() const override { return 0; }
    std::vector<RoomInfo> RoomList() const override { return {}; }
    int PingMs() const override { return 0; }
    bool CreateRoom(const std::string&, int) override { return false; }
    bool JoinRoom(const std::string&) override { return false; }
    bool JoinRandomRoom() override { return false; }
    void LeaveRoom() override {}
    void CloseRoom() override {}
    void Call(const std::string&, RoomTarget, const RoomArgument&) override {}
    int SpawnObject(const std::string&) override { return 0; }
    void SendStreamValue(int, const std::vector<uint8_t>&) override {}
    void Poll() override { deferred_.Run(); }

private:
    ListenerSlot<RoomEvent> listener_;
    // The posted calls capture the service and fire listener_. Declared after it, this queue is
    // destroyed first.
    DeferredCalls deferred_;
};

}  // namespace platform
