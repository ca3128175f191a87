/*
 * Keeps the snack window's list as packages read from the registry's snack entries, and provides
 * the column-text and icon helpers. Load fills the rows, sorts them by name and resets the
 * direction. SortBy reorders them in place. Serve writes one portion into a row's file, reads that
 * file again into the same row and puts it on the plate. ThrowAway unregisters a row's file and
 * deletes it. Row indexes are positions in m_rows, so any sort or removal changes which package an
 * index names.
 */
#include "room/SnackShelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "room/SnackPlate.h"

namespace mk {
namespace {

// Reads the header first and rejects any other package kind before its body is read. A failure at
// any step returns that step's error, and the half-read package is dropped.
Result<std::unique_ptr<CpgAC>> ReadSnack(const std::string& path,
                                         const PackageLanguages& languages) {
    auto package = std::make_unique<CpgAC>();
    MK_TRY(package->Open(path));
    MK_TRY(package->ReadHeader(languages));
    if (package->Kind() != static_cast<std::uint32_t>(PackageKind::Snack))
        return Error{"snack: not a snack package", std::nullopt};
    MK_TRY(package->ReadBody());
    return package;
}

// Upper-cases ASCII only, for case-insensitive name order. Bytes outside a-z, including non-ASCII
// ones, stay as they are and compare by their raw value.
std::string UpperName(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// Nearest-neighbour sampling of a w x h picture into the icon.
int Sample(int i, int size) {
    // Maps icon index i to source index i * size / 16, rounded down. For example, size 40 and i =
    // 15 give 37, and size 8 repeats each source pixel twice. The 64-bit product keeps the
    // multiplication from overflowing.
    return static_cast<int>(static_cast<std::int64_t>(i) * size / kSnackIconSize);
}

}  // namespace

std::string PortionsText(std::uint16_t portions, const std::string& unlimitedText) {
    // The unlimited marker is tested first, so it never prints as a number.
    if (portions == kUnlimitedPortions)
        return unlimitedText;
    if (portions == 0)
        return "0 ";
    return std::to_string(portions);
}

std::uint32_t FreshnessStringId(Freshness f) {
    // Offsets the first freshness string by the enum's numeric value; for example, a value of 2
    // gives 7323.
    return kStrSnackFresh + static_cast<std::uint32_t>(f);
}

std::optional<RasterImage> SnackIcon(const CpgAC& package) {
    const auto& snack = package.Snack();
    if (!snack)
        return std::nullopt;
    const auto bytes = package.Bytes();
    auto image = RasterFromBmp(PictureIn(bytes, snack->image));
    // A picture that does not decode, or decodes empty, gives no icon. The mask is optional.
    if (!image.ok() || image->Empty())
        return std::nullopt;
    auto mask = RasterFromBmp(PictureIn(bytes, snack->mask));
    // The mask is used only when it decodes at exactly the picture's size, so the same sx and sy
    // index both.
    const bool masked =
        mask.ok() && mask->Width() == image->Width() && mask->Height() == image->Height();
    RasterImage icon(kSnackIconSize, kSnackIconSize);
    for (int y = 0; y < kSnackIconSize; ++y) {
        const int sy = Sample(y, image->Height());
        for (int x = 0; x < kSnackIconSize; ++x) {
            const int sx = Sample(x, image->Width());
            // Any mask pixel with a nonzero colour makes the icon pixel fully transparent 0.
            // Otherwise the picture's colour is kept, with alpha forced to 0xFF.
            const bool clear = masked && (mask->At(sx, sy) & 0xFFFFFF) != 0;
            icon.Set(x, y, clear ? 0u : (0xFF000000u | (image->At(sx, sy) & 0xFFFFFF)));
        }
    }
    return icon;
}

void SnackShelf::Load(const UPlugin& registry, const PackageLanguages& languages) {
    // The direction is reset too, so the next SortBy call sorts descending.
    m_rows.clear();
    m_languages = languages;
    m_ascending = true;
    std::vector<std::string> paths;
    registry.PackagesOfKind(static_cast<std::uint32_t>(PackageKind::Snack), &paths, languages);
    for (const auto& path : paths) {
        auto package = ReadSnack(path, languages);
        // Packages that fail to read, or are of another kind, are dropped without a report.
        if (package.ok())
            m_rows.push_back(std::move(package).value());
    }
    // The sort is stable, so equal names keep the registry's order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) {
        return UpperName(a->Snack()->name) < UpperName(b->Snack()->name);
    });
}

void SnackShelf::SortBy(SnackColumn column, const SystemTime& now) {
    // The direction flips before sorting, so repeated calls alternate between ascending and
    // descending.
    m_ascending = !m_ascending;
    auto key = [&](const CpgAC& p) -> std::int64_t {
        const COyatsu& s = *p.Snack();
        if (column == SnackColumn::Portions)
            return s.portionsLeft;  // unlimited is 0xFFFF, above every count
        return static_cast<std::int64_t>(SnackFreshness(s, now));
    };
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the operands instead of negating the test. This keeps a strict
        // ordering, so equal rows stay in place either way.
        const CpgAC& x = m_ascending ? *a : *b;
        const CpgAC& y = m_ascending ? *b : *a;
        if (column == SnackColumn::Name)
            return UpperName(x.Snack()->name) < UpperName(y.Snack()->name);
        return key(x) < key(y);
    });
}

ServeReply SnackShelf::Serve(std::optional<std::size_t> row, const SystemTime& now,
                             SnackPlate& plate, std::string* detail) {
    if (!row || *row >= m_rows.size())
        return ServeReply::NoSelection;
    CpgAC& package = *m_rows[*row];
    auto served = ServePortionOfFile(package.Path(), now);
    if (!served.ok()) {
        if (detail)
            *detail = served.error().Describe();
        return ServeReply::Failed;
    }
    // Read-only and none-left outcomes leave the row and the plate untouched.
    if (served->outcome == ServeOutcome::ReadOnly)
        return ServeReply::ReadOnly;
    if (served->outcome == ServeOutcome::NoneLeft)
        return ServeReply::NoneLeft;
    // The row shows the file as it now is.
    auto fresh = ReadSnack(package.Path(), m_languages);
    if (!fresh.ok()) {
        if (detail)
            *detail = fresh.error().Describe();
        return ServeReply::Failed;
    }
    // Replacing the unique_ptr destroys the old package; the package reference is not used after
    // this.
    m_rows[*row] = std::move(fresh).value();
    (void)plate.Place(*m_rows[*row]);
    return ServeReply::Served;
}

bool SnackShelf::ThrowAway(std::optional<std::size_t> row, UPlugin& registry) {
    if (!row || *row >= m_rows.size())
        return false;
    // The path is copied, because its row is erased below.
    const std::string path = m_rows[*row]->Path();
    // The path is unregistered before the file is deleted, so a failed deletion can be undone by
    // adding the path back.
    if (!registry.RemovePackage(path))
        return false;
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) || ec) {
        // The file stays, so it stays listed too.
        registry.AddPackage(path);
        return false;
    }
    // Reached only when both steps succeeded; later rows shift down by one.
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(*row));
    return true;
}

}  // namespace mk
