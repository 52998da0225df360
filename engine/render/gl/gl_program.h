#pragma once
// Internal to the GL renderer: compiling and linking a shader program.
#include <string>

namespace engine::gl {

/// A linked program from vertex and fragment sources, or 0 with the compiler's or linker's
/// message in `error`. Needs a current context.
unsigned BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine::gl
