// File-name patterns with '*' (any run, also empty) and '?' (exactly one byte). Letters
// match regardless of case, as names did on the system our data folders come from.
#pragma once

#include <string_view>

namespace mk::platform {

// "*.*" also matches names without a dot, as it always has for find-first.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace mk::platform
