// The game's recorder over the scripted recorder service, and the share-video button's look.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/recorder.h"
#include "game/state/modules.h"
#include "game/ui/button_status.h"
#include "game/ui/share_video_button.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/support/game_statics.h"

namespace {

// Puts a Recorder and a share-video button into a small world over a faked recorder service. The
// recorder learns the service's state from fired events: a ready event opens its operations, and
// an upload or a failure withdraws the video. The button's look depends on the recorder through
// Recorder::Instance, so the tests repaint it and read its background colour to see whether
// sharing is offered.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGameStatics();
        world.AddSystem(std::make_unique<platform::WorldServices>(fakes.services));
        recorder = world.CreateObject("DeviceServices")->AddComponent<Recorder>();
        world.Frame(1.0f / 60);  // the first tick: it hears the service
        button = world.CreateObject("ButShareVideo");
        background = button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        auto* status = button->AddComponent<ButtonStatus>();
        status->myBackground = background;
        status->enableColorBackground = {1, 1, 1, 1};
        status->disableColorBackground = {0.5f, 0.5f, 0.5f, 1};
    }
    void TearDown() override { test::ResetGameStatics(); }

    void Ready() {
        platform::RecorderEvent ready;
        ready.ready = true;
        fakes.recorder.Fire(ready);
    }
    bool ShareButtonEnabled() {
        // The colour is set at the moment of this call, so the button is refreshed before it is
        // read; white means enabled, the half grey disabled.
        SetStatusButShareVideo(button);
        return background->color == engine::Color{1, 1, 1, 1};
    }

    // Declared before the world so that it is destroyed after it: members go in reverse order, and
    // the world holds a WorldServices made from fakes.services.
    platform::FakeServices fakes = platform::MakeFakeServices();
    engine::World world;
    Recorder* recorder = nullptr;
    engine::Object* button = nullptr;
    engine::Image* background = nullptr;
};

TEST_F(RecorderTest, BeforeTheServiceIsReadyNothingWorksAndNothingIsShown) {
    EXPECT_EQ(Recorder::Instance, recorder);
    fakes.recorder.ready = true;  // the device could, but has not said so
    EXPECT_FALSE(recorder->StartRecord());
    EXPECT_FALSE(recorder->ShareRecord());
    EXPECT_FALSE(recorder->PlayRecord());
    EXPECT_FALSE(recorder->TakeThumbnail());
    EXPECT_EQ(fakes.recorder.shareDialogs, 0);
    EXPECT_FALSE(ShareButtonEnabled());
}

TEST_F(RecorderTest, ARecordingRunsPausesAndIsSharedWithTheGamesNameAndScore) {
    Ready();
    EXPECT_TRUE(recorder->isEnable);
    EXPECT_FALSE(ShareButtonEnabled()) << "no recording yet";
    EXPECT_FALSE(recorder->PauseRecord());
    EXPECT_FALSE(recorder->StopRecord());
    ASSERT_TRUE(recorder->StartRecord());
    // The video counts as available from the start of the recording, not from its end.
    EXPECT_TRUE(recorder->isAvailableVideo);
    EXPECT_FALSE(recorder->ResumeRecord()) << "it is not paused";
    EXPECT_TRUE(recorder->PauseRecord());
    EXPECT_FALSE(recorder->PauseRecord());
    EXPECT_TRUE(recorder->ResumeRecord());
    EXPECT_TRUE(recorder->StopRecord());
    EXPECT_FALSE(recorder->StopRecord());
    EXPECT_TRUE(ShareButtonEnabled());

    Modules::totalScore = 1234.5f;
    ASSERT_TRUE(recorder->ShareRecord());
    EXPECT_EQ(fakes.recorder.shareDialogs, 1);
    EXPECT_EQ(std::get<std::string>(fakes.recorder.metadata.at("name")), "Trambolt");
    // The score goes out as an unrounded float; std::get would throw if the metadata held another
    // type.
    EXPECT_EQ(std::get<float>(fakes.recorder.metadata.at("score")), 1234.5f);

    // Once uploaded, or when the recording failed, there is nothing left to share.
    platform::RecorderEvent uploaded;
    uploaded.kind = platform::RecorderEvent::Kind::uploadCompleted;
    fakes.recorder.Fire(uploaded);
    EXPECT_FALSE(recorder->isAvailableVideo);
    EXPECT_FALSE(ShareButtonEnabled());
    // A finished upload does not end the recorder's use: a new recording can start, and here it
    // fails while running.
    ASSERT_TRUE(recorder->StartRecord());
    platform::RecorderEvent failed;
    failed.kind = platform::RecorderEvent::Kind::recordingFailed;
    failed.message = "no space left on the disk";
    fakes.recorder.Fire(failed);
    EXPECT_FALSE(recorder->isAvailableVideo);
}

TEST_F(RecorderTest, TheInstanceGoesWithItsObject) {
    world.Destroy(&recorder->object());
    EXPECT_EQ(Recorder::Instance, nullptr);
    // With no instance left the button must still be paintable, and it shows as disabled.
    EXPECT_FALSE(ShareButtonEnabled());
    EXPECT_FALSE(fakes.recorder.Fire({})) << "the listener was cleared";
}

}  // namespace
