// mkutil: MossKit's command-line tool for power users, scripts and tests.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/mkutil/Commands.h"

namespace {

void PrintUsage() {
    std::fprintf(stderr, "usage: mkutil [--system-lang N] [--interface-lang N] COMMAND ...\n");
    for (const auto& group : mk::tool::CommandTable()) std::fprintf(stderr, "  mkutil %s\n", group.usage);
}

// Accepts only a whole decimal string from 0 to 65535: empty text, trailing characters such as
// "12x" or a value out of range fail and leave out unchanged.
bool ParseLang(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 0xFFFF) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    mk::tool::GlobalOptions options;
    int i = 1;
    // Global options precede the command, each a flag followed by its value; the first argument
    // that is neither flag ends the loop and is taken as the command name.
    while (i < argc) {
        std::string arg = argv[i];
        int* target = arg == "--system-lang"      ? &options.system_lang
                      : arg == "--interface-lang" ? &options.interface_lang
                                                  : nullptr;
        if (!target) break;
        if (i + 1 >= argc || !ParseLang(argv[i + 1], *target)) {
            std::fprintf(stderr, "mkutil: %s needs a language id from 0 to 65535\n", arg.c_str());
            return 2;
        }
        i += 2;
    }
    if (i >= argc) {
        PrintUsage();
        return 2;
    }
    const std::string name = argv[i];
    for (const auto& group : mk::tool::CommandTable()) {
        // The command sees only the arguments after its name, and its return value becomes the
        // exit status.
        if (name == group.name) return group.run(options, mk::tool::Args(argv + i + 1, argv + argc));
    }
    std::fprintf(stderr, "mkutil: unknown command '%s'\n", name.c_str());
    PrintUsage();
    return 2;
}
