#include "store/PackedTree.h"

#include <cassert>

namespace mk::packed {
namespace {

// The parentless node with the smallest non-zero count; on equal counts the lowest
// number, which the strict comparison gives by scanning upwards. `skip` is the node
// being built, which may not pick itself.
int PickSmallest(const std::vector<TreeNode>& nodes, int skip) {
    int best = kNoNode;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const TreeNode& n = nodes[static_cast<std::size_t>(i)];
        if (i == skip || n.parent != kNoNode || n.count == 0)
            continue;
        if (best == kNoNode || n.count < nodes[static_cast<std::size_t>(best)].count)
            best = i;
    }
    return best;
}

}  // namespace

Tree BuildTree(const std::array<std::uint32_t, kSymbolCount>& counts) {
    Tree tree;
    tree.nodes.reserve(2 * kSymbolCount);
    for (std::uint32_t c : counts)
        tree.nodes.push_back(TreeNode{c, kNoNode, kNoNode, kNoNode});

    for (;;) {
        const int first = PickSmallest(tree.nodes, kNoNode);
        if (first == kNoNode)
            break;  // only when every count is 0, which callers rule out
        const int joined = static_cast<int>(tree.nodes.size());
        const int second = PickSmallest(tree.nodes, first);
        if (second == kNoNode) {
            tree.root = first;
            break;
        }
        TreeNode node;
        node.count = tree.nodes[static_cast<std::size_t>(first)].count +
                     tree.nodes[static_cast<std::size_t>(second)].count;
        node.first = first;
        node.second = second;
        tree.nodes[static_cast<std::size_t>(first)].parent = joined;
        tree.nodes[static_cast<std::size_t>(second)].parent = joined;
        tree.nodes.push_back(node);
    }
    if (tree.root != kNoNode && tree.root < kSymbolCount) {
        // A lone symbol still needs a one-bit code.
        const int leaf = tree.root;
        tree.root = static_cast<int>(tree.nodes.size());
        tree.nodes[static_cast<std::size_t>(leaf)].parent = tree.root;
        tree.nodes.push_back(
            TreeNode{tree.nodes[static_cast<std::size_t>(leaf)].count, kNoNode, leaf, kNoNode});
    }
    return tree;
}

std::array<Code, kSymbolCount> CodesOf(const Tree& tree) {
    std::array<Code, kSymbolCount> codes{};
    for (int s = 0; s < kSymbolCount; ++s) {
        if (tree.nodes[static_cast<std::size_t>(s)].parent == kNoNode)
            continue;
        // Walk up to the root, collecting bits from the leaf end.
        Code code;
        for (int n = s; n != tree.root;) {
            const int parent = tree.nodes[static_cast<std::size_t>(n)].parent;
            const bool is_first = tree.nodes[static_cast<std::size_t>(parent)].first == n;
            // Counts are at most 16 bits each, so depth stays far below 64.
            assert(code.length < 64);
            if (is_first)
                code.bits |= std::uint64_t{1} << code.length;
            ++code.length;
            n = parent;
        }
        codes[static_cast<std::size_t>(s)] = code;
    }
    return codes;
}

}  // namespace mk::packed
