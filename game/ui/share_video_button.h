#pragma once
// The look of a share-video button: enabled while the recorder is ready and holds a recording
// (Recorder::Instance, isEnable and isAvailableVideo), disabled otherwise, through the button's
// ButtonStatus. A missing button or one without ButtonStatus is left alone.
namespace engine {
class Object;
}

void SetStatusButShareVideo(engine::Object* button);
