/*
 * Presents a log list to assistive technology through Qt's accessibility interfaces. The factory
 * makes the list's interface, which in turn makes and registers a row item the first time that row
 * is requested. Row items store only their row number and query the list box afresh on each call,
 * so they follow its current text, selection and scroll position. In the other direction, the
 * static notify functions turn changes in the list box into events that name rows by child index.
 */
#include "loglistaccessible.h"

#include "loglistbox.h"

#include <limits>

namespace {

// Qt offers each factory the object's class name; null means this one does not serve it, and the
// search goes on.
QAccessibleInterface *makeLogListAccessible(const QString &className, QObject *object) {
    if (className != QLatin1String("LogListBox"))
        return nullptr;
    auto *list = qobject_cast<LogListBox *>(object);
    return list ? new LogListAccessible(list) : nullptr;
}

// Child indices are ints in Qt's accessibility API.
int toChildIndex(qsizetype row) {
    // A row of 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative index.
    return static_cast<int>(qMin(row, static_cast<qsizetype>(std::numeric_limits<int>::max())));
}

} // namespace

LogListAccessible::LogListAccessible(LogListBox *list)
    : QAccessibleWidget(list, QAccessible::List) {}

LogListAccessible::~LogListAccessible() {
    // Registered interfaces belong to Qt's cache, so they are deleted by id. They hold a plain
    // pointer to this object and must not outlive it.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

void LogListAccessible::installFactory() {
    // The static's initializer runs on the first call only, so repeated calls install nothing
    // more.
    static const bool installed = [] {
        QAccessible::installFactory(makeLogListAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt drops accessibility events while no assistive technology is active; checking first also spares making
// the event (and, for events about one row, that row's item).

void LogListAccessible::notifyRowsAppended(LogListBox *list, qsizetype first, qsizetype last) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(list, QAccessibleTableModelChangeEvent::RowsInserted);
    event.setFirstRow(toChildIndex(first));
    event.setLastRow(toChildIndex(last));
    QAccessible::updateAccessibility(&event);
}

void LogListAccessible::notifyFocusedRow(LogListBox *list, qsizetype row) {
    // A row of -1 means there is no current row. A list without keyboard focus stays silent, since
    // a Focus event would draw a screen reader to it.
    if (!QAccessible::isActive() || row < 0 || !list->hasFocus())
        return;
    QAccessibleEvent event(list, QAccessible::Focus);
    event.setChild(toChildIndex(row));
    QAccessible::updateAccessibility(&event);
}

void LogListAccessible::notifySelectionChanged(LogListBox *list, qsizetype onlySelectedRow) {
    if (!QAccessible::isActive())
        return;
    // One selected row is named; any larger change is told as a whole, without visiting its rows.
    QAccessibleEvent event(list,
                           onlySelectedRow >= 0 ? QAccessible::Selection : QAccessible::SelectionWithin);
    // Without a child index the event speaks for the list itself.
    if (onlySelectedRow >= 0)
        event.setChild(toChildIndex(onlySelectedRow));
    QAccessible::updateAccessibility(&event);
}

LogListBox *LogListAccessible::list() const {
    // The constructor accepts nothing but a LogListBox, which is what makes the unchecked cast
    // valid.
    return static_cast<LogListBox *>(widget());
}

QAccessible::State LogListAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiSelectable = true;
    state.extSelectable = true;
    return state;
}

QAccessibleInterface *LogListAccessible::focusChild() const {
    const LogListBox *box = list();
    if (!box->hasFocus() || box->currentRow() < 0)
        return nullptr;
    return child(toChildIndex(box->currentRow()));
}

QAccessibleInterface *LogListAccessible::childAt(int x, int y) const {
    const QWidget *viewport = list()->viewport();
    // The position arrives in screen coordinates, while rowAt works in the viewport's. Points on
    // the frame or scroll bars fall outside the viewport and have no row.
    const QPoint point = viewport->mapFromGlobal(QPoint(x, y));
    if (!viewport->rect().contains(point))
        return nullptr;
    const qsizetype row = list()->rowAt(point);
    return row >= 0 ? child(toChildIndex(row)) : nullptr;
}

QAccessibleInterface *LogListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // Reusing the registered item keeps a row's identity stable: asking for row 5 twice yields the
    // same interface.
    const auto known = m_items.constFind(index);
    if (known != m_items.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *item = new LogRowAccessible(const_cast<LogListAccessible *>(this), index);
    // Registration passes ownership to Qt; only the id is kept, for later lookup and for the
    // destructor.
    m_items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int LogListAccessible::childCount() const {
    return toChildIndex(list()->count());
}

int LogListAccessible::indexOfChild(const QAccessibleInterface *child) const {
    const auto *item = dynamic_cast<const LogRowAccessible *>(child);
    // An item of another list must not be reported as a child here, even if its row number would
    // fit.
    if (!item || item->parent() != this)
        return -1;
    return toChildIndex(item->row());
}

LogRowAccessible::LogRowAccessible(LogListAccessible *parent, qsizetype row)
    : m_parent(parent)
    , m_list(parent->list())
    , m_row(row) {}

// m_list turns null when the list box is destroyed, so a row item that is still held reports
// itself invalid instead of reaching into a dead widget.
bool LogRowAccessible::isValid() const {
    return m_list && m_row < m_list->count();
}

// A row has no QObject of its own; Qt reaches it through its parent and its registered id.
QObject *LogRowAccessible::object() const {
    return nullptr;
}

QWindow *LogRowAccessible::window() const {
    return m_parent->window();
}

QAccessibleInterface *LogRowAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface *LogRowAccessible::parent() const {
    return m_parent;
}

QAccessibleInterface *LogRowAccessible::child(int) const {
    return nullptr;
}

int LogRowAccessible::childCount() const {
    return 0;
}

int LogRowAccessible::indexOfChild(const QAccessibleInterface *) const {
    return -1;
}

QString LogRowAccessible::text(QAccessible::Text t) const {
    if (!m_list || t != QAccessible::Name)
        return {};
    return m_list->shownLine(m_row);
}

void LogRowAccessible::setText(QAccessible::Text, const QString &) {
    // The log's lines are read-only.
}

QRect LogRowAccessible::rect() const {
    if (!m_list)
        return {};
    const QRect local = m_list->rowRect(m_row);
    // Moves only the corner to screen coordinates, as the size is the same in both. The result is
    // not clipped to the viewport.
    return QRect(m_list->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role LogRowAccessible::role() const {
    return QAccessible::ListItem;
}

QAccessible::State LogRowAccessible::state() const {
    QAccessible::State state;
    if (!m_list) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = m_list->isSelected(m_row);
    // The current row counts as focused only while the list box itself has the keyboard focus.
    state.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
    // A row showing even partly still counts as on screen.
    state.offscreen = !m_list->viewport()->rect().intersects(m_list->rowRect(m_row));
    return state;
}
