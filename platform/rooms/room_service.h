#pragma once
// Two-player rooms on a relay: the lobby and its room list, creating and joining rooms, remote calls
// by name between the two players, objects spawned on both ends and a value stream per object.
//
// Implementations: OfflineRoomService (never connects) and FakeRoomService (tests set the state and
// fire the events).
//
// Main thread only. A refused request answers false at once; everything that comes later is a
// RoomEvent, delivered in order to the one listener from Poll(), never from inside a call. The
// listener is never called after it is cleared or the service is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

/// Who receives a remote call. `all` includes the sender.
enum class RoomTarget { others, masterClient, all };

/// The argument of a remote call: none, a text or bytes.
struct RoomArgument {
    enum class Kind { none, text, bytes };
    Kind kind = Kind::none;
    std::string text;
    std::vector<uint8_t> bytes;
    bool operator==(const RoomArgument&) const = default;
};

struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool operator==(const RoomInfo&) const = default;
};

struct RoomEvent {
    enum class Kind {
        roomCreated,        ///< by this player, who is now master
        roomJoined,         ///< also raised for the creator
        roomLeft,
        otherPlayerLeft,    ///< the other player left or lost the connection
        disconnected,       ///< from the service (also when connecting failed)
        randomJoinFailed,
        remoteCall,         ///< `name`, `argument`
        objectSpawned,      ///< by the other player: `name` is the template, `viewId` its view
        streamValue,        ///< the other player's value for `viewId`: `argument.bytes`
    };
    Kind kind = Kind::disconnected;
    std::string name;
    RoomArgument argument;
    int viewId = 0;
};

class RoomService {
public:
    using Listener = std::function<void(const RoomEvent&)>;
    virtual ~RoomService() = default;

    /// The one listener of the events; an empty function clears it.
    virtual void SetListener(Listener listener) = 0;

    /// Connects to the relay's lobby for `gameVersion` (players of other versions never meet).
    virtual void Connect(const std::string& gameVersion) = 0;
    virtual void Disconnect() = 0;

    virtual bool IsConnected() const = 0;
    virtual bool IsInLobby() const = 0;
    virtual bool IsInRoom() const = 0;
    /// This player created the current room.
    virtual bool IsMaster() const = 0;
    /// The current room's name and player count; "" and 0 outside a room.
    virtual std::string RoomName() const = 0;
    virtual int PlayerCount() const = 0;
    /// The lobby's rooms, in the service's order.
    virtual std::vector<RoomInfo> RoomList() const = 0;
    /// The round trip to the relay in milliseconds; 0 when not connected.
    virtual int PingMs() const = 0;

    /// Creates a room of at most `maxPlayers` in the lobby; an empty name lets the service name it.
    virtual bool CreateRoom(const std::string& name, int maxPlayers) = 0;
    virtual bool JoinRoom(const std::string& name) = 0;
    /// False when refused at once; a later failure is a randomJoinFailed event.
    virtual bool JoinRandomRoom() = 0;
    virtual void LeaveRoom() = 0;
    /// Closes the current room to further joins (the room list may still show it for a while).
    virtual void CloseRoom() = 0;

    /// Calls `name` on the targets. Calls between the same two players arrive in order.
    virtual void Call(const std::string& name, RoomTarget target, const RoomArgument& argument) = 0;
    /// Spawns `templateName` for the other player too; returns its view id, owned by this player (0
    /// outside a room). The caller makes its own copy; the other end gets an objectSpawned event.
    virtual int SpawnObject(const std::string& templateName) = 0;
    /// The owner's value of `viewId` for this tick, sent to the other player.
    virtual void SendStreamValue(int viewId, const std::vector<uint8_t>& bytes) = 0;

    /// Delivers the events that came since the last call.
    virtual void Poll() = 0;
};

}  // namespace platform
