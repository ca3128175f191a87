/*
 * Tests for CMailObject, the outgoing mail record: its defaults when built from sender settings,
 * how FromStored copies a stored entry and cuts its subject, and how the composed message is
 * cached. ComposedMessage composes once and keeps the result, and copies share it.
 * DropComposedMessage or Reset clears the cache, so a later field change shows up only after a
 * drop. A failed composition must leave the cache empty.
 */
#include "mime/MailObject.h"

#include <gtest/gtest.h>

#include <string>

#include "ComposeTestSupport.h"
#include "mime/Composer.h"

namespace mk::mime {
namespace {

TEST(CMailObject, CreateEmptyTakesTheConfiguration) {
    const CMailObject mail(SenderSettings{"Taro", "postman sig"});
    EXPECT_EQ(mail.senderName, "Taro");
    EXPECT_EQ(mail.signature, "postman sig");
    // A fresh object starts at priority 3, carries no pet and has no composed message yet.
    EXPECT_EQ(mail.priority, 3);
    EXPECT_FALSE(mail.carriesPet);
    EXPECT_FALSE(mail.petRecord);
    EXPECT_EQ(mail.messageKind, 0);
    EXPECT_FALSE(mail.HasComposedMessage());
}

TEST(CMailObject, StoredSubjectIsCutWithoutSplittingACharacter) {
    struct Row {
        const char* name;
        std::string subject;
        std::size_t kept;
    };
    // The stored subject is cut to at most 255 bytes under code page 932, where 0x83 opens a
    // two-byte character. In row one, 254 letters are followed by a pair that starts at byte 255,
    // so only 254 bytes are kept. In row three the pair fills bytes 254 and 255, so byte 255 is a
    // trail byte and all 255 stay. Telling these apart needs a scan of pairs from the start, not a
    // look at the last byte alone.
    const Row rows[] = {
        {"byte 255 is a lead byte", std::string(254, 'a') + "\x83\x65" + std::string(44, 'b'), 254},
        {"byte 255 is an ASCII letter", std::string(300, 'a'), 255},
        {"byte 255 is the trail of a pair that looks like a lead",
         std::string(253, 'a') + "\x83\x83" + std::string(45, 'b'), 255},
        {"255 bytes are kept whole", std::string(254, 'a') + "\x83", 255},
        {"short subjects stay", "Hello", 5},
    };
    // A subject of 255 bytes or fewer is not cut, even when its last byte is a lone lead byte.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoredMail entry;
        entry.subject = row.subject;
        const CMailObject mail =
            CMailObject::FromStored(SenderSettings{"Taro", "sig"}, entry, "body", nullptr, 932);
        EXPECT_EQ(mail.subject, row.subject.substr(0, row.kept));
    }
}

TEST(CMailObject, StoredMailTakesTheEntrysFields) {
    // Fields in order: sender address, to, cc, subject, priority and attachment paths.
    StoredMail entry{"me@example.org",
                     "you@example.net",
                     "cc@example.net",
                     "Re: x",
                     5,
                     {"/home/me/a.txt", "/tmp/b.tar.gz"}};
    int filed = 0;
    const CMailObject mail =
        CMailObject::FromStored(SenderSettings{"Taro", "sig"}, entry, "body", &filed, 1252);
    EXPECT_EQ(mail.senderName, "Taro");
    EXPECT_EQ(mail.senderAddress, "me@example.org");
    EXPECT_EQ(mail.to, "you@example.net");
    EXPECT_EQ(mail.cc, "cc@example.net");
    EXPECT_EQ(mail.priority, 5);
    EXPECT_EQ(mail.body, "body");
    EXPECT_EQ(mail.signature, "sig");
    EXPECT_TRUE(mail.hasAttachments);
    // Each attachment name is the last part of its path, and the filed-entry pointer is kept as
    // passed.
    EXPECT_EQ(mail.attachmentNames, (std::vector<std::string>{"a.txt", "b.tar.gz"}));
    EXPECT_EQ(mail.filedEntry, &filed);
}

TEST(CMailObject, ComposedOnceAndSharedByCopies) {
    CMailObject mail(SenderSettings{"Taro", ""});
    mail.senderAddress = "taro@example.org";
    ComposeEnvironment env{1033, nullptr, testing::FixedStamp()};
    auto first = mail.ComposedMessage(env);
    ASSERT_TRUE(first.ok());
    mail.subject = "changed";  // a cached message is not composed again
    auto second = mail.ComposedMessage(env);
    ASSERT_TRUE(second.ok());
    // Both results point at one message, and that message still lacks the new subject.
    EXPECT_EQ(first->get(), second->get());
    EXPECT_EQ((*second)->find("changed"), std::string::npos);

    CMailObject copy = mail;
    // A copy shares the cached message rather than composing its own.
    EXPECT_EQ(copy.ComposedMessage(env)->get(), first->get());

    mail.DropComposedMessage();
    EXPECT_FALSE(mail.HasComposedMessage());
    // After the drop, the next call composes afresh and picks up the changed subject.
    auto third = mail.ComposedMessage(env);
    ASSERT_TRUE(third.ok());
    EXPECT_NE((*third)->find("Subject: changed\r\n"), std::string::npos);
}

TEST(CMailObject, FailedCompositionLeavesNoCache) {
    testing::MemoryHost host;  // no files: the attachment is missing and the user cancels
    CMailObject mail(SenderSettings{"Taro", ""});
    mail.hasAttachments = true;
    mail.attachmentPaths = {"/gone.txt"};
    mail.attachmentNames = {"gone.txt"};
    EXPECT_FALSE(mail.ComposedMessage({1033, &host, testing::FixedStamp()}).ok());
    EXPECT_FALSE(mail.HasComposedMessage());
    // The host is asked about the missing path exactly once before the failure.
    EXPECT_EQ(host.askedPaths, std::vector<std::string>{"/gone.txt"});
}

TEST(CMailObject, ResetEmptiesEverything) {
    CMailObject mail(SenderSettings{"Taro", "sig"});
    mail.to = "x@y";
    mail.priority = 1;
    mail.carriesPet = true;
    ASSERT_TRUE(mail.ComposedMessage({1033, nullptr, testing::FixedStamp()}).ok());
    mail.Reset();
    // Reset also clears the sender name and signature given at construction, and it returns the
    // priority to 3.
    EXPECT_EQ(mail.senderName, "");
    EXPECT_EQ(mail.signature, "");
    EXPECT_EQ(mail.to, "");
    EXPECT_EQ(mail.priority, 3);
    EXPECT_FALSE(mail.carriesPet);
    EXPECT_FALSE(mail.HasComposedMessage());
}

}  // namespace
}  // namespace mk::mime
