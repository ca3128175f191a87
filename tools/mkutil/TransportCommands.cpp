// mkutil pop3 fetch / smtp send: a receiving or sending run without windows. The tool
// stays free of the window system, so the protocol clients are driven here over a plain
// blocking socket: read a chunk, hand its lines to the client, write what it answers.
#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CfgFile.h"
#include "app/CfgHeadlessHost.h"
#include "base/FileIO.h"
#include "store/GuestQueue.h"
#include "store/MailFile.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/ParseWhole.h"
#include "transport/LineAssembler.h"
#include "transport/Pop3.h"
#include "transport/Smtp.h"

namespace mk::tool {
namespace {

using transport::Output;

// A silent server ends the run after this long, as in the program.
constexpr int kInactivityMs = 120000;
// Limits handed to ReadWholeFile: 4 KiB for the password file and 64 MiB for each composed
// message.
constexpr std::size_t kMaxPasswordBytes = 4096;
constexpr std::size_t kMaxComposedBytes = 64u * 1024u * 1024u;

// Prints the synopsis of both commands and returns 2, the exit code for a bad command line; the
// option loops return it directly on any parse failure.
int Usage() {
    std::fputs(
        "usage: mkutil pop3 fetch --server HOST --port N --user U --password-file F [--apop]\n"
        "                         [--leave] [--unread-only] [--attachments DIR] FOLDER\n"
        "       mkutil smtp send --server HOST --port N --from ADDR MSG...\n",
        stderr);
    return 2;
}

// A JSON string of bytes: each byte is the character of the same code.
std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b >= 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool ParsePort(const std::string& text, std::uint16_t& port) {
    // Rejects 0 and anything above 65535, so "8080" gives 8080 while "0" and "70000" fail.
    unsigned value = 0;
    if (!ParseWhole(text, value) || value == 0 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// One blocking TCP connection delivering lines to a client.
class Connection {
  public:
    // Closes the socket only if Open succeeded and Close was not called since.
    ~Connection() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Empty on success, else why not.
    std::string Open(const std::string& host, std::uint16_t port) {
        addrinfo hints{};
        // Only IPv4 stream addresses are requested; each returned address is tried in turn until
        // one connects.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0)
            return "cannot find " + host + ": " + ::gai_strerror(rc);
        // Each failed connect appends its errno text, so the final message lists every attempt.
        std::string error = "cannot connect to " + host + ":" + service;
        for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0)
                continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
                m_fd = fd;
                sockaddr_in local{};
                socklen_t length = sizeof local;
                char text[INET_ADDRSTRLEN] = "127.0.0.1";
                if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
                    ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
                m_localAddress = text;
                break;
            }
            error += std::string(": ") + std::strerror(errno);
            ::close(fd);
        }
        ::freeaddrinfo(found);
        // Only the socket of the first address that connected is left open; the others were closed
        // in the loop.
        return m_fd >= 0 ? std::string() : error;
    }
    const std::string& LocalAddress() const { return m_localAddress; }
    bool IsOpen() const { return m_fd >= 0; }
    // Marks the link closed, which ends Drive's loop and makes Write return false; a second call
    // does nothing.
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Loops because send may accept only part of the bytes; EINTR retries, MSG_NOSIGNAL keeps a
    // peer that closed from raising SIGPIPE, and any other failure or a zero return gives false.
    bool Write(std::string_view bytes) {
        while (!bytes.empty() && m_fd >= 0) {
            const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return m_fd >= 0;
    }
    enum class ReadResult { kData, kClosed, kTimeout, kError };
    // Waits for the next chunk and hands its lines to sink(line, complete).
    template <class Sink>
    ReadResult Read(Sink&& sink) {
        // poll waits up to kInactivityMs, and a return of 0 means the server stayed silent that
        // long.
        pollfd p{m_fd, POLLIN, 0};
        int rc;
        do
            rc = ::poll(&p, 1, kInactivityMs);
        while (rc < 0 && errno == EINTR);
        if (rc == 0)
            return ReadResult::kTimeout;
        if (rc < 0)
            return ReadResult::kError;
        // One recv of at most 64 KiB; an interrupted recv counts as kData with nothing fed, so the
        // caller simply reads again.
        const ssize_t n = ::recv(m_fd, m_chunk, sizeof m_chunk, 0);
        if (n == 0)
            return ReadResult::kClosed;
        if (n < 0)
            return errno == EINTR ? ReadResult::kData : ReadResult::kError;
        // The assembler keeps partial lines between chunks and calls sink for each line, with a
        // flag saying whether the line was complete.
        m_framing.Feed(std::string_view(m_chunk, static_cast<std::size_t>(n)), sink);
        return ReadResult::kData;
    }

  private:
    // -1 while closed; Open sets it only after a successful connect.
    int m_fd = -1;
    std::string m_localAddress;
    transport::LineAssembler m_framing;
    // The receive buffer lives inside the object, which makes each Connection about 64 KiB large.
    char m_chunk[64 * 1024];
};

// Sends what the client answered; false (and the result says why) when the line broke.
bool WriteOut(Connection& link, const Output& out, std::string& result) {
    // An empty answer needs no write and counts as success.
    if (out.send.empty() || link.Write(out.send))
        return true;
    result = "the connection broke while sending";
    return false;
}

// Runs the client until the connection ends: handle(out) carries out each answer and
// returns false to stop early.
template <class Client, class Handle>
void Drive(Connection& link, Client& client, Handle&& handle) {
    Output out;
    // The client speaks first through OnConnected, before any read, and handle sends that answer.
    client.OnConnected(out);
    bool running = handle(out);
    while (running && link.IsOpen()) {
        bool stop = false;
        // Within one chunk, every line after handle returned false is dropped.
        const auto result = link.Read([&](std::string_view line, bool complete) {
            if (stop)
                return;
            out.Clear();
            client.OnLine(line, complete, out);
            stop = !handle(out);
        });
        if (stop)
            break;
        // Only kData keeps the loop going; a close, a timeout or an error each give the client one
        // last callback, and handle carries out that answer before Drive returns.
        out.Clear();
        switch (result) {
            case Connection::ReadResult::kData:
                continue;
            case Connection::ReadResult::kClosed:
                // The link is closed before OnDisconnected or OnSocketError, so those answers
                // cannot be written; after a timeout the link stays open for the client's answer.
                link.Close();
                client.OnDisconnected(out);
                break;
            case Connection::ReadResult::kTimeout:
                client.OnTimeout(out);
                break;
            case Connection::ReadResult::kError:
                link.Close();
                client.OnSocketError(out);
                break;
        }
        handle(out);
        break;
    }
}

// The first line of the password file, without its line end.
Result<std::string> ReadPassword(const std::string& path) {
    // The file is capped at kMaxPasswordBytes; "secret\r\nrest" yields "secret", and a file with
    // no line end is taken whole.
    auto bytes = ReadWholeFile(path, kMaxPasswordBytes);
    if (!bytes)
        return bytes.error();
    std::string text(bytes->begin(), bytes->end());
    text = text.substr(0, text.find_first_of("\r\n"));
    return text;
}

struct PopOptions {
    std::string server;
    std::uint16_t port = 0;
    transport::Pop3Settings settings;
    std::string passwordFile;
    std::string attachments;
    std::string folder;
};

int Pop3Fetch(const GlobalOptions& global, const Args& args) {
    PopOptions o;
    // Fetched mail is deleted on the server unless --leave clears this.
    o.settings.deleteAfterFetch = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--server" && hasValue)
            o.server = args[++i];
        else if (a == "--port" && hasValue) {
            if (!ParsePort(args[++i], o.port))
                return Usage();
        } else if (a == "--user" && hasValue)
            o.settings.user = args[++i];
        else if (a == "--password-file" && hasValue)
            o.passwordFile = args[++i];
        else if (a == "--attachments" && hasValue)
            o.attachments = args[++i];
        else if (a == "--apop")
            o.settings.useApop = true;
        else if (a == "--leave")
            o.settings.deleteAfterFetch = false;
        else if (a == "--unread-only")
            o.settings.unreadOnly = true;
        else if (!a.starts_with("--") && o.folder.empty())
            o.folder = a;
        else
            return Usage();
    }
    // Server, port, user, password file and folder are all required; a second positional word has
    // already failed in the loop, because the folder was set.
    if (o.server.empty() || o.port == 0 || o.settings.user.empty() || o.passwordFile.empty() ||
        o.folder.empty())
        return Usage();
    // The port reaches the client's settings only after parsing, with the same value the socket
    // connects to.
    o.settings.port = o.port;
    auto password = ReadPassword(o.passwordFile);
    if (!password) {
        std::fprintf(stderr, "mkutil: %s: %s\n", o.passwordFile.c_str(),
                     password.error().Describe().c_str());
        return 1;
    }
    o.settings.password = *password;

