// mkutil mail parse: received messages parsed as the mail store parses them, one line of
// JSON per message, attachments saved into a folder (a temporary one by default).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/Result.h"
#include "mime/Parser.h"
#include "tools/mkutil/Commands.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// A message larger than this is not mail a server would hand over; the parser itself
// would cope, the limit only keeps a mistaken argument from filling memory.
constexpr std::size_t kMaxMessageBytes = std::size_t{1} << 30;

// English texts of the attachment notice, for a tool that loads no language pack.
const mime::AttachmentNoticeTexts kNoticeTexts = {"The attached file \"", "\" was saved.",
                                                  " is the folder of saved attachments."};

int Usage() {
    std::fprintf(stderr, "usage: mkutil mail parse MSG... [--attachments DIR]\n");
    return 2;
}

// JSON string of bytes, each byte the character of the same code (so that any bytes,
// in any code page, survive the trip and can be compared byte for byte).
void AppendJsonString(std::string& out, std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(b));
        } else if (b < 0x20 || b == 0x7F) {
            out.append("\\u00");
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        } else if (b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else {
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    out.push_back('"');
}

class JsonLine {
  public:
    void Text(const char* key, std::string_view value) {
        Key(key);
        AppendJsonString(m_out, value);
    }
    void Number(const char* key, long value) {
        Key(key);
        m_out += std::to_string(value);
    }
    void Bool(const char* key, bool value) {
        Key(key);
        m_out += value ? "true" : "false";
    }
    void TextList(const char* key, const std::vector<std::string>& values) {
        Key(key);
        m_out.push_back('[');
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i)
                m_out.push_back(',');
            AppendJsonString(m_out, values[i]);
        }
        m_out.push_back(']');
    }
    std::string Finish() {
        m_out += "}\n";
        return std::move(m_out);
    }

  private:
    void Key(const char* key) {
        m_out.push_back(m_out.empty() ? '{' : ',');
        AppendJsonString(m_out, key);
        m_out.push_back(':');
    }
    std::string m_out;
};

std::string ParseOne(std::string message, const GlobalOptions& options, const std::string& folder) {
    mime::ParserSettings settings;
    settings.interfaceLanguage = options.interface_lang;
    settings.notice = kNoticeTexts;
    settings.attachmentsFolder = folder;
    mime::CProcMailBody2 parser(settings);
    parser.Parse(std::move(message));
    const std::string display = parser.DisplayText();

    JsonLine line;
    const mime::HeaderSummary& s = parser.summary;
    line.Text("subject", s.subject);
    line.Text("from", s.from);
    line.Text("to", s.to);
    line.Text("cc", s.cc);
    line.Text("date", s.date);
    line.Number("priority", s.priority);
    line.Text("x_uidl", s.xUidl);
    line.Text("x_mailer", parser.xMailer);
    line.Bool("sender_is_mosskit", parser.senderIsMossKit);
    line.Bool("has_mime_version", parser.hasMimeVersion);
    line.Number("sender_language", parser.senderLanguage);
    line.Text("pet_text", parser.petPartText);
    line.Text("header_text", parser.DecodedHeaderBlock());
    line.Text("display_text", display);
    line.TextList("attachments", parser.savedAttachments);
    return line.Finish();
}

// The whole file as text, read straight into the string the parser keeps.
Result<std::string> ReadMessage(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return Error{"cannot open the message", std::nullopt};
    std::string text;
    // Reserved up front so that a large message is not copied while the string grows.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec)
        text.reserve(std::min<std::uintmax_t>(size, kMaxMessageBytes));
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if (text.size() + n > kMaxMessageBytes) {
            std::fclose(f);
            return Error{"message larger than 1 GiB", std::nullopt};
        }
        text.append(buffer, n);
    }
    const bool bad = std::ferror(f);
    std::fclose(f);
    if (bad)
        return Error{"cannot read the message", std::nullopt};
    return text;
}

// The message files named: a file as it is, a folder as its regular files in name order.
std::vector<std::string> MessageFiles(const std::vector<std::string>& names, bool& failed) {
    std::vector<std::string> files;
    for (const std::string& name : names) {
        std::error_code ec;
        if (!fs::is_directory(name, ec)) {
            files.push_back(name);
            continue;
        }
        std::vector<std::string> inFolder;
        for (const auto& entry : fs::directory_iterator(name, ec))
            if (entry.is_regular_file(ec))
                inFolder.push_back(entry.path().string());
        if (ec) {
            std::fprintf(stderr, "mkutil: %s: cannot list the folder\n", name.c_str());
            failed = true;
        }
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

}  // namespace

int RunMailParse(const GlobalOptions& options, const Args& args) {
    std::vector<std::string> names;
    std::string folder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--attachments") {
            if (i + 1 >= args.size())
                return Usage();
            folder = args[++i];
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.empty())
        return Usage();

    std::string temporary;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "mkutil-attach-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "mkutil: cannot create a temporary folder\n");
            return 1;
        }
        temporary = folder = pattern;
    }

    bool failed = false;
    for (const std::string& file : MessageFiles(names, failed)) {
        auto message = ReadMessage(file);
        if (!message) {
            std::fprintf(stderr, "mkutil: %s: %s\n", file.c_str(),
                         message.error().Describe().c_str());
            failed = true;
            continue;
        }
        const std::string line = ParseOne(std::move(message).value(), options, folder);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::fflush(stdout);
    if (!temporary.empty()) {
        std::error_code ec;
        fs::remove_all(temporary, ec);
    }
    return failed ? 1 : 0;
}

}  // namespace mk::tool
