/*
 * Writes each request into the public records before answering it, so a refused request is
 * recorded too. The answers come from flags the test sets, and no request changes the room state
 * or raises an event by itself.
 */
#include "platform/rooms/fake_room_service.h"

namespace platform {

bool FakeRoomService::CreateRoom(const std::string& name, int maxPlayers) {
    creates.emplace_back(name, maxPlayers);
    return acceptCreate;
}

bool FakeRoomService::JoinRoom(const std::string& name) {
    joins.push_back(name);
    return acceptJoin;
}

bool FakeRoomService::JoinRandomRoom() {
    ++randomJoins;
    return acceptJoinRandom;
}

void FakeRoomService::Call(const std::string& name, RoomTarget target, const RoomArgument& argument) {
    calls.push_back({name, target, argument});
}

int FakeRoomService::SpawnObject(const std::string& templateName) {
    spawns.push_back(templateName);
    // In a room the ids count up from 1001 (1001, 1002, ...); outside one the answer is 0 and no
    // id is used up.
    return inRoom ? nextViewId_++ : 0;
}

void FakeRoomService::SendStreamValue(int viewId, const std::vector<uint8_t>& bytes) {
    streamValues.emplace_back(viewId, bytes);
}

bool FakeRoomService::Fire(const RoomEvent& event) {
    if (!listener_.IsSet()) return false;
    listener_.Fire(event);
    return true;
}

}  // namespace platform
