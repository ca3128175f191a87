// Loading a shared library by file name and finding its entry points by name. A null
// handle or entry means "missing"; LibraryError() tells why, for messages.
#pragma once

#include <string>

namespace mk::platform {

struct HMODULE__;
using HMODULE = HMODULE__*;

HMODULE LoadLibrary(const std::string& path);
void* GetProcAddress(HMODULE module, const char* name);
void FreeLibrary(HMODULE module);
// The last failure of LoadLibrary or GetProcAddress on this thread.
std::string LibraryError();

}  // namespace mk::platform
