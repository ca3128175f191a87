// Byte-spelling helpers for configuration tests, independent of the writer under test,
// and the older layout built from a current stream.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/CfgFormat.h"

namespace mk::test {

using Bytes = std::vector<std::uint8_t>;

// Little helpers that spell out bytes without going through the writer under test.
inline void Put(Bytes& b, std::initializer_list<std::uint8_t> v) {
    // One at a time: gcc 12 at -O2 misreads a range insert into an empty vector as an
    // overflow (-Wstringop-overflow).
    for (std::uint8_t x : v) b.push_back(x);
}
inline void PutU32(Bytes& b, std::uint32_t v) {
    Put(b, {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
}
inline void PutU16(Bytes& b, std::uint16_t v) {
    Put(b, {std::uint8_t(v), std::uint8_t(v >> 8)});
}
inline void PutCStr(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

// The older layout of d (whose password must not be saved): account and server in one
// text, no foreign-language fields.
inline Bytes OlderStream(const CfgData& d, const std::string& joined) {
    const Bytes current = SerializeConfigStream(d);
    Bytes older;
    Put(older, {'W', '2', '0', '0'});
    PutCStr(older, d.smtpServer);
    PutCStr(older, joined);
    const std::size_t afterAccount =
        4 + d.smtpServer.size() + 1 + d.popServer.size() + 1 + d.popAccount.size() + 1;
    // Fields 27 and 28 follow the font size.
    std::size_t foreignAt = afterAccount;
    for (const std::string* s : {&d.mailLocalPart, &d.mailDomain, &d.userName})
        foreignAt += s->size() + 1;
    foreignAt += 4 + 4 /* no password */ + 4 + 2 + 2 + 4 + 4 + 4 + d.postmanSignature.size() + 4 +
                 d.petSignature.size() + d.popServerState.size() + 1 + 4 * 7 +
                 d.roomPackage.size() + 1 + d.fontName.size() + 1 + 4;
    older.insert(older.end(), current.begin() + static_cast<long>(afterAccount),
                 current.begin() + static_cast<long>(foreignAt));
    older.insert(older.end(), current.begin() + static_cast<long>(foreignAt + 6), current.end());
    return older;
}

}  // namespace mk::test
