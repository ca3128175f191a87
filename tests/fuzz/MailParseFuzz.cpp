// Fuzzes the received-mail parser: any bytes, read on a Japanese and an English interface,
// must split, display and save attachments without crashing, and every saved file must
// land inside the attachments folder under a plain name.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mime/Parser.h"

namespace {

namespace fs = std::filesystem;

// Builds the folder path once per process, since the static lambda runs only on the first call. It
// uses /dev/shm when that directory exists and the system temporary directory otherwise. The
// process id in the name keeps parallel fuzzing processes from sharing, or deleting, each other's
// folder.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
        return base / ("mk_fuzz_mail_" + std::to_string(::getpid()));
    }();
    return folder;
}

// Walks each sibling chain and recurses into its children, passing depth + 1. Each part's stored
// depth must equal the depth of the walk and stay within kMaxPartDepth. A non-empty body must lie
// wholly between the first and last byte of the message text, so it is a view into that text and
// never a copy or a read past its end.
void CheckTree(const mk::mime::CMailPart* part, std::string_view message, int depth) {
    for (; part; part = part->nextSibling) {
        if (part->depth != depth || depth > mk::mime::kMaxPartDepth)
            std::abort();
        const char* begin = message.data();
        const char* end = begin + message.size();
        if (!part->body.empty() &&
            (part->body.data() < begin || part->body.data() + part->body.size() > end))
            std::abort();
        CheckTree(part->firstChild, message, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte only picks the interface language and is not part of the message. For
    // example, input "\x01abc" parses "abc" on 1041, and "\x02abc" parses it on 1033.
    const int language = (data[0] & 1) ? 1041 : 1033;
    const std::string message(reinterpret_cast<const char*>(data + 1), size - 1);

    const fs::path attach = Folder() / "Attach";
    // Clearing and recreating the folder gives every input an empty folder, so files left by an
    // earlier input cannot pass or fail these checks. The Attach subfolder is not created here.
    fs::remove_all(Folder());
    fs::create_directories(Folder());

    mk::mime::ParserSettings settings;
    settings.interfaceLanguage = language;
    settings.notice = {"[", "]", "<"};
    settings.attachmentsFolder = attach.string();
    {
        mk::mime::CProcMailBody2 parser(settings);
        parser.Parse(message);
        if (parser.PartCount() > mk::mime::kMaxParts)
            std::abort();
        if (parser.rootMessagePart)
            CheckTree(parser.rootMessagePart, parser.MessageText(), 0);
        (void)parser.DisplayText();
        (void)parser.DecodedHeaderBlock();
        // Each saved name must be a single plain path part: not empty, with no slash, and not "."
        // or "..". It must also be a regular file itself; symlink_status does not follow links, so
        // a link does not pass.
        for (const std::string& name : parser.savedAttachments) {
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
                std::abort();
            if (!fs::is_regular_file(fs::symlink_status(attach / name)))
                std::abort();
        }
    }
    // Nothing may appear beside the attachments folder.
    for (const auto& entry : fs::directory_iterator(Folder()))
        if (entry.path() != attach)
            std::abort();
    // Removing the folder again leaves nothing behind between inputs.
    fs::remove_all(Folder());
    return 0;
}
