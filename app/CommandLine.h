// The program's command line: where the data lives, the unattended options used by
// scripts and tests, and the splash switch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk {

struct CommandLine {
    std::optional<std::string> dataFolder;  // --data DIR
    std::optional<std::string> screenshot;  // --screenshot FILE: grab the shown window, quit
    // --answer-dialogs yes|no: message boxes are answered without showing them and
    // written to the error output (unattended runs).
    std::optional<bool> answerDialogs;
    bool noSplash = false;  // first argument "-NS", any letter case
};

// args without the program name. Unknown options are errors, so a typo does not start
// the program on the wrong data.
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace mk
