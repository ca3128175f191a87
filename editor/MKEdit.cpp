// The editor library's exports: class registration at start, removal at the end.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "editor/EditorWindow.h"
#include "editor/LineWindow.h"
#include "editor/MKEditExports.h"
#include "editor/ShortCutNames.h"
#include "platform/Files.h"
#include "platform/Language.h"

namespace {

using namespace mk::platform;

constexpr const char* kEditorClass = "MKEDIT";
constexpr const char* kLineClass = "MKLINE";

// The folder this library was loaded from; the language packs sit there too.
std::string LibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&MKEdit_Init), &info) == 0 || info.dli_fname == nullptr) {
        return ".";
    }
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

const char* PackForLanguage(std::uint16_t id) {
    switch (id) {
        case kLangChineseTaiwan:
            return "MK_CHT.mklang";
        case kLangGerman:
            return "MK_DEU.mklang";
        case kLangJapanese:
            return "MK_JPN.mklang";
        case kLangChinesePrc:
            return "MK_CHS.mklang";
        default:
            return "MK_ENU.mklang";
    }
}

// The editor speaks the interface language, so some language pack must be there: the
// override, the system language's, or English, which the program falls back to as well.
bool LanguagePackPresent() {
    const std::string folder = LibraryFolder() + "/";
    return FileExists(folder + "MK21_RES.mklang") ||
           FileExists(folder + PackForLanguage(GetSystemDefaultLangID())) ||
           FileExists(folder + "MK_ENU.mklang");
}

}  // namespace

MKEDIT_API int MKEdit_Init(void* instance) {
    if (!LanguagePackPresent())
        return 0;
    if (!RegisterWindowClass(kEditorClass, mk::editor::CreateEditorWindow) ||
        !RegisterWindowClass(kLineClass, mk::editor::CreateLineWindow)) {
        MKEdit_UnInit(instance);
        return 0;
    }
    return 1;
}

MKEDIT_API void MKEdit_UnInit(void* /*instance*/) {
    UnregisterWindowClass(kEditorClass);
    UnregisterWindowClass(kLineClass);
}

// The toolkit composes characters and input-method text itself: nothing to translate.
MKEDIT_API std::intptr_t MKTransMessage(const Msg* /*msg*/) {
    return 0;
}

MKEDIT_API int ModifyShortCutName(void* menu, int flag) {
    return mk::editor::ModifyMenuShortCutNames(static_cast<QWidget*>(menu), flag);
}
