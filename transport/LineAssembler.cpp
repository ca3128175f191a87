/*
 * Buffer bookkeeping for LineAssembler: FindLineEnd resumes its LF search at m_scan, and Compact
 * drops the delivered bytes before m_start that Feed leaves behind.
 */
#include "transport/LineAssembler.h"

#include <cstring>

namespace mk::transport {

void LineAssembler::Clear() {
    m_buffer.clear();
    m_start = 0;
    m_scan = 0;
}

std::size_t LineAssembler::FindLineEnd() {
    while (m_scan < m_buffer.size()) {
        const void* lf = std::memchr(m_buffer.data() + m_scan, '\n', m_buffer.size() - m_scan);
        if (lf == nullptr) {
            m_scan = m_buffer.size();
            return std::string::npos;
        }
        const std::size_t at =
            static_cast<std::size_t>(static_cast<const char*>(lf) - m_buffer.data());
        m_scan = at + 1;
        // A bare LF is skipped and the search continues; at > m_start keeps an already delivered
        // CR from pairing with this LF.
        if (at > m_start && m_buffer[at - 1] == '\r')
            return at + 1;
    }
    return std::string::npos;
}

void LineAssembler::Compact() {
    if (m_start == 0)
        return;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
        m_scan = 0;
        return;
    }
    // Example: m_start 10 in 30 bytes waits, while 20 in 30 erases.
    if (m_start < m_buffer.size() - m_start)
        return;
    m_buffer.erase(0, m_start);
    m_scan -= m_start;
    m_start = 0;
}

}  // namespace mk::transport
