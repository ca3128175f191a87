/*
 * Reads field values from a raw header block: UnfoldHeader joins continuation lines, and
 * HeaderFieldFinder searches an upper-cased copy and cuts the value from the original block, so
 * the value keeps its received case.
 */
#include "mime/HeaderFields.h"

#include "mime/AsciiCase.h"

namespace mk::mime {

std::string UnfoldHeader(std::string_view block) {
    std::string out;
    out.reserve(block.size());
    std::size_t i = 0;
    while (i < block.size()) {
        // The test requires a byte after the LF, so "Subject: a\r\n b" becomes "Subject: ab",
        // while a CR LF at the very end is kept.
        if (block[i] == '\r' && i + 2 < block.size() && block[i + 1] == '\n' &&
            (block[i + 2] == ' ' || block[i + 2] == '\t')) {
            i += 3;
            continue;
        }
        out.push_back(block[i]);
        ++i;
    }
    return out;
}

HeaderFieldFinder::HeaderFieldFinder(std::string_view block) {
    m_block.reserve(block.size() + 2);
    // The leading CR LF lets a field on the first line match the same "\n"+name key as the later
    // ones.
    m_block.append("\r\n").append(block);
    m_upper = UpperAscii(m_block);
}

std::string HeaderFieldFinder::Find(std::string_view name) const {
    // Because the key starts with LF, a name only matches at a line start: "Subject: " does not
    // match inside "X-Subject: ".
    std::string key(1, '\n');
    key.append(UpperAscii(name));
    const std::size_t at = m_upper.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    const std::size_t end = m_block.find('\r', start);
    return m_block.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string FindHeaderField(std::string_view block, std::string_view name) {
    return HeaderFieldFinder(block).Find(name);
}

}  // namespace mk::mime