    // The configuration keeps the last unique id between runs; a folder without one
    // starts from the defaults.
    CfgHeadlessHost host;
    CCfgFile cfg(host, CfgPaths::InFolder(o.folder));
    cfg.SetDefaults();
    std::error_code ec;
    // A missing configuration file is not an error, but one that exists and fails to load ends the
    // run.
    if (std::filesystem::exists(cfg.Paths().config, ec)) {
        if (auto loaded = cfg.Load(); !loaded) {
            std::fprintf(stderr, "mkutil: %s: %s\n", cfg.Paths().config.c_str(),
                         loaded.error().Describe().c_str());
            return 1;
        }
    }
    // The In-box folder is created if absent; its message file is then opened and its index
    // loaded, and either failure ends the run with 1.
    std::filesystem::create_directories(o.folder + "/In-box", ec);
    CRxFile inbox(o.folder + "/In-box", "In-box.mkm", "In-box.mkl");
    if (auto opened = inbox.Open(); !opened) {
        std::fprintf(stderr, "mkutil: In-box: %s\n", opened.error().Describe().c_str());
        return 1;
    }
    if (auto loaded = inbox.LoadIndex(); !loaded) {
        std::fprintf(stderr, "mkutil: In-box: %s\n", loaded.error().Describe().c_str());
        return 1;
    }
    CGuestArray guests;
    ReceiveContext context;
    // Received messages are parsed with the tool's interface language and attachments go to
    // --attachments, which is empty when absent; extra guests found while storing collect in
    // guests, whose count is printed at the end.
    context.parser.interfaceLanguage = global.interface_lang;
    context.parser.attachmentsFolder = o.attachments;
    context.guests = &guests;

