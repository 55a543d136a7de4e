#pragma once

#include "mervane/strip/dispatchable.h"
#include "mervane/tabs/taboptions.h"

#include <QWidget>

#include <memory>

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
/// in its tooltip and as its accessible name. A caption's "&" marks its access key (Alt and the key select
/// the tab like a click; "&&" is a literal "&"). A right-to-left layout direction mirrors a top or bottom
/// strip and swaps the Left and Right keys.
///
/// Indices are 1-based. A reference is text: a whole decimal number (ASCII digits, an optional sign, spaces
/// around it allowed) is an index in 1..tabCount(), so a key made only of digits can never be reached as a
/// key; anything else is a key, compared exactly, that must name one tab (a key several tabs share is refused
/// and the failure lists their indices). Every function that is given a bad index, reference or value throws
/// strip::Failure with a description and changes nothing. Programmatic changes raise none of the click
/// events; the change notifications are raised for every change.
class TabControl : public QWidget, public strip::Dispatchable {
    Q_OBJECT
    Q_INTERFACES(strip::Dispatchable)

public:
    /// The edge the tabs run along.
    using Edge = tabcontrol::Edge;
    /// The look the strip is drawn in.
    using DrawStyle = tabcontrol::DrawStyle;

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
    /// Removes the tab \p reference names.
    void removeTab(const QString &reference);
    /// Removes every tab.
    void removeAllTabs();

    /// The selected tab; 0 exactly when there are no tabs.
    int selectedTabIndex() const;
    /// Selects the tab at \p index without raising the click events.
    void setSelectedTabIndex(int index);
    /// Selects a tab as a click does: raises tabBeforeClick(), then (unless cancelled) selects it and raises
    /// tabClicked(). Keyboard selection and the accessibility press action go through here too. A
    /// tabBeforeClick() handler that throws, like a host's sink that fails or answers with a cancel flag that
    /// is not a Boolean, has not cancelled: the failure is reported as a warning and the click goes ahead.
    void clickTab(int index);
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
    ///@}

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
    /// The rectangle of the tab at \p index, wherever it lies (scrolled out of sight too).
    QRect tabRect(int index) const;
    /// The part of the tab at \p index on show: inside the band, not under the scroll arrows; empty when it
    /// is scrolled out of sight.
    QRect visibleTabRect(int index) const;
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

signals:
    /// A left press on the tab at \p index, or keyboard selection: set \p *cancel to true to keep the current
    /// selection.
    void tabBeforeClick(int index, bool *cancel);
    /// The tab at \p index was selected by a click, a key or assistive technology.
    void tabClicked(int index);
    /// A right press on the strip, on a tab or not.
    void tabRightClicked();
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
    void tabOwnerDraw(int index, int left, int top, int width, int height, bool selected, bool hot,
                      bool focused, bool *drawDefault);

    /// A second press of a double click, on the tab the first press selected (it raised tabBeforeClick() and
    /// tabClicked() once, for that first press).
    void tabDoubleClicked(int index);

    /// A tab was inserted at \p index.
    void tabInserted(int index);
    /// The tab at \p index is about to be removed.
    void tabAboutToBeRemoved(int index);
    /// All tabs are about to be removed.
    void tabsAboutToBeCleared();
    /// Raised after any insertion or removal of tabs.
    void tabsChanged();
    /// The selection moved to the tab at \p index (0 for none).
    void selectionChanged(int index);
    /// The strip gained (\p focused true) or lost the focus.
    void focusChanged(bool focused);

protected:
    /// Handles tooltips and access keys.
    bool event(QEvent *event) override;
    /// Paints the tabs and the page frame where \p event asks.
    void paintEvent(QPaintEvent *event) override;
    /// Lays the tabs out again for the new size.
    void resizeEvent(QResizeEvent *event) override;
    /// Follows changes of font, platform style and layout direction.
    void changeEvent(QEvent *event) override;
    /// Presses a tab, or a scroll arrow.
    void mousePressEvent(QMouseEvent *event) override;
    /// Ends the press of a tab.
    void mouseReleaseEvent(QMouseEvent *event) override;
    /// Reports a double click on a tab.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    /// Tracks the tab under the pointer.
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
    friend class TabDelegate;
    struct Private;
    std::unique_ptr<Private> d;
};
