#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The process's peak resident memory so far (VmHWM), in kilobytes; 0 when
// /proc cannot tell.
inline long PeakResidentKilobytes() {
    long peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6);
        std::fclose(status);
    }
    return peak;
}
