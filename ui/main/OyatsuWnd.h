// TOyatsuWnd: the snack window. It lists the installed snacks with an icon, the name, the
// portions left and the state; a click on a column heading sorts by it; "あげる" (or a
// double click) serves the chosen snack onto the room's table and "すてる" throws it away.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "app/LanguagePack.h"
#include "room/RoomClock.h"
#include "room/SnackShelf.h"

class QPushButton;
class QTreeWidget;

namespace mk {

class SnackPlate;

struct OyatsuWndContext {
    UPlugin* registry = nullptr;
    const LanguagePack* pack = nullptr;  // texts 7320 to 7327; none: the texts are empty
    PackageLanguages languages;
    RoomClock* clock = nullptr;  // local time for serving and freshness
    SnackPlate* plate = nullptr;
};

class TOyatsuWnd : public QWidget {
  public:
    // Reads the snacks once; everything in the context must outlive the window.
    explicit TOyatsuWnd(OyatsuWndContext context, QWidget* parent = nullptr);

    // The commands of the buttons, the double click and the column headings.
    void Serve();
    void ThrowAway();
    void SortBy(SnackColumn column);

    QTreeWidget* List() const { return m_list; }
    QPushButton* ServeButton() const { return m_serve; }
    QPushButton* ThrowButton() const { return m_throw; }
    const SnackShelf& Shelf() const { return m_shelf; }
    // The language string of the last message shown, 0 for none (for tests and tools).
    std::uint32_t LastMessage() const { return m_lastMessage; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Rebuild(std::optional<std::size_t> select);
    std::optional<std::size_t> Selected() const;
    std::string Text(std::uint32_t id) const;
    void Message(std::uint32_t id, const std::string& detail = {});

    OyatsuWndContext m_context;
    SnackShelf m_shelf;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_serve = nullptr;
    QPushButton* m_throw = nullptr;
    std::uint32_t m_lastMessage = 0;
};

}  // namespace mk
