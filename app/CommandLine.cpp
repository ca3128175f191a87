/*
 * Turns the argument list into a CommandLine in one pass. It fails on the first unknown option,
 * missing value or bad answer.
 */
#include "app/CommandLine.h"

namespace mk {
namespace {

bool IsNoSplash(const std::string& arg) {
    return arg.size() == 3 && arg[0] == '-' && (arg[1] == 'N' || arg[1] == 'n') &&
           (arg[2] == 'S' || arg[2] == 's');
}

}  // namespace

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again. A next argument that is empty or absent is an error.
        auto value = [&](const char* option) -> Result<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                return Error{std::string(option) + " needs a value", std::nullopt};
            }
            return args[++i];
        };
        // The splash switch counts only as the first argument. Anywhere else it falls through to
        // the unknown-argument error.
        if (i == 0 && IsNoSplash(arg)) {
            line.noSplash = true;
        } else if (arg == "--data") {
            line.dataFolder = MK_TRY(value("--data"));
        } else if (arg == "--screenshot") {
            line.screenshot = MK_TRY(value("--screenshot"));
        } else if (arg == "--answer-dialogs") {
            const std::string answer = MK_TRY(value("--answer-dialogs"));
            if (answer != "yes" && answer != "no") {
                return Error{"--answer-dialogs takes yes or no", std::nullopt};
            }
            line.answerDialogs = answer == "yes";
        } else {
            return Error{"unknown argument: " + arg, std::nullopt};
        }
    }
    return line;
}

}  // namespace mk
