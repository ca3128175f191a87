// Arbitrary server reply streams into both protocol clients, split into chunks where the
// input says, with the window playing along (taking messages, giving mails).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "transport/LineAssembler.h"
#include "transport/Pop3.h"
#include "transport/Smtp.h"

namespace {

using namespace mk::transport;

// The three booleans come from the flag byte, so APOP, unread-only and delete-after-fetch are
// explored in every combination. A last unique id is set before connecting, so the unread-only
// mode has a stored id to compare against.
void RunPop3(std::string_view input, bool apop, bool unreadOnly, bool remove) {
    Pop3Settings settings;
    settings.user = "u";
    settings.password = "p";
    settings.port = 110;
    settings.useApop = apop;
    settings.unreadOnly = unreadOnly;
    settings.deleteAfterFetch = remove;
    CPOP3 pop(settings);
    pop.SetLastUniqueId("u2");
    pop.Connect();
    LineAssembler framing;
    Output out;
    // A 0xFF byte cuts the stream into another chunk, so chunk borders get explored too.
    std::size_t start = 0;
    // The loop runs to input.size() inclusive, so the piece after the last 0xFF, or the whole
    // input when there is none, is still fed. The 0xFF bytes themselves are dropped. For example,
    // "+OK\xFFx" feeds "+OK" and then "x".
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i < input.size() && static_cast<unsigned char>(input[i]) != 0xFF)
            continue;
        framing.Feed(input.substr(start, i - start), [&](std::string_view line, bool complete) {
            pop.OnLine(line, complete, out);
            // This plays the window's part: every ready message is taken and the next one is
            // requested. The output is cleared after each line, so no report is acted on twice.
            for (const auto& r : out.reports)
                if (r.message == kPopMessageReady) {
                    pop.TakeMessage();
                    pop.NextMessage(out);
                }
            out.Clear();
        });
        start = i + 1;
    }
    // After the stream ends, the last fetched id is read and a disconnect is delivered, so the
    // end-of-session code runs on whatever state the input left.
    pop.LastUniqueIdFetched();
    pop.OnDisconnected(out);
}

// The mails++ < 3 test compares before it increments, so counts 0, 1 and 2 send a mail: at most
// three mails per run. The recipient text mixes a named address, a bare address and an unclosed
// parenthesis. The body holds a line starting with ".." and a lone CR.
void RunSmtp(std::string_view input, std::uint32_t port) {
    CSMTP smtp({"me@x", port, "127.0.0.1"});
    smtp.Connect();
    LineAssembler framing;
    Output out;
    int mails = 0;
    framing.Feed(input, [&](std::string_view line, bool complete) {
        smtp.OnLine(line, complete, out);
        for (const auto& r : out.reports)
            if ((r.message == kSmtpReady || r.message == kSmtpAccepted) && mails++ < 3)
                smtp.SendMail("A <a@x>, b@x (c", "d@x", "Subject: s\r\n\r\n..\rline\n", out);
        out.Clear();
        // Transmit is called repeatedly until Transmitting reports false, clearing the output each
        // round, so a queued mail is drained before the next line arrives.
        while (smtp.Transmitting()) {
            smtp.Transmit(2, out);
            out.Clear();
        }
    });
    smtp.Quit(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // Byte 0 is used only as the flag byte. The same remaining bytes drive both clients and the
    // recipient cleaner.
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::uint8_t flags = data[0];
    RunPop3(input, flags & 1, flags & 2, flags & 4);
    RunSmtp(input, (flags & 8) ? 25 : 587);
    // The second argument is the second half of the input; for an odd length the extra byte goes
    // to that half.
    CleanRecipients(input, input.substr(input.size() / 2));
    return 0;
}
