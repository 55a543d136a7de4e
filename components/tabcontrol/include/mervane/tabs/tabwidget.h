#pragma once

#include "mervane/mervanetabs_export.h"

#include <QIcon>
#include <QString>
#include <QWidget>

#include <memory>

class QStyleOptionTabWidgetFrame;

namespace mervane {

class TabBar;

/// \brief A stack of pages with a TabBar to choose between them, with QTabWidget's API and meaning.
///
/// A program written for QTabWidget uses TabWidget by changing the class's name and its include: the same
/// functions, properties, slots, signals, enums (with Qt's values) and protected virtuals, with the same
/// meaning. Indices are 0-based and -1 stands for "no page"; a bad index is ignored and answered as
/// QTabWidget answers it. The pages live in a QStackedWidget; a page deleted by someone else leaves with its
/// tab. The frame around the pages is the platform style's tab widget frame.
///
/// Beyond QTabWidget, multiRow lays the tabs out in rows. The rows in sight are as many as leave the current
/// page its minimum size (and no more than maximumRows); beyond that the rows scroll, the selected tab's row
/// always next to the page.
///
/// Written by name (QObject::setProperty(), a property editor such as Qt Designer's), a value is converted to
/// the property's type by Qt's meta-object system before any code of the widget runs, as for QTabWidget, so
/// the widget takes such a write exactly as QTabWidget takes it and cannot tell one source from another. A
/// bool property takes every string as true but "", "0" and "false" in any case ("garbage" is true, as "true"
/// is), every number as true but zero (NaN too), and an invalid QVariant as false. An enum property takes a
/// key ("South") or a string of a whole number ("1"); Qt refuses any other string ("garbage", "true", "2.7"),
/// setProperty() answering false, with no warning and before the widget sees it. A number is rounded to the
/// nearest whole one (2.7 is 3), NaN and the infinities become 0, a number beyond int keeps its low 32 bits,
/// true is 1, and an invalid QVariant is 0 (the value's default), since none of these properties has a RESET
/// function; the int properties take numbers the same way. What the widget's enum writers are handed is the
/// number that comes out of this: one that is none of the enum's values is refused with a warning naming the
/// property and the number, and changes nothing, where QTabWidget keeps it.
class MERVANE_TABS_EXPORT TabWidget : public QWidget {
    Q_OBJECT

    /// The edge the tabs stand on (default: the style's choice, North on most).
    Q_PROPERTY(TabPosition tabPosition READ tabPosition WRITE writeTabPosition)
    /// The tabs' shape (default Rounded).
    Q_PROPERTY(TabShape tabShape READ tabShape WRITE writeTabShape)
    /// The current page's index, -1 for none.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    /// The number of pages.
    Q_PROPERTY(int count READ count)
    /// The tab icons' size; the style's own until set.
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
    /// Where a caption too long for its tab is cut.
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE writeElideMode)
    /// Whether scroll buttons appear when the tabs do not all fit on their line.
    Q_PROPERTY(bool usesScrollButtons READ usesScrollButtons WRITE setUsesScrollButtons)
    /// Whether the widget is drawn as a document's pages (default false).
    Q_PROPERTY(bool documentMode READ documentMode WRITE setDocumentMode)
    /// Whether each tab has a close button (default false).
    Q_PROPERTY(bool tabsClosable READ tabsClosable WRITE setTabsClosable)
    /// Whether the tabs can be dragged to another place (default false).
    Q_PROPERTY(bool movable READ isMovable WRITE setMovable)
    /// Whether the tabs hide while there are fewer than two (default false).
    Q_PROPERTY(bool tabBarAutoHide READ tabBarAutoHide WRITE setTabBarAutoHide)

    /// Rows of tabs instead of one scrolling line.
    Q_PROPERTY(bool multiRow READ multiRow WRITE setMultiRow NOTIFY multiRowChanged)
    /// With multiRow: the most rows in sight, 0 for as many as leave the current page its minimum size.
    Q_PROPERTY(int maximumRows READ maximumRows WRITE setMaximumRows NOTIFY maximumRowsChanged)

public:
    /// An empty tab widget, its tabs along the edge the style prefers.
    explicit TabWidget(QWidget *parent = nullptr);
    ~TabWidget() override;

