/*
 * Wraps dlopen, dlsym and dlclose, and keeps the dlerror text of the last failure on each thread
 * for LibraryError.
 */
#include "platform/Library.h"

#include <dlfcn.h>

namespace mk::platform {
namespace {

// Only a failure overwrites this text; a later success leaves it as it was.
thread_local std::string t_lastError;

void Remember() {
    const char* text = dlerror();
    t_lastError = text != nullptr ? text : "unknown failure";
}

}  // namespace

HMODULE LoadLibrary(const std::string& path) {
    // RTLD_NOW: a library with unresolved symbols is refused here, not halfway through a run.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        Remember();
    return static_cast<HMODULE>(handle);
}

void* GetProcAddress(HMODULE module, const char* name) {
    if (module == nullptr || name == nullptr)
        return nullptr;
    // Clears any pending dlerror so that the text read after a failed lookup belongs to this
    // lookup.
    dlerror();
    void* entry = dlsym(module, name);
    if (entry == nullptr)
        Remember();
    return entry;
}

void FreeLibrary(HMODULE module) {
    if (module != nullptr)
        dlclose(module);
}

std::string LibraryError() {
    return t_lastError;
}

}  // namespace mk::platform
