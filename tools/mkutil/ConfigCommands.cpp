// mkutil config: rewrites a configuration file through the program's own load and save.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/CfgFile.h"
#include "app/CfgHeadlessHost.h"
#include "base/FileIO.h"
#include "tools/mkutil/Commands.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// Loading may move a damaged file aside and keeps a copy of an older one; the tool must
// leave its input alone, so it loads a copy in a folder of its own.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "mkutil-config-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

std::uint32_t CharsetFor(int interfaceLanguage) {
    switch (interfaceLanguage) {
        case 1041:
            return 128;
        case 1028:
            return 136;
        case 2052:
            return 134;
        default:
            return 0;
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "mkutil: %s\n", what.c_str());
    return 1;
}

int Rewrite(const GlobalOptions& options, const std::string& in, const std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(in, ec))
        return Fail(in + ": no such configuration file");

    std::string outFolder = fs::path(out).parent_path().string();
    if (outFolder.empty())
        outFolder = ".";
    CfgPaths outPaths{outFolder, out, outFolder + "/tmp.mkc", outFolder + "/MossKitConfig.bak"};
    // Saving writes the temporary file and replaces the backup: neither may be the input.
    for (const std::string* path : {&outPaths.config, &outPaths.temp, &outPaths.backup}) {
        if (SameFile(in, *path))
            return Fail(in + ": the input would be overwritten by saving to " + out);
    }

    ScratchFolder scratch;
    if (scratch.Path().empty())
        return Fail("cannot create a scratch folder");
    const CfgPaths loadPaths = CfgPaths::InFolder(scratch.Path());
    auto copied = CopyFileAtomically(in, loadPaths.config, CCfgFile::kMaxFileBytes);
    if (!copied)
        return Fail(in + ": " + copied.error().Describe());

    CfgHeadlessHost host;
    host.systemLanguageId = static_cast<std::uint16_t>(options.system_lang);
    host.interfaceCharset = CharsetFor(options.interface_lang);
    host.acceptOldConfig = true;  // as if the user agreed to take an older file over

    CCfgFile cfg(host, loadPaths);
    cfg.SetDefaults();
    auto loaded = cfg.Load();
    if (!loaded)
        return Fail(in + ": " + loaded.error().Describe());

    cfg.SetPaths(outPaths);
    auto saved = cfg.Save();
    if (!saved)
        return Fail(out + ": " + saved.error().Describe());
    return 0;
}

}  // namespace

int RunConfig(const GlobalOptions& options, const Args& args) {
    if (args.size() == 3 && args[0] == "rewrite")
        return Rewrite(options, args[1], args[2]);
    std::fprintf(stderr, "usage: mkutil config rewrite IN OUT\n");
    return 2;
}

}  // namespace mk::tool
