// Leaks inside system libraries that SDL loads when a display is present (D-Bus), not in our code.
// LeakSanitizer reads this list from every test executable.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
