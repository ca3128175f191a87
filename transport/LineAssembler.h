// CR LF line framing for the mail protocols: chunks of received bytes in, complete lines
// out. Work stays linear in the bytes received however the peer splits its writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mk::transport {

class LineAssembler {
  public:
    // A peer that never sends CR LF must not make us hold an unbounded line. Longer
    // lines are handed on in pieces of at most this size, marked incomplete; real mail
    // lines are under a thousand bytes.
    static constexpr std::size_t kMaxLineBytes = 1024 * 1024;

    // Appends a chunk, then calls sink(line, complete) for every complete line (CR LF
    // included, complete = true) and for every kMaxLineBytes piece of an overlong line
    // (complete = false; a CR LF is never split between pieces). The line view is valid
    // during the call only; Feed must not be called again from inside the sink.
    template <class Sink>
    void Feed(std::string_view chunk, Sink&& sink) {
        m_buffer.append(chunk);
        for (;;) {
            const std::size_t end = FindLineEnd();
            if (end != std::string::npos) {
                const std::string_view line(m_buffer.data() + m_start, end - m_start);
                m_start = end;
                m_scan = end;
                sink(line, true);
                continue;
            }
            if (m_buffer.size() - m_start < kMaxLineBytes)
                break;
            std::size_t piece = kMaxLineBytes;
            if (m_buffer[m_start + piece - 1] == '\r')
                --piece;  // keep a CR with the LF that may follow it
            const std::string_view line(m_buffer.data() + m_start, piece);
            m_start += piece;
            m_scan = m_start;
            sink(line, false);
        }
        Compact();
    }

    // Bytes received after the last complete line.
    std::string_view Pending() const { return std::string_view(m_buffer).substr(m_start); }
    void Clear();

  private:
    // The offset just past the next CR LF, or npos; never scans a byte twice.
    std::size_t FindLineEnd();
    // Drops delivered bytes once they are at least half the buffer, so each byte is
    // moved a bounded number of times.
    void Compact();

    std::string m_buffer;
    std::size_t m_start = 0;  // first byte not yet delivered
    std::size_t m_scan = 0;   // bytes before this hold no LF of an undelivered line
};

}  // namespace mk::transport
