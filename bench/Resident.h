// The process's resident set, for the memory benchmarks.
#pragma once

#include <fstream>
#include <string>

namespace bench {

// The resident set in kB, from the VmRSS line of /proc/self/status; 0 when it cannot be read.
inline double residentKB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kB = 0;
            status >> kB;
            return kB;
        }
        std::getline(status, key);
    }
    return 0;
}

}  // namespace bench