    transport::CPOP3 pop(o.settings);
    // Resumes from the unique id saved by an earlier run.
    pop.SetLastUniqueId(cfg.PopServerState());
    // Connect prepares the client before the socket exists; its first words come from OnConnected
    // inside Drive.
    pop.Connect();
    Connection link;
    // Stays "ok" unless a step below records a reason; the tests after the drive compare against
    // this exact text.
    std::string result = "ok";
    int fetched = 0;
    std::vector<std::string> notFiled;
    if (std::string error = link.Open(o.server, o.port); !error.empty()) {
        result = error;
    } else {
        // Each pass writes the client's answer and then acts on its reports; answers produced
        // meanwhile go into next and are written on the following pass, so a chain of messages can
        // be filed without waiting for another read.
        Drive(link, pop, [&](Output& out) {
            for (;;) {
                if (!WriteOut(link, out, result))
                    return false;
                Output next;
                bool more = true;
                for (const auto& r : out.reports) {
                    switch (r.message) {
                        case transport::kPopMessageReady: {
                            // Each stored message counts as fetched, and a failure is kept for the
                            // result; NextMessage is told whether the message was filed.
                            auto stored = inbox.StoreReceived(pop.TakeMessage(), context);
                            if (stored)
                                ++fetched;
                            else
                                notFiled.push_back(stored.error().Describe());
                            pop.NextMessage(next, stored.ok());
                            break;
                        }
                        case transport::kPopMessageTooLarge:
                            // wParam carries the message number the client reported.
                            notFiled.push_back("message " + std::to_string(r.wParam) +
                                               " is larger than the limit and stays on the server");
                            break;
                        case transport::kPopLoginRefused:
                            result = "login refused: " + pop.LastError();
                            break;
                        case transport::kPopProtocolError:
                            result = "server error: " + pop.LastError();
                            break;
                        case transport::kPopSocketError:
                            result = "socket error";
                            break;
                        case transport::kPopDisconnected:
                            more = false;
                            break;
                        default:
                            break;
                    }
                }
                // The client asked to close; the link then reports closed and Drive stops.
                if (out.close)
                    link.Close();
                // Ends the pass when nothing more is queued or the server disconnected; Drive
                // keeps reading only while more is true and the link is still open.
                if (next.Empty() || !more)
                    return more && link.IsOpen();
                out = std::move(next);
            }
        });
    }
    inbox.CloseIndex();
    // The state is saved only when at least one message was filed; a save error replaces the
    // result only if it was still ok, so an earlier failure is kept.
    if (fetched > 0) {
        cfg.SetPopServerState(pop.LastUniqueIdFetched());
        if (auto saved = cfg.Save(); !saved && result == "ok")
            result = "cannot save the configuration: " + saved.error().Describe();
    }
    // Filing failures show only when nothing else went wrong, and only the first one is named.
    if (result == "ok" && !notFiled.empty())
        result = "not filed: " + notFiled.front();
    // A single JSON line; last_uid is the configuration's value, which was updated above only when
    // something was fetched.
    std::printf("{\"fetched\": %d, \"last_uid\": %s, \"guests\": %d, \"result\": %s}\n", fetched,
                JsonString(cfg.PopServerState()).c_str(), guests.Count(),
                JsonString(result).c_str());
    std::fflush(stdout);
    if (result != "ok") {
        std::fprintf(stderr, "mkutil: pop3 fetch: %s\n", result.c_str());
        return 1;
    }
    return 0;
}

// To and Cc of a composed message's header block, unfolded.
void RecipientsOf(std::string_view message, std::string& to, std::string& cc) {
    // Reads header lines up to the first empty one; a line starting with a space or tab continues
    // the To or Cc field before it. Example: "To: a@x", "  b@y", "CC: c@z" give to " a@x  b@y" and
    // cc " c@z". Names match in any case, and a repeated To is joined with a comma.
    std::string* field = nullptr;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string_view::npos)
            end = message.size();
        std::string_view line = message.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            break;
        if ((line.front() == ' ' || line.front() == '\t') && field != nullptr) {
            *field += line;
            continue;
        }
        field = nullptr;
        const std::size_t colon = line.find(':');
        // A line without a colon gets an empty name and matches neither field, so colon is never
        // used below in that case.
        std::string name(line.substr(0, colon == std::string_view::npos ? 0 : colon));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "to")
            field = &to;
        else if (name == "cc")
            field = &cc;
        if (field != nullptr) {
            if (!field->empty())
                *field += ',';
            *field += line.substr(colon + 1);
        }
    }
}

