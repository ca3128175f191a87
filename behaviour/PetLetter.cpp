/*
 * Builds the letters a pet sends from entries of a letter package. The package's file name is
 * chosen from the pet's kind, its sex and whether the letter is special, and the caller's loader
 * loads it. AssembleLetter then turns one entry into a PetLetter: it splits the header from the
 * body, picks a recipient and fills the placeholders. One Random is used throughout: first for an
 * undetermined sex while the package name is chosen, then for the recipient, so changing the order
 * of these calls changes what a seeded sequence yields.
 */
#include "behaviour/PetLetter.h"

#include <algorithm>
#include <array>

#include "mime/CharsetMarker.h"
#include "pet/PetTime.h"

namespace mk {
namespace {

// Interface language code that switches both header markers to their other byte pair.
constexpr int kJapanese = 1041;

// Each kind names its packages with four consecutive string ids, as LetterPackageName adds them:
// for the bear, 9209 ordinary male, 9210 ordinary female, 9211 special male and 9212 special
// female.
struct KindLetters {
    std::int32_t kind;
    std::uint32_t ordinaryMale;  // female is the next id; special ones follow
    std::uint32_t span;
};

constexpr std::array<KindLetters, 8> kKindLetters = {{
    {PetKind::kBear, 9209, 600},
    {PetKind::kKame, 9213, 800},
    {PetKind::kRabi, 9217, 500},
    {PetKind::kCat, 9221, 600},
    {PetKind::kMeca, 9225, 600},
    {PetKind::kHam, 9229, 450},
    {PetKind::kPeng, 9233, 600},
    {PetKind::kDogy, 9237, 700},
}};

// Any other kind code writes a bear's letters.
const KindLetters& LettersOf(std::int32_t kind) {
    for (const auto& k : kKindLetters)
        if (k.kind == kind)
            return k;
    return kKindLetters[0];
}

// Each marker is two bytes in every language, which AssembleLetter relies on when it starts the
// subject at the marker's position plus 2.
std::string_view OwnerMarker(int interfaceLang) {
    return interfaceLang == kJapanese ? "\x81\xA1" : "&#";
}
std::string_view FriendMarker(int interfaceLang) {
    return interfaceLang == kJapanese ? "\x81\x9C" : "&%";
}

// Whole minutes between birth and now, both taken as seconds by DateRecordSeconds: a birth at 1000
// s and now at 4030 s gives 3030 / 60 = 50.
std::string AgeInMinutes(const CPetProperty& pet, const SystemTime& now) {
    const std::uint64_t from = DateRecordSeconds(pet.BirthTime());
    const std::uint64_t to = DateRecordSeconds(now);
    // A clock set back gives age 0, not an unsigned wrap.
    return std::to_string(to > from ? (to - from) / 60 : 0);
}

// The package name may take one draw from rng when the pet's sex is neither male nor female.
std::optional<CpgSK> LoadFor(const CPetProperty& pet, bool special, const LetterSetting& setting,
                             const LetterPackageLoader& load, Random& rng) {
    return load(LetterPackageName(pet.Kind(), pet.Sex(), special, setting.strings, rng));
}

}  // namespace

std::string LetterPackageName(std::int32_t kind, std::int32_t sex, bool special,
                              const TextById& strings, Random& rng) {
    // Special packages sit two ids after the ordinary pair, and female adds one more.
    std::uint32_t id = LettersOf(kind).ordinaryMale + (special ? 2 : 0);
    bool female = sex == PetSex::kFemale;
    // Any sex code other than the two known ones draws once, and an even draw means female.
    if (sex != PetSex::kMale && sex != PetSex::kFemale)
        female = rng.Next31() % 2 == 0;
    return strings(id + (female ? 1 : 0));
}

std::uint32_t LetterSpan(std::int32_t kind) {
    return LettersOf(kind).span;
}

// Spreads the entries evenly over the span: span 600 with 12 entries gives a step of 50, so 130
// deliveries make piece 2 due. The result is capped at entries, so later deliveries keep returning
// the last piece.
std::uint32_t PieceDue(std::uint32_t span, std::size_t entries, std::uint32_t deliveries) {
    if (entries == 0)
        return 0;
    const std::uint32_t step =
        std::max<std::uint32_t>(1, span / static_cast<std::uint32_t>(entries));
    return static_cast<std::uint32_t>(std::min<std::size_t>(deliveries / step, entries));
}

std::optional<std::string_view> FarewellSubject(std::uint32_t k) {
    if (k == 8)
        return "Iede";
    if (k == 10)
        return "Death";
    return std::nullopt;
}

std::optional<FriendEntry> ChooseRecipient(const FriendSource& friends, Random& rng) {
    // Friends() returns a vector by value, so sorting and filtering leave the source untouched.
    std::vector<FriendEntry> kept = friends.Friends();
    // The stable sort keeps the source order among equal visit counts, so a drawn position always
    // names the same friend.
    std::stable_sort(kept.begin(), kept.end(), [](const FriendEntry& a, const FriendEntry& b) {
        return a.visitCount > b.visitCount;
    });
    // Filtering after sorting keeps that order, and positions are counted among pet friends only.
    std::erase_if(kept, [](const FriendEntry& f) { return f.kind == 0; });
    const auto r = static_cast<std::size_t>(rng.Range(0, 2));
    // A draw at or past the list's end returns nothing, so with no pet friends the letter always
    // goes to the owner.
    if (r < kept.size())
        return kept[r];
    return std::nullopt;
}

PetLetter AssembleLetter(std::string_view entryText, const CPetProperty& pet,
                         const LetterSetting& setting, const FriendSource& friends, Random& rng) {
    const int lang = setting.interfaceLang;
    const std::vector<std::string> lines = SplitLetterLines(entryText);
    const std::string header = lines.empty() ? std::string() : lines.front();

    bool friendMarker = false;
    // Without a marker the subject still loses the header's first character.
    std::size_t subjectFrom = FirstCharLength(header, lang);
    // The owner marker is looked for first; the friend marker counts only when the header has no
    // owner marker.
    if (auto at = FindInLetter(header, OwnerMarker(lang), 0, lang); at != std::string::npos) {
        subjectFrom = at + 2;
    } else if (at = FindInLetter(header, FriendMarker(lang), 0, lang); at != std::string::npos) {
        subjectFrom = at + 2;
        friendMarker = true;
    }
    // A marker at the very end of the header leaves an empty subject instead of calling substr
    // past the end.
    const std::string subject = subjectFrom < header.size() ? header.substr(subjectFrom) : "";

    // The recipient is drawn either way: its names fill the placeholders.
    const std::optional<FriendEntry> chosen = ChooseRecipient(friends, rng);
    // A friend marker with no friend drawn falls back to the owner, so the To address and the
    // placeholders agree.
    const bool toFriend = friendMarker && chosen.has_value();

    LetterValues values;
    values.petName = pet.PetName();
    values.ownerName = pet.OwnerName();
    values.recipientOwner = toFriend ? chosen->ownerName : pet.OwnerName();
    values.recipientPet = toFriend ? chosen->petName : pet.PetName();
    values.ageMinutes = AgeInMinutes(pet, setting.now);

    PetLetter letter;
    letter.toFriend = toFriend;
    letter.senderName = pet.PetName();
    letter.senderAddress = setting.accountAddress;
    letter.to = toFriend ? chosen->address : setting.accountAddress;
    letter.subject = FillLetterText(subject, values, setting.strings, pet.Brains(), lang);

    const std::string_view marker = mime::MarkerOfLanguage(lang);
    // The entry's last line is never part of the letter.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        // Each body line starts with the interface language's charset marker and ends with CR.
        letter.body += marker;
        letter.body += FillLetterText(lines[i], values, setting.strings, pet.Brains(), lang);
        letter.body += '\r';
    }
    // The signature is a dashed separator and the pet's name, each on its own CR-ended line.
    letter.body += "\r-----\r" + pet.PetName() + "\r";
    return letter;
}

