// Finding fields in a received header block: unfolding and the case-insensitive search
// by which every header value is read.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

// The block with every CR LF followed by a space or a tab removed, all three bytes:
// the folding whitespace does not survive.
std::string UnfoldHeader(std::string_view block);

// The value of the first field whose name (given with its colon, and a space where the
// caller wants one) starts a line, compared without regard to ASCII case; the value runs
// to the next CR or the end. An absent field gives an empty value.
std::string FindHeaderField(std::string_view block, std::string_view name);

// Searches one block for several names without upper-casing it again for each.
class HeaderFieldFinder {
  public:
    explicit HeaderFieldFinder(std::string_view block);
    std::string Find(std::string_view name) const;

  private:
    std::string m_block;  // CR LF + the block as given
    std::string m_upper;  // the same, upper-cased
};

}  // namespace mk::mime
