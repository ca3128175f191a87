/*
 * Maps a locale name to one of the five language ids by its language part, looking at the region
 * only for Chinese.
 */
#include "platform/Language.h"

#include <QLocale>
#include <string>

#include "platform/AsciiCase.h"

namespace mk::platform {

std::uint16_t SystemLanguageIdFromLocale(std::string_view localeName) {
    // Drop the encoding and modifier ("ja_JP.UTF-8@x"), accept '-' as separator.
    const std::size_t end = localeName.find_first_of(".@");
    const std::string name = LowerAscii(localeName.substr(0, end));
    const std::size_t sep = name.find_first_of("_-");
    const std::string language = name.substr(0, sep);
    const std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
    if (language == "ja")
        return kLangJapanese;
    if (language == "de")
        return kLangGerman;
    // Chinese with any other region, or with none, falls through to English: "zh_HK" gives
    // kLangEnglish.
    if (language == "zh") {
        if (region == "tw")
            return kLangChineseTaiwan;
        if (region == "cn")
            return kLangChinesePrc;
    }
    return kLangEnglish;
}

std::uint16_t GetSystemDefaultLangID() {
    // QLocale's name comes in the language_region form that the parser splits at '_'.
    const QByteArray name = QLocale::system().name().toLatin1();
    return SystemLanguageIdFromLocale({name.constData(), static_cast<std::size_t>(name.size())});
}

}  // namespace mk::platform
