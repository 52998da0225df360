#pragma once
// The bundle made of fakes, with each fake at hand for the test that scripts it:
//
//     platform::FakeServices fakes = platform::MakeFakeServices();
//     fakes.scores.posts.Script({true, ""});   // the next score post is accepted
//     Game game(fakes.services);
//
// The references stay valid while `services` lives, moves included.
#include "platform/ads/fake_ad_service.h"
#include "platform/clock/fake_local_clock.h"
#include "platform/geo/fake_geo_services.h"
#include "platform/push/fake_push_service.h"
#include "platform/recorder/fake_recorder_service.h"
#include "platform/reminders/fake_reminder_service.h"
#include "platform/rooms/fake_room_service.h"
#include "platform/scores/fake_score_service.h"
#include "platform/services/services.h"
#include "platform/social/fake_social_service.h"

namespace platform {

struct FakeServices {
    Services services;
    FakeScoreService& scores;
    FakeRoomService& rooms;
    FakeSocialService& social;
    FakeAdService& ads;
    FakePushService& push;
    FakeReminderService& reminders;
    FakeRecorderService& recorder;
    FakeLocationService& location;
    FakeGeocodingService& geocoding;
    FakeLocalClock& clock;
};

FakeServices MakeFakeServices();

}  // namespace platform
