// The floor under a windowed start: a process that opens the game's window the way the game does
// (SDL opened at run time, the GL driver loaded, an OpenGL 3.3 context), clears it and shows that
// one frame, then prints when the frame was shown. Whatever the game's start costs beyond this, it
// costs itself.
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/platform/window/window.h"

int main() {
    engine::Window::Prepare();
    std::string error;
    const auto window = engine::Window::Create({}, error);
    if (!window) {
        std::fprintf(stderr, "first_frame: %s\n", error.c_str());
        return 1;
    }
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
    const double shown = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("scene window shown at %.6f\n", shown);
    return 0;
}
