#pragma once

#include "mervane/mervanetabs_export.h"
#include "mervane/strip/dispatchable.h"
#include "mervane/tabs/taboptions.h"

#include <QColor>
#include <QIcon>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace tabcontrol {
struct StripEngine;
} // namespace tabcontrol

namespace mervane {

class TabDelegate;

/// \brief A custom-drawn tab strip: single- or multi-line rows along any of four edges, tabs or push buttons
/// (flat, with separators), hot tracking, three drawing styles and owner draw.
///
/// Usable as a plain Qt widget through its typed API, and late-bound through strip::Dispatchable. The strip
/// draws its tabs and reports the page area beside them (pageRect()); the program puts its own widgets there.
/// A TabDelegate (setTabDelegate()) paints the tabs with a painter, from the parts the layout placed, and has
/// the strip draw any part the default way.
///
/// At any size the page keeps most of the strip: multi-line rows take at most a fifth of its thickness and
/// scroll beyond that, and no tab is longer than the strip shows, its caption elided with "…" and told whole
/// in its tooltip and as its accessible name (see elideMode). A caption's "&" marks its access key (Alt and
/// the key select the tab like a click; "&&" is a literal "&"). A right-to-left layout direction mirrors a
/// top or bottom strip and swaps the Left and Right keys.
///
/// Indices are 1-based, unlike QTabBar's: 0 stands for "no tab". A reference is text: a whole decimal number
/// (ASCII digits, an optional sign, spaces around it allowed) is an index in 1..tabCount(), so a key made
/// only of digits can never be reached as a key; anything else is a key, compared exactly, that must name one
/// tab (a key several tabs share is refused and the failure lists their indices). Every function that is
/// given a bad index, reference or value throws strip::Failure with a description and changes nothing.
/// Programmatic changes raise none of the click events; the change notifications are raised for every change,
/// and a property's NOTIFY signal only when its value really changes. Written as a property
/// (QObject::setProperty(), a property editor such as Qt Designer's), a refused value is reported as a
/// warning instead, and changes nothing.
///
/// Written by name, a value is first converted to the property's type by Qt's meta-object system, before any
/// code of the strip runs, as for QTabBar's properties of the same types, so the strip cannot tell one source
/// from another: a bool property takes every string as true but "", "0" and "false" in any case ("garbage" is
/// true, as "true" is), every number as true but zero (NaN too), and an invalid QVariant as false. An enum
/// property takes a key ("Bottom") or a string of a whole number ("1"); Qt refuses any other string
/// ("garbage", "true", "2.7"), setProperty() answering false, with no warning and before the strip sees it.
/// A number is rounded to the nearest whole one (2.7 is 3), NaN and the infinities become 0, a number beyond
/// int keeps its low 32 bits, true is 1, and an invalid QVariant is 0 (the value's default), since none of
/// these properties has a RESET function; the int properties take numbers the same way. An enum property's
/// writer is handed the number that comes out of this, and refuses one that is none of the enum's values
/// with a warning naming the property and the number. The late-bound interface (invoke()) sees the value as
/// given and is stricter: it refuses text, fractions and numbers beyond 32 bits for a number, and anything
/// but a bool, -1 or 0 for a flag.
///
/// A disabled tab is drawn greyed and cannot be selected by a click, a key or its access key (a program may
/// still select it); a hidden tab takes no room, is passed over by the keys and cannot be clicked. Disabling
/// or hiding the selected tab selects another one by selectionBehaviorOnRemove, when one can be.
class MERVANE_TABS_EXPORT TabControl : public QWidget, public strip::Dispatchable {
    Q_OBJECT
    Q_INTERFACES(strip::Dispatchable)

