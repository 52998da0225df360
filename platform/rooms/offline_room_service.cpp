#include "platform/rooms/offline_room_service.h"

namespace platform {

void OfflineRoomService::SetListener(Listener listener) {
    listener_.Set(std::move(listener));
    // A cleared listener must not hear a failure it asked for before.
    if (!listener_.IsSet()) deferred_.Clear();
}

void OfflineRoomService::Connect(const std::string&) {
    deferred_.Post([this] { listener_.Fire({RoomEvent::Kind::disconnected}); });
}

}  // namespace platform
