// mkutil drawer: lists, fills, trims, reorders and reads a drawer (FOLDER/NAME.mkm with
// FOLDER/NAME.mkl) the way the program does. Texts cross JSON byte for byte: each byte
// is the character with the same code (0-255), so code-page text survives the trip.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "base/FileIO.h"
#include "store/GuestQueue.h"
#include "store/MailFile.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/ParseWhole.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Mail bigger than this is not mail a POP3 server hands out.
constexpr std::size_t kMaxMessageBytes = 64u * 1024u * 1024u;
// The size limit handed to ReadWholeFile when the JSON of append-composed comes from a file.
constexpr std::size_t kMaxJsonBytes = 64u * 1024u * 1024u;

constexpr const char* kUsage =
    "usage: mkutil drawer list FOLDER NAME\n"
    "       mkutil drawer show FOLDER NAME I\n"
    "       mkutil drawer store-received FOLDER NAME MSG... [--attachments DIR]\n"
    "       mkutil drawer append-composed FOLDER NAME JSON\n"
    "       mkutil drawer delete FOLDER NAME I...\n"
    "       mkutil drawer move FOLDER NAME DESTFOLDER DESTNAME I...\n"
    "       mkutil drawer sort FOLDER NAME KEY\n";

// A malformed command line exits with 2; Fail below gives 1 for a command that was understood but
// did not succeed.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "mkutil: %s\n", what.c_str());
    return 1;
}

// Bytes as the characters of the same codes, in UTF-8 for the JSON library.
std::string BytesToJsonText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// The reverse; fails on characters above 255 (the library has checked the UTF-8).
Result<std::string> JsonTextToBytes(const std::string& text, const char* key) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += text[i];
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size()) {
            out += static_cast<char>(((b & 0x03) << 6) |
                                     (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return Error{std::string("\"") + key + "\" holds a character above 255", std::nullopt};
        }
    }
    return out;
}

// The whole text must be a non-negative int; the upper bound depends on the drawer and is left to
// the caller.
bool ParseIndex(const std::string& text, int& out) {
    return ParseWhole(text, out) && out >= 0;
}

// The name must stay inside FOLDER, so it may hold no slash and may not be empty, "." or "..".
bool ValidName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// An existing drawer, or with create a new one.
Result<std::unique_ptr<CRxFile>> OpenDrawer(const std::string& folder, const std::string& name,
                                            bool create) {
    if (!ValidName(name))
        return Error{"not a drawer name: " + name, std::nullopt};
    const std::string base = folder + "/" + name;
    std::error_code ec;
    // Without create, either file alone counts as a drawer, and only when both are missing is it
    // an error; with create, missing files are left to Open.
    if (!create && !fs::exists(base + ".mkm", ec) && !fs::exists(base + ".mkl", ec))
        return Error{"no drawer " + base + ".mkm / .mkl", std::nullopt};
    auto drawer = std::make_unique<CRxFile>(folder, name + ".mkm", name + ".mkl");
    MK_TRY(drawer->Open());
    return drawer;
}

Json EntryJson(const CTOC& e) {
    // Absent header fields come out as empty strings, so the listing shows no difference between
    // absent and empty.
    auto text = [](const std::optional<std::string>& t) { return BytesToJsonText(t.value_or("")); };
    Json attachments = Json::array();
    for (const auto& a : e.Attachments())
        attachments.push_back(BytesToJsonText(a));
    return Json{{"start", e.Start()},
                {"body_start", e.BodyStart()},
                {"body_length", e.BodyLength()},
                {"state", e.State()},
                {"pet", e.PetFlag()},
                {"attachment", e.AttachmentFlag()},
                {"received", e.ReceivedFlag()},
                {"from", text(e.From())},
                {"to", text(e.To())},
                {"cc", text(e.CC())},
                {"subject", text(e.Subject())},
                {"date", text(e.Date())},
                {"priority", e.Priority()},
                {"id", BytesToJsonText(e.MessageId())},
                {"attachments", attachments}};
}

int List(const std::string& folder, const std::string& name) {
    auto drawer = OpenDrawer(folder, name, false);
    if (!drawer)
        return Fail(drawer.error().Describe());
    Json out = Json::array();
    // Entries are listed in index order; these positions are the ones show, delete and move take.
    for (int i = 0; i < (*drawer)->Count(); ++i)
        out.push_back(EntryJson(*(*drawer)->Toc().EntryAt(i)));
    std::printf("%s\n", out.dump(2).c_str());
    // A tail of the index that could not be read is reported on standard error, but the listing of
    // what was read still exits with 0.
    if (const auto& dropped = (*drawer)->LastLoad().droppedTail)
        std::fprintf(stderr, "mkutil: index read up to byte %zu: %s\n",
                     (*drawer)->LastLoad().endOfRecords, dropped->Describe().c_str());
    // A failed flush means the listing may not have reached its output, so it counts as a failure.
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the list");
}

