// A fresh folder per test under the system temporary folder, removed afterwards, with
// helpers to put bytes in files and read them back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mk::test {

// Each test gets its own empty folder named after its suite and test. SetUp creates the folder and
// TearDown deletes it.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised test names contain '/', which would nest folders, so each '/' becomes '_'.
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_folder = std::filesystem::temp_directory_path() / ("mk_store_" + name);
        // Clearing first removes anything left by an earlier run that never reached TearDown.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Only builds the path; no file is created.
    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    static void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // trunc discards earlier content, so the file holds exactly these bytes.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A missing file opens as a failed stream that yields no characters, so the result is
        // empty.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path m_folder;
};

// Copies the chars as bytes, with no terminating zero.
inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace mk::test
