#pragma once

// The tab strip's inner state, shared by the widget (tabcontrol.cpp) and its late-bound entry
// (tabdispatch.cpp). Not part of the component's interface.

#include "guarded.h"
#include "mervane/strip/memberspec.h"
#include "mervane/tabs/tabcontrol.h"
#include "mervane/tabs/tabdelegate.h"
#include "tablayout.h"
#include "tabmodel.h"
#include "tabstyle.h"

#include <QMetaObject>
#include <QPointer>
#include <QRect>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRegion;
class QToolButton;

namespace strip {
class EventSink;
class ImageSource;
} // namespace strip

namespace tabcontrol {

// While a handler paints a tab (owner draw or the delegate): the tab (1-based; 0 otherwise), its descriptor
// and look, and the strip's generation then, so that a request for the default drawing can be told from one
// for another tab or from one made after the handler changed the strip.
struct TabBeingDrawn {
    int tab = 0;
    const TabPaintInfo *info = nullptr;
    const StripLook *look = nullptr;
    quint64 generation = 0;
};

} // namespace tabcontrol

// Hidden by name, since a class nested in an exported one is exported with it.
struct MERVANE_TABS_NO_EXPORT mervane::TabControl::Private {
    explicit Private(TabControl &owner);

    TabControl &q;

    tabcontrol::TabModel model;
    // One per tab, in the model's order: the caption's width as shown, measured when the tab is added or the
    // font changes, and whether the icon list has an image for the tab's icon index.
    tabcontrol::SlidingVector<tabcontrol::TabMeasure> measures;
    // One per tab, in the model's order: the caption as the painter last fitted and laid it out, made when
    // the tab is first painted (most tabs of a long strip never are).
    mutable tabcontrol::SlidingVector<std::unique_ptr<tabcontrol::PreparedCaption>> captions;
    // One per tab, in the model's order: the id of the shortcut its access key grabbed, 0 for none.
    tabcontrol::SlidingVector<int> accessKeys;

    QPointer<QObject> iconList;
    const strip::ImageSource *images = nullptr;
    QMetaObject::Connection iconListGone;

    bool multiLine = false;
    bool buttons = false;
    bool flatButtons = false;
    bool flatSeparators = false;
    bool hotTrack = false;
    bool ownerDraw = false;
    Edge edge = Edge::Top;
    DrawStyle drawStyle = DrawStyle::Standard;
    Qt::TextElideMode elideMode = Qt::ElideRight;
    int iconExtent = 0; // the icons' side; 0 for the style's own
    bool scrollButtons = true;
    bool closable = false;
    bool movable = false;
    SelectionOnRemove removeRule = SelectionOnRemove::SelectRightTab;
    std::unique_ptr<tabcontrol::TabStyle> style;

    // The layout, computed lazily: on paint, hit test and geometry reads after refresh() marked it dirty. It
    // is told of every tab inserted or removed, so that laying out again redoes only what changed.
    tabcontrol::IncrementalLayout layouts;
    const tabcontrol::TabLayout &layout() const { return layouts.layout(); }
    tabcontrol::LayoutMetrics metrics;
    // What `metrics` were worked out for. Asking the platform style and the font for them is much of what a
    // layout after a one-tab change costs, so they are kept until the drawing style, the platform style, the
    // font, the look or the screen's resolution changes.
    struct MetricsSource {
        const tabcontrol::TabStyle *drawing = nullptr;
        const QStyle *platform = nullptr;
        QFont font;
        tabcontrol::StripLook look;
        int dpi = 0;
        bool operator==(const MetricsSource &) const = default;
    };
    std::optional<MetricsSource> metricsSource;
    QSize layoutSize; // the strip's size the layout was computed for
    bool layoutDirty = true;
    // Scrolling: where the strip was last scrolled to (the first tab in sight on one line, the rows scrolled
    // past on several). While revealSelected is set, a single line scrolls the selected tab into view; the
    // scroll arrows, the wheel and PageUp/PageDown clear it so that the person can look at tabs away from the
    // selected one, and the next change of the selection sets it again (and brings the rows back).
    tabcontrol::ScrollPosition scroll;
    bool revealSelected = true;
    int wheelAngle = 0; // wheel rotation not yet turned into whole steps, in eighths of a degree

    int hotTab = 0;     // 1-based, 0 for none
    int pressedTab = 0; // 1-based, 0 for none
    // The tab whose close button the pointer is over, and the one whose close button the left button went
    // down on (1-based, 0 for none): a close is requested when the button is released on the same one.
    int hotClose = 0;
    int pressedClose = 0;
    // A left press on a tab of a movable strip: the tab being dragged (it moves with the pointer once it has
    // gone the drag distance), and where the press was.
    struct Drag {
        int tab = 0;
        QPoint origin;
        bool moving = false;
        int pageRow = -1; // the row next to the page when the tab started moving, kept there meanwhile
    };
    Drag drag;
    // Where the pointer was last seen over the strip itself (not over its arrows), so that the hot tab
    // follows tabs that move under a pointer that stands still.
    std::optional<QPoint> pointer;
    // The last left press: the tab it landed on, when and where, and the set of tabs it was made in. A
    // double click acts on that tab, and a press that completes a double click selects nothing again.
    struct Press {
        int tab = 0;
        quint64 time = 0;
        QPoint place;
        quint64 tabsVersion = 0;
        bool valid = false;
    };
    Press lastPress;
    // Counts changes to the tabs and the layout, so that code which raises an event can tell whether the
    // handler changed the strip under it.
    quint64 generation = 0;
    // Counts changes to the set of tabs alone.
    quint64 tabsVersion = 0;

