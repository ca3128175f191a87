// The socket stream and both clients against the real test servers (started by the
// mail_servers fixture): a mail sent through Postfix comes back through Dovecot.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/MailLink.h"
#include "tests/platform/QtTestApp.h"
#include "tests/transport/ScriptedServer.h"
#include "transport/Pop3.h"
#include "transport/Smtp.h"

namespace mk::transport {
namespace {

using platform::MailLink;
using test::WaitFor;

// Each line is split at its first '=', so a value may itself hold '='. Lines without '=' are
// skipped, and a later duplicate key overwrites an earlier one. If the file cannot be opened, the
// map comes back empty, and the test reads that as the servers not running.
std::map<std::string, std::string> ServerSettings() {
    std::map<std::string, std::string> values;
    std::ifstream in(MK_MAIL_SERVERS_ENV);
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

TEST(RealServers, SentThroughSmtpAndFetchedThroughPop3) {
    auto env = ServerSettings();
    if (env.empty())
        GTEST_SKIP() << "mail servers not running";
    mk::test::QtApp();
    const std::string address = env["MK_MAIL_USER"] + "@" + env["MK_MAIL_DOMAIN"];
    std::string password;
    // Only the first line of the password file is used, and getline leaves out its newline.
    std::getline(std::ifstream(env["MK_MAIL_PASSWORD_FILE"]), password);
    const auto smtpPort = static_cast<std::uint16_t>(std::stoi(env["MK_SMTP_PORT"]));
    const auto popPort = static_cast<std::uint16_t>(std::stoi(env["MK_POP3_PORT"]));

    std::string body;
    for (int i = 0; i < 2000; ++i)
        body += (i % 10 == 0 ? ".." : "") + std::string("line ") + std::to_string(i) + "\r\n";
    const std::string message = "From: owner@mosskit.test\r\nTo: " + address +
                                "\r\nSubject: through the socket stream\r\n\r\n" + body;

    CSMTP smtp({"owner@mosskit.test", smtpPort});
    MailLink<CSMTP> sending(smtp, nullptr);
    std::vector<std::uint32_t> sent;
    // Every report is recorded. Each command is posted with singleShot(0), so it runs on a later
    // loop turn, after the hook has returned. Ready starts the one mail, and accepted sends QUIT.
    sending.SetReportHook([&](const Report& r) {
        sent.push_back(r.message);
        if (r.message == kSmtpReady)
            QTimer::singleShot(0, [&] {
                sending.Do([&](Output& out) { smtp.SendMail(address, "", message, out); });
            });
        if (r.message == kSmtpAccepted)
            QTimer::singleShot(0, [&] { sending.Do([&](Output& out) { smtp.Quit(out); }); });
    });
    ASSERT_TRUE(sending.Connect("127.0.0.1", smtpPort));
    // Waits until disconnect is the latest report. If the wait times out, the client's last error
    // is printed.
    ASSERT_TRUE(WaitFor([&] { return !sent.empty() && sent.back() == kSmtpDisconnected; }))
        << smtp.LastError();
    ASSERT_EQ(std::count(sent.begin(), sent.end(), kSmtpAccepted), 1) << smtp.LastError();

    // Delivery takes a moment: fetch until the mail is there.
    std::vector<std::string> fetched;
    // Each attempt uses a new client and a new connection. The loop stops after 100 attempts, or
    // as soon as anything has been fetched.
    for (int attempt = 0; attempt < 100 && fetched.empty(); ++attempt) {
        Pop3Settings settings;
        settings.user = env["MK_MAIL_USER"];
        settings.password = password;
        settings.port = popPort;
        settings.useApop = true;
        CPOP3 pop(settings);
        MailLink<CPOP3> receiving(pop, nullptr);
        bool ended = false;
        // Each ready message is taken on a later turn, and the next one is then requested. Any of
        // the four end reports closes the attempt.
        receiving.SetReportHook([&](const Report& r) {
            if (r.message == kPopMessageReady)
                QTimer::singleShot(0, [&] {
                    fetched.push_back(pop.TakeMessage());
                    receiving.Do([&](Output& out) { pop.NextMessage(out); });
                });
            if (r.message == kPopDisconnected || r.message == kPopSocketError ||
                r.message == kPopProtocolError || r.message == kPopLoginRefused)
                ended = true;
        });
        ASSERT_TRUE(receiving.Connect("127.0.0.1", popPort));
        // Waiting for the stream to be closed as well as for the end report keeps the next attempt
        // from overlapping this one.
        ASSERT_TRUE(WaitFor([&] { return ended && !receiving.Stream().Opened(); }))
            << pop.LastError();
        if (fetched.empty())
            WaitFor([n = 0]() mutable { return ++n > 3; });
    }
    // Whatever an earlier test left comes along; ours is the one with this subject.
    const auto ours = std::find_if(fetched.begin(), fetched.end(), [](const std::string& m) {
        return m.find("Subject: through the socket stream\r\n") != std::string::npos;
    });
    ASSERT_NE(ours, fetched.end());
    std::string unstuffed;
    for (int i = 0; i < 2000; ++i)
        unstuffed += (i % 10 == 0 ? "." : "") + std::string("line ") + std::to_string(i) + "\r\n";
    // The fetched text must end with the blank line after the headers followed by the
    // once-unstuffed body. On failure, its first 400 characters are shown.
    EXPECT_TRUE(ours->ends_with("\r\n\r\n" + unstuffed)) << ours->substr(0, 400);
}

}  // namespace
}  // namespace mk::transport
