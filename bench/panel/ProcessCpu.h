#pragma once

// What the panel benchmarks read off the process: its CPU time so far, and an
// X error handler that keeps a harmless error under a bare Xvfb from ending it.

#include <X11/Xlib.h>
#include <sys/resource.h>

namespace process_cpu
{
inline double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (timeval t) { return (double) t.tv_sec + 1.0e-6 * (double) t.tv_usec; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

inline int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace process_cpu
