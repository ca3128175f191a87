// "picture IN.png IMAGE.bmp [MASK.bmp]": a program picture from an authored PNG. The
// program's own pictures are 8-bit BMPs on the shared palette, their masks separate 1-bit
// BMPs, exactly as inside packages.
#include <cstdio>

#include "base/FileIO.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/PicturePng.h"

namespace mk::tool {

int RunPicture(const GlobalOptions&, const Args& args) {
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: mkutil picture IN.png IMAGE.bmp [MASK.bmp]\n");
        return 2;
    }
    auto rgba = ReadPng(args[0]);
    if (!rgba) {
        std::fprintf(stderr, "mkutil picture: %s: %s\n", args[0].c_str(),
                     rgba.error().Describe().c_str());
        return 1;
    }
    const PicturePair pair = PairFromRgba(*rgba);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto& bytes = i == 1 ? pair.image : pair.mask;
        if (auto written = WriteFileAtomically(args[i], bytes); !written) {
            std::fprintf(stderr, "mkutil picture: %s: %s\n", args[i].c_str(),
                         written.error().Describe().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace mk::tool
