#pragma once

#include "mervane/strip/dispatchable.h"
#include "mervane/tabs/taboptions.h"

#include <QColor>
#include <QIcon>
#include <QVariant>
#include <QWidget>

#include <memory>

/// A custom-drawn tab strip: single- or multi-line rows along any of four edges, tabs or push buttons (flat,
/// with separators), hot tracking, three drawing styles and owner draw. Usable as a plain Qt widget through
/// its typed API and properties, and late-bound through strip::Dispatchable.
///
/// At any size the page keeps most of the strip: multi-line rows take at most a fifth of its thickness and
/// scroll beyond that (see RowShareDivisor in tablayout.h), and no tab is longer than the strip shows, its
/// caption elided (see elideMode) and told whole in its tooltip and as its accessible name. A caption's "&"
/// marks its access key (Alt and the key select the tab like a click; "&&" is a literal "&"). A right-to-left
/// layout direction mirrors a top or bottom strip and swaps the Left and Right keys.
///
/// Indices are 1-based, unlike QTabBar's: 0 stands for "no tab". A reference is text: a whole decimal number
/// (ASCII digits, an optional sign, spaces around it allowed) is an index in 1..tabCount(), so a key made
/// only of digits can never be reached as a key; anything else is a key, compared exactly, that must name one
/// tab (a key several tabs share is refused and the failure lists their indices). Every function that is
/// given a bad index, reference or value throws strip::Failure with a description and changes nothing.
/// Programmatic changes raise none of the click events; the change notifications are raised for every
/// change, and a property's NOTIFY signal only when its value really changes.
///
/// A disabled tab is drawn greyed and cannot be selected by a click, a key or its access key (a program may
/// still select it); a hidden tab takes no room, is passed over by the keys and cannot be clicked. Disabling
/// or hiding the selected tab selects another one by selectionBehaviorOnRemove, when one can be.
class TabControl : public QWidget, public strip::Dispatchable {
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
    Q_PROPERTY(tabcontrol::Edge alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    /// The look the strip is drawn in.
    Q_PROPERTY(tabcontrol::DrawStyle drawStyle READ drawStyle WRITE setDrawStyle NOTIFY drawStyleChanged)
    /// Each painted tab raises tabOwnerDraw.
    Q_PROPERTY(bool ownerDraw READ ownerDraw WRITE setOwnerDraw NOTIFY ownerDrawChanged)
    /// The selected tab, 1-based; 0 exactly when there are no tabs.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    /// How many tabs there are.
    Q_PROPERTY(int count READ tabCount NOTIFY countChanged)
    /// The side of the square icons are drawn in; each tab's row grows to hold it.
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize RESET resetIconSize NOTIFY iconSizeChanged)
    /// Where a caption too long for its tab is cut.
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE setElideMode NOTIFY elideModeChanged)
    /// Scroll arrows when the tabs do not all fit.
    Q_PROPERTY(bool usesScrollButtons READ usesScrollButtons WRITE setUsesScrollButtons NOTIFY
                   usesScrollButtonsChanged)
    /// A close button on each tab, raising tabCloseRequested.
    Q_PROPERTY(bool tabsClosable READ tabsClosable WRITE setTabsClosable NOTIFY tabsClosableChanged)
    /// Tabs can be dragged to another place with the mouse, raising tabMoved.
    Q_PROPERTY(bool movable READ isMovable WRITE setMovable NOTIFY movableChanged)
    /// Which tab is selected when the selected one is removed.
    Q_PROPERTY(tabcontrol::SelectionOnRemove selectionBehaviorOnRemove READ selectionBehaviorOnRemove WRITE
                   setSelectionBehaviorOnRemove NOTIFY selectionBehaviorOnRemoveChanged)

