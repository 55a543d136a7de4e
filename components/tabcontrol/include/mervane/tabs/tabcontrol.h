#pragma once

#include "mervane/strip/dispatchable.h"
#include "mervane/tabs/taboptions.h"

#include <QWidget>

#include <memory>

class TabDelegate;

// A custom-drawn tab strip: single- or multi-line rows along any of four edges, tabs or push buttons (flat,
// with separators), hot tracking, three drawing styles and owner draw. Usable as a plain Qt widget through
// its typed API, and late-bound through strip::Dispatchable. A TabDelegate (setTabDelegate) paints the tabs
// with a painter, from the parts the layout placed, and has the strip draw any part the default way.
//
// At any size the page keeps most of the strip: multi-line rows take at most a fifth of its thickness and
// scroll beyond that (see RowShareDivisor in tablayout.h), and no tab is longer than the strip shows, its
// caption elided with "…" and told whole in its tooltip and as its accessible name. A caption's "&" marks its
// access key (Alt and the key select the tab like a click; "&&" is a literal "&"). A right-to-left layout
// direction mirrors a top or bottom strip and swaps the Left and Right keys.
//
// Indices are 1-based. A reference is text: a whole decimal number (ASCII digits, an optional sign, spaces
// around it allowed) is an index in 1..tabCount(), so a key made only of digits can never be reached as a
// key; anything else is a key, compared exactly, that must name one tab (a key several tabs share is refused
// and the failure lists their indices). Every function that is given a bad index, reference or value throws
// strip::Failure with a description and changes nothing. Programmatic changes raise none of the click events;
// the change notifications below are raised for every change.
class TabControl : public QWidget, public strip::Dispatchable {
    Q_OBJECT
    Q_INTERFACES(strip::Dispatchable)

public:
    using Edge = tabcontrol::Edge;
    using DrawStyle = tabcontrol::DrawStyle;

    explicit TabControl(QWidget *parent = nullptr);
    ~TabControl() override;

    // Tabs.
    int tabCount() const;
    QString tabText(int index) const;
    int tabIconIndex(int index) const;
    QString tabKey(int index) const;
    int tabItemData(int index) const;
    // The index a reference names; throws when it names no tab.
    int findTab(const QString &reference) const;

    void appendTab(const QString &text, int iconIndex, const QString &key, int itemData = 0);
    void insertTab(const QString &before, const QString &text, int iconIndex, const QString &key,
                   int itemData = 0);
    void removeTab(const QString &reference);
    void removeAllTabs();

    // 0 exactly when there are no tabs.
    int selectedTabIndex() const;
    void setSelectedTabIndex(int index);
    // Selects a tab as a click does: raises tabBeforeClick, then (unless cancelled) selects it and raises
    // tabClicked. Keyboard selection and the accessibility press action go through here too. A
    // tabBeforeClick handler that throws, like a host's sink that fails or answers with a cancel flag that
    // is not a Boolean, has not cancelled: the failure is reported as a warning and the click goes ahead.
    void clickTab(int index);

    // The icon list whose images the tabs show; any QObject that implements strip::ImageSource, or nullptr.
    void setIconList(QObject *iconList);
    QObject *iconList() const;

    // Options; each setter takes effect at once.
    bool multiLine() const;
    void setMultiLine(bool on);
    bool buttons() const;
    void setButtons(bool on);
    bool flatButtons() const;
    void setFlatButtons(bool on);
    bool flatSeparators() const;
    void setFlatSeparators(bool on);
    bool hotTrack() const;
    void setHotTrack(bool on);
    Edge alignment() const;
    void setAlignment(Edge edge);
    DrawStyle drawStyle() const;
    void setDrawStyle(DrawStyle style);
    bool ownerDraw() const;
    void setOwnerDraw(bool on);

    /// Paints every tab through `delegate` from now on, or through the strip's own drawing again for nullptr.
    /// The strip does not take ownership; a delegate that is deleted is dropped. With owner draw on, the
    /// delegate paints the tabs whose tabOwnerDraw handler set drawDefault to True.
    void setTabDelegate(TabDelegate *delegate);
    /// The delegate that paints the tabs, or nullptr when the strip draws them its own way.
    TabDelegate *tabDelegate() const;

    // Lays out and repaints from scratch; afterwards the page area is current.
    void rebuild();

    // Geometry in widget pixels: the page area, a tab's rectangle (1-based), the tab at a point (0 for none).
    QRect pageRect() const;
    QRect tabRect(int index) const;
    // The part of a tab (1-based) on show: inside the band, not under the scroll arrows; empty when it is
    // scrolled out of sight.
    QRect visibleTabRect(int index) const;
    int tabAt(const QPoint &point) const;
    // The tab under the pointer while hot tracking is on (0 for none).
    int hotTabIndex() const;

    // The late-bound entry point.
    QVariant invoke(strip::Member member, strip::Access access, const QVariantList &arguments) override;
    void setEventSink(strip::EventSink *sink) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A left press on a tab, or keyboard selection: set *cancel to keep the current selection.
    void tabBeforeClick(int index, bool *cancel);
    void tabClicked(int index);
    void tabRightClicked();
    // Owner draw, raised while painting each tab:
    //   index       the tab, 1-based
    //   left, top, width, height
    //               the tab's rectangle in twips, in the host window's coordinates (the strip's parent)
    //   selected    the tab is the selected one
    //   hot         the pointer is over it, with hot tracking on
    //   focused     the strip has the focus and this tab carries the focus rectangle
    //   drawDefault by reference, starts False: set it to True to have the strip draw the tab the default
    //   way;
    //               left False, only the tab's background is drawn and the handler paints on it.
    // A handler that throws, or a host's sink that fails or answers with a drawDefault that is not a
    // Boolean, is reported as a warning and the tab is drawn the default way; the paint goes on.
    void tabOwnerDraw(int index, int left, int top, int width, int height, bool selected, bool hot,
                      bool focused, bool *drawDefault);

    // A second press of a double click, on the tab the first press selected (it raised tabBeforeClick and
    // tabClicked once, for that first press).
    void tabDoubleClicked(int index);

    // Changes, for assistive technology and other observers: a tab was inserted at index; the tab at index
    // is about to be removed; all tabs are about to be removed; after any of these, tabsChanged. The
    // selection moved to another index (0 for none); the strip gained or lost the focus.
    void tabInserted(int index);
    void tabAboutToBeRemoved(int index);
    void tabsAboutToBeCleared();
    void tabsChanged();
    void selectionChanged(int index);
    void focusChanged(bool focused);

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
