/*
 * Chooses the interface language pack from a folder: the override pack first, then the pack for
 * the system language id, then English. A pack that exists but fails to load is recorded with its
 * reason and the search goes on. Only when no candidate loads is an error returned, and it lists
 * those reasons.
 */
#include "app/LanguageChoice.h"

#include <filesystem>

namespace mk {
namespace {

constexpr LanguageDefault kJapanese{1041, 128, "MK_JPN.mklang"};
constexpr LanguageDefault kChineseTaiwan{1028, 136, "MK_CHT.mklang"};
constexpr LanguageDefault kChinesePrc{2052, 134, "MK_CHS.mklang"};
constexpr LanguageDefault kGerman{1031, 0, "MK_DEU.mklang"};
constexpr LanguageDefault kEnglish{1033, 0, kEnglishPackFile};

// Only ASCII letters are folded, so codes compare the same way whatever the locale.
std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

LanguageDefault DefaultForSystemLanguage(std::uint16_t systemLanguageId) {
    switch (systemLanguageId) {
        case 1041:
            return kJapanese;
        case 1028:
            return kChineseTaiwan;
        case 2052:
            return kChinesePrc;
        case 1031:
            return kGerman;
        default:
            return kEnglish;
    }
}

std::optional<LanguageDefault> LanguageForCode(const std::string& code) {
    const std::string upper = UpperAscii(code);
    for (const LanguageDefault& d : {kJapanese, kChineseTaiwan, kChinesePrc, kGerman, kEnglish}) {
        // Characters 3 to 5 of the pack file name are the code. "MK_JPN.mklang" gives "JPN", so
        // "jpn" also matches after upper-casing.
        if (upper == std::string(d.packFile).substr(3, 3))
            return d;
    }
    return std::nullopt;
}

Result<InterfaceLanguage> LoadInterfaceLanguage(const std::string& folder,
                                                std::uint16_t systemLanguageId) {
    std::vector<std::string> unreadable;
    // A missing file is skipped without a note. Only a file that exists but fails to parse is
    // added to unreadable.
    auto tryLoad = [&](const std::string& path) -> std::optional<LanguagePack> {
        if (!Exists(path))
            return std::nullopt;
        Result<LanguagePack> pack = LanguagePack::LoadFile(path);
        if (!pack.ok()) {
            unreadable.push_back(path + ": " + pack.error().Describe());
            return std::nullopt;
        }
        return std::move(pack).value();
    };

    const std::string overridePath = folder + "/" + kOverridePackFile;
    if (auto pack = tryLoad(overridePath)) {
        InterfaceLanguage result{std::move(*pack), 0, 0, overridePath, {}};
        // An unknown code leaves language and character set at 0, as they start.
        if (auto known = LanguageForCode(result.pack.String(kLanguageCodeString))) {
            result.languageId = known->languageId;
            result.charset = known->charset;
        }
        result.unreadablePacks = std::move(unreadable);
        return result;
    }

    const LanguageDefault chosen = DefaultForSystemLanguage(systemLanguageId);
    const std::string chosenPath = folder + "/" + chosen.packFile;
    if (auto pack = tryLoad(chosenPath)) {
        // The reported id is the system's own id, not the table's. An id that falls to the English
        // default, such as 1036, stays 1036 while the pack is English.
        return InterfaceLanguage{std::move(*pack), systemLanguageId, chosen.charset, chosenPath,
                                 std::move(unreadable)};
    }
    // A missing or broken pack for the system language: English rather than nothing.
    const std::string englishPath = folder + "/" + kEnglishPackFile;
    // Skips a second try when the system default was already English. Retrying would only record
    // the same failure twice in unreadable.
    if (chosenPath != englishPath) {
        if (auto pack = tryLoad(englishPath)) {
            return InterfaceLanguage{std::move(*pack), kEnglish.languageId, kEnglish.charset,
                                     englishPath, std::move(unreadable)};
        }
    }
    std::string message = "no language pack can be read in " + folder;
    for (const std::string& problem : unreadable)
        message += "\n  " + problem;
    return Error{message, std::nullopt};
}

}  // namespace mk
