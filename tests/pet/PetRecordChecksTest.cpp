/*
 * Tests CPetProperty's two identity checks and its validity check. IsSamePet must tell pets apart
 * by kind, the three texts compared byte for byte, and every birth-time field down to the second.
 * IsSamePetIgnoringKind does the same without the kind. Changing health, delivery count or birth
 * milliseconds changes neither result. IsValid must refuse the statistics, mind variables and
 * taste tested here when they fall outside 0 to 100 or are not finite. Counters and pocket money
 * go unchecked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "pet/PetProperty.h"

namespace mk {
namespace {

// Sets every identity field, with birth milliseconds 0, so each row changes exactly one of them.
CPetProperty Momo() {
    CPetProperty p;
    p.SetPetName("Momo");
    p.SetOwnerName("Ann");
    p.SetOwnerAddress("ann@example.org");
    p.SetKind(PetKind::kPeng);
    p.SetBirthTime({2024, 2, 4, 29, 23, 58, 57, 0});
    return p;
}

TEST(PetRecordChecksTest, IdentityWithAndWithoutKind) {
    using Change = std::function<void(CPetProperty&)>;
    // Wraps an edit of one SystemTime field into a Change. The Change reads the birth time, edits
    // the copy and writes it back, since the setter takes the whole time.
    const auto birth = [](auto field) {
        return [field](CPetProperty& p) {
            SystemTime t = p.BirthTime();
            field(t);
            p.SetBirthTime(t);
        };
    };
    const struct {
        const char* name;
        Change change;
        bool same;         // with the kind
        bool sameAnyKind;  // without it
    } rows[] = {
        {"unchanged", [](CPetProperty&) {}, true, true},
        {"statistics and trips do not matter",
         [](CPetProperty& p) {
             p.SetHealth(3);
             p.SetDeliveryCount(9);
         },
         true, true},
        {"milliseconds do not matter", birth([](SystemTime& t) { t.milliseconds = 500; }), true,
         true},
        {"other kind", [](CPetProperty& p) { p.SetKind(PetKind::kCat); }, false, true},
        {"other name", [](CPetProperty& p) { p.SetPetName("Momo "); }, false, false},
        {"name a prefix", [](CPetProperty& p) { p.SetPetName("Mom"); }, false, false},
        {"other owner", [](CPetProperty& p) { p.SetOwnerName("ann"); }, false, false},
        {"other address", [](CPetProperty& p) { p.SetOwnerAddress("ann@example.com"); }, false,
         false},
        {"other year", birth([](SystemTime& t) { t.year = 2023; }), false, false},
        {"other month", birth([](SystemTime& t) { t.month = 3; }), false, false},
        {"other weekday", birth([](SystemTime& t) { t.dayOfWeek = 5; }), false, false},
        {"other day", birth([](SystemTime& t) { t.day = 28; }), false, false},
        {"other hour", birth([](SystemTime& t) { t.hour = 22; }), false, false},
        {"other minute", birth([](SystemTime& t) { t.minute = 0; }), false, false},
        {"other second", birth([](SystemTime& t) { t.second = 56; }), false, false},
    };
    const CPetProperty a = Momo();
    EXPECT_TRUE(a.IsSamePet(a));
    EXPECT_TRUE(a.IsSamePetIgnoringKind(a));
    // The "Momo " and "Mom" rows show that names compare as whole texts, not by prefix or with
    // trailing spaces ignored.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CPetProperty b = Momo();
        row.change(b);
        EXPECT_EQ(a.IsSamePet(b), row.same);
        // Both directions are checked, so the comparison must be symmetric.
        EXPECT_EQ(b.IsSamePet(a), row.same);
        EXPECT_EQ(a.IsSamePetIgnoringKind(b), row.sameAnyKind);
    }
    // Texts with a 0 byte inside compare by length and bytes, not as C strings.
    CPetProperty c = Momo();
    // The length of 6 keeps the 0 byte and the x inside the text.
    c.SetPetName(std::string("Momo\0x", 6));
    EXPECT_FALSE(a.IsSamePet(c));
}

TEST(PetRecordChecksTest, ValidityTest) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Bounds are inclusive: happiness 100 and taste 100 pass, while 100.5, 101 and -1 fail. NaN
    // and infinity must also fail.
    const struct {
        const char* name;
        std::function<void(CPetProperty&)> change;
        bool valid;
    } rows[] = {
        {"defaults", [](CPetProperty&) {}, true},
        {"statistics at both ends",
         [](CPetProperty& p) {
             p.SetHappiness(100);
             p.SetDirt(0);
         },
         true},
        {"happiness 100.5", [](CPetProperty& p) { p.SetHappiness(100.5); }, false},
        {"brains below 0", [](CPetProperty& p) { p.SetBrains(-0.001); }, false},
        {"dirt not a number", [nan](CPetProperty& p) { p.SetDirt(nan); }, false},
        {"hunger infinite",
         [](CPetProperty& p) { p.SetHunger(std::numeric_limits<double>::infinity()); }, false},
        {"last mind variable 101", [](CPetProperty& p) { p.SetMindVariable(19, 101); }, false},
        {"first mind variable not a number", [nan](CPetProperty& p) { p.SetMindVariable(0, nan); },
         false},
        {"taste 100", [](CPetProperty& p) { p.SetTaste(100); }, true},
        {"taste 101", [](CPetProperty& p) { p.SetTaste(101); }, false},
        {"taste -1", [](CPetProperty& p) { p.SetTaste(-1); }, false},
        {"counters and money are not checked",
         [](CPetProperty& p) {
             // The raw setter can store a negative counter, which SetCounter's unsigned argument
             // cannot.
             p.SetRawCounter(0, -5);
             p.SetPocketMoney(-7);
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the defaults, so only its own change decides the result.
        CPetProperty p;
        row.change(p);
        EXPECT_EQ(p.IsValid(), row.valid);
    }
}

}  // namespace
}  // namespace mk