public:
    /// The edge the tabs run along.
    using Edge = tabcontrol::Edge;
    /// The look the strip is drawn in.
    using DrawStyle = tabcontrol::DrawStyle;
    /// Which tab is selected when the selected one is removed.
    using SelectionOnRemove = tabcontrol::SelectionOnRemove;

    /// An empty strip with its tabs along the top, in the standard style.
    explicit TabControl(QWidget *parent = nullptr);
    ~TabControl() override;

    /// @name Tabs
    /// @{
    /// How many tabs there are.
    int tabCount() const;
    /// The caption given to the tab, access-key marks included.
    QString tabText(int index) const;
    /// The tab's index into the icon list; one outside the list shows no image.
    int tabIconIndex(int index) const;
    /// The key given to the tab.
    QString tabKey(int index) const;
    /// The integer given to the tab as its item data.
    int tabItemData(int index) const;
    /// The index a reference names; throws when it names no tab.
    int findTab(const QString &reference) const;

    /// Appends a tab.
    void appendTab(const QString &text, int iconIndex, const QString &key, int itemData = 0);
    /// Inserts a tab before the tab that `before` names.
    void insertTab(const QString &before, const QString &text, int iconIndex, const QString &key,
                   int itemData = 0);
    /// Removes the tab a reference names; the selection then follows selectionBehaviorOnRemove.
    void removeTab(const QString &reference);
    /// Removes every tab.
    void removeAllTabs();
    /// Moves the tab at `from` to `to`, the tabs between shifting by one; the selection stays on the tab it
    /// was on. Raises tabMoved.
    void moveTab(int from, int to);
    /// @}

    /// @name Per-tab attributes, as QTabBar has them
    /// @{
    /// The tab's tooltip. Empty (the default) shows the whole caption when it is elided, and nothing else;
    /// a tooltip that is set is shown instead, elided or not.
    QString tabToolTip(int index) const;
    /// Sets the tab's tooltip; empty goes back to the elided caption's.
    void setTabToolTip(int index, const QString &tip);
    /// The "What's this?" text of the tab, shown by QWhatsThis over it and given to assistive technology.
    QString tabWhatsThis(int index) const;
    /// Sets the tab's "What's this?" text.
    void setTabWhatsThis(int index, const QString &text);
    /// Gives the tab another caption ("&" marks its access key, as in appendTab).
    void setTabText(int index, const QString &text);
    /// Any value kept with the tab, beside its integer item data; invalid until set.
    QVariant tabData(int index) const;
    /// Sets the value kept with the tab.
    void setTabData(int index, const QVariant &data);
    /// Whether a click, a key or an access key may select the tab.
    bool isTabEnabled(int index) const;
    /// Enables or disables the tab; a disabled tab is drawn greyed.
    void setTabEnabled(int index, bool enabled);
    /// Whether the tab is shown.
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
    /// @}

    /// @name Selection
    /// @{
    /// 0 exactly when there are no tabs.
    int selectedTabIndex() const;
    /// Selects a tab, whether or not it is enabled and shown. Raises none of the click events.
    void setSelectedTabIndex(int index);
    /// The same as selectedTabIndex, under QTabBar's name.
    int currentIndex() const { return selectedTabIndex(); }
    /// The same as setSelectedTabIndex, under QTabBar's name.
    void setCurrentIndex(int index) { setSelectedTabIndex(index); }
    /// Selects a tab as a click does: raises tabBeforeClick, then (unless cancelled) selects it and raises
    /// tabClicked. Keyboard selection and the accessibility press action go through here too. A disabled
    /// or hidden tab is not clicked: nothing happens.
    void clickTab(int index);
    /// Asks for the tab to be closed, as its close button does: raises tabCloseRequested. The strip
    /// removes nothing itself.
    void requestTabClose(int index);
    /// @}

    /// The icon list whose images the tabs show; any QObject that implements strip::ImageSource, or nullptr.
    void setIconList(QObject *iconList);
    /// The icon list, or nullptr.
    QObject *iconList() const;

    /// @name Options; each setter takes effect at once
    /// @{
    /// See the multiLine property.
    bool multiLine() const;
    /// See the multiLine property.
    void setMultiLine(bool on);
    /// See the buttons property.
    bool buttons() const;
    /// See the buttons property.
    void setButtons(bool on);
    /// See the flatButtons property.
    bool flatButtons() const;
    /// See the flatButtons property.
    void setFlatButtons(bool on);
    /// See the flatSeparators property.
    bool flatSeparators() const;
    /// See the flatSeparators property.
    void setFlatSeparators(bool on);
    /// See the hotTrack property.
    bool hotTrack() const;
    /// See the hotTrack property.
    void setHotTrack(bool on);
    /// See the alignment property.
    Edge alignment() const;
    /// See the alignment property; throws for a value outside Edge.
    void setAlignment(Edge edge);
    /// See the drawStyle property.
    DrawStyle drawStyle() const;
    /// See the drawStyle property; throws for a value outside DrawStyle.
    void setDrawStyle(DrawStyle style);
    /// See the ownerDraw property.
    bool ownerDraw() const;
    /// See the ownerDraw property.
    void setOwnerDraw(bool on);
    /// See the iconSize property: the larger of width and height, as a square; the style's own until set.
    QSize iconSize() const;
    /// See the iconSize property; throws for a size that is empty or larger than MaximumIconExtent.
    void setIconSize(const QSize &size);
    /// Goes back to the style's own icon size.
    void resetIconSize();
    /// See the elideMode property; Qt::ElideRight by default. Qt::ElideNone cuts the caption at its tab's
    /// end without an ellipsis (no tab grows past the longest a strip allows).
    Qt::TextElideMode elideMode() const;
    /// See the elideMode property.
    void setElideMode(Qt::TextElideMode mode);
    /// See the usesScrollButtons property; true by default. Without scroll buttons, tabs that do not fit
    /// are cut at the strip's end (the band takes the arrows' room); the selected tab is still scrolled into
    /// sight, and the wheel and PageUp/PageDown still scroll.
    bool usesScrollButtons() const;
    /// See the usesScrollButtons property.
    void setUsesScrollButtons(bool on);
    /// See the tabsClosable property; false by default.
    bool tabsClosable() const;
    /// See the tabsClosable property.
    void setTabsClosable(bool on);
    /// See the movable property; false by default.
    bool isMovable() const;
    /// See the movable property.
    void setMovable(bool on);
    /// See the selectionBehaviorOnRemove property; SelectRightTab by default.
    SelectionOnRemove selectionBehaviorOnRemove() const;
    /// See the selectionBehaviorOnRemove property; throws for a value outside SelectionOnRemove.
    void setSelectionBehaviorOnRemove(SelectionOnRemove rule);
    /// @}

    /// The largest icon side setIconSize accepts, in pixels.
    static constexpr int MaximumIconExtent = 256;

    /// Lays out and repaints from scratch; afterwards the page area is current.
    void rebuild();

    /// @name Geometry in widget pixels
    /// @{
    /// The page area.
    QRect pageRect() const;
    /// A tab's rectangle; empty for a hidden tab and for a tab in a row scrolled out of sight.
    QRect tabRect(int index) const;
    /// The part of a tab on show: inside the band, not under the scroll arrows; empty when it is scrolled
    /// out of sight or hidden.
    QRect visibleTabRect(int index) const;
    /// The tab's close button; empty when tabs are not closable or the tab is out of sight.
    QRect tabCloseButtonRect(int index) const;
    /// The tab at a point, 0 for none.
    int tabAt(const QPoint &point) const;
    /// The tab under the pointer while hot tracking is on (0 for none).
    int hotTabIndex() const;
    /// @}

    /// The late-bound entry point.
    QVariant invoke(strip::Member member, strip::Access access, const QVariantList &arguments) override;
    /// Where the late-bound events go; nullptr detaches.
    void setEventSink(strip::EventSink *sink) override;

    /// Room for the tabs along, up to a limit, and a small page.
    QSize sizeHint() const override;
    /// Room for one tab, the scroll arrows and the band.
    QSize minimumSizeHint() const override;

