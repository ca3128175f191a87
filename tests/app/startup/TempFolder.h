// A scratch folder for one test, removed afterwards, with small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace mk::test {

// Owns a fresh directory under the system temp folder for the running test and deletes it with
// everything inside when destroyed. The folder name joins the process id, the suite name, the test
// name and a counter. The name is read from the current test's info, so an instance may only be
// built while a test is running. Copying is deleted so that two objects never remove the same
// folder.
class TempFolder {
  public:
    TempFolder() {
        // Shared by every instance in the process and never reset, so each folder gets a distinct
        // number, across tests as well as within one.
        static int s_count = 0;  // several folders in one test
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("mk-startup-") + std::to_string(::getpid()) + "-" +
                           info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(++s_count);
        // Parameterised tests have '/' in their names, which would otherwise turn one folder name
        // into nested directories.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        // Clears anything left under the same name, so the folder always starts empty.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string str() const { return m_path.string(); }
    std::string Path(const std::string& relative) const { return (m_path / relative).string(); }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(m_path / relative);
    }
    void Write(const std::string& relative, const std::string& content) const {
        // Creates missing parent directories first, so relative paths such as "a/b/c.txt" can be
        // written directly; binary mode leaves line ends untouched.
        std::filesystem::create_directories((m_path / relative).parent_path());
        std::ofstream(m_path / relative, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(m_path / relative, std::ios::binary);
        // Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path m_path;
};

}  // namespace mk::test
