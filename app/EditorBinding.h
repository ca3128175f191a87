// Binding the editor library: loaded by file name from the program's folder, its four
// entry points resolved by name, initialised; freed again after the message loop.
#pragma once

#include <string>
#include <variant>

#include "base/Result.h"
#include "editor/MKEditExports.h"
#include "platform/Library.h"

namespace mk {

inline constexpr char kEditorLibraryFile[] = "libMKEdit.so";
// The messages of the three ways binding fails, shown with the caption "Error".
inline constexpr char kCannotLoadEditor[] = "Cannot Load MKEdit!!!";
inline constexpr char kCannotFindExports[] = "Cannot Find Export functions!!!";
inline constexpr char kCannotInitEditor[] = "Cannot Init MKEdit!!!";

struct EditorLibrary {
    platform::HMODULE module = nullptr;
    void* instance = nullptr;
    editor::InitFn init = nullptr;
    editor::UnInitFn uninit = nullptr;
    editor::TransMessageFn transMessage = nullptr;
    editor::ModifyShortCutNameFn modifyShortCutName = nullptr;
};

struct EditorBindError {
    const char* message;  // one of the three messages above
    std::string detail;   // the loader's reason, for the error output
};

// On failure the library is already freed again.
std::variant<EditorLibrary, EditorBindError> BindEditorLibrary(const std::string& path,
                                                               void* instance);
// MKEdit_UnInit, then the library is freed. Every editor window must be gone.
void UnbindEditorLibrary(EditorLibrary& library);

}  // namespace mk
