/*
 * Fills SystemInfo from uname, the DMI product name and sysconf, leaving a field's default in
 * place wherever its source fails.
 */
#include "vorin/platform/Application.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

namespace vorin {

void SystemInfo::Detect() {
    utsname u{};
    if (uname(&u) == 0) {
        operatingSystem = std::string(u.sysname) + " " + u.release;
        deviceName = u.nodename;
    }
    std::ifstream vendor("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (vendor && std::getline(vendor, model) && !model.empty()) deviceModel = model;
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // Dividing before multiplying keeps the product small: 4194304 pages of 4096 bytes give 4096 *
    // 4096 / 1024 = 16384 MB.
    if (pages > 0 && pageSize > 0) systemMemorySize = static_cast<int>(pages / 1024 * pageSize / 1024);
}

}  // namespace vorin
