// mk_langc: builds a language pack from its translator sources.
//   mk_langc --code-page N --strings FILE [--phrases FILE] [--picture FILE] --out FILE
// Exits 1 with "file:line: what" on stderr when a source cannot go into a pack, so that a
// bad translation stops the build instead of shipping a broken text.
#include "base/FileIO.h"
#include "content/tools/LangSource.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fputs(
        "usage: mk_langc --code-page N --strings FILE [--phrases FILE] [--picture FILE] "
        "--out FILE\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    mk::LanguagePackInputs inputs;
    std::string out;
    bool have_code_page = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        if (option == "--code-page") {
            auto [ptr, ec] = std::from_chars(value, value + std::strlen(value), inputs.codePage);
            if (ec != std::errc() || *ptr != '\0')
                return Usage();
            have_code_page = true;
        } else if (option == "--strings") {
            inputs.stringsPath = value;
        } else if (option == "--phrases") {
            inputs.phrasesPath = value;
        } else if (option == "--picture") {
            inputs.picturePath = value;
        } else if (option == "--out") {
            out = value;
        } else {
            return Usage();
        }
    }
    if (!have_code_page || inputs.stringsPath.empty() || out.empty())
        return Usage();

    auto pack = mk::CompileLanguagePack(inputs);
    if (!pack) {
        std::fprintf(stderr, "mk_langc: %s\n", pack.error().Describe().c_str());
        return 1;
    }
    auto written = mk::WriteFileAtomically(out, *pack);
    if (!written) {
        std::fprintf(stderr, "mk_langc: %s\n", written.error().Describe().c_str());
        return 1;
    }
    return 0;
}
