// Drives a protocol client from server text, as a socket would: the text goes through
// the line framing in chunks of a chosen size, and everything the client answers is
// gathered.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "transport/LineAssembler.h"
#include "transport/Reports.h"

namespace mk::transport::test {

template <class Client>
struct Driven {
    explicit Driven(Client& c) : client(c) {}
    Client& client;
    LineAssembler framing;
    Output all;  // everything answered so far

    // Feeds server bytes in chunks of `chunk` bytes; returns what was answered to them.
    Output Feed(std::string_view bytes, std::size_t chunk = 0) {
        Output out;
        if (chunk == 0)
            chunk = std::max<std::size_t>(bytes.size(), 1);
        for (std::size_t at = 0; at < bytes.size(); at += chunk)
            framing.Feed(bytes.substr(at, chunk), [&](std::string_view line, bool complete) {
                client.OnLine(line, complete, out);
            });
        Keep(out);
        return out;
    }
    void Keep(const Output& out) {
        all.send += out.send;
        all.reports.insert(all.reports.end(), out.reports.begin(), out.reports.end());
        all.close = all.close || out.close;
    }
};

inline std::vector<std::uint32_t> Messages(const Output& out) {
    std::vector<std::uint32_t> numbers;
    for (const auto& r : out.reports)
        numbers.push_back(r.message);
    return numbers;
}

}  // namespace mk::transport::test
