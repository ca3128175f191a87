/*
 * Holds the one table of mkutil commands. Each entry is a name, its usage text and the function
 * that runs it. The table is a function-local static, built on the first call and returned by
 * reference, so every caller shares the same instance for the rest of the program. Several entries
 * take sub-commands, listed with "|" in their usage text. Choosing an entry by name and passing
 * the arguments to its function is done by the callers.
 */
#include "tools/mkutil/Commands.h"

namespace mk::tool {

const std::vector<CommandGroup>& CommandTable() {
    static const std::vector<CommandGroup> table = {
        {"packed", "packed compress IN OUT | packed expand IN OUT", RunPacked},
        {"config", "config rewrite IN OUT", RunConfig},
        {"pet", "pet encode CONFIG OUT | pet decode IN OUT | pet new KIND CONFIG", RunPet},
        {"mind", "mind step CONFIG N [--seed S]", RunMind},
        {"index", "index rewrite FILE", RunIndex},
        {"mail", "mail compose JSON OUT | mail parse MSG... [--attachments DIR]", RunMail},
        {"drawer",
         "drawer list|show|store-received|append-composed|delete|move|sort FOLDER NAME ...",
         RunDrawer},
        {"pop3",
         "pop3 fetch --server HOST --port N --user U --password-file F [--apop] [--leave] "
         "[--unread-only] FOLDER",
         RunPop3},
        {"smtp", "smtp send --server HOST --port N --from ADDR MSG...", RunSmtp},
        {"pack", "pack room|snack|treasure|pose|toy|guest|letters|diary SOURCE OUT", RunPack},
        {"unpack", "unpack FILE OUT [KIND]", RunUnpack},
        {"picture", "picture IN.png IMAGE.bmp [MASK.bmp]", RunPicture},
        {"room",
         "room render DATA OUT.png [--time HH:MM] [--mailer] [--snack FILE] "
         "[--pose KIND POSE MOTION X Y]...",
         RunRoom},
        {"postman", "postman DATA OUT_DIR", RunPostman},
        {"world",
         "world check DATA [--list FILE] | world sheet DATA OUT.png [--poses KIND | --rooms | "
         "--things] [--scale N]",
         RunWorld},
        {"letter", "letter KIND SEX N CONFIG [--seed S]", RunLetter},
        {"report", "report CONFIG GUEST [--strokes N] [--blows N] [--washes N] [--snack NAME] ...",
         RunReport},
    };
    return table;
}

}  // namespace mk::tool
