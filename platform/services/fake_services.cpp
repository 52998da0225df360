/*
 * Builds a bundle made wholly of fakes for tests. Each fake is created through Make(), which hands
 * ownership to a ServiceParts and returns a typed reference; the parts then move into the Services
 * bundle returned beside those references.
 */
#include "platform/services/fake_services.h"

namespace platform {
namespace {

// Keeps a typed pointer to the fake before its ownership moves into the bundle.
template <class Fake, class Base>
Fake& Make(std::unique_ptr<Base>& part) {
    auto fake = std::make_unique<Fake>();
    // Taken before the move below, which leaves `fake` null; the object itself stays at its heap
    // address.
    Fake& typed = *fake;
    part = std::move(fake);
    return typed;
}

}  // namespace

FakeServices MakeFakeServices() {
    ServiceParts parts;
    auto& scores = Make<FakeScoreService>(parts.scores);
    auto& rooms = Make<FakeRoomService>(parts.rooms);
    auto& social = Make<FakeSocialService>(parts.social);
    auto& ads = Make<FakeAdService>(parts.ads);
    auto& push = Make<FakePushService>(parts.push);
    auto& reminders = Make<FakeReminderService>(parts.reminders);
    auto& recorder = Make<FakeRecorderService>(parts.recorder);
    auto& location = Make<FakeLocationService>(parts.location);
    auto& geocoding = Make<FakeGeocodingService>(parts.geocoding);
    auto& clock = Make<FakeLocalClock>(parts.clock);
    // Moving the parts moves only pointers, so the references taken above still name the bundled
    // fakes.
    return {Services(std::move(parts)), scores, rooms, social, ads, push, reminders, recorder, location, geocoding, clock};
}

}  // namespace platform
