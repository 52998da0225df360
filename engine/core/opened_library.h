#pragma once
// A shared library opened when it is first needed and kept open for the rest of the process (the
// function tables filled from it point into it), with its functions looked up by name.
//
// The loaders of libcurl, libnotify and FFmpeg use it: each keeps a table of the functions
// it calls, filled once, and answers the first outcome to every later caller.
#include <dlfcn.h>

#include <string>

namespace engine {

/// Opens `file` (RTLD_NOW, its symbols kept local); null, with `error` = "cannot open FILE: why",
/// when it cannot be opened.
inline void* OpenLibraryForGood(const char* file, std::string& error) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot open ") + file + (why ? std::string(": ") + why : "");
    }
    return handle;
}

/// Sets `to` to the function `name` of the first of `handles` that has it; false, with `error` =
/// "LIBRARY has no NAME" (`library` naming what was searched), when none has.
template <class Function, size_t N>
bool FindFunction(void* const (&handles)[N], const char* library, const char* name, Function& to, std::string& error) {
    for (void* handle : handles)
        if (void* f = handle ? dlsym(handle, name) : nullptr) {
            to = reinterpret_cast<Function>(f);
            return true;
        }
    error = std::string(library) + " has no " + name;
    return false;
}

}  // namespace engine