std::optional<PetLetter> PrepareOrdinaryLetter(const CPetProperty& pet,
                                               const LetterSetting& setting,
                                               const LetterPackageLoader& load,
                                               const FriendSource& friends, Random& rng) {
    // The test is written as a negated >= so that a NaN happiness also blocks the letter.
    if (!(pet.Happiness() >= kLetterHappiness))
        return std::nullopt;
    const std::optional<CpgSK> package = LoadFor(pet, false, setting, load, rng);
    if (!package)
        return std::nullopt;
    const std::uint32_t piece =
        PieceDue(LetterSpan(pet.Kind()), package->EntryCount(), pet.DeliveryCount());
    // Nothing is written when no piece is due or the due piece was already sent; with progress 1
    // and piece 3 due, piece 3 is written.
    if (piece == 0 || pet.LetterProgress() >= static_cast<std::int64_t>(piece))
        return std::nullopt;
    // Entries are numbered from 1, since PieceDue uses 0 to mean none.
    PetLetter letter = AssembleLetter(package->EntryText(piece, setting.interfaceLang), pet,
                                      setting, friends, rng);
    letter.number = piece;
    return letter;
}

std::optional<PetLetter> PrepareSpecialLetter(std::uint32_t k, const CPetProperty& pet,
                                              const LetterSetting& setting,
                                              const LetterPackageLoader& load,
                                              const FriendSource& friends, Random& rng) {
    // Letters from kSpecialAlways (7) up are written whatever the pet's happiness.
    if (k < kSpecialAlways && !(pet.Happiness() >= kLetterHappiness))
        return std::nullopt;
    const std::optional<CpgSK> package = LoadFor(pet, true, setting, load, rng);
    // A number the package does not hold writes nothing rather than an empty letter.
    if (!package || k < 1 || k > package->EntryCount())
        return std::nullopt;
    PetLetter letter =
        AssembleLetter(package->EntryText(k, setting.interfaceLang), pet, setting, friends, rng);
    letter.number = k;
    return letter;
}

}  // namespace mk
