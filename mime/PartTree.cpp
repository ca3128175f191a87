/*
 * Builds the tree by appending children under a current node and stepping back up; nodes are held
 * by unique_ptr so their addresses, which the links store, survive the vector growing.
 */
#include "mime/PartTree.h"

namespace mk::mime {

CMailPartArray::CMailPartArray() {
    m_nodes.push_back(std::make_unique<CMailPart>());
    m_current = m_nodes.front().get();
}

CMailPart& CMailPartArray::AddPart(std::string header) {
    m_nodes.push_back(std::make_unique<CMailPart>());
    CMailPart& part = *m_nodes.back();
    CMailPart& parent = *m_current;
    part.header = std::move(header);
    part.parent = &parent;
    part.depth = parent.depth + 1;
    // The index is the parent's child count before this part is counted.
    part.index = parent.childCount;
    if (parent.lastChild) {
        parent.lastChild->nextSibling = &part;
        part.previousSibling = parent.lastChild;
    } else {
        parent.firstChild = &part;
    }
    parent.lastChild = &part;
    ++parent.childCount;
    m_current = &part;
    return part;
}

void CMailPartArray::MoveUp() {
    if (m_current->parent)
        m_current = m_current->parent;
}

}  // namespace mk::mime