    /// Rows of tabs instead of one scrolling line.
    Q_PROPERTY(bool multiLine READ multiLine WRITE setMultiLine NOTIFY multiLineChanged)
    /// Push buttons instead of tabs, with no frame around the page.
    Q_PROPERTY(bool buttons READ buttons WRITE setButtons NOTIFY buttonsChanged)
    /// With buttons: buttons that show a panel only under the pointer and while selected.
    Q_PROPERTY(bool flatButtons READ flatButtons WRITE setFlatButtons NOTIFY flatButtonsChanged)
    /// With flat buttons: a thin line between two buttons.
    Q_PROPERTY(bool flatSeparators READ flatSeparators WRITE setFlatSeparators NOTIFY flatSeparatorsChanged)
    /// The tab under the pointer is drawn hot.
    Q_PROPERTY(bool hotTrack READ hotTrack WRITE setHotTrack NOTIFY hotTrackChanged)
    /// The edge the tabs run along.
    Q_PROPERTY(mervane::Edge alignment READ alignment WRITE writeAlignment NOTIFY alignmentChanged)
    /// The look the strip is drawn in.
    Q_PROPERTY(mervane::DrawStyle drawStyle READ drawStyle WRITE writeDrawStyle NOTIFY drawStyleChanged)
    /// Each painted tab raises tabOwnerDraw.
    Q_PROPERTY(bool ownerDraw READ ownerDraw WRITE setOwnerDraw NOTIFY ownerDrawChanged)
    /// The selected tab, 1-based; 0 exactly when there are no tabs. Not shown in Designer, whose forms hold
    /// no tabs of the strip's.
    Q_PROPERTY(
        int currentIndex READ currentIndex WRITE writeCurrentIndex NOTIFY currentChanged DESIGNABLE false)
    /// How many tabs there are.
    Q_PROPERTY(int count READ tabCount NOTIFY countChanged)
    /// The side of the square icons are drawn in; each tab's row grows to hold it.
    Q_PROPERTY(QSize iconSize READ iconSize WRITE writeIconSize RESET resetIconSize NOTIFY iconSizeChanged)
    /// Where a caption too long for its tab is cut.
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE writeElideMode NOTIFY elideModeChanged)
    /// Scroll arrows when the tabs do not all fit.
    Q_PROPERTY(bool usesScrollButtons READ usesScrollButtons WRITE setUsesScrollButtons NOTIFY
                   usesScrollButtonsChanged)
    /// A close button on each tab, raising tabCloseRequested.
    Q_PROPERTY(bool tabsClosable READ tabsClosable WRITE setTabsClosable NOTIFY tabsClosableChanged)
    /// Tabs can be dragged to another place with the mouse, raising tabMoved.
    Q_PROPERTY(bool movable READ isMovable WRITE setMovable NOTIFY movableChanged)
    /// Which tab is selected when the selected one is removed.
    Q_PROPERTY(mervane::SelectionOnRemove selectionBehaviorOnRemove READ selectionBehaviorOnRemove WRITE
                   writeSelectionBehaviorOnRemove NOTIFY selectionBehaviorOnRemoveChanged)
    /// With multiLine: the most rows in sight, 0 (the default) for as many as the rule of the rows allows.
    Q_PROPERTY(int maximumRows READ maximumRows WRITE setMaximumRows NOTIFY maximumRowsChanged)
    /// With multiLine: the page's smallest size, which the rows leave it; empty (the default) for rows that
    /// take at most a fifth of the strip.
    Q_PROPERTY(
        QSize minimumPageSize READ minimumPageSize WRITE setMinimumPageSize NOTIFY minimumPageSizeChanged)

public:
    /// The edge the tabs run along.
    using Edge = mervane::Edge;
    /// The look the strip is drawn in.
    using DrawStyle = mervane::DrawStyle;
    /// Which tab is selected when the selected one is removed.
    using SelectionOnRemove = mervane::SelectionOnRemove;

    /// An empty strip along the top, single-line, drawn in the standard style.
    explicit TabControl(QWidget *parent = nullptr);
    ~TabControl() override;

    /// \name Tabs
    ///@{

    /// The number of tabs.
    int tabCount() const;
    /// The caption of the tab at \p index, with its access-key marks.
    QString tabText(int index) const;
    /// The image of the icon list the tab at \p index shows (0-based; outside the list shows none).
    int tabIconIndex(int index) const;
    /// The key of the tab at \p index, by which a reference can name it.
    QString tabKey(int index) const;
    /// The number the program keeps with the tab at \p index.
    int tabItemData(int index) const;
    /// The index a reference names; throws when it names no tab.
    int findTab(const QString &reference) const;

    /// Adds a tab after the last one.
    void appendTab(const QString &text, int iconIndex, const QString &key, int itemData = 0);
    /// Adds a tab before the one \p before names.
    void insertTab(const QString &before, const QString &text, int iconIndex, const QString &key,
                   int itemData = 0);
    /// Removes the tab \p reference names; the selection then follows selectionBehaviorOnRemove().
    void removeTab(const QString &reference);
    /// Removes every tab.
    void removeAllTabs();
    /// Moves the tab at \p from to \p to, the tabs between shifting by one; the selection stays on the tab
    /// it was on. Raises tabMoved().
    void moveTab(int from, int to);

