// CCfgFile's file handling: reading the configuration through the packed container,
// moving an unreadable file aside, the crash-safe save and the backup.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/CfgFile.h"
#include "base/FileIO.h"
#include "store/FileEngine.h"

namespace mk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOlderCopyName = "MossKitConfig.old";
// Used when the language's name for a damaged file is missing or is not a plain name.
constexpr const char* kFallbackDamagedName = "MossKitConfig.damaged";
// A moved-aside file never replaces an earlier one; after this many we give up moving.
constexpr int kMaxDamagedCopies = 99;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The stream held in a configuration file, expanded from its packed form. Never
// creates the file.
Result<std::vector<std::uint8_t>> ReadConfigImage(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return Error{"cannot read " + path + ": " + ec.message(), std::nullopt};
    if (size > CCfgFile::kMaxFileBytes)
        return Error{"file too large: " + path, std::nullopt};
    auto engine = MK_TRY(CFileEngin2::Open(path));
    const auto image = engine->Image();
    return std::vector<std::uint8_t>(image.begin(), image.end());
}

// The language's name for a moved-aside file may be written as a relative path with a
// leading backslash; anything that would leave the data folder is not used.
std::string DamagedName(std::string name) {
    while (!name.empty() && (name.front() == '\\' || name.front() == '/'))
        name.erase(0, 1);
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return kFallbackDamagedName;
    return name;
}

}  // namespace

Status CCfgFile::Load() {
    if (!Exists(m_paths.config))
        return Error{"no configuration file: " + m_paths.config, std::nullopt};
    auto image = ReadConfigImage(m_paths.config);
    if (!image)
        return Refuse(image.error());
    auto parsed = ParseConfigStream(*image);
    if (!parsed)
        return Refuse(parsed.error());

    if (parsed->layout == CfgLayout::kOlder) {
        if (!m_host.AskConvertOldConfig())
            return Error{"older configuration not taken over", std::nullopt};
        MK_TRY(CopyFileAtomically(m_paths.config, m_paths.folder + "/" + kOlderCopyName,
                                  kMaxFileBytes));
        parsed->data.foreignLanguage = ForeignLanguageFor(m_host.SystemLanguageId());
        parsed->data.foreignForAscii = false;
    }
    m_data = std::move(parsed->data);
    return Ok{};
}

Status CCfgFile::Refuse(const Error& why) {
    m_host.ShowConfigError(m_host.LanguageString(kStringErrorText1) +
                               m_host.LanguageString(kStringErrorText2) +
                               m_host.LanguageString(kStringErrorText3),
                           m_host.LanguageString(kStringErrorButton));
    Error error{"unreadable configuration: " + why.message, why.offset};
    if (!Exists(m_paths.config))
        return error;

    // Keep the user's file for inspection, under a name that replaces nothing.
    const std::string base =
        m_paths.folder + "/" + DamagedName(m_host.LanguageString(kStringDamagedName));
    std::string target = base;
    for (int n = 1; Exists(target) && n <= kMaxDamagedCopies; ++n)
        target = base + "." + std::to_string(n);
    if (Exists(target) || std::rename(m_paths.config.c_str(), target.c_str()) != 0) {
        error.message += "; the file could not be moved aside";
    } else {
        SyncFolderOf(target);
    }
    return error;
}

Status CCfgFile::Save() {
    const std::vector<std::uint8_t> stream = SerializeConfigStream(m_data);

    // A temporary file left by an earlier crash is stale; the container must start
    // from an empty file.
    std::error_code ec;
    fs::remove(m_paths.temp, ec);
    if (ec)
        return Error{"cannot remove " + m_paths.temp + ": " + ec.message(), std::nullopt};
    {
        auto engine = MK_TRY(CFileEngin2::Open(m_paths.temp));
        if (engine->WriteBuf(stream.data(), stream.size()) != stream.size())
            return Error{"cannot write " + m_paths.temp, std::nullopt};
        MK_TRY(engine->Flush());
    }
    Step(CfgSaveStep::kTempWritten);

    if (Exists(m_paths.config)) {
        MK_TRY(CopyFileAtomically(m_paths.config, m_paths.backup, kMaxFileBytes));
        Step(CfgSaveStep::kBackupCopied);
    }

    // Renaming replaces the configuration in one step; it is never deleted first.
    if (std::rename(m_paths.temp.c_str(), m_paths.config.c_str()) != 0)
        return Error{"cannot replace " + m_paths.config, std::nullopt};
    SyncFolderOf(m_paths.config);
    Step(CfgSaveStep::kReplaced);
    return Ok{};
}

bool CCfgFile::BackupLoads() const {
    if (!Exists(m_paths.backup))
        return false;
    auto image = ReadConfigImage(m_paths.backup);
    return image.ok() && ParseConfigStream(*image).ok();
}

Status CCfgFile::RestoreBackup() {
    return CopyFileAtomically(m_paths.backup, m_paths.config, kMaxFileBytes);
}

}  // namespace mk
