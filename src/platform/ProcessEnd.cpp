/*
 * Does by hand what must still happen at exit, since the exit used here runs no destructors and no
 * atexit handlers.
 */
#include "platform/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define LECTERN_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LECTERN_LEAK_CHECK 1
#endif
#endif

#ifdef LECTERN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace lectern {

void EndProcess(int code)
{
#ifdef LECTERN_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    // _Exit need not write out buffered output.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace lectern