    /// The selected tab; 0 exactly when there are no tabs.
    int selectedTabIndex() const;
    /// Selects the tab at \p index without raising the click events, whether or not it is enabled and shown.
    void setSelectedTabIndex(int index);
    /// The same as selectedTabIndex(), under QTabBar's name.
    int currentIndex() const { return selectedTabIndex(); }
    /// The same as setSelectedTabIndex(), under QTabBar's name.
    void setCurrentIndex(int index) { setSelectedTabIndex(index); }
    /// Selects a tab as a click does: raises tabBeforeClick(), then (unless cancelled) selects it and raises
    /// tabClicked(). Keyboard selection and the accessibility press action go through here too. A
    /// tabBeforeClick() handler that throws, like a host's sink that fails or answers with a cancel flag that
    /// is not a Boolean, has not cancelled: the failure is reported as a warning and the click goes ahead.
    /// A disabled or hidden tab is not clicked: nothing happens.
    void clickTab(int index);
    /// Asks for the tab at \p index to be closed, as its close button does: raises tabCloseRequested(). The
    /// strip removes nothing itself.
    void requestTabClose(int index);
    ///@}

    /// \name Per-tab attributes, as QTabBar has them
    ///@{

    /// Gives the tab at \p index another caption ("&" marks its access key, as in appendTab()).
    void setTabText(int index, const QString &text);
    /// The tab's tooltip. Empty (the default) shows the whole caption when it is elided, and nothing else; a
    /// tooltip that is set is shown instead, elided or not.
    QString tabToolTip(int index) const;
    /// Sets the tab's tooltip; empty goes back to the elided caption's.
    void setTabToolTip(int index, const QString &tip);
    /// The "What's this?" text of the tab, shown by QWhatsThis over it and given to assistive technology.
    QString tabWhatsThis(int index) const;
    /// Sets the tab's "What's this?" text.
    void setTabWhatsThis(int index, const QString &text);
    /// Any value kept with the tab, beside its integer item data; invalid until set.
    QVariant tabData(int index) const;
    /// Sets the value kept with the tab.
    void setTabData(int index, const QVariant &data);
    /// Whether a click, a key or an access key may select the tab (default true).
    bool isTabEnabled(int index) const;
    /// Enables or disables the tab; a disabled tab is drawn greyed.
    void setTabEnabled(int index, bool enabled);
    /// Whether the tab is shown (default true).
    bool isTabVisible(int index) const;
    /// Shows or hides the tab; a hidden tab takes no room.
    void setTabVisible(int index, bool visible);
    /// The colour the tab's caption is drawn in; invalid (the default) for the style's own.
    QColor tabTextColor(int index) const;
    /// Sets the caption's colour; an invalid colour goes back to the style's own.
    void setTabTextColor(int index, const QColor &colour);
    /// The tab's own icon. A tab with an icon of its own (not null) shows it in place of the icon list's
    /// image for its icon index; a null icon shows the icon list's.
    QIcon tabIcon(int index) const;
    /// Sets the tab's own icon; a null icon goes back to the icon list's image.
    void setTabIcon(int index, const QIcon &icon);
    ///@}

    /// \name Icons
    ///@{

    /// The icon list whose images the tabs show; any QObject that implements strip::ImageSource, or nullptr.
    void setIconList(QObject *iconList);
    /// The icon list the tabs show images of, or nullptr.
    QObject *iconList() const;
    ///@}

    /// \name Options
    /// Each setter takes effect at once.
    ///@{

