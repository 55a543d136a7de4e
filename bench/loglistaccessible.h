#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class LogListBox;

// What assistive technology sees of the log list box: a list with one list item per line. Item interfaces are
// made when first asked for, not one per line up front, and live as long as the list's interface (lines are
// never removed, so a row's item stays valid).
//
// Qt 6.4 has no selection interface for a list that is not an item view, so selection is told through state
// flags: the list is multi-selectable and extended-selectable, and each item is selectable and, when
// selected, selected; focus and selection changes are announced with Focus, Selection and SelectionWithin
// events on the list with the item's index as child.
class LogListAccessible : public QAccessibleWidget {
public:
    explicit LogListAccessible(LogListBox *list);
    ~LogListAccessible() override;

    // Makes QAccessible::queryAccessibleInterface answer for every LogListBox. Safe to call more than once.
    static void installFactory();

    // Notifications the list box sends. None of them visits rows: a change of many rows is told as a whole.
    static void notifyRowsAppended(LogListBox *list, qsizetype first, qsizetype last);
    static void notifyFocusedRow(LogListBox *list, qsizetype row);
    // The selected row when exactly one is selected, else -1.
    static void notifySelectionChanged(LogListBox *list, qsizetype onlySelectedRow);

    QAccessible::State state() const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    LogListBox *list() const;

private:
    mutable QHash<qsizetype, QAccessible::Id> m_items;
};

// One line of the log list box as a list item: its text as the name, its rectangle on screen, and selected,
// focused and off-screen states that follow the list box.
class LogRowAccessible : public QAccessibleInterface {
public:
    LogRowAccessible(LogListAccessible *parent, qsizetype row);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    qsizetype row() const { return m_row; }

private:
    LogListAccessible *m_parent;
    QPointer<LogListBox> m_list;
    qsizetype m_row;
};
