// The editor library's entry points, resolved by name by the program after it loads
// the library by file name. The program includes this header for the types only.
#pragma once

#include <cstdint>

#include "platform/Messages.h"

#if defined(MK_BUILDING_MKEDIT)
#define MKEDIT_API extern "C" __attribute__((visibility("default")))
#else
#define MKEDIT_API extern "C"
#endif

// Registers the editor's window classes; non-zero on success. `instance` is the
// program's own handle, handed back to MKEdit_UnInit.
MKEDIT_API int MKEdit_Init(void* instance);
// Unregisters the classes; every editor window must be gone by then.
MKEDIT_API void MKEdit_UnInit(void* instance);
// Called by the program's loop for every message before it is dispatched.
MKEDIT_API std::intptr_t MKTransMessage(const mk::platform::Msg* msg);
// Replaces the first "Ctrl+" of every item text by "Strg+": flag 0, every sub-menu of
// a menu bar; flag 1, the given pop-up menu. Returns how many menus it processed.
MKEDIT_API int ModifyShortCutName(void* menu, int flag);

namespace mk::editor {

using InitFn = int (*)(void*);
using UnInitFn = void (*)(void*);
using TransMessageFn = std::intptr_t (*)(const mk::platform::Msg*);
using ModifyShortCutNameFn = int (*)(void*, int);

inline constexpr char kInitName[] = "MKEdit_Init";
inline constexpr char kUnInitName[] = "MKEdit_UnInit";
inline constexpr char kTransMessageName[] = "MKTransMessage";
inline constexpr char kModifyShortCutName[] = "ModifyShortCutName";

// Styles read when an editor window is created.
inline constexpr std::uint32_t kStyleNoCharsetChooser = 0x400;
inline constexpr std::uint32_t kStyleReadOnly = 0x800;

}  // namespace mk::editor