    QToolButton *scrollBack = nullptr;
    QToolButton *scrollForward = nullptr;

    // Paints the tabs when set; the strip's own drawing otherwise.
    QPointer<TabDelegate> delegate;
    // The tab a handler is painting, if any.
    tabcontrol::TabBeingDrawn drawing;

    strip::EventSink *sink = nullptr;
    bool sinkBridged = false;

    // Options and layout.
    tabcontrol::StripLook look() const;
    bool tracksHover() const;
    // Whether the strip follows the pointer: for hot tabs, and for the close buttons' hover.
    bool tracksPointer() const;
    void refresh();
    // The drawing style's metrics for the strip's font and this look, worked out again only when what they
    // depend on changed.
    const tabcontrol::LayoutMetrics &currentMetrics(const tabcontrol::StripLook &look);
    // Sets an option the layout or the look depends on. When it changes, the pointer is followed as the
    // options now need and the strip is laid out and repainted; returns whether it changed, so that the
    // caller raises its change signal only then.
    template <typename Option>
    bool changeOption(Option &option, Option value) {
        if (option == value) {
            return false;
        }
        option = value;
        q.setMouseTracking(tracksPointer());
        refresh();
        return true;
    }
    bool layoutCurrent() const;
    const tabcontrol::TabLayout &ensureLayout();
    void computeLayoutNow();
    void syncScrollButtons();
    void scrollBy(int steps);
    QPoint hostOffset() const;
    // Across the strip: what one row of tabs and the page's frame take, leaving the rest to the page.
    int thicknessBesidePage(const tabcontrol::LayoutMetrics &sizes) const;

    // Tabs.
    tabcontrol::TabMeasure measure(const tabcontrol::Tab &tab) const;
    bool hasImage(int iconIndex) const;
    bool hasIcon(const tabcontrol::Tab &tab) const;
    void refreshIconPresence();
    void remeasureAll();
    int grabAccessKey(const QString &text);
    void releaseAccessKey(int id);
    void insertTab(int before, tabcontrol::Tab tab, const QString &what);
    void removeTabAt(int index, const QString &what);
    void moveTab(int from, int to, const QString &what);
    // A tab's decoration changed (colour, icon, flags): measured again where it matters and repainted.
    void afterTabChanged(int index, bool remeasure, bool selectionChanged);
    void afterTabsChanged(bool selectionChanged);
    void selectTab(int index, const QString &what);
    void announceSelection();
    void repaintSelectionChange(int oldSelected);

    // Input (tabinput.cpp) and painting (tabpaint.cpp).
    // Moves the hot or the pressed mark to another tab (0 for none), repainting the two tabs concerned.
    void moveMarker(int &marker, int index);
    void setHotTab(int index);
    void followPointer();
    void setPressedTab(int index);
    void setHotClose(int index);
    int closeButtonAt(const QPoint &point);
    void dragTo(const QPoint &point);
    void updateTab(int index);
    int navigationTarget(const QKeyEvent &event, bool *handled) const;
    int scrollStepsOfKey(const QKeyEvent &event) const;
    bool completesDoubleClick(const QMouseEvent &event) const;
    int tabOfAccessKey(int shortcutId, bool ambiguous) const;
    QString toolTipOf(int index) const;
    bool showToolTip(const QHelpEvent &event);
    QString whatsThisAt(const QPoint &point);
    void paint(const QRegion &region);
    bool askOwnerDraw(const tabcontrol::TabPaintInfo &info, const tabcontrol::StripLook &look);
    bool paintByDelegate(QPainter &painter, const tabcontrol::TabPaintInfo &info,
                         const tabcontrol::StripLook &look);
    void paintParts(QPainter &painter, const tabcontrol::TabPaintInfo &info,
                    const tabcontrol::StripLook &look, TabDrawParts parts) const;
    void drawDefaultParts(QPainter &painter, const TabDrawInfo &tab, TabDrawParts parts) const;
    bool paintTab(QPainter &painter, int index, const tabcontrol::StripLook &look);
    tabcontrol::TabPaintInfo paintInfo(int index, const tabcontrol::StripLook &look) const;

    // The late-bound entry point (tabdispatch.cpp).
    QVariant readMember(const strip::MemberSpec &spec, const QVariantList &arguments);
    void writeMember(const strip::MemberSpec &spec, const QVariant &value);
    QVariant callMember(const strip::MemberSpec &spec, const QVariantList &arguments);
    void bridgeEventsToSink();
};

namespace tabcontrol {

// Checks a late-bound Align or Style code and the matching typed value; throws strip::Failure naming the
// member and the valid codes.
void checkEdge(Edge edge);
void checkDrawStyle(DrawStyle style);

} // namespace tabcontrol
