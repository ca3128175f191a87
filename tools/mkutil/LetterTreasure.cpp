/*
 * Builds a lookup from treasure number to name. The package is opened only when a name is asked
 * for, and again on every call, so each lookup reads the current file.
 */
#include "tools/mkutil/LetterTreasure.h"

#include <system_error>

#include "room/PackageFile.h"
#include "room/Registry.h"

namespace mk::tool {

TreasureNameByNumber TreasureNames(const std::filesystem::path& dataFolder,
                                   const std::string& packageName, int systemLang,
                                   int interfaceLang) {
    // The lambda captures copies of the folder, package name and languages; an empty name, a
    // missing or read-only file, or a package that fails to open, read its header for these
    // languages, or read its body gives no name.
    return [=](std::int32_t number) -> std::optional<std::string> {
        const auto path = dataFolder / kTreasureFolder / packageName;
        std::error_code ec;
        if (packageName.empty() || !std::filesystem::is_regular_file(path, ec) ||
            IsReadOnlyFile(path.string()))
            return std::nullopt;
        CpgAC package;
        PackageLanguages languages;
        languages.interfaceLang = interfaceLang;
        languages.systemLang = systemLang;
        if (!package.Open(path.string()) || !package.ReadHeader(languages) || !package.ReadBody())
            return std::nullopt;
        // The first treasure with a matching number gives the name; when none matches, there is no
        // name.
        for (const CTakara& t : package.Treasures())
            if (static_cast<std::int32_t>(t.number) == number)
                return t.name;
        return std::nullopt;
    };
}

}  // namespace mk::tool
