// The program's message loop: every message goes to the editor library's translation
// hook and is then dispatched; Tab, Enter and Escape typed into a single-line field
// ("TEdit") are dropped there.
#pragma once

#include "editor/MKEditExports.h"
#include "platform/Messages.h"

namespace mk {

// The window class of the program's own single-line input fields.
inline constexpr char kSingleLineEditClass[] = "TEdit";

// True for a Tab, Enter or Escape character aimed at a window of class "TEdit" (in any
// letter case): the field would only beep at it.
bool IsDroppedCharacter(const platform::Msg& msg);

// The filter every message passes: drops what IsDroppedCharacter says, then lets the
// editor library translate. Installed for modal loops and typed characters too.
void InstallMessageFilter(editor::TransMessageFn transMessage);

// Runs until the quit message; returns its exit code.
int RunMessageLoop();

// Registers the "TEdit" window class (a single-line field) for the program's forms.
bool RegisterSingleLineEditClass();

}  // namespace mk