signals:
    /// A left press on a tab, or keyboard selection: set *cancel to keep the current selection.
    void tabBeforeClick(int index, bool *cancel);
    /// The tab was clicked (or chosen by a key) and is now selected.
    void tabClicked(int index);
    /// A right press: on the tab at index, or 0 where no tab is under the pointer.
    void tabRightClicked(int index);
    /// Owner draw, raised while painting each tab:
    ///   index       the tab, 1-based
    ///   left, top, width, height
    ///               the tab's rectangle in twips, in the host window's coordinates (the strip's parent)
    ///   selected    the tab is the selected one
    ///   hot         the pointer is over it, with hot tracking on
    ///   focused     the strip has the focus and this tab carries the focus rectangle
    ///   drawDefault by reference, starts False: set it to True to have the strip draw the tab the default
    ///               way; left False, only the tab's background is drawn and the handler paints on it
    void tabOwnerDraw(int index, int left, int top, int width, int height, bool selected, bool hot,
                      bool focused, bool *drawDefault);

    /// A second press of a double click, on the tab the first press selected (it raised tabBeforeClick and
    /// tabClicked once, for that first press).
    void tabDoubleClicked(int index);
    /// The tab's close button was clicked, or its accessible Close action done: the owner decides.
    void tabCloseRequested(int index);
    /// The tab at `from` is now at `to` (a drag with the mouse, or moveTab).
    void tabMoved(int from, int to);

    /// A tab was inserted at index.
    void tabInserted(int index);
    /// The tab at index is about to be removed.
    void tabAboutToBeRemoved(int index);
    /// All tabs are about to be removed.
    void tabsAboutToBeCleared();
    /// After any insertion, removal or move of tabs.
    void tabsChanged();
    /// The number of tabs changed: the count property's signal.
    void countChanged(int count);
    /// The selection moved to another index (0 for none), for assistive technology and other observers.
    void selectionChanged(int index);
    /// The same change as selectionChanged, under QTabBar's name: the currentIndex property's signal.
    void currentChanged(int index);
    /// A tab's caption, enabled or visible flag, tooltip, "What's this?" text, colour or icon changed.
    void tabChanged(int index);
    /// The strip gained or lost the focus.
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
    void alignmentChanged(tabcontrol::Edge edge);
    /// The drawStyle property changed.
    void drawStyleChanged(tabcontrol::DrawStyle style);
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
    void selectionBehaviorOnRemoveChanged(tabcontrol::SelectionOnRemove rule);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