    /// Whether the tabs wrap into rows (true) or stay on one row and scroll (false, the default).
    bool multiLine() const;
    /// Sets whether the tabs wrap into rows.
    void setMultiLine(bool on);
    /// Whether the tabs are drawn as push buttons instead of tabs (default false).
    bool buttons() const;
    /// Sets whether the tabs are drawn as push buttons.
    void setButtons(bool on);
    /// Whether buttons are drawn flat (default false); meaningful with buttons() only.
    bool flatButtons() const;
    /// Sets whether buttons are drawn flat.
    void setFlatButtons(bool on);
    /// Whether flat buttons are parted by separators (default false); meaningful with flatButtons() only.
    bool flatSeparators() const;
    /// Sets whether flat buttons are parted by separators.
    void setFlatSeparators(bool on);
    /// Whether the tab under the pointer is drawn highlighted (default false).
    bool hotTrack() const;
    /// Sets whether the tab under the pointer is drawn highlighted.
    void setHotTrack(bool on);
    /// The edge the tabs run along (default Edge::Top).
    Edge alignment() const;
    /// Sets the edge the tabs run along.
    void setAlignment(Edge edge);
    /// The look the strip is drawn in (default DrawStyle::Standard).
    DrawStyle drawStyle() const;
    /// Sets the look the strip is drawn in.
    void setDrawStyle(DrawStyle style);
    /// Whether tabOwnerDraw() is raised for each tab painted (default false).
    bool ownerDraw() const;
    /// Sets whether tabOwnerDraw() is raised for each tab painted.
    void setOwnerDraw(bool on);
    /// The side of the square the icons are drawn in: the style's own (16 pixels) until set.
    QSize iconSize() const;
    /// Sets the icons' size: the larger of width and height, as a square; throws for a size that is empty or
    /// larger than MaximumIconExtent.
    void setIconSize(const QSize &size);
    /// Goes back to the style's own icon size.
    void resetIconSize();
    /// Where a caption too long for its tab is cut (default Qt::ElideRight). Qt::ElideNone cuts the caption
    /// at its tab's end without an ellipsis: no tab grows past the longest a strip allows.
    Qt::TextElideMode elideMode() const;
    /// Sets where a caption too long for its tab is cut; throws for a value outside Qt::TextElideMode.
    void setElideMode(Qt::TextElideMode mode);
    /// Whether scroll arrows appear when the tabs do not all fit (default true). Without them, tabs that do
    /// not fit are cut at the strip's end (the band takes the arrows' room); the selected tab is still
    /// scrolled into sight, and the wheel and PageUp/PageDown still scroll.
    bool usesScrollButtons() const;
    /// Sets whether scroll arrows appear when the tabs do not all fit.
    void setUsesScrollButtons(bool on);
    /// Whether each tab has a close button (default false).
    bool tabsClosable() const;
    /// Sets whether each tab has a close button.
    void setTabsClosable(bool on);
    /// Whether tabs can be dragged to another place, in their row or another (default false).
    bool isMovable() const;
    /// Sets whether tabs can be dragged to another place.
    void setMovable(bool on);
    /// Which tab is selected when the selected one is removed (default SelectRightTab, the tab that takes its
    /// place).
    SelectionOnRemove selectionBehaviorOnRemove() const;
    /// Sets which tab is selected when the selected one is removed; throws for a value outside
    /// SelectionOnRemove.
    void setSelectionBehaviorOnRemove(SelectionOnRemove rule);
    /// With multiLine, the most rows in sight; 0 (the default) for as many as the rule of the rows allows.
    int maximumRows() const;
    /// Sets the most rows in sight; a negative number is taken as 0.
    void setMaximumRows(int rows);
    /// The page's smallest size with multiLine (empty by default). While it is empty the rows take at most a
    /// fifth of the strip's thickness; once set, the rows in sight are as many as fit while the page keeps
    /// this size across the strip (its height, along the top or the bottom; its width, along a side), and
    /// beyond that the rows scroll, the selected tab's row next to the page.
    QSize minimumPageSize() const;
    /// Sets the page's smallest size; an empty size goes back to the fifth.
    void setMinimumPageSize(const QSize &size);
    ///@}

    /// The largest icon side setIconSize() accepts, in pixels.
    static constexpr int MaximumIconExtent = 256;

    /// Paints every tab through `delegate` from now on, or through the strip's own drawing again for nullptr.
    /// The strip does not take ownership; a delegate that is deleted is dropped. With owner draw on, the
    /// delegate paints the tabs whose tabOwnerDraw handler set drawDefault to True.
    void setTabDelegate(TabDelegate *delegate);
    /// The delegate that paints the tabs, or nullptr when the strip draws them its own way.
    TabDelegate *tabDelegate() const;

    /// Lays out and repaints from scratch; afterwards the page area is current.
    void rebuild();

    /// \name Geometry
    /// In widget pixels.
    ///@{

