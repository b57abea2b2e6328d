#include "app/App.h"

#include <cstdio>

namespace dravenna {

int RunApp(int, char**) {
    std::fprintf(stderr, "dravenna: nothing to run yet\n");
    return 1;
}

}  // namespace dravenna
