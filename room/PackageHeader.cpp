// Package header (880 bytes, little-endian):
//    0  uint32 value A, B, C (carried)
//   12  uint32 package number; number / 10000 is the region
//   16  uint32 value D; 20 reserved; 24 value E; 28 value F
//   32  256 bytes name: length byte n, then n bytes; the rest carries no meaning
//  288  256 bytes second text, same form
//  544  256 bytes information text, same form
//  800  uint32 value G; 804 reserved
//  808  uint32 kind: 1 room, 2 snack, 3 treasure
//  812  68 bytes reserved (pose files and letter packages keep a count and offsets at 872)
#include "room/PackageHeader.h"

#include <algorithm>
#include <cstring>

#include "base/ByteReader.h"

namespace mk {
namespace {

constexpr std::size_t kTextField = 256;
constexpr std::size_t kNameAt = 32, kSecondAt = 288, kInfoAt = 544;

struct WordField {
    std::size_t offset;
    std::uint32_t PackageHeader::*member;
};
constexpr WordField kWords[] = {
    {0, &PackageHeader::valueA},   {4, &PackageHeader::valueB},
    {8, &PackageHeader::valueC},   {12, &PackageHeader::number},
    {16, &PackageHeader::valueD},  {20, &PackageHeader::reserved20},
    {24, &PackageHeader::valueE},  {28, &PackageHeader::valueF},
    {800, &PackageHeader::valueG}, {804, &PackageHeader::reserved804},
    {808, &PackageHeader::kind},
};

struct TextField {
    std::size_t offset;
    std::string PackageHeader::*member;
};
constexpr TextField kTexts[] = {{kNameAt, &PackageHeader::name},
                                {kSecondAt, &PackageHeader::second},
                                {kInfoAt, &PackageHeader::info}};

void PutWord(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

Result<PackageHeader> ParsePackageHeader(std::span<const std::uint8_t> data) {
    if (data.size() < kPackageHeaderBytes)
        return Error::At("package: file shorter than its header", data.size());
    PackageHeader h;
    std::copy_n(data.begin(), kPackageHeaderBytes, h.fill.begin());
    for (const WordField& f : kWords) {
        ByteReader r(data.subspan(f.offset, 4));
        h.*f.member = MK_TRY(r.u32le("header value"));
    }
    for (const TextField& f : kTexts) {
        // A length byte can never reach past its 256-byte field, so no bound is needed.
        ByteReader r(data.subspan(f.offset, kTextField));
        h.*f.member = MK_TRY(r.pstr("header text"));
    }
    return h;
}

std::array<std::uint8_t, kPackageHeaderBytes> WritePackageHeader(const PackageHeader& header) {
    auto out = header.fill;
    for (const WordField& f : kWords)
        PutWord(out.data() + f.offset, header.*f.member);
    for (const TextField& f : kTexts) {
        const std::string& text = header.*f.member;
        const std::size_t n = std::min<std::size_t>(text.size(), kTextField - 1);
        out[f.offset] = static_cast<std::uint8_t>(n);
        std::memcpy(out.data() + f.offset + 1, text.data(), n);
    }
    return out;
}

std::array<std::uint8_t, kPackageHeaderBytes> HeaderFillBeyondFields(const PackageHeader& header) {
    auto out = header.fill;
    for (const WordField& f : kWords)
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(f.offset), 4, 0);
    for (const TextField& f : kTexts) {
        const std::size_t n = std::min<std::size_t>((header.*f.member).size(), kTextField - 1);
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(f.offset), n + 1, 0);
    }
    return out;
}

bool RegionAllows(std::uint32_t number, int systemLang) {
    switch (number / 10000) {
        case 1:
            return systemLang == 1041;
        case 3:
            return systemLang == 1031;
        case 4:
            return systemLang == 1028;
        default:
            return true;
    }
}

std::optional<std::string> AcceptName(const std::string& name, int interfaceLang) {
    if (name.size() < 2 || name[0] != 27 || name[1] != 'F')
        return name;
    if (name.size() < 4)
        return std::nullopt;
    const std::string tag = name.substr(2, 2);
    bool refused;
    switch (interfaceLang) {
        case 1033:
        case 1031:
            refused = tag == "80" || tag == "88";
            break;
        case 1041:
            refused = tag == "00" || tag == "88";
            break;
        case 1028:
            refused = tag == "00" || tag == "80";
            break;
        default:
            refused = true;
            break;
    }
    if (refused)
        return std::nullopt;
    return name.substr(4);
}

Status AcceptPackage(PackageHeader& header, const PackageLanguages& languages) {
    if (!RegionAllows(header.number, languages.systemLang))
        return Error::At("package: meant for another region", 12);
    auto shown = AcceptName(header.name, languages.interfaceLang);
    if (!shown)
        return Error::At("package: name tagged for another language", 32);
    header.name = std::move(*shown);
    return Ok{};
}

}  // namespace mk