    /// The page area: the part of the strip beside the tabs where the program shows the selected tab's page.
    QRect pageRect() const;
    /// The rectangle of the tab at \p index, wherever it lies (scrolled out of sight too); empty for a hidden
    /// tab and for a tab in a row scrolled out of sight.
    QRect tabRect(int index) const;
    /// The part of the tab at \p index on show: inside the band, not under the scroll arrows; empty when it
    /// is scrolled out of sight or hidden.
    QRect visibleTabRect(int index) const;
    /// The close button of the tab at \p index; empty when tabs are not closable or the tab is out of sight.
    QRect tabCloseButtonRect(int index) const;
    /// The tab at \p point, 0 for none.
    int tabAt(const QPoint &point) const;
    /// The tab under the pointer while hot tracking is on, 0 for none.
    int hotTabIndex() const;
    ///@}

    /// The late-bound entry point: reads, writes or calls the member by number (see strip::Dispatchable).
    QVariant invoke(strip::Member member, strip::Access access, const QVariantList &arguments) override;
    /// Where the late-bound events go; nullptr detaches.
    void setEventSink(strip::EventSink *sink) override;

    /// Room for the tabs along one row, up to 640 pixels (beyond that the strip scrolls or wraps), and a few
    /// lines of page beside them.
    QSize sizeHint() const override;
    /// Room for one tab between the scroll arrows, and the band the tabs take across.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// A left press on the tab at \p index, or keyboard selection: set \p *cancel to true to keep the current
    /// selection.
    void tabBeforeClick(int index, bool *cancel);
    /// The tab at \p index was selected by a click, a key or assistive technology.
    void tabClicked(int index);
    /// A right press on the strip: on the tab at \p index, or 0 where no tab is under the pointer.
    void tabRightClicked(int index);
    /// Owner draw, raised while painting each tab when ownerDraw() is on.
    ///
    /// \param index the tab, 1-based
    /// \param left,top,width,height the tab's rectangle in twips, in the host window's coordinates (the
    ///        strip's parent)
    /// \param selected the tab is the selected one
    /// \param hot the pointer is over it, with hot tracking on
    /// \param focused the strip has the focus and this tab carries the focus rectangle
    /// \param drawDefault by reference, starts false: set it to true to have the strip draw the tab the
    ///        default way; left false, only the tab's background is drawn and the handler paints on it
    ///
    /// A handler that throws, or a host's sink that fails or answers with a drawDefault that is not a
    /// Boolean, is reported as a warning and the tab is drawn the default way; the paint goes on.
    ///
    /// A handler may change the strip: the paint ends and the strip paints again from its new state (a
    /// handler that changes it on every paint gets a few more frames and one warning, then no further frame
    /// for those changes). A handler may delete the strip from any other signal, but not from this one while
    /// the strip paints (Qt goes on with a widget after its paint event): deleteLater() it instead. The same
    /// holds for a tab's QIconEngine and for an icon list, which the strip calls while it paints; an icon
    /// that fails costs only its own tab.
    void tabOwnerDraw(int index, int left, int top, int width, int height, bool selected, bool hot,
                      bool focused, bool *drawDefault);

    /// A second press of a double click, on the tab the first press selected (it raised tabBeforeClick() and
    /// tabClicked() once, for that first press).
    void tabDoubleClicked(int index);
    /// The close button of the tab at \p index was clicked, or its accessible Close action done: the owner
    /// decides whether to remove it.
    void tabCloseRequested(int index);
    /// The tab at \p from is now at \p to (a drag with the mouse, or moveTab()).
    void tabMoved(int from, int to);

    /// A tab was inserted at \p index.
    void tabInserted(int index);
    /// The tab at \p index is about to be removed.
    void tabAboutToBeRemoved(int index);
    /// All tabs are about to be removed.
    void tabsAboutToBeCleared();
    /// Raised after any insertion, removal or move of tabs.
    void tabsChanged();
    /// The number of tabs changed to \p count: the count property's signal.
    void countChanged(int count);
    /// The selection moved to the tab at \p index (0 for none).
    void selectionChanged(int index);
    /// The same change as selectionChanged(), under QTabBar's name: the currentIndex property's signal.
    void currentChanged(int index);
    /// The caption, enabled or visible flag, tooltip, "What's this?" text, colour or icon of the tab at
    /// \p index changed.
    void tabChanged(int index);
    /// The strip gained (\p focused true) or lost the focus. A loss the program caused (clearFocus(), hide(),
    /// setEnabled(false), another widget's setFocus()) is told on the next turn of the event loop, once Qt is
    /// done with the strip, so that a handler may delete the strip from here whatever took the focus away.
    void focusChanged(bool focused);

