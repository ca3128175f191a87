// "MKLINE": the single-line field of at most 255 bytes the editor's own dialogs use.
#pragma once

#include <memory>

#include "platform/Window.h"

namespace mk::editor {

inline constexpr std::size_t kMaxLineBytes = 255;

std::unique_ptr<mk::platform::Window> CreateLineWindow(const mk::platform::CreateParams& params);

}  // namespace mk::editor
