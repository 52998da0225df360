/*
 * Hands the shared caption clip to Modules on each OnEnable.
 */
#include "game/ui/play_audio_on_enable.h"

#include "game/state/modules.h"

void PlayAudioOnEnable::OnEnable() { Modules::PlayAudioClipFree(Modules::audioBonusText, false); }
