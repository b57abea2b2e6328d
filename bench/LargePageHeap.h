#pragma once
// Many cars' data (a few hundred objects each, ~12 MB for 400 cars) spreads over thousands of
// 4 KiB pages. How many of them the TLB reaches, and which cache sets the kernel's choice of
// physical pages makes them collide in, changes from run to run and with the machine's other
// work, so a many-car figure moved by 2-3x between runs of one binary. The game itself runs on
// 4 KiB pages, so that is what the benchmark measures by default. To tell the cars' own work from
// page placement, DRAVENNA_BENCH_LARGE_PAGES=1 runs it with glibc's heap on 2 MiB pages, glibc's
// own tunable (glibc.malloc.hugetlb=1: the heap is advised for transparent huge pages): the
// process runs itself again with it set, once.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dravenna::bench {

inline void RunOnLargePageHeap(char** argv) {
    const char* large = std::getenv("DRAVENNA_BENCH_LARGE_PAGES");
    if (!large || std::strcmp(large, "0") == 0) return;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb=")) return;  // set: already this run
    std::string value = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    value += "glibc.malloc.hugetlb=1";
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Still here: the heap stays on 4 KiB pages, and the figures say so.
    std::fprintf(stderr, "could not run again with the heap on 2 MiB pages; measuring on 4 KiB pages\n");
    unsetenv("GLIBC_TUNABLES");
}

}  // namespace dravenna::bench
