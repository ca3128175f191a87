#include <cstdio>

#include "tools/mkutil/Commands.h"

namespace mk::tool {

int RunMind(const GlobalOptions&, const Args&) {
    std::fprintf(stderr, "mkutil: not built yet\n");
    return 2;
}

}  // namespace mk::tool
