// "MKEDIT": the multi-line text window the compose, read and print windows create.
// Text crosses as zero-terminated bytes in the process code page, copied in and out.
#pragma once

#include <memory>

#include "platform/Window.h"

namespace mk::editor {

std::unique_ptr<mk::platform::Window> CreateEditorWindow(const mk::platform::CreateParams& params);

}  // namespace mk::editor