    /// Adds \p widget as the last page with the tab caption \p label; returns its index, or -1 for a null
    /// page. A page already in this widget moves to the end.
    int addTab(QWidget *widget, const QString &label);
    /// Adds \p widget as the last page with an icon and a caption; returns its index, or -1.
    int addTab(QWidget *widget, const QIcon &icon, const QString &label);
    /// Inserts \p widget as a page at \p index (out of range: appended); returns its index, or -1.
    int insertTab(int index, QWidget *widget, const QString &label);
    /// Inserts \p widget with an icon as a page at \p index (out of range: appended); returns its index, or
    /// -1.
    int insertTab(int index, QWidget *widget, const QIcon &icon, const QString &label);
    /// Takes the page at \p index out with its tab; the page is not deleted.
    void removeTab(int index);

    /// Whether the tab at \p index can be chosen.
    bool isTabEnabled(int index) const;
    /// Enables or disables the tab at \p index and its page.
    void setTabEnabled(int index, bool enabled);
    /// Whether the tab at \p index is shown.
    bool isTabVisible(int index) const;
    /// Shows or hides the tab at \p index.
    void setTabVisible(int index, bool visible);
    /// The caption of the tab at \p index.
    QString tabText(int index) const;
    /// Sets the caption of the tab at \p index.
    void setTabText(int index, const QString &text);
    /// The icon of the tab at \p index.
    QIcon tabIcon(int index) const;
    /// Sets the icon of the tab at \p index.
    void setTabIcon(int index, const QIcon &icon);
    /// Sets the tooltip of the tab at \p index.
    void setTabToolTip(int index, const QString &tip);
    /// The tooltip of the tab at \p index.
    QString tabToolTip(int index) const;
    /// Sets the "What's this?" text of the tab at \p index.
    void setTabWhatsThis(int index, const QString &text);
    /// The "What's this?" text of the tab at \p index.
    QString tabWhatsThis(int index) const;

    /// The current page's index, or -1.
    int currentIndex() const;
    /// The current page, or nullptr.
    QWidget *currentWidget() const;
    /// The page at \p index, or nullptr.
    QWidget *widget(int index) const;
    /// The index of the page \p widget, or -1.
    int indexOf(const QWidget *widget) const;
    /// The number of pages.
    int count() const;

    /// The edge the tabs stand on, with QTabWidget's values.
    enum TabPosition { North, South, West, East };
    Q_ENUM(TabPosition)
    /// The edge the tabs stand on.
    TabPosition tabPosition() const;
    /// Puts the tabs on another edge.
    void setTabPosition(TabPosition position);

    /// Whether each tab has a close button.
    bool tabsClosable() const;
    /// Gives each tab a close button (tabCloseRequested() then tells of a click on one), or takes them away.
    void setTabsClosable(bool closeable);
    /// Whether the tabs can be dragged to another place.
    bool isMovable() const;
    /// Sets whether the tabs can be dragged to another place; the pages follow their tabs.
    void setMovable(bool movable);

    /// The tabs' shape, with QTabWidget's values.
    enum TabShape { Rounded, Triangular };
    Q_ENUM(TabShape)
    /// The tabs' shape.
    TabShape tabShape() const;
    /// Sets the tabs' shape.
    void setTabShape(TabShape shape);

    /// Room for the tabs, the corner widgets and the largest shown page, inside the style's frame.
    QSize sizeHint() const override;
    /// Room for the smallest tabs, the corner widgets and the pages at their smallest.
    QSize minimumSizeHint() const override;
    /// The height the widget needs at \p width, its pages' and a multi-row bar's heights for width included.
    int heightForWidth(int width) const override;
    /// True where a page's or a multi-row bar's height depends on the width.
    bool hasHeightForWidth() const override;

    /// Puts \p widget in \p corner beside the tabs (nullptr takes the corner's widget away). The right and
    /// the left corners have a widget each: TopRightCorner and BottomRightCorner name the same one.
    void setCornerWidget(QWidget *widget, Qt::Corner corner = Qt::TopRightCorner);
    /// The widget in \p corner, or nullptr.
    QWidget *cornerWidget(Qt::Corner corner = Qt::TopRightCorner) const;

