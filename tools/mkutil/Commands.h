// The command groups of mkutil; each takes the arguments after its group name.
#pragma once

#include <string>
#include <vector>

namespace mk::tool {

// Global options that every group may consult.
struct GlobalOptions {
    int system_lang = 1033;
    int interface_lang = 1033;
};

using Args = std::vector<std::string>;
// Each returns the process exit status; errors go to standard error.
int RunPacked(const GlobalOptions& options, const Args& args);
int RunConfig(const GlobalOptions& options, const Args& args);
int RunPet(const GlobalOptions& options, const Args& args);
int RunMind(const GlobalOptions& options, const Args& args);
int RunIndex(const GlobalOptions& options, const Args& args);
int RunMail(const GlobalOptions& options, const Args& args);
int RunDrawer(const GlobalOptions& options, const Args& args);
int RunPop3(const GlobalOptions& options, const Args& args);
int RunSmtp(const GlobalOptions& options, const Args& args);
// "mail parse": takes the arguments after "parse".
int RunMailParse(const GlobalOptions& options, const Args& args);
// "pack KIND SOURCE OUT" and "unpack FILE OUT [KIND]": package files and their sources.
int RunPack(const GlobalOptions& options, const Args& args);
int RunUnpack(const GlobalOptions& options, const Args& args);
// "letter KIND SEX N CONFIG" and "report CONFIG GUEST": the pet's letters and reports.
int RunLetter(const GlobalOptions& options, const Args& args);
int RunReport(const GlobalOptions& options, const Args& args);
// "picture IN.png IMAGE.bmp [MASK.bmp]": a program picture and its mask from a PNG.
int RunPicture(const GlobalOptions& options, const Args& args);
// "world check DATA" and "world sheet DATA OUT.png": the world in a data folder.
int RunWorld(const GlobalOptions& options, const Args& args);
// "room render DATA OUT.png ...": the room of a data folder drawn as the program draws it.
int RunRoom(const GlobalOptions& options, const Args& args);
// "postman DATA OUT_DIR": the postman's walk through a data folder's room, frame by frame.
int RunPostman(const GlobalOptions& options, const Args& args);

struct CommandGroup {
    const char* name;
    const char* usage;
    int (*run)(const GlobalOptions&, const Args&);
};
const std::vector<CommandGroup>& CommandTable();

}  // namespace mk::tool
