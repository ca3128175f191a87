// Drawers in a fresh folder per test: written entries, data and index bytes, and a
// readable dump of what each entry's block holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "store/MailFile.h"

namespace mk::test {

class DrawerTest : public TempFolder {
  protected:
    // A drawer named name in the test folder, opened.
    template <class T = CTxFile>
    std::unique_ptr<T> OpenDrawer(const std::string& name) {
        auto drawer = std::make_unique<T>(PathOf(""), name + ".mkm", name + ".mkl");
        drawer->SetClock([] { return SystemTime{2000, 3, 0, 5, 9, 5, 3, 0}; });
        const Status opened = drawer->Open();
        EXPECT_TRUE(opened.ok()) << opened.error().Describe();
        return drawer;
    }

    static CTOC Written(const std::string& subject, int priority = 3) {
        CTOC e;
        e.SetTo("to@example.org");
        e.SetFrom("me@example.org");
        e.SetCC("");
        e.SetSubject(subject);
        e.SetPriority(static_cast<std::uint8_t>(priority));
        return e;
    }

    // Appends one written message per subject, each with the body "body of SUBJECT\n".
    static void Fill(CMailFile& drawer, const std::vector<std::string>& subjects) {
        for (const auto& s : subjects) {
            auto added = drawer.AppendComposed("body of " + s + "\n", Written(s));
            ASSERT_TRUE(added.ok()) << added.error().Describe();
        }
    }

    // Subject of each entry in list order.
    static std::vector<std::string> Subjects(const CMailFile& drawer) {
        std::vector<std::string> out;
        for (int i = 0; i < drawer.Count(); ++i)
            out.push_back(drawer.Toc().EntryAt(i)->Subject().value_or("(none)"));
        return out;
    }

    // Each entry's block as stored, in list order.
    static std::vector<std::string> Blocks(CMailFile& drawer) {
        std::vector<std::string> out;
        for (int i = 0; i < drawer.Count(); ++i) {
            auto block = drawer.ReadBlock(i);
            EXPECT_TRUE(block.ok()) << block.error().Describe();
            out.push_back(block.ok() ? *block : "");
        }
        return out;
    }

    // "subject: block" per entry, for comparing two drawers or two moments.
    static std::vector<std::string> Contents(CMailFile& drawer) {
        std::vector<std::string> out;
        const auto subjects = Subjects(drawer);
        const auto blocks = Blocks(drawer);
        for (std::size_t i = 0; i < subjects.size(); ++i)
            out.push_back(subjects[i] + ": " + blocks[i]);
        return out;
    }

    std::string Text(const std::string& name) {
        const auto bytes = Get(PathOf(name));
        return std::string(bytes.begin(), bytes.end());
    }
};

}  // namespace mk::test
