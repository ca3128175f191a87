// mkutil mail: compose a message from a JSON description, as the SMTP client would send
// it; "parse" is dispatched to its own file.
#include <cmath>
#include <cstdio>
#include <string>

#include "base/FileIO.h"
#include "mime/ComposeHost.h"
#include "mime/Composer.h"
#include "mime/MailObject.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/JsonReader.h"

namespace mk::tool {
namespace {

// A mail description is a few texts and paths; attachments are read from their files.
constexpr std::size_t kMaxJsonBytes = std::size_t{64} << 20;

// Lists both subcommands and returns 2, the usage status, unlike the 1 that Fail returns.
int Usage() {
    std::fprintf(stderr,
                 "usage: mkutil mail compose JSON OUT | mkutil mail parse MSG... "
                 "[--attachments DIR]\n");
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "mkutil mail: %s\n", message.c_str());
    return 1;
}

// key only names the member in the error; the text comes back as the bytes ParseJson made, one per
// character.
Result<std::string> TextMember(const JsonValue& v, const std::string& key) {
    if (v.kind != JsonValue::Kind::Text)
        return Error{key + " must be a text", std::nullopt};
    return v.text;
}

Result<int> IntegerMember(const JsonValue& v, const std::string& key) {
    // Only numbers without a fraction and with magnitude up to 2147483647 pass: 3 passes, while
    // 3.5 and 3e9 fail, and so does -2147483648, whose magnitude exceeds the bound.
    if (v.kind != JsonValue::Kind::Number || v.number != std::floor(v.number) ||
        std::fabs(v.number) > 2147483647.0)
        return Error{key + " must be a whole number", std::nullopt};
    return static_cast<int>(v.number);
}

// Fills the mail from the description; every key is optional, unknown keys are refused so
// that a misspelt one does not silently vanish.
Status FillMail(const JsonValue& doc, mime::CMailObject& mail) {
    if (doc.kind != JsonValue::Kind::Object)
        return Error{"the description must be a JSON object", std::nullopt};
    // Members are visited in the map's key order; the first bad member stops the fill with its
    // error, leaving the mail partly filled.
    for (const auto& [key, value] : doc.members) {
        if (key == "from_name") {
            mail.senderName = MK_TRY(TextMember(value, key));
        } else if (key == "from_address") {
            mail.senderAddress = MK_TRY(TextMember(value, key));
        } else if (key == "to") {
            mail.to = MK_TRY(TextMember(value, key));
        } else if (key == "cc") {
            mail.cc = MK_TRY(TextMember(value, key));
        } else if (key == "subject") {
            mail.subject = MK_TRY(TextMember(value, key));
        } else if (key == "body") {
            mail.body = MK_TRY(TextMember(value, key));
        } else if (key == "signature") {
            mail.signature = MK_TRY(TextMember(value, key));
        } else if (key == "priority") {
            mail.priority = MK_TRY(IntegerMember(value, key));
        } else if (key == "kind") {
            mail.messageKind = MK_TRY(IntegerMember(value, key));
        } else if (key == "carries_pet") {
            if (value.kind != JsonValue::Kind::Bool)
                return Error{"carries_pet must be true or false", std::nullopt};
            mail.carriesPet = value.boolean;
        } else if (key == "pet_text") {
            std::string text = MK_TRY(TextMember(value, key));
            // An empty pet_text leaves petRecord as it was instead of setting it to an empty text.
            if (!text.empty())
                mail.petRecord = std::move(text);
        } else if (key == "attachments") {
            if (value.kind != JsonValue::Kind::Array)
                return Error{"attachments must be an array of paths", std::nullopt};
            // Each path is kept whole in attachmentPaths, and its file name goes into
            // attachmentNames at the same index; the files are not opened here.
            for (const JsonValue& item : value.items) {
                std::string path = MK_TRY(TextMember(item, "every attachment"));
                mail.attachmentNames.push_back(mime::FileNameOfPath(path));
                mail.attachmentPaths.push_back(std::move(path));
            }
            // An empty array sets hasAttachments to false, and a later "attachments" key would add
            // to the earlier lists.
            mail.hasAttachments = !mail.attachmentPaths.empty();
        } else {
            return Error{"unknown key " + key, std::nullopt};
        }
    }
    return Ok{};
}

// args holds "compose", the JSON file and the output file. The description is parsed and filled
// into a mail with default sender settings, then composed with the system language and written
// atomically.
int RunCompose(const GlobalOptions& options, const Args& args) {
    if (args.size() != 3)
        return Usage();
    auto bytes = ReadWholeFile(args[1], kMaxJsonBytes);
    if (!bytes)
        return Fail(bytes.error().Describe());
    auto doc =
        ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!doc)
        return Fail(args[1] + ": " + doc.error().Describe());
    mime::CMailObject mail(mime::SenderSettings{});
    if (auto filled = FillMail(*doc, mail); !filled)
        return Fail(args[1] + ": " + filled.error().Describe());

    mime::FileComposeHost host;  // a tool has no windows: missing files and bad names cancel
    // env holds a pointer to host, which stays alive until ComposedMessage returns.
    mime::ComposeEnvironment env;
    env.systemLanguage = options.system_lang;
    env.host = &host;
    auto message = mail.ComposedMessage(env);
    if (!message)
        return Fail(message.error().Describe());
    const std::string& text = **message;
    auto written = WriteFileAtomically(
        args[2], std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written)
        return Fail(written.error().Describe());
    return 0;
}

}  // namespace

// Dispatches on the first word: compose receives the full list, while parse receives the list
// without the word "parse"; without MK_HAVE_MAIL_PARSE, parse exits with status 2.
int RunMail(const GlobalOptions& options, const Args& args) {
    if (args.empty())
        return Usage();
    if (args[0] == "compose")
        return RunCompose(options, args);
    if (args[0] == "parse") {
#ifdef MK_HAVE_MAIL_PARSE
        return RunMailParse(options, Args(args.begin() + 1, args.end()));
#else
        std::fprintf(stderr, "mkutil: mail parse is not built yet\n");
        return 2;
#endif
    }
    return Usage();
}

}  // namespace mk::tool
