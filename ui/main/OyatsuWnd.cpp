/*
 * Shows the shelf's snacks in a four-column list and runs the serve, throw-away and sort commands
 * on them. Each row stores its shelf index under kRowRole, and Selected reads that index back from
 * the current row. Serve, ThrowAway and SortBy change the shelf first and then call Rebuild, which
 * clears the list and refills it from the shelf. The shelf is loaded once in the constructor. The
 * list is rebuilt on every show and cleared on close. Errors go through Message, which looks up
 * the id's text in the language pack and records the id.
 */
#include "ui/main/OyatsuWnd.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "room/SnackPlate.h"

namespace mk {
namespace {

enum Column { kIconColumn = 0, kNameColumn = 1, kPortionsColumn = 2, kStateColumn = 3 };
// Where a row keeps its place in the shelf.
constexpr int kRowRole = Qt::UserRole + 1;

// Copies the snack icon pixel by pixel into a square ARGB image of kSnackIconSize. When SnackIcon
// gives nothing, the icon is empty and the row shows none.
QIcon IconOf(const CpgAC& package) {
    const auto icon = SnackIcon(package);
    if (!icon)
        return {};
    QImage image(kSnackIconSize, kSnackIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < kSnackIconSize; ++y)
        for (int x = 0; x < kSnackIconSize; ++x)
            image.setPixel(x, y, icon->At(x, y));
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

TOyatsuWnd::TOyatsuWnd(OyatsuWndContext context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setWindowTitle(QString::fromUtf8("おやつ一覧"));
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral(" "), QString::fromUtf8("なまえ"),
                             QString::fromUtf8("のこり"), QString::fromUtf8("状態")});
    m_list->setIconSize(QSize(kSnackIconSize, kSnackIconSize));
    // The list never sorts itself. A heading click only emits sectionClicked, and the shelf does
    // the sorting.
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    m_serve = new QPushButton(QString::fromUtf8("あげる"), this);
    m_throw = new QPushButton(QString::fromUtf8("すてる"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_serve);
    buttons->addWidget(m_throw);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    connect(m_serve, &QPushButton::clicked, this, [this] { Serve(); });
    connect(m_throw, &QPushButton::clicked, this, [this] { ThrowAway(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { Serve(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Clicks on the icon column match no case and are ignored.
        if (section == kNameColumn)
            SortBy(SnackColumn::Name);
        else if (section == kPortionsColumn)
            SortBy(SnackColumn::Portions);
        else if (section == kStateColumn)
            SortBy(SnackColumn::State);
    });

    // Without a registry nothing is loaded.
    if (m_context.registry)
        m_shelf.Load(*m_context.registry, m_context.languages);
}

std::string TOyatsuWnd::Text(std::uint32_t id) const {
    return m_context.pack ? m_context.pack->String(id) : std::string();
}

void TOyatsuWnd::Message(std::uint32_t id, const std::string& detail) {
    m_lastMessage = id;
    std::string text = Text(id);
    if (!detail.empty())
        text += (text.empty() ? "" : "\n") + detail;
    platform::MessageBox(nullptr, text, {}, platform::MB_OK | platform::MB_ICONERROR);
}

void TOyatsuWnd::showEvent(QShowEvent* event) {
    // Each show recomputes the freshness column against the current time. After a close has
    // cleared the list, Selected finds no row, so nothing is selected.
    Rebuild(Selected());
    QWidget::showEvent(event);
}

void TOyatsuWnd::closeEvent(QCloseEvent* event) {
    m_list->clear();
    QWidget::closeEvent(event);
}

std::optional<std::size_t> TOyatsuWnd::Selected() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    // A current row that has been deselected counts as no selection.
    if (!item || !item->isSelected())
        return std::nullopt;
    return static_cast<std::size_t>(item->data(kNameColumn, kRowRole).toULongLong());
}

void TOyatsuWnd::Rebuild(std::optional<std::size_t> select) {
    // Without a pack, code page 1252 is used. Without a clock, freshness is judged against a
    // default SystemTime.
    const std::uint32_t codePage = m_context.pack ? m_context.pack->CodePage() : 1252;
    const SystemTime now = m_context.clock ? m_context.clock->LocalTime() : SystemTime{};
    const std::string unlimited = Text(kStrSnackUnlimited);
    m_list->clear();
    for (std::size_t i = 0; i < m_shelf.Size(); ++i) {
        const COyatsu& snack = m_shelf.Snack(i);
        auto* item = new QTreeWidgetItem(m_list);
        item->setIcon(kIconColumn, IconOf(m_shelf.Package(i)));
        item->setText(kNameColumn, platform::TextFromCodePage(snack.name, codePage));
        item->setText(kPortionsColumn, platform::TextFromCodePage(
                                           PortionsText(snack.portionsLeft, unlimited), codePage));
        item->setText(kStateColumn,
                      platform::TextFromCodePage(
                          Text(FreshnessStringId(m_shelf.FreshnessOf(i, now))), codePage));
        // The stored index stays valid only until the shelf changes, which is why every command
        // that changes the shelf rebuilds.
        item->setData(kNameColumn, kRowRole, static_cast<qulonglong>(i));
        // Special snacks get italics in all four columns.
        if (snack.type >= kSpecialSnackType) {
            QFont font = item->font(kNameColumn);
            font.setItalic(true);
            for (int c = 0; c < 4; ++c)
                item->setFont(c, font);
        }
        if (select && *select == i) {
            m_list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
}

void TOyatsuWnd::Serve() {
    const auto row = Selected();
    if (!row) {
        Message(kStrSnackChooseToServe);
        return;
    }
    // Without a plate or a clock, serving does nothing and shows no message.
    if (!m_context.plate || !m_context.clock)
        return;
    std::string detail;
    switch (m_shelf.Serve(row, m_context.clock->LocalTime(), *m_context.plate, &detail)) {
        case ServeReply::ReadOnly:
            Message(kStrSnackReadOnly);
            return;
        case ServeReply::Failed:
            // Not read-only, yet the file could not be written: say why.
            Message(0, detail);
            return;
        case ServeReply::Served:
            // Keeps the same row selected so the new portion count shows on it.
            Rebuild(row);
            return;
        // These replies end without a message or a rebuild.
        case ServeReply::NoneLeft:
        case ServeReply::NoSelection:
            return;
    }
}

void TOyatsuWnd::ThrowAway() {
    const auto row = Selected();
    if (!row) {
        Message(kStrSnackChooseToThrow);
        return;
    }
    // A missing registry is reported the same way as a failed throw-away.
    if (!m_context.registry || !m_shelf.ThrowAway(row, *m_context.registry)) {
        Message(kStrSnackNotThrownAway);
        return;
    }
    // The indices have shifted, so nothing is reselected.
    Rebuild(std::nullopt);
}

void TOyatsuWnd::SortBy(SnackColumn column) {
    const SystemTime now = m_context.clock ? m_context.clock->LocalTime() : SystemTime{};
    const auto row = Selected();
    // The chosen row is tracked by its package's address, which is compared again after sorting.
    // If no package has that address, nothing is selected.
    const CpgAC* chosen = row ? &m_shelf.Package(*row) : nullptr;
    m_shelf.SortBy(column, now);
    std::optional<std::size_t> select;
    for (std::size_t i = 0; chosen && i < m_shelf.Size(); ++i)
        if (&m_shelf.Package(i) == chosen)
            select = i;
    Rebuild(select);
}

}  // namespace mk
