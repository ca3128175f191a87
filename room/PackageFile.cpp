/*
 * Holds one package file as a byte image, turns it into a header and a body of its kind, then
 * patches changed fields back into that same image before saving it over the file. Open or Load
 * clears the header flag and the parsed bodies. ReadHeader must succeed before ReadBody, which
 * parses by the header's kind. WriteHeaderBack and WriteBodyBack rewrite only header numbers,
 * snack fields or found marks in m_bytes, and Save writes the whole image to the path.
 */
#include "room/PackageFile.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/ByteWriter.h"
#include "base/FileIO.h"

namespace mk {

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // Only the owner's write bit is tested, and a file that cannot be stat'ed counts as writable.
    return (st.st_mode & S_IWUSR) == 0;
}

Status CpgAC::Open(const std::string& path) {
    auto bytes = MK_TRY(ReadWholeFile(path, kPackageMaxBytes));
    Load(std::move(bytes), path);
    return Ok{};
}

void CpgAC::Load(std::vector<std::uint8_t> bytes, std::string path) {
    m_bytes = std::move(bytes);
    m_path = std::move(path);
    // Clearing the flag forces ReadHeader again, so a body is never parsed under the previous
    // file's header.
    m_headerRead = false;
    m_room = {};
    m_snack.reset();
    m_treasures = {};
}

Status CpgAC::ReadHeader(const PackageLanguages& languages) {
    m_headerRead = false;
    if (m_bytes.empty())
        return Error{"package: nothing loaded", std::nullopt};
    m_header = MK_TRY(ParsePackageHeader(m_bytes));
    MK_TRY(AcceptPackage(m_header, languages));
    m_headerRead = true;
    return Ok{};
}

Status CpgAC::ReadBody() {
    if (!m_headerRead)
        return Error{"package: header not read", std::nullopt};
    switch (m_header.kind) {
        case static_cast<std::uint32_t>(PackageKind::Room):
            m_room = MK_TRY(ParseRoomBody(m_bytes));
            break;
        case static_cast<std::uint32_t>(PackageKind::Snack): {
            auto snack = MK_TRY(ParseSnackBody(m_bytes));
            // ParseSnackBody takes the stored name with its tag, while AcceptPackage has already
            // stripped the tag from m_header.name.
            snack.name = m_header.name;  // the shown name, its tag removed
            m_snack = std::move(snack);
            break;
        }
        case static_cast<std::uint32_t>(PackageKind::Treasure):
            m_treasures = MK_TRY(ParseTreasureBody(m_bytes));
            break;
        default:
            // 808 is the header offset of the kind word.
            return Error::At("package: unknown kind", 808);
    }
    return Ok{};
}

std::optional<CRoomItem> CpgAC::PictureEntry(std::size_t index) const {
    if (index >= m_room.items.size())
        return std::nullopt;
    return m_room.items[index];
}

void CpgAC::WriteHeaderBack() {
    if (m_bytes.size() < kPackageHeaderBytes)
        return;
    // The texts stay as they are in the image: the header in memory holds the shown name,
    // which has lost its language tag.
    PackageHeader stored = m_header;
    // If the image no longer parses, the in-memory texts and fill are written instead.
    auto original = ParsePackageHeader(m_bytes);
    if (original) {
        stored.name = original->name;
        stored.second = original->second;
        stored.info = original->info;
        stored.fill = original->fill;
    }
    const auto bytes = WritePackageHeader(stored);
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
}

Status CpgAC::WriteBodyBack() {
    if (m_header.kind == static_cast<std::uint32_t>(PackageKind::Snack) && m_snack) {
        PicturePair none;
        PackageHeader h = m_header;
        // With empty pictures, fresh ends at byte 904, and only bytes 880 to 903 of it are copied.
        const auto fresh = WriteSnackPackage(h, *m_snack, none);
        // Only the snack fields (880 to 903) are replaced; the pictures stay.
        if (m_bytes.size() < 904)
            return Error::At("snack: body missing", m_bytes.size());
        std::copy(fresh.begin() + kPackageHeaderBytes, fresh.begin() + 904,
                  m_bytes.begin() + kPackageHeaderBytes);
        return Ok{};
    }
    if (m_header.kind == static_cast<std::uint32_t>(PackageKind::Treasure)) {
        constexpr std::size_t kRecordsAt = kPackageHeaderBytes + 16;
        for (std::size_t i = 0; i < m_treasures.treasures.size(); ++i) {
            CTakara& t = m_treasures.treasures[i];
            // The word is rewritten only when it disagrees with found, so a stored non-zero mark
            // other than 1 survives while found stays true.
            if (t.found != (t.foundWord != 0))
                t.foundWord = t.found ? 1 : 0;
            // Records start 16 bytes into the body; treasure 2's found mark lies at
            // 880+16+112+52=1060.
            const std::size_t at = kRecordsAt + i * kTreasureRecordBytes + 52;
            if (at + 4 > m_bytes.size())
                return Error::At("treasure: record missing", at);
            for (int b = 0; b < 4; ++b)
                m_bytes[at + static_cast<std::size_t>(b)] =
                    static_cast<std::uint8_t>(t.foundWord >> (8 * b));
        }
        return Ok{};
    }
    // Room packages, and a snack kind without a parsed snack, have nothing written back.
    return Ok{};
}

Status CpgAC::Save() const {
    if (m_path.empty())
        return Error{"package: no file to save to", std::nullopt};
    return WriteFileAtomically(m_path, m_bytes);
}

}  // namespace mk
