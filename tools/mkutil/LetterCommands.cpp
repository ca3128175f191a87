// mkutil letter and mkutil report: the texts the pet in a configuration would mail, its
// letters and the visit report for a guest, printed exactly as they go out (lines end
// in CR LF, as the mail client sends them).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/CfgFile.h"
#include "app/CfgFormat.h"
#include "app/CfgHeadlessHost.h"
#include "app/LanguageChoice.h"
#include "app/PhraseTable.h"
#include "base/FileIO.h"
#include "base/Random.h"
#include "behaviour/PetLetter.h"
#include "behaviour/VisitReport.h"
#include "pet/PetKindTable.h"
#include "pet/PetTravelText.h"
#include "store/PackedImage.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/LetterTreasure.h"
#include "tools/mkutil/ParseWhole.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// Letter packages are looked up in this subfolder of the configuration's folder; the loader in
// Letter joins each requested package name onto it.
constexpr const char* kLetterFolder = "Plug-in";
// File names from a language pack name files inside one folder, never elsewhere.
bool IsPlainFileName(const std::string& name) {
    // An empty name, "." and "..", and any name holding a forward or back slash are refused, so
    // "../x" or "sub/x" never reach the filesystem; "a.b" passes.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// A pet part is a few kilobytes at most; anything far larger is not one.
constexpr std::size_t kMaxTravelTextBytes = 1024 * 1024;

// Prints "mkutil: " and the message on standard error and returns exit status 1, set apart from
// the usage status 2.
int Fail(const std::string& what) {
    std::fprintf(stderr, "mkutil: %s\n", what.c_str());
    return 1;
}

// The configuration as the program sees it, read without changing the file.
struct Host {
    // The folder holding the configuration file, or "." when the path named none; letter packages,
    // language packs and treasures are all read relative to it.
    fs::path folder;
    CPetProperty pet;
    // The pet's mail address: local part L and domain D give "L@D", and an empty domain gives L
    // alone.
    std::string account;
    InterfaceLanguage language;
};

// Reads the configuration, expanding it first when it is a packed image, then loads the interface
// language for options.system_lang from the same folder. Each failure returns its error through
// MK_TRY, and nothing is written back to the file.
Result<Host> LoadHost(const GlobalOptions& options, const std::string& config) {
    const auto bytes = MK_TRY(ReadWholeFile(config, CCfgFile::kMaxFileBytes));
    const auto parsed = IsPackedImage(bytes)
                            ? MK_TRY(ParseConfigStream(MK_TRY(ExpandPacked(bytes))))
                            : MK_TRY(ParseConfigStream(bytes));
    // For a bare name such as "pet.cfg", parent_path is empty, so the folder becomes ".".
    fs::path folder = fs::path(config).parent_path();
    if (folder.empty())
        folder = ".";
    // Packs lie beside the configuration, as they lie beside the program.
    auto language = MK_TRY(
        LoadInterfaceLanguage(folder.string(), static_cast<std::uint16_t>(options.system_lang)));
    const std::string account = parsed.data.mailDomain.empty()
                                    ? parsed.data.mailLocalPart
                                    : parsed.data.mailLocalPart + "@" + parsed.data.mailDomain;
    return Host{folder, parsed.data.pet, account, std::move(language)};
}

// The returned function holds a pointer into host, so it works only while that Host lives; both
// commands keep their Host until the text is printed.
TextById StringsOf(const Host& host) {
    const LanguagePack* pack = &host.language.pack;
    return [pack](std::uint32_t id) { return pack->String(id); };
}

// Text with every lone CR as CR LF, as the mail client puts it on the wire.
std::string AsSent(std::string_view text) {
    std::string out;
    // An LF is appended after every CR, whatever follows it; for example, "a\rb" becomes "a\r\nb".
    for (char c : text) {
        out += c;
        if (c == '\r')
            out += '\n';
    }
    return out;
}

void Print(const std::string& text) {
    // Writes the bytes unchanged, so CR LF pairs reach standard output without translation.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Accepts the word or its digit, so "female" or "1" gives PetSex::kFemale; anything else,
// including "Male" with a capital, gives no value and leads to the usage text.
std::optional<std::int32_t> ParseSex(const std::string& text) {
    if (text == "male" || text == "0")
        return PetSex::kMale;
    if (text == "female" || text == "1")
        return PetSex::kFemale;
    if (text == "undetermined" || text == "2")
        return PetSex::kUndetermined;
    return std::nullopt;
}

// Reads "--seed S" at args[at] when it is there.
bool ParseSeed(const Args& args, std::size_t at, std::optional<std::uint32_t>& seed) {
    // With nothing at `at`, no seed was given, and that is accepted; otherwise the list must end
    // with exactly "--seed" and a whole number.
    if (args.size() == at)
        return true;
    std::uint32_t value = 0;
    // With at 4, the argument list must have size 6, with "--seed" at index 4 and the number at
    // index 5; sizes 5 or 7 fail.
    if (args.size() != at + 2 || args[at] != "--seed" || !ParseWhole(args[at + 1], value))
        return false;
    seed = value;
    return true;
}

// A given seed makes the letter or report repeatable from run to run; without one, the generator
// is seeded from entropy.
Random MakeRandom(std::optional<std::uint32_t> seed) {
    return seed ? Random(*seed) : Random::FromEntropy();
}

int LetterUsage() {
    std::fprintf(stderr,
                 "usage: mkutil letter KIND male|female|undetermined N CONFIG [--seed S]\n"
                 "       N 0 is the ordinary letter due now, 1 to 10 a special letter\n");
    return 2;
}

// Takes KIND SEX N CONFIG [--seed S]. The configuration's pet gets the requested kind and sex, the
// letter is prepared with the pack's strings and the current local time, and the result is printed
// as mail headers followed by the body.
int Letter(const GlobalOptions& options, const Args& args) {
    if (args.size() < 4)
        return LetterUsage();
    auto kind = PetKindFromLetters(args[0]);
    const auto sex = ParseSex(args[1]);
    std::uint32_t number = 0;
    std::optional<std::uint32_t> seed;
    // Every argument is checked before the configuration is read, so a bad argument never opens
    // the file.
    if (!kind || !sex || !ParseWhole(args[2], number) || !ParseSeed(args, 4, seed))
        return LetterUsage();
    auto host = LoadHost(options, args[3]);
    if (!host)
        return Fail(args[3] + ": " + host.error().Describe());

    // A copy is changed, so host->pet keeps the configuration's own kind and sex.
    CPetProperty pet = host->pet;
    pet.SetKind(*kind);
    pet.SetSex(*sex);
    LetterSetting setting;
    setting.interfaceLang = host->language.languageId;
    setting.strings = StringsOf(*host);
    setting.accountAddress = host->account;
    setting.now = LocalTimeNow();

    // Holds the reason the loader last refused a package; it is reported in place of the generic
    // reason when no letter comes back.
    std::string problem;
    const fs::path folder = host->folder / kLetterFolder;
    // Called during letter preparation with a package name. It refuses names that could leave the
    // Plug-in folder or that are not regular files, reads at most kMaxLetterPackageBytes, parses
    // the stored package, and records each failure in problem.
    LetterPackageLoader load = [&](const std::string& name) -> std::optional<CpgSK> {
        const fs::path path = folder / name;
        std::error_code ec;
        // The error_code overload makes an unreadable path count as missing instead of throwing.
        if (!IsPlainFileName(name) || !fs::is_regular_file(path, ec)) {
            problem = "no letter package " + path.string();
            return std::nullopt;
        }
        auto bytes = ReadWholeFile(path.string(), kMaxLetterPackageBytes);
        if (!bytes) {
            problem = path.string() + ": " + bytes.error().Describe();
            return std::nullopt;
        }
        auto package = CpgSK::ParseStored(*bytes);
        if (!package) {
            problem = path.string() + ": " + package.error().Describe();
            return std::nullopt;
        }
        return std::move(*package);
    };
    // The friends book is not kept yet: every letter goes to the owner.
    const FriendList friends;
    Random rng = MakeRandom(seed);
    // N 0 chooses the ordinary letter due now; any other N goes to PrepareSpecialLetter, whose
    // range the usage text gives as 1 to 10.
    const auto letter = number == 0
                            ? PrepareOrdinaryLetter(pet, setting, load, friends, rng)
                            : PrepareSpecialLetter(number, pet, setting, load, friends, rng);
    if (!letter) {
        // When the loader recorded nothing, the letter was withheld by the preparation itself, so
        // its likely causes are listed.
        if (problem.empty())
            problem = number == 0 ? "no ordinary letter is due (happiness below 70, no piece due "
                                    "yet, or the piece due was sent)"
                                  : "no special letter " + std::to_string(number) +
                                        " (happiness below 70, or the package lacks it)";
        return Fail("letter: " + problem);
    }
    // Header lines and the blank line are joined with CR alone, and AsSent turns each CR into CR
    // LF; for example, "Subject: Hi\r\r" ends as "Subject: Hi\r\n\r\n".
    Print(AsSent("From: " + letter->senderName + " <" + letter->senderAddress + ">\r" + "To: " +
                 letter->to + "\r" + "Subject: " + letter->subject + "\r\r" + letter->body));
    return 0;
}

int ReportUsage() {
    std::fprintf(stderr,
                 "usage: mkutil report CONFIG GUEST [--strokes N] [--blows N] [--washes N] "
                 "[--snack NAME] [--visit-lang N] [--treasure N] [--seed S]\n"
                 "       GUEST is a pet's travel text, as mkutil pet encode writes it\n");
    return 2;
}

int Report(const GlobalOptions& options, const Args& args) {
    // CONFIG and GUEST come first and every later option takes exactly one value, so the count
    // must be even; "CONFIG GUEST --seed 7" has four arguments, while a missing value leaves an
    // odd count.
    if (args.size() < 2 || args.size() % 2 != 0)
        return ReportUsage();
    VisitFacts visit;
    std::optional<std::uint32_t> seed;
    std::optional<std::int32_t> treasure;
    for (std::size_t i = 2; i < args.size(); i += 2) {
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        std::uint32_t n = 0;
        // The value is parsed once for each option; --snack takes it as text, and the others
        // accept it only as a whole number.
        const bool number = ParseWhole(value, n);
        // --visit-lang is capped at 0xFFFF and --treasure at 0x7FFFFFFF, so the casts keep the
        // value. An unknown option or an unfit value gives the usage text, and a repeated option
        // keeps its last value.
        if (option == "--snack")
            visit.snackName = value;
        else if (option == "--strokes" && number)
            visit.strokes = n;
        else if (option == "--blows" && number)
            visit.blows = n;
        else if (option == "--washes" && number)
            visit.washes = n;
        else if (option == "--visit-lang" && number && n <= 0xFFFF)
            visit.visitLang = static_cast<int>(n);
        else if (option == "--seed" && number)
            seed = n;
        else if (option == "--treasure" && number && n <= 0x7FFFFFFF)
            treasure = static_cast<std::int32_t>(n);
        else
            return ReportUsage();
    }
    // All options are checked before any file is read.
    auto host = LoadHost(options, args[0]);
    if (!host)
        return Fail(args[0] + ": " + host.error().Describe());
    auto text = ReadWholeFile(args[1], kMaxTravelTextBytes);
    if (!text)
        return Fail(args[1] + ": " + text.error().Describe());
    // The travel text is viewed as characters without a copy and decoded as a pet carried by mail.
    auto guest = DecodePetFromMail(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!guest)
        return Fail(args[1] + ": " + guest.error().Describe());
    visit.guest = *guest;
    // A guest given a treasure during its visit carries its number home.
    if (treasure)
        visit.guest.SetTreasure(*treasure);

    ReportSetting setting;
    setting.interfaceLang = host->language.languageId;
    setting.strings = StringsOf(*host);
    const LanguagePack* pack = &host->language.pack;
    // The lambda captures a pointer to the pack, valid while host lives, and decodes each phrase
    // with the pack's code page.
    setting.phrase = [pack](std::uint32_t key) {
        return LookupPhrase(pack->PhraseTable(), key, pack->CodePage());
    };
    // The language pack names the treasure package; a name that fails IsPlainFileName leaves
    // setting.treasureName as ReportSetting gives it, so no lookup reads the treasure folder.
    const std::string treasurePackage = pack->String(kReportTreasurePackage);
    if (IsPlainFileName(treasurePackage))
        setting.treasureName = TreasureNames(host->folder, treasurePackage, options.system_lang,
                                             setting.interfaceLang);
    setting.host = host->pet;
    setting.today = LocalTimeNow();
    Random rng = MakeRandom(seed);
    Print(WriteVisitReport(visit, setting, rng));
    return 0;
}

}  // namespace

// These entry points forward to the commands kept in the anonymous namespace.
int RunLetter(const GlobalOptions& options, const Args& args) {
    return Letter(options, args);
}

int RunReport(const GlobalOptions& options, const Args& args) {
    return Report(options, args);
}

}  // namespace mk::tool
