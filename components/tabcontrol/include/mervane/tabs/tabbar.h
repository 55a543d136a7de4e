#pragma once

#include "mervane/mervanetabs_export.h"
#include "mervane/tabs/tabdelegate.h"
#include "mervane/tabs/taboptions.h"

#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QStyleOptionTab;
namespace tabcontrol {
struct StripEngine;
} // namespace tabcontrol

namespace mervane {

/// \brief A tab bar with QTabBar's API and meaning, that can also lay its tabs out in rows.
///
/// A program written for QTabBar uses TabBar by changing the class's name and its include: the same
/// functions, properties, slots, signals, enums (with Qt's values) and protected virtuals, with the same
/// meaning. Indices are 0-based and -1 stands for "no tab"; a function given a bad index ignores it and
/// answers as QTabBar does (-1, an empty value, false), and no exception leaves this class.
///
/// Beyond QTabBar, multiRow lays the tabs out in as many rows as they need instead of one scrolling line,
/// the selected tab's row next to the bar's base line; such a bar has a height for its width
/// (hasHeightForWidth()), so that a layout gives it its rows. maximumRows caps the rows in sight; beyond it
/// the rows scroll. The tabs can also be drawn as push buttons (buttons, flatButtons, flatSeparators), light
/// up under the pointer (hotTrack), in one of three looks (drawStyle), or by a TabDelegate.
///
/// Written by name (QObject::setProperty(), a property editor such as Qt Designer's), a value is converted to
/// the property's type by Qt's meta-object system before any code of the bar runs, as for QTabBar, so the bar
/// takes such a write exactly as QTabBar takes it and cannot tell one source from another. A bool property
/// takes every string as true but "", "0" and "false" in any case ("garbage" is true, as "true" is), every
/// number as true but zero (NaN too), and an invalid QVariant as false. An enum property takes a key
/// ("RoundedSouth") or a string of a whole number ("1"); Qt refuses any other string ("garbage", "true",
/// "2.7"), setProperty() answering false, with no warning and before the bar sees it. A number is rounded to
/// the nearest whole one (2.7 is 3), NaN and the infinities become 0, a number beyond int keeps its low 32
/// bits, true is 1, and an invalid QVariant is 0 (the value's default), since none of these properties has a
/// RESET function; the int properties take numbers the same way. What the bar's enum writers are handed is
/// the number that comes out of this: one that is none of the enum's values is refused with a warning naming
/// the property and the number, and changes nothing, where QTabBar keeps it.
class MERVANE_TABS_EXPORT TabBar : public QWidget {
    Q_OBJECT

    /// The edge the tabs stand on.
    Q_PROPERTY(Shape shape READ shape WRITE writeShape)
    /// The current tab, -1 for none.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    /// How many tabs there are.
    Q_PROPERTY(int count READ count)
    /// A base line under the tabs.
    Q_PROPERTY(bool drawBase READ drawBase WRITE setDrawBase)
    /// The icons' size.
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
    /// Where a caption too long for its tab is cut.
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE writeElideMode)
    /// Scroll buttons when the tabs do not all fit.
    Q_PROPERTY(bool usesScrollButtons READ usesScrollButtons WRITE setUsesScrollButtons)
    /// A close button on each tab.
    Q_PROPERTY(bool tabsClosable READ tabsClosable WRITE setTabsClosable)
    /// Which tab becomes current when the current one is removed. As QTabBar's, its enum is not registered
    /// with the meta-object system: written by name it takes numbers only, no string (not even "1").
    Q_PROPERTY(SelectionBehavior selectionBehaviorOnRemove READ selectionBehaviorOnRemove WRITE
                   writeSelectionBehaviorOnRemove)
    /// The tabs stretch to fill the bar.
    Q_PROPERTY(bool expanding READ expanding WRITE setExpanding)
    /// Tabs can be dragged to another place.
    Q_PROPERTY(bool movable READ isMovable WRITE setMovable)
    /// The bar is drawn as a document's tabs.
    Q_PROPERTY(bool documentMode READ documentMode WRITE setDocumentMode)
    /// The bar hides itself while it has fewer than two tabs.
    Q_PROPERTY(bool autoHide READ autoHide WRITE setAutoHide)
    /// A drag hovering over a tab makes it current.
    Q_PROPERTY(bool changeCurrentOnDrag READ changeCurrentOnDrag WRITE setChangeCurrentOnDrag)

