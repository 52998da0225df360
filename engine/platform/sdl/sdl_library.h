#pragma once
// SDL2, opened when the first window or sound device is opened rather than when the game starts:
// with the sound servers, codecs and display libraries it pulls in, it is more than half the
// libraries a start would otherwise map and relocate, and a headless run needs none of them. The
// window and the audio device call SDL through this table. Include only from .cpp files.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <string>

#include "engine/core/opened_library.h"

namespace engine {

#define TRAMBOLT_SDL_FUNCTIONS(X)                                                                      \
    X(SDL_SetMainReady) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_SetHint)        \
    X(SDL_SetHintWithPriority) X(SDL_ResetHint) X(SDL_GL_LoadLibrary) X(SDL_GL_SetAttribute)            \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext)            \
    X(SDL_GL_MakeCurrent) X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow) X(SDL_GL_GetDrawableSize)      \
    X(SDL_GetWindowSize) X(SDL_GetCurrentVideoDriver) X(SDL_PollEvent) X(SDL_OpenAudioDevice)           \
    X(SDL_PauseAudioDevice) X(SDL_CloseAudioDevice) X(SDL_GetCurrentAudioDriver)

/// SDL's functions the window and the audio device use, each under its own name.
struct SdlLibrary {
    TRAMBOLT_SDL_FUNCTIONS(TRAMBOLT_FUNCTION_POINTER)
};

/// The table, the library opened on the first call (later calls answer the first one's outcome;
/// any thread); null when the library or one of its functions is missing, `error` (when given)
/// then saying which.
const SdlLibrary* LoadSdl(std::string* error = nullptr);

}  // namespace engine
