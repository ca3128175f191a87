// The letters a pet writes: ordinary letters, the pieces of its story unlocked by the
// mail it has delivered, and special letters for moments of its life. Each is an entry
// of a letter package, filled with names and sent to the owner or to one of the pet's
// friends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Random.h"
#include "base/SystemTime.h"
#include "behaviour/LetterPackage.h"
#include "behaviour/LetterText.h"
#include "pet/PetProperty.h"

namespace mk {

// One entry of the friends book, as far as letters need it.
struct FriendEntry {
    std::string ownerName;
    std::string petName;
    std::string address;
    std::uint32_t visitCount = 0;
    std::int32_t kind = 0;  // 0: a friend not known as a pet
};

// Where letters find the pet's friends.
class FriendSource {
  public:
    virtual ~FriendSource() = default;
    virtual std::vector<FriendEntry> Friends() const = 0;
};

// A fixed list of friends (no friends at all when empty).
class FriendList : public FriendSource {
  public:
    FriendList() = default;
    explicit FriendList(std::vector<FriendEntry> entries) : m_entries(std::move(entries)) {}
    std::vector<FriendEntry> Friends() const override { return m_entries; }

  private:
    std::vector<FriendEntry> m_entries;
};

// The package of that file name in the letters folder; nothing when there is no such
// file or it cannot be read.
using LetterPackageLoader = std::function<std::optional<CpgSK>(const std::string& fileName)>;

// What a letter needs besides the pet record.
struct LetterSetting {
    int interfaceLang = 1033;
    TextById strings;            // the interface language's strings
    std::string accountAddress;  // the configured mail account: sender, and the owner's To
    SystemTime now;              // local time, for the pet's age
};

// Happiness below this blocks ordinary letters and special letters below kSpecialAlways.
inline constexpr double kLetterHappiness = 70;
inline constexpr std::uint32_t kSpecialAlways = 7;

struct PetLetter {
    std::uint32_t number = 0;  // the piece written (ordinary) or the special letter number
    bool toFriend = false;
    std::string senderName;
    std::string senderAddress;
    std::string to;
    std::string subject;
    std::string body;  // lines end with CR; the signature included
};

// The file name (a language string) of the package for this kind and sex; an
// undetermined sex draws one number from rng: odd male, even female.
std::string LetterPackageName(std::int32_t kind, std::int32_t sex, bool special,
                              const TextById& strings, Random& rng);
// Deliveries over which a kind's story is spread.
std::uint32_t LetterSpan(std::int32_t kind);
// The piece due at that many deliveries for a package of `entries` entries: 0 when none
// is. The step is at least one delivery, so a package with more entries than the span
// hands out one piece per delivery instead of dividing by zero.
std::uint32_t PieceDue(std::uint32_t span, std::size_t entries, std::uint32_t deliveries);

// The friend a letter goes to, or nothing when it goes to the owner: friends known as
// pets, most visits first, the one at a position drawn from 0 to 2.
std::optional<FriendEntry> ChooseRecipient(const FriendSource& friends, Random& rng);

// The ordinary letter due now, or nothing. The caller, once the mail is set up, sets
// the pet's letter progress to the letter's number.
std::optional<PetLetter> PrepareOrdinaryLetter(const CPetProperty& pet,
                                               const LetterSetting& setting,
                                               const LetterPackageLoader& load,
                                               const FriendSource& friends, Random& rng);
// Special letter number k, or nothing (unhappy pet for k below 7, no package, or no
// entry k in it).
std::optional<PetLetter> PrepareSpecialLetter(std::uint32_t k, const CPetProperty& pet,
                                              const LetterSetting& setting,
                                              const LetterPackageLoader& load,
                                              const FriendSource& friends, Random& rng);

// The subject of the farewell mail that goes with special letter k: "Iede" with letter
// 8 (the third time the pet runs away; the first two are only letters), "Death" with
// letter 10; nothing with any other.
std::optional<std::string_view> FarewellSubject(std::uint32_t k);

// Assembles a letter from an entry's text: header markers, recipient, filling, body and
// signature.
PetLetter AssembleLetter(std::string_view entryText, const CPetProperty& pet,
                         const LetterSetting& setting, const FriendSource& friends, Random& rng);

}  // namespace mk