    /// Rows of tabs instead of one scrolling line.
    Q_PROPERTY(bool multiRow READ multiRow WRITE setMultiRow NOTIFY multiRowChanged)
    /// With multiRow: the most rows in sight, 0 for as many as the bar's height holds.
    Q_PROPERTY(int maximumRows READ maximumRows WRITE setMaximumRows NOTIFY maximumRowsChanged)
    /// Push buttons instead of tabs.
    Q_PROPERTY(bool buttons READ buttons WRITE setButtons NOTIFY buttonsChanged)
    /// With buttons: buttons that show a panel only under the pointer and while selected.
    Q_PROPERTY(bool flatButtons READ flatButtons WRITE setFlatButtons NOTIFY flatButtonsChanged)
    /// With flat buttons: a thin line between two buttons.
    Q_PROPERTY(bool flatSeparators READ flatSeparators WRITE setFlatSeparators NOTIFY flatSeparatorsChanged)
    /// The tab under the pointer is drawn hot.
    Q_PROPERTY(bool hotTrack READ hotTrack WRITE setHotTrack NOTIFY hotTrackChanged)
    /// The look the tabs are drawn in.
    Q_PROPERTY(mervane::DrawStyle drawStyle READ drawStyle WRITE setDrawStyle NOTIFY drawStyleChanged)
    /// The delegate that paints the tabs, or none for the bar's own drawing.
    Q_PROPERTY(
        mervane::TabDelegate *tabDelegate READ tabDelegate WRITE setTabDelegate NOTIFY tabDelegateChanged)

public:
    /// A bar of no tabs along the top.
    explicit TabBar(QWidget *parent = nullptr);
    ~TabBar() override;

    /// The edge the tabs stand on, as QTabBar's; the triangular shapes are drawn as the rounded ones.
    enum Shape {
        RoundedNorth,
        RoundedSouth,
        RoundedWest,
        RoundedEast,
        TriangularNorth,
        TriangularSouth,
        TriangularWest,
        TriangularEast
    };
    Q_ENUM(Shape)

    /// The side of a tab a button widget stands on.
    enum ButtonPosition { LeftSide, RightSide };

    /// Which tab becomes current when the current one is removed.
    enum SelectionBehavior { SelectLeftTab, SelectRightTab, SelectPreviousTab };

    /// The bar's shape (default RoundedNorth).
    Shape shape() const;
    /// Sets the bar's shape.
    void setShape(Shape shape);

    /// Adds a tab after the last one; returns its index.
    int addTab(const QString &text);
    /// Adds a tab with an icon after the last one; returns its index.
    int addTab(const QIcon &icon, const QString &text);
    /// Inserts a tab at \p index (out of range: appended); returns its index.
    int insertTab(int index, const QString &text);
    /// Inserts a tab with an icon at \p index (out of range: appended); returns its index.
    int insertTab(int index, const QIcon &icon, const QString &text);
    /// Removes the tab at \p index; the current tab then follows selectionBehaviorOnRemove().
    void removeTab(int index);
    /// Moves the tab at \p from to \p to.
    void moveTab(int from, int to);

    /// Whether the tab at \p index can be selected by the person.
    bool isTabEnabled(int index) const;
    /// Enables or disables the tab at \p index.
    void setTabEnabled(int index, bool enabled);
    /// Whether the tab at \p index is shown.
    bool isTabVisible(int index) const;
    /// Shows or hides the tab at \p index.
    void setTabVisible(int index, bool visible);
    /// The caption of the tab at \p index.
    QString tabText(int index) const;
    /// Sets the caption of the tab at \p index ("&" marks its access key).
    void setTabText(int index, const QString &text);
    /// The colour of the caption of the tab at \p index; invalid for the style's own.
    QColor tabTextColor(int index) const;
    /// Sets the colour of the caption of the tab at \p index.
    void setTabTextColor(int index, const QColor &color);
    /// The icon of the tab at \p index.
    QIcon tabIcon(int index) const;
    /// Sets the icon of the tab at \p index.
    void setTabIcon(int index, const QIcon &icon);
    /// Where a caption too long for its tab is cut; the style's own until set.
    Qt::TextElideMode elideMode() const;
    /// Sets where a caption too long for its tab is cut.
    void setElideMode(Qt::TextElideMode mode);
    /// Sets the tooltip of the tab at \p index.
    void setTabToolTip(int index, const QString &tip);
    /// The tooltip of the tab at \p index.
    QString tabToolTip(int index) const;
    /// Sets the "What's this?" text of the tab at \p index.
    void setTabWhatsThis(int index, const QString &text);
    /// The "What's this?" text of the tab at \p index.
    QString tabWhatsThis(int index) const;
    /// Keeps \p data with the tab at \p index.
    void setTabData(int index, const QVariant &data);
    /// The data kept with the tab at \p index.
    QVariant tabData(int index) const;

    /// The rectangle of the tab at \p index; empty for a bad index or a hidden tab.
    QRect tabRect(int index) const;
    /// The tab at \p pos, or -1.
    int tabAt(const QPoint &pos) const;

    /// The current tab, or -1 when there is none.
    int currentIndex() const;
    /// The number of tabs.
    int count() const;

