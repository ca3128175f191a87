// The tree of MIME parts of one received message: each node keeps its header block and
// body, its depth and place among its siblings, and links to its neighbours.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mk::mime {

// One node. The body is a view into the message text the tree was built from (the parser
// keeps that text alive); the header is a copy because it may have been converted.
struct CMailPart {
    std::string header;
    std::string_view body;  // for a multipart container: what is left after its parts
    int depth = -1;         // -1 for the root, parent depth + 1 otherwise
    int index = 0;          // position among its siblings, from 0
    int childCount = 0;
    CMailPart* parent = nullptr;
    CMailPart* firstChild = nullptr;
    CMailPart* previousSibling = nullptr;
    CMailPart* nextSibling = nullptr;
    CMailPart* lastChild = nullptr;  // makes appending a child constant-time

    std::size_t HeaderLength() const { return header.size(); }
};

// The root node and a "current" node, initially the root. The array owns every node, so
// destroying a message with thousands of sibling parts needs no deep recursion.
class CMailPartArray {
  public:
    CMailPartArray();
    virtual ~CMailPartArray() = default;
    CMailPartArray(const CMailPartArray&) = delete;
    CMailPartArray& operator=(const CMailPartArray&) = delete;

    CMailPart& Root() { return *m_nodes.front(); }
    const CMailPart& Root() const { return *m_nodes.front(); }
    CMailPart& Current() { return *m_current; }

    // Appends a part after the current node's last child and makes it current.
    CMailPart& AddPart(std::string header);
    // Makes the current node's parent current; the root stays current.
    void MoveUp();

    // Parts other than the root.
    std::size_t PartCount() const { return m_nodes.size() - 1; }

  private:
    std::vector<std::unique_ptr<CMailPart>> m_nodes;
    CMailPart* m_current;
};

}  // namespace mk::mime