    /// Where a caption too long for its tab is cut.
    Qt::TextElideMode elideMode() const;
    /// Sets where a caption too long for its tab is cut.
    void setElideMode(Qt::TextElideMode mode);
    /// The tab icons' size.
    QSize iconSize() const;
    /// Sets the tab icons' size.
    void setIconSize(const QSize &size);
    /// Whether scroll buttons appear when the tabs do not all fit on their line.
    bool usesScrollButtons() const;
    /// Sets whether scroll buttons appear when the tabs do not all fit on their line.
    void setUsesScrollButtons(bool useButtons);
    /// Whether the widget is drawn as a document's pages: no frame, the tabs on the page's base.
    bool documentMode() const;
    /// Sets whether the widget is drawn as a document's pages.
    void setDocumentMode(bool set);
    /// Whether the tabs hide while there are fewer than two.
    bool tabBarAutoHide() const;
    /// Sets whether the tabs hide while there are fewer than two.
    void setTabBarAutoHide(bool enabled);

    /// Whether the tabs wrap into rows (default false).
    bool multiRow() const;
    /// Sets whether the tabs wrap into rows.
    void setMultiRow(bool on);
    /// The most rows in sight with multiRow, 0 (the default) for as many as leave the current page its room.
    int maximumRows() const;
    /// Sets the most rows in sight; a negative number is taken as 0.
    void setMaximumRows(int rows);

    /// Takes every page out; none is deleted.
    void clear();

    /// The tab bar.
    TabBar *tabBar() const;

public Q_SLOTS:
    /// Shows the page at \p index; a bad index is ignored.
    void setCurrentIndex(int index);
    /// Shows the page \p widget; a widget that is no page here is ignored.
    void setCurrentWidget(QWidget *widget);

Q_SIGNALS:
    /// The current page changed to \p index (-1 for none).
    void currentChanged(int index);
    /// The close button of the tab at \p index was clicked (tabsClosable).
    void tabCloseRequested(int index);
    /// A mouse button was pressed on the tab at \p index, or off the tabs (-1).
    void tabBarClicked(int index);
    /// A mouse button was double-clicked on the tab at \p index, or off the tabs (-1).
    void tabBarDoubleClicked(int index);

    /// The multiRow property changed.
    void multiRowChanged(bool on);
    /// The maximumRows property changed.
    void maximumRowsChanged(int rows);

protected:
    /// Called after a page was inserted at \p index.
    virtual void tabInserted(int index);
    /// Called after the page at \p index was taken out.
    virtual void tabRemoved(int index);

    /// Lays the tabs, the corner widgets and the pages out for the widget as shown.
    void showEvent(QShowEvent *event) override;
    /// Lays the tabs, the corner widgets and the pages out again.
    void resizeEvent(QResizeEvent *event) override;
    /// Ctrl+Tab and Ctrl+Shift+Tab (or Ctrl+Backtab) show the next and the previous enabled page.
    void keyPressEvent(QKeyEvent *event) override;
    /// Draws the style's frame around the pages (in document mode, the tab base under the corner widgets).
    void paintEvent(QPaintEvent *event) override;
    /// Replaces the tab bar with \p bar, which the widget takes and owns; the old bar is deleted.
    void setTabBar(TabBar *bar);
    /// Follows a change of style.
    void changeEvent(QEvent *event) override;
    /// Lays out again when a part asks for it, or when a corner widget goes away.
    bool event(QEvent *event) override;
    /// Fills \p option with the frame's look: its shape, line width, the bar's and the corners' sizes.
    virtual void initStyleOption(QStyleOptionTabWidgetFrame *option) const;

private:
    // The enum properties' writers: the setters, but the value a property editor or setProperty() hands them
    // is checked as a number before it is made an enum.
    void writeTabPosition(const TabPosition &position);
    void writeTabShape(const TabShape &shape);
    void writeElideMode(const Qt::TextElideMode &mode);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace mervane
