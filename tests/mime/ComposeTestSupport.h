// Shared pieces of the composer tests: a fixed stamp and an in-memory host with
// scripted answers to the attachment questions.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mime/ComposeHost.h"
#include "mime/MailStamp.h"

namespace mk::mime::testing {

// A constant stamp makes the Date and Message-ID lines of expected texts byte-exact. 540 minutes
// of offset prints as "+0900", and weekday 6 prints as "Sat" in the tests.
inline MailStamp FixedStamp() {
    MailStamp s;
    s.year = 2026;
    s.month = 12;
    s.day = 12;
    s.weekday = 6;
    s.hour = 13;
    s.minute = 49;
    s.second = 51;
    s.utcOffsetMinutes = 9 * 60;
    s.unique = "0123456789abcdef";
    return s;
}

// An in-memory host for the composer. A file exists only while its path is a key in files, and its
// content is the mapped string. Each question is recorded in askedPaths or askedNames, then
// answered from the front of its queue.
class MemoryHost : public ComposeHost {
  public:
    std::map<std::string, std::string> files;
    std::deque<std::optional<std::string>> pathAnswers;
    std::deque<std::optional<std::string>> nameAnswers;
    std::vector<std::string> askedPaths;
    std::vector<std::string> askedNames;

    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    Result<std::vector<std::uint8_t>> ReadFile(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end())
            return Error{"no such file", std::nullopt};
        return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
    }
    std::optional<std::string> AskForMissingFile(const std::string& path) override {
        askedPaths.push_back(path);
        return Next(pathAnswers);
    }
    std::optional<std::string> AskForNewName(const std::string& name) override {
        askedNames.push_back(name);
        return Next(nameAnswers);
    }

  private:
    // An empty queue answers nullopt, which the composer tests treat as the user cancelling.
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers) {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace mk::mime::testing
