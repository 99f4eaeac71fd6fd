/*
 * Reads the process status text line by line until the VmRSS entry and parses the number after its
 * six-character label; a failed open or absent entry leaves -1.
 */
#include "ResidentMemory.h"

#include <cstdio>
#include <cstring>

namespace orvanth {

long residentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    long kilobytes = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            std::sscanf(line + 6, "%ld", &kilobytes);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

}  // namespace orvanth