int Show(const GlobalOptions& options, const std::string& folder, const std::string& name,
         const std::string& index) {
    int i = 0;
    if (!ParseIndex(index, i))
        return Usage();
    auto drawer = OpenDrawer(folder, name, false);
    if (!drawer)
        return Fail(drawer.error().Describe());
    mime::DisplaySettings settings;
    settings.systemLanguage = options.system_lang;
    auto text = (*drawer)->ReadForDisplay(i, settings);
    if (!text)
        return Fail(text.error().Describe());
    std::fwrite(text->data(), 1, text->size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the text");
}

int StoreReceived(const GlobalOptions& options, const Args& all) {
    ReceiveContext context;
    context.parser.interfaceLanguage = options.interface_lang;
    Args args;
    // "--attachments" may stand anywhere among the arguments and a later one overrides an earlier
    // one; with nothing after it, the line is malformed. What is left must be FOLDER NAME MSG...
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != "--attachments") {
            args.push_back(all[i]);
        } else if (i + 1 < all.size()) {
            context.parser.attachmentsFolder = all[++i];
        } else {
            return Usage();
        }
    }
    // At least one message file is needed after FOLDER and NAME.
    if (args.size() < 3)
        return Usage();
    auto drawer = OpenDrawer(args[0], args[1], true);
    if (!drawer)
        return Fail(drawer.error().Describe());
    CGuestArray guests;
    context.guests = &guests;
    CRxFile& inbox = **drawer;
    // As the receiving run does: the index stays open while mail comes in.
    if (auto loaded = inbox.LoadIndex(); !loaded)
        return Fail(loaded.error().Describe());
    int failures = 0;
    for (std::size_t i = 2; i < args.size(); ++i) {
        auto raw = ReadWholeFile(args[i], kMaxMessageBytes);
        // A file that cannot be read is treated like a message that cannot be stored: its error is
        // reported and counted.
        Result<int> stored =
            raw ? inbox.StoreReceived(std::string(raw->begin(), raw->end()), context)
                : Result<int>(raw.error());
        if (!stored) {
            // One bad message does not stop the others.
            std::fprintf(stderr, "mkutil: %s: %s\n", args[i].c_str(),
                         stored.error().Describe().c_str());
            ++failures;
            continue;
        }
        // Each stored message gives a line with its entry position, its pet flag and its file
        // name, separated by tabs.
        std::printf("%d\t%d\t%s\n", *stored, inbox.Toc().EntryAt(*stored)->PetFlag(),
                    args[i].c_str());
    }
    inbox.CloseIndex();
    std::printf("guests waiting: %d\n", guests.Count());
    if (std::fflush(stdout) != 0)
        return Fail("cannot write the report");
    // Exit 1 when any message failed, although the others stay stored.
    return failures == 0 ? 0 : 1;
}

// A missing key gives an empty text with present set to false; a key that holds anything but a
// string is an error.
Result<std::string> TextField(const Json& message, const char* key, bool& present) {
    present = message.contains(key);
    if (!present)
        return std::string();
    if (!message[key].is_string())
        return Error{std::string("\"") + key + "\" must be a string", std::nullopt};
    return JsonTextToBytes(message[key].get<std::string>(), key);
}

Result<std::pair<CTOC, std::string>> ComposedFromJson(const Json& message) {
    if (!message.is_object())
        return Error{"the message must be a JSON object", std::nullopt};
    CTOC entry;
    bool present = false;
    // To, from and subject are set even when absent, as empty texts; cc is set only when present,
    // so otherwise the entry keeps its own value.
    entry.SetTo(MK_TRY(TextField(message, "to", present)));
    entry.SetFrom(MK_TRY(TextField(message, "from", present)));
    entry.SetSubject(MK_TRY(TextField(message, "subject", present)));
    const std::string cc = MK_TRY(TextField(message, "cc", present));
    if (present)
        entry.SetCC(cc);
    const std::string body = MK_TRY(TextField(message, "body", present));
    if (message.contains("priority")) {
        const Json& p = message["priority"];
        // The range is checked on the long long before narrowing to int, so a huge number cannot
        // wrap into 1 to 5.
        if (!p.is_number_integer() || p.get<long long>() < 1 || p.get<long long>() > 5)
            return Error{"\"priority\" must be a whole number from 1 to 5", std::nullopt};
        entry.SetPriority(static_cast<std::uint8_t>(p.get<int>()));
    }
    std::vector<std::string> attachments;
    if (message.contains("attachments")) {
        const Json& list = message["attachments"];
        if (!list.is_array())
            return Error{"\"attachments\" must be an array of strings", std::nullopt};
        for (const Json& a : list) {
            if (!a.is_string())
                return Error{"\"attachments\" must be an array of strings", std::nullopt};
            attachments.push_back(MK_TRY(JsonTextToBytes(a.get<std::string>(), "attachments")));
        }
    }
    // The attachment flag follows the list: 1 when at least one attachment is given, 0 otherwise.
    entry.SetAttachmentFlag(attachments.empty() ? 0 : 1);
    entry.SetAttachments(std::move(attachments));
    return std::pair{std::move(entry), body};
}