    /// The multiLine property changed.
    void multiLineChanged(bool on);
    /// The buttons property changed.
    void buttonsChanged(bool on);
    /// The flatButtons property changed.
    void flatButtonsChanged(bool on);
    /// The flatSeparators property changed.
    void flatSeparatorsChanged(bool on);
    /// The hotTrack property changed.
    void hotTrackChanged(bool on);
    /// The alignment property changed.
    void alignmentChanged(mervane::Edge edge);
    /// The drawStyle property changed.
    void drawStyleChanged(mervane::DrawStyle style);
    /// The ownerDraw property changed.
    void ownerDrawChanged(bool on);
    /// The iconSize property changed.
    void iconSizeChanged(const QSize &size);
    /// The elideMode property changed.
    void elideModeChanged(Qt::TextElideMode mode);
    /// The usesScrollButtons property changed.
    void usesScrollButtonsChanged(bool on);
    /// The tabsClosable property changed.
    void tabsClosableChanged(bool on);
    /// The movable property changed.
    void movableChanged(bool on);
    /// The selectionBehaviorOnRemove property changed.
    void selectionBehaviorOnRemoveChanged(mervane::SelectionOnRemove rule);
    /// The maximumRows property changed.
    void maximumRowsChanged(int rows);
    /// The minimumPageSize property changed.
    void minimumPageSizeChanged(const QSize &size);

protected:
    /// Handles tooltips, "What's this?" help and access keys.
    bool event(QEvent *event) override;
    /// Paints the tabs and the page frame where \p event asks.
    void paintEvent(QPaintEvent *event) override;
    /// Lays the tabs out again for the new size.
    void resizeEvent(QResizeEvent *event) override;
    /// Follows changes of font, platform style and layout direction.
    void changeEvent(QEvent *event) override;
    /// Presses a tab, its close button or a scroll arrow; starts dragging a tab of a movable strip.
    void mousePressEvent(QMouseEvent *event) override;
    /// Ends the press of a tab; a release on the close button pressed asks for its tab to be closed.
    void mouseReleaseEvent(QMouseEvent *event) override;
    /// Reports a double click on a tab.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    /// Tracks the tab and the close button under the pointer; moves a dragged tab.
    void mouseMoveEvent(QMouseEvent *event) override;
    /// Clears the tab under the pointer.
    void leaveEvent(QEvent *event) override;
    /// Watches the scroll arrows: the pointer on one is over no tab.
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Moves the selection: the arrow keys, Home and End; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
    /// Ctrl+PageUp wrap around.
    void keyPressEvent(QKeyEvent *event) override;
    /// Draws the focus on the selected tab and raises focusChanged().
    void focusInEvent(QFocusEvent *event) override;
    /// Removes the focus from the selected tab and raises focusChanged().
    void focusOutEvent(QFocusEvent *event) override;
    /// Scrolls the tabs or the rows.
    void wheelEvent(QWheelEvent *event) override;
    /// Refuses a QPainter opened on the strip while a handler paints a tab; otherwise as QWidget does.
    QPainter *sharedPainter() const override;
    /// Refuses a QPainter opened on the strip while a handler paints a tab; otherwise as QWidget does.
    QPaintDevice *redirected(QPoint *offset) const override;

public:
    /// Refuses a QPainter opened on the strip while a handler paints a tab, with a warning; otherwise as
    /// QWidget does.
    QPaintEngine *paintEngine() const override;

private:
    // The properties' writers: the setters, but a refused value is reported as a warning and changes nothing,
    // so that a property editor never sees an exception.
    void writeAlignment(mervane::Edge edge);
    void writeDrawStyle(mervane::DrawStyle style);
    void writeCurrentIndex(int index);
    void writeIconSize(const QSize &size);
    void writeElideMode(const Qt::TextElideMode &mode);
    void writeSelectionBehaviorOnRemove(mervane::SelectionOnRemove rule);

    friend struct ::tabcontrol::StripEngine;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace mervane