    /// Room for every tab on one line.
    QSize sizeHint() const override;
    /// Room for the scroll buttons and a little more (or, without them, for every tab at its smallest).
    QSize minimumSizeHint() const override;
    /// True for a multi-row bar: its rows depend on its width (its height, along a side).
    bool hasHeightForWidth() const override;
    /// The height a multi-row bar needs for its rows at width \p width, no more of them than maximumRows().
    int heightForWidth(int width) const override;
    /// The height a multi-row bar needs at width \p width to show at most \p rows of its rows (0: all of
    /// them), whatever its maximumRows(): what a container works out before it sets the bar's cap.
    int heightForRows(int width, int rows) const;

    /// Sets whether the base line under the tabs is drawn (default true).
    void setDrawBase(bool drawTheBase);
    /// Whether the base line under the tabs is drawn.
    bool drawBase() const;
    /// The icons' size; the style's own until set.
    QSize iconSize() const;
    /// Sets the icons' size; a side over 256 pixels is refused with a warning.
    void setIconSize(const QSize &size);
    /// Whether scroll buttons appear when the tabs do not all fit.
    bool usesScrollButtons() const;
    /// Sets whether scroll buttons appear when the tabs do not all fit.
    void setUsesScrollButtons(bool useButtons);
    /// Whether each tab has a close button.
    bool tabsClosable() const;
    /// Gives each tab a close button, on the side the style asks for, or takes them away.
    void setTabsClosable(bool closable);
    /// Puts \p widget on the \p position side of the tab at \p index (nullptr takes the widget away; the
    /// bar owns the widget it is given).
    void setTabButton(int index, ButtonPosition position, QWidget *widget);
    /// The widget on the \p position side of the tab at \p index, or nullptr.
    QWidget *tabButton(int index, ButtonPosition position) const;
    /// Which tab becomes current when the current one is removed (default SelectRightTab).
    SelectionBehavior selectionBehaviorOnRemove() const;
    /// Sets which tab becomes current when the current one is removed.
    void setSelectionBehaviorOnRemove(SelectionBehavior behavior);
    /// Whether the tabs stretch to fill the bar (default true).
    bool expanding() const;
    /// Sets whether the tabs stretch to fill the bar.
    void setExpanding(bool enabled);
    /// Whether tabs can be dragged to another place.
    bool isMovable() const;
    /// Sets whether tabs can be dragged to another place.
    void setMovable(bool movable);
    /// Whether the bar is drawn as a document's tabs.
    bool documentMode() const;
    /// Sets whether the bar is drawn as a document's tabs.
    void setDocumentMode(bool set);
    /// Whether the bar hides itself while it has fewer than two tabs.
    bool autoHide() const;
    /// Sets whether the bar hides itself while it has fewer than two tabs.
    void setAutoHide(bool hide);
    /// Whether dragging something over a tab makes it current.
    bool changeCurrentOnDrag() const;
    /// Sets whether dragging something over a tab makes it current.
    void setChangeCurrentOnDrag(bool change);
    /// The name assistive technology gives the tab at \p index.
    QString accessibleTabName(int index) const;
    /// Sets the name assistive technology gives the tab at \p index.
    void setAccessibleTabName(int index, const QString &name);

    /// Whether the tabs wrap into rows (default false).
    bool multiRow() const;
    /// Sets whether the tabs wrap into rows.
    void setMultiRow(bool on);
    /// The most rows in sight with multiRow, 0 (the default) for as many as fit.
    int maximumRows() const;
    /// Sets the most rows in sight; a negative number is taken as 0.
    void setMaximumRows(int rows);
    /// Whether the tabs are drawn as push buttons (default false).
    bool buttons() const;
    /// Sets whether the tabs are drawn as push buttons.
    void setButtons(bool on);
    /// Whether buttons are drawn flat (default false).
    bool flatButtons() const;
    /// Sets whether buttons are drawn flat.
    void setFlatButtons(bool on);
    /// Whether flat buttons are parted by separators (default false).
    bool flatSeparators() const;
    /// Sets whether flat buttons are parted by separators.
    void setFlatSeparators(bool on);
    /// Whether the tab under the pointer is drawn highlighted (default true: the style is told of it, as
    /// QTabBar tells it, and shows it where it draws hovered tabs).
    bool hotTrack() const;
    /// Sets whether the tab under the pointer is drawn highlighted.
    void setHotTrack(bool on);
    /// The look the tabs are drawn in (default Standard: the platform style's).
    DrawStyle drawStyle() const;
    /// Sets the look the tabs are drawn in; a value outside DrawStyle is ignored with a warning.
    void setDrawStyle(DrawStyle style);
    /// The delegate that paints the tabs, or nullptr.
    TabDelegate *tabDelegate() const;
    /// Paints the tabs through \p delegate (not owned; dropped when deleted), or the bar's own way.
    void setTabDelegate(TabDelegate *delegate);

public Q_SLOTS:
    /// Makes the tab at \p index current; a bad index is ignored.
    void setCurrentIndex(int index);

Q_SIGNALS:
    /// The current tab changed to \p index (-1 for none).
    void currentChanged(int index);
    /// The close button of the tab at \p index was clicked.
    void tabCloseRequested(int index);
    /// The tab at \p from was moved to \p to.
    void tabMoved(int from, int to);
    /// A mouse button was pressed on the tab at \p index, or off the tabs (-1).
    void tabBarClicked(int index);
    /// A mouse button was double-clicked on the tab at \p index, or off the tabs (-1).
    void tabBarDoubleClicked(int index);