int AppendComposed(const std::string& folder, const std::string& name, const std::string& source) {
    std::string text;
    // A source that begins with "{" is the JSON itself; anything else is taken as the path of a
    // JSON file.
    if (!source.empty() && source.front() == '{') {
        text = source;
    } else {
        auto bytes = ReadWholeFile(source, kMaxJsonBytes);
        if (!bytes)
            return Fail(bytes.error().Describe());
        text.assign(bytes->begin(), bytes->end());
    }
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing.
    const Json message = Json::parse(text, nullptr, false);
    if (message.is_discarded())
        return Fail(source + ": not JSON");
    auto composed = ComposedFromJson(message);
    if (!composed)
        return Fail(composed.error().Describe());
    // The message is checked in full before the drawer is opened or created, so a bad message
    // leaves no new drawer files behind.
    auto drawer = OpenDrawer(folder, name, true);
    if (!drawer)
        return Fail(drawer.error().Describe());
    auto index = (*drawer)->AppendComposed(composed->second, composed->first);
    if (!index)
        return Fail(index.error().Describe());
    std::printf("%d\n", *index);
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the index");
}

// One mark per entry from the listed positions; fails on a position outside the drawer.
Result<std::vector<std::uint8_t>> Marks(const CMailFile& drawer, const Args& positions) {
    // Listing a position twice marks the same entry twice, which does no harm; negative positions
    // are refused by ParseIndex.
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(drawer.Count()), 0);
    for (const auto& p : positions) {
        int i = 0;
        if (!ParseIndex(p, i))
            return Error{"not an entry position: " + p, std::nullopt};
        if (i >= drawer.Count())
            return Error{"no entry " + p + " in a drawer of " + std::to_string(drawer.Count()),
                         std::nullopt};
        marks[static_cast<std::size_t>(i)] = 1;
    }
    return marks;
}

int Delete(const Args& args) {
    auto drawer = OpenDrawer(args[1], args[2], false);
    if (!drawer)
        return Fail(drawer.error().Describe());
    auto marks = Marks(**drawer, Args(args.begin() + 3, args.end()));
    if (!marks)
        return Fail(marks.error().Describe());
    if (auto deleted = (*drawer)->DeleteMarked(*marks); !deleted)
        return Fail(deleted.error().Describe());
    return 0;
}

int Move(const Args& args) {
    auto source = OpenDrawer(args[1], args[2], false);
    if (!source)
        return Fail(source.error().Describe());
    auto marks = Marks(**source, Args(args.begin() + 5, args.end()));
    if (!marks)
        return Fail(marks.error().Describe());
    std::error_code ec;
    if (fs::weakly_canonical(args[1] + "/" + args[2], ec) ==
        fs::weakly_canonical(args[3] + "/" + args[4], ec))
        return Fail("a drawer cannot move messages into itself");
    // The destination is created when missing, but only after the check that it is not the source.
    auto dest = OpenDrawer(args[3], args[4], true);
    if (!dest)
        return Fail(dest.error().Describe());
    if (auto moved = (*source)->MoveMarked(**dest, *marks); !moved)
        return Fail(moved.error().Describe());
    return 0;
}

int Sort(const Args& args) {
    int key = 0;
    // The key must be 0 to 4; what each value sorts by is up to SortBy.
    if (!ParseIndex(args[3], key) || key > 4)
        return Usage();
    auto drawer = OpenDrawer(args[1], args[2], false);
    if (!drawer)
        return Fail(drawer.error().Describe());
    (*drawer)->Toc().SortBy(key);
    if (auto saved = (*drawer)->SaveIndex(); !saved)
        return Fail(saved.error().Describe());
    return 0;
}

}  // namespace

int RunDrawer(const GlobalOptions& options, const Args& args) {
    if (args.empty())
        return Usage();
    const std::string& command = args[0];
    const std::size_t n = args.size();
    // Most commands need an exact count; store-received checks its own, since "--attachments DIR"
    // adds two arguments.
    if (command == "list" && n == 3)
        return List(args[1], args[2]);
    if (command == "show" && n == 4)
        return Show(options, args[1], args[2], args[3]);
    if (command == "store-received")
        return StoreReceived(options, Args(args.begin() + 1, args.end()));
    if (command == "append-composed" && n == 4)
        return AppendComposed(args[1], args[2], args[3]);
    if (command == "delete" && n >= 4)
        return Delete(args);
    if (command == "move" && n >= 6)
        return Move(args);
    if (command == "sort" && n == 4)
        return Sort(args);
    return Usage();
}

}  // namespace mk::tool
