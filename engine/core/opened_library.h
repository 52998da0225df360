#pragma once
// A shared library opened when it is first needed and kept open for the rest of the process (the
// function tables filled from it point into it), with its functions looked up by name.
//
// The loaders of SDL, libcurl, libnotify and FFmpeg use it: each keeps a table of the functions
// it calls, filled once (FillTableOnce), and answers the first outcome to every later caller.
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace engine {

/// In a function table, one pointer per function an X-macro list names, of that function's type and
/// under its name, null until filled: `struct Table { LIST(TRAMBOLT_FUNCTION_POINTER) };`.
#define TRAMBOLT_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;

/// In a table's fill function, sets the pointer of each function an X-macro list names from the
/// libraries opened: `LIST(TRAMBOLT_RESOLVE_FUNCTION)`, with `handles` (an array of them), `library`
/// (what the error calls them), `table` and `error` in scope. At the first function missing the
/// fill function returns false, `error` naming it (FindFunction).
#define TRAMBOLT_RESOLVE_FUNCTION(name) \
    if (!::engine::FindFunction(handles, library, #name, table.name, error)) return false;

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

/// The function table `Table`, filled by `fill(table, error)` (true when every function was found)
/// on the first call for that table, on whichever thread makes it; later calls answer the first
/// outcome. Null when filling failed, `error` (when given) then saying why.
template <class Table, class Fill>
const Table* FillTableOnce(Fill fill, std::string* error) {
    struct Filled {
        Table table;
        bool ok = false;
        std::string error;
    };
    static std::once_flag once;
    static Filled filled;
    std::call_once(once, [&] { filled.ok = fill(filled.table, filled.error); });
    if (!filled.ok && error) *error = filled.error;
    return filled.ok ? &filled.table : nullptr;
}

}  // namespace engine