    /// The multiRow property changed.
    void multiRowChanged(bool on);
    /// The maximumRows property changed.
    void maximumRowsChanged(int rows);
    /// The buttons property changed.
    void buttonsChanged(bool on);
    /// The flatButtons property changed.
    void flatButtonsChanged(bool on);
    /// The flatSeparators property changed.
    void flatSeparatorsChanged(bool on);
    /// The hotTrack property changed.
    void hotTrackChanged(bool on);
    /// The drawStyle property changed. (The types of the signals and properties are spelt with their
    /// namespace, as TabControl's are: Qt finds a signal by that spelling, from Python too.)
    void drawStyleChanged(mervane::DrawStyle style);
    /// The tabDelegate property changed.
    void tabDelegateChanged(mervane::TabDelegate *delegate);

protected:
    /// \name Virtuals the bar calls as QTabBar does
    /// The size hints and initStyleOption() are called while the bar lays out, measures and paints its tabs,
    /// tabLayoutChange() at the end of a layout, tabInserted() and tabRemoved() last in the call that
    /// changed the tabs. An override may change the bar or call deleteLater() on it; an exception it throws
    /// is reported with a warning and the bar goes on with its own result (its own size hints and style
    /// option). Only tabInserted() and tabRemoved() may delete the bar at once: the others run in the middle
    /// of the bar's own work, as in QTabBar. While the bar measures its tabs (the size hints, and
    /// initStyleOption() called from them), inserting, removing or moving a tab is refused with a warning.
    /// @{

    /// The size of the tab at \p index; the layout takes each tab's length from it.
    virtual QSize tabSizeHint(int index) const;
    /// The smallest size of the tab at \p index.
    virtual QSize minimumTabSizeHint(int index) const;
    /// Called after a tab was inserted at \p index.
    virtual void tabInserted(int index);
    /// Called after the tab at \p index was removed.
    virtual void tabRemoved(int index);
    /// Called after the tabs were laid out again.
    virtual void tabLayoutChange();
    /// Fills \p option with the look of the tab at \p tabIndex.
    /// The bar draws each tab through the platform style from this option, as QTabBar does.
    virtual void initStyleOption(QStyleOptionTab *option, int tabIndex) const;
    /// @}

    /// Tooltips, "What's this?" help, access keys and drags over the tabs.
    bool event(QEvent *event) override;
    /// Lays the tabs out again.
    void resizeEvent(QResizeEvent *event) override;
    /// Lays the tabs out for the bar as shown.
    void showEvent(QShowEvent *event) override;
    /// Ends a drag of a tab.
    void hideEvent(QHideEvent *event) override;
    /// Paints the tabs and the base line.
    void paintEvent(QPaintEvent *event) override;
    /// Raises tabBarClicked() and makes a tab current; starts a drag of a movable tab.
    void mousePressEvent(QMouseEvent *event) override;
    /// Hot tracking and the drag of a tab.
    void mouseMoveEvent(QMouseEvent *event) override;
    /// Ends a press or a drag; a middle click on a closable tab asks to close it.
    void mouseReleaseEvent(QMouseEvent *event) override;
    /// Raises tabBarDoubleClicked().
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    /// Changes the current tab with the wheel, where the style allows it.
    void wheelEvent(QWheelEvent *event) override;
    /// Left and Right move the current tab to the next enabled one.
    void keyPressEvent(QKeyEvent *event) override;
    /// Follows changes of font, style and layout direction.
    void changeEvent(QEvent *event) override;
    /// Switches to the tab a drag hovers over (changeCurrentOnDrag).
    void timerEvent(QTimerEvent *event) override;
    /// Clears the tab under the pointer.
    void leaveEvent(QEvent *event) override;

private:
    // The enum properties' writers: the setters, but the value a property editor or setProperty() hands them
    // is checked as a number before it is made an enum.
    void writeShape(const Shape &shape);
    void writeElideMode(const Qt::TextElideMode &mode);
    void writeSelectionBehaviorOnRemove(const SelectionBehavior &behavior);

    struct Private;
    std::unique_ptr<Private> d;
    friend struct ::tabcontrol::StripEngine;
};

} // namespace mervane
