/*
 * Chooses by build flag how the process ends, and flushes stdio because _exit does not.
 */
#include "apps/trambolt/process_end.h"

#include <unistd.h>

#include <cstdio>

bool TakesDownAtExit() {
#ifdef TRAMBOLT_LEAK_CHECKED
    return true;
#else
    return false;
#endif
}

void EndProcessNow(int code) {
    std::fflush(nullptr);
    _exit(code);
}
