#pragma once
// The game's side of the gameplay recorder (the world's platform::RecorderService). It lives in the
// main scene: Instance is set at creation, the service's events are heard from the first tick. The
// main page records runs through it and the share-video buttons read it (SetStatusButShareVideo).
//
// Every operation answers whether it did its work: false before the service has said it is ready
// (isEnable), or when its precondition fails (stop needs a recording, running or paused; pause a
// running one; resume a paused one).
#include <string>

#include "engine/render/render_types.h"
#include "engine/scene/component.h"

class Recorder : public engine::Component {
    TRAMBOLT_COMPONENT(Recorder)
public:
    /// The recorder of the main scene; null without one.
    static inline Recorder* Instance = nullptr;

    bool isEnable = false;          ///< the service is ready to record
    bool isAvailableVideo = false;  ///< a recording exists that has not been uploaded

    void OnCreate() override;
    void OnFirstTick() override;
    void OnDestroyed() override;

    bool StartRecord();
    bool StopRecord();
    bool PauseRecord();
    bool ResumeRecord();
    bool TakeThumbnail();
    bool PlayRecord();
    bool SetThumbnail(engine::TextureId texture);
    /// Attaches "name" (the game's title in the current language) and "score" (the best score), then
    /// shows the sharing dialog.
    bool ShareRecord();
};
