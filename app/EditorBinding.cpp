/*
 * Loads the editor library, resolves its four entry points, initialises it, and later tears it
 * down. Every failure path frees the module before returning, so a returned EditorLibrary is the
 * only holder of a loaded module.
 */
#include "app/EditorBinding.h"

#include <QCoreApplication>
#include <QEvent>

namespace mk {

std::variant<EditorLibrary, EditorBindError> BindEditorLibrary(const std::string& path,
                                                               void* instance) {
    EditorLibrary lib;
    lib.instance = instance;
    lib.module = platform::LoadLibrary(path);
    if (lib.module == nullptr)
        return EditorBindError{kCannotLoadEditor, platform::LibraryError()};

    auto resolve = [&](const char* name) { return platform::GetProcAddress(lib.module, name); };
    lib.init = reinterpret_cast<editor::InitFn>(resolve(editor::kInitName));
    lib.uninit = reinterpret_cast<editor::UnInitFn>(resolve(editor::kUnInitName));
    lib.transMessage = reinterpret_cast<editor::TransMessageFn>(resolve(editor::kTransMessageName));
    lib.modifyShortCutName =
        reinterpret_cast<editor::ModifyShortCutNameFn>(resolve(editor::kModifyShortCutName));
    if (!lib.init || !lib.uninit || !lib.transMessage || !lib.modifyShortCutName) {
        // The loader's reason is captured before the module is freed, so it describes the failed
        // lookup rather than the free.
        EditorBindError error{kCannotFindExports, platform::LibraryError()};
        platform::FreeLibrary(lib.module);
        return error;
    }
    // A zero return from init counts as failure, and the module is freed without calling uninit.
    if (lib.init(instance) == 0) {
        platform::FreeLibrary(lib.module);
        return EditorBindError{kCannotInitEditor, "MKEdit_Init returned 0"};
    }
    return lib;
}

void UnbindEditorLibrary(EditorLibrary& library) {
    if (library.module == nullptr)
        return;
    library.uninit(library.instance);
    // Widgets of the library's classes may still wait for deferred deletion; their code
    // must not be unmapped before that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::FreeLibrary(library.module);
    // Resetting sets module back to null, so a second call returns early instead of calling uninit
    // and freeing again.
    library = EditorLibrary{};
}

}  // namespace mk
