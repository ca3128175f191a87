// The packed container: loading plain and packed files, Flush, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "store/FileEngine.h"
#include "store/PackedImage.h"
#include "tests/store/TempFolder.h"

namespace mk {
namespace {

using test::Bytes;

class FileEngin2Test : public test::TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        m_path = PathOf("MossKitConfig.mkc");
    }
    // If the open fails, a test failure is recorded with the error text and null is returned, so
    // callers can ASSERT on the result.
    std::unique_ptr<CFileEngin2> Open() {
        auto e = CFileEngin2::Open(m_path);
        EXPECT_TRUE(e.ok()) << e.error().Describe();
        return e.ok() ? std::move(e.value()) : nullptr;
    }
    std::string m_path;
};

TEST_F(FileEngin2Test, PlainFileLoadsUnchangedAndFlushPacksIt) {
    // These bytes lack the packed signature, so Open must load them as they are and leave the
    // position at 0.
    Put(m_path, Bytes("W210plain settings"));
    {
        auto e = Open();
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->WasPacked());
        EXPECT_EQ(e->GetPosition(), 0);
        EXPECT_EQ(std::vector<std::uint8_t>(e->Image().begin(), e->Image().end()),
                  Bytes("W210plain settings"));
        // Flush writes the image back packed even though it was loaded plain. The bytes on disk
        // equal CompressPacked of the image.
        ASSERT_TRUE(e->Flush().ok());
    }
    const auto on_disk = Get(m_path);
    EXPECT_TRUE(IsPackedImage(on_disk));
    EXPECT_EQ(on_disk, *CompressPacked(Bytes("W210plain settings")));

    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->WasPacked());
    // After a packed load the position sits after the data, so reading from the start needs
    // SetPosition(0) first.
    EXPECT_EQ(again->GetPosition(), again->GetSize());  // left after the data
    again->SetPosition(0);
    std::string text;
    ASSERT_TRUE(again->ReadStr(text));
    EXPECT_EQ(text, "W210plain settings");
}

TEST_F(FileEngin2Test, MissingFileIsCreatedEmpty) {
    auto e = Open();
    ASSERT_TRUE(e);
    EXPECT_TRUE(std::filesystem::exists(m_path));
    EXPECT_EQ(e->GetSize(), 0);
    EXPECT_FALSE(e->WasPacked());
}

TEST_F(FileEngin2Test, ShorterFlushOverALongerFileKeepsTheTailAndReloadsExactly) {
    // Seeded random bytes barely compress, so the first flush writes a large file. The all-zero
    // image written later packs far smaller.
    std::mt19937 rng(3);
    std::vector<std::uint8_t> noisy(4000);
    for (auto& b : noisy)
        b = static_cast<std::uint8_t>(rng());
    {
        auto e = Open();
        e->WriteBuf(noisy.data(), noisy.size());
        ASSERT_TRUE(e->Flush().ok());
    }
    const auto old_file = Get(m_path);

    const std::vector<std::uint8_t> quiet(4000, 0);
    {
        auto e = Open();
        // Writing 4000 zeros from position 0 overwrites the whole expanded image and keeps its
        // size.
        e->SetPosition(0);
        e->WriteBuf(quiet.data(), quiet.size());
        ASSERT_TRUE(e->Flush().ok());
    }
    const auto new_image = *CompressPacked(quiet);
    const auto on_disk = Get(m_path);
    ASSERT_LT(new_image.size(), old_file.size());
    // Flush overwrites without truncating: the shorter image sits at the start and the old packed
    // bytes remain after it. Reloading still gives exactly the zeros, because bytes after the end
    // symbol are ignored.
    ASSERT_EQ(on_disk.size(), old_file.size());  // not truncated
    EXPECT_TRUE(std::equal(new_image.begin(), new_image.end(), on_disk.begin()));
    EXPECT_TRUE(std::equal(on_disk.begin() + static_cast<std::ptrdiff_t>(new_image.size()),
                           on_disk.end(),
                           old_file.begin() + static_cast<std::ptrdiff_t>(new_image.size())));

    auto reloaded = Open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(std::vector<std::uint8_t>(reloaded->Image().begin(), reloaded->Image().end()), quiet);
}

TEST_F(FileEngin2Test, DamagedImageIsAnErrorAndTheFileIsLeftAlone) {
    auto image = *CompressPacked(Bytes("some settings worth keeping"));
    // Dropping the last byte cuts into the code bits before the end symbol.
    image.resize(image.size() - 1);
    Put(m_path, image);
    auto e = CFileEngin2::Open(m_path);
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.error().message, "packed image: code bits end before the end symbol");
    // The failed open leaves the damaged bytes on disk untouched.
    EXPECT_EQ(Get(m_path), image);
}

TEST_F(FileEngin2Test, FlushRefusesAnEmptyImageAndWritesNothing) {
    auto e = Open();
    ASSERT_TRUE(e);
    auto flushed = e->Flush();
    ASSERT_FALSE(flushed.ok());
    EXPECT_EQ(flushed.error().message, "packed image: nothing to pack");
    // Flush passes on the packer's refusal of empty data, and the empty file stays at 0 bytes.
    EXPECT_EQ(std::filesystem::file_size(m_path), 0u);
}

TEST_F(FileEngin2Test, ImageNeverGrowsBeyondWhatCanBePacked) {
    auto e = Open();
    // A byte at offset kMaxPackedDataSize would push the image past the packable limit. The write
    // returns 0 and the size does not grow.
    e->SetPosition(static_cast<std::int64_t>(kMaxPackedDataSize));
    EXPECT_EQ(e->WriteChar(1), 0u);
    EXPECT_EQ(e->GetSize(), 0);
}

TEST_F(FileEngin2Test, RefusesAFileTooLargeToFlushBack) {
    // Sparse, so the test stays cheap: one byte more than an image may hold.
    Put(m_path, {});
    std::filesystem::resize_file(m_path, kMaxPackedDataSize + 1);
    auto e = CFileEngin2::Open(m_path);
    ASSERT_FALSE(e.ok());
    EXPECT_NE(e.error().message.find("file too large"), std::string::npos);
    // The size check fails the open without rewriting the file.
    EXPECT_EQ(std::filesystem::file_size(m_path), kMaxPackedDataSize + 1);
}

}  // namespace
}  // namespace mk
