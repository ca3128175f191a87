// The code tree of the packed image, built from symbol counts with fixed tie-breaks,
// and the codes it gives each symbol. Shared by compression and expansion.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace mk::packed {

inline constexpr int kSymbolCount = 257;  // byte values 0-255, then the end symbol
inline constexpr int kEndSymbol = 256;
inline constexpr int kNoNode = -1;

struct TreeNode {
    std::uint32_t count = 0;
    int parent = kNoNode;
    int first = kNoNode;   // reached by bit 1
    int second = kNoNode;  // reached by bit 0
};

struct Tree {
    std::vector<TreeNode> nodes;  // 0-255 bytes, 256 end symbol, internal nodes after
    int root = kNoNode;
};

// Builds the tree: repeatedly join the two parentless nodes with the smallest non-zero
// counts (lowest node number first on equal counts) under a new node, the first pick
// becoming the first child. A lone leaf root gets a parent with that leaf as its only
// child, so every symbol has a code of at least one bit. Never fails: the end symbol
// always counts 1, so there is always a node.
Tree BuildTree(const std::array<std::uint32_t, kSymbolCount>& counts);

struct Code {
    std::uint64_t bits = 0;  // right-aligned, first bit most significant
    int length = 0;          // 0: the symbol is not in the tree
};

// The code of every symbol: bit 1 for each step to a first child, 0 to a second child.
std::array<Code, kSymbolCount> CodesOf(const Tree& tree);

}  // namespace mk::packed
