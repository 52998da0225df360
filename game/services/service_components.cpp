/*
 * Enters CallNotifications and Recorder in the registry it is given, and touches nothing else.
 */
#include "game/services/service_components.h"

#include "engine/scene/registry.h"
#include "game/services/call_notifications.h"
#include "game/services/recorder.h"

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Register<CallNotifications>();
    registry.Register<Recorder>();
}