int SmtpSend(const Args& args) {
    std::string server, from;
    std::uint16_t port = 0;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--server" && hasValue)
            server = args[++i];
        else if (args[i] == "--port" && hasValue) {
            if (!ParsePort(args[++i], port))
                return Usage();
        } else if (args[i] == "--from" && hasValue)
            from = args[++i];
        else if (!args[i].starts_with("--"))
            files.push_back(args[i]);
        else
            return Usage();
    }
    if (server.empty() || port == 0 || from.empty() || files.empty())
        return Usage();
    // Every file is read before connecting, so an unreadable one ends the run before any network
    // use.
    std::vector<std::string> messages;
    for (const auto& f : files) {
        auto bytes = ReadWholeFile(f, kMaxComposedBytes);
        if (!bytes) {
            std::fprintf(stderr, "mkutil: %s: %s\n", f.c_str(), bytes.error().Describe().c_str());
            return 1;
        }
        messages.emplace_back(bytes->begin(), bytes->end());
    }

    transport::CSMTP smtp({from, port});
    smtp.Connect();
    Connection link;
    std::string result = "ok";
    // next indexes the file to send when the server is next ready; accepted counts the messages
    // the server took.
    std::size_t next = 0;
    int accepted = 0;
    if (std::string error = link.Open(server, port); !error.empty()) {
        result = error;
    } else {
        // The client gets the local side's address that was found while connecting.
        smtp.SetLocalAddress(link.LocalAddress());
        Drive(link, smtp, [&](Output& out) {
            for (;;) {
                if (!WriteOut(link, out, result))
                    return false;
                Output more;
                bool running = true;
                for (const auto& r : out.reports) {
                    switch (r.message) {
                        // An accepted message is counted and then, like the server's ready reply,
                        // starts the next file, or the quit after the last one.
                        case transport::kSmtpAccepted:
                            ++accepted;
                            [[fallthrough]];
                        case transport::kSmtpReady:
                            if (next < messages.size()) {
                                std::string to, cc;
                                RecipientsOf(messages[next], to, cc);
                                // A message whose headers give no recipient stops the run with a
                                // quit; next still advances past it.
                                if (!smtp.SendMail(to, cc, messages[next], more)) {
                                    result = files[next] + ": no recipient to send to";
                                    smtp.Quit(more);
                                }
                                ++next;
                            } else {
                                smtp.Quit(more);
                            }
                            break;
                        case transport::kSmtpFailed:
                            result = "server refused: " + smtp.LastError();
                            break;
                        case transport::kSmtpRecipientRefused:
                            result = "recipient refused: " + smtp.LastError();
                            break;
                        case transport::kSmtpSocketError:
                            result = "socket error";
                            break;
                        case transport::kSmtpDisconnected:
                            running = false;
                            break;
                        default:
                            break;
                    }
                }
                // The body is pumped into the queued answer in 4096-byte steps until the client is
                // done, so a whole message is written in one pass.
                while (smtp.Transmitting())
                    smtp.Transmit(4096, more);
                if (out.close) {
                    // After a close request, nothing queued in more is written.
                    link.Close();
                    return false;
                }
                if (more.Empty())
                    return running;
                out = std::move(more);
            }
        });
    }
    // If the server ended early without reporting an error, the result says how many mails it
    // took.
    if (result == "ok" && accepted < static_cast<int>(messages.size()))
        result = "the server closed the connection after " + std::to_string(accepted) + " mails";
    // One JSON line on stdout with the last server reply; on failure the same reply also goes to
    // stderr.
    std::printf("{\"accepted\": %d, \"result\": %s, \"last_reply\": %s}\n", accepted,
                JsonString(result).c_str(), JsonString(smtp.LastReply()).c_str());
    std::fflush(stdout);
    if (result != "ok") {
        std::fprintf(stderr, "mkutil: smtp send: %s (last reply: %s)\n", result.c_str(),
                     smtp.LastReply().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunPop3(const GlobalOptions& options, const Args& args) {
    // Drops the sub-command word, so Pop3Fetch sees only the options and the folder.
    if (args.empty() || args[0] != "fetch")
        return Usage();
    return Pop3Fetch(options, Args(args.begin() + 1, args.end()));
}

int RunSmtp(const GlobalOptions&, const Args& args) {
    if (args.empty() || args[0] != "send")
        return Usage();
    return SmtpSend(Args(args.begin() + 1, args.end()));
}

}  // namespace mk::tool
