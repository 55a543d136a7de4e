#pragma once

// The strip's engine: the tabs, their layout, painting and the input every face of the strip shares. The
// faces (TabControl, TabBar) own one each and hear of what it does through StripFace. Not part of the
// library's interface.

#include "guarded.h"
#include "layoutcache.h"
#include "mervane/tabs/tabdelegate.h"
#include "mervane/tabs/taboptions.h"
#include "stripnotices.h"
#include "stripoptions.h"
#include "tablayout.h"
#include "tabmodel.h"
#include "tabstyle.h"

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QFontMetrics;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRegion;
class QToolButton;

namespace strip {
class ImageSource;
} // namespace strip

namespace tabcontrol {

using mervane::TabDelegate;
using mervane::TabDrawInfo;
using mervane::TabDrawPart;
using mervane::TabDrawParts;

// While a handler paints a tab (owner draw or the delegate): the tab (in the face's numbering), its
// descriptor and look, and the strip's generation then, so that a request for the default drawing can be told
// from one for another tab or from one made after the handler changed the strip.
struct TabBeingDrawn {
    bool active = false;
    int tab = 0;
    const TabPaintInfo *info = nullptr;
    const StripLook *look = nullptr;
    quint64 generation = 0;
};

// What a face of the strip hears from the engine it stands on, with the engine's indices (0-based, -1 for
// none); the face raises its own signals from these, in its own numbering. A face may be deleted by what it
// raises: the engine touches nothing of the widget after a call that can run a connected handler unless the
// widget still exists.
class StripFace {
public:
    // The face's number for a tab: what its signals, its delegate's TabDrawInfo and its API use.
    virtual int publicIndex(int index) const = 0;
    virtual void tabInserted(int index) = 0;
    virtual void tabAboutToBeRemoved(int index) = 0;
    // After any insertion, removal or move of tabs; whether the number of tabs changed.
    virtual void tabsChanged(bool countChanged) = 0;
    virtual void tabMoved(int from, int to) = 0;
    virtual void tabChanged(int index) = 0;
    // The selection moved to `index`.
    virtual void selectionChanged(int index) = 0;
    // Owner draw for one tab, when the strip's ownerDraw option is on: whether the tab is drawn the default
    // way.
    virtual bool drawsDefault(const TabPaintInfo &info, const StripLook &look) = 0;
    // What assistive technology may do with a tab, as the face's own input does it: press it (select it as a
    // click does), and ask for it to be closed, where the face shows close buttons.
    virtual void pressTab(int index) = 0;
    virtual void requestClose(int index) = 0;
    virtual bool showsCloseButtons() const = 0;
    // The name assistive technology gives the tab, where the face was given one; empty for its caption.
    virtual QString accessibleNameOf(int index) const {
        Q_UNUSED(index);
        return {};
    }
    // Before each layout: a face may change the metrics the layout works with.
    virtual void adjustMetrics(LayoutMetrics &metrics) { Q_UNUSED(metrics); }
    // After each layout, the widget's own parts placed.
    virtual void laidOut() {}
    // Paints what lies under the tabs, after the band's background (a bar's base line).
    virtual void paintUnderTabs(QPainter &painter) { Q_UNUSED(painter); }
    // A face that draws tabs through the platform style itself, from a style option it makes (as QTabBar
    // does, so that a style sheet's rules and an overridden initStyleOption reach the drawing), paints the
    // tab's `parts` here and returns true; false leaves them to the strip's drawing style. Asked for every
    // drawing of a tab's parts: the strip's own, and a delegate's drawDefault().
    virtual bool paintsTab(QPainter &painter, const TabPaintInfo &info, TabDrawParts parts) {
        Q_UNUSED(painter);
        Q_UNUSED(info);
        Q_UNUSED(parts);
        return false;
    }
    // A caption's width as the face shows it in `metrics`' font: the text as shown, access-key marks
    // removed. What the layout places the caption by, and what a face that sizes its tabs finds in the
    // measure it is given (sizeTab).
    virtual int captionWidth(const QFontMetrics &metrics, const QString &caption) const;
    // Whether a tab under the pointer looks other than it does without it, so that the pointer's moving
    // from tab to tab repaints them.
    virtual bool drawsHotTabs() const { return true; }
    // A face that sizes its tabs itself sets the measure's extent here, whenever the engine measures the tab
    // at `index` (added, changed, or all of them after a change of font or icons).
    virtual void sizeTab(int index, TabMeasure &measure) {
        Q_UNUSED(index);
        Q_UNUSED(measure);
    }

protected:
    ~StripFace() = default;
};

// The engine: one per strip, owned by its face, painting and laying out the face's widget `q`.
struct StripEngine : StripOptions {
    StripEngine(QWidget &owner, StripFace &face);
    virtual ~StripEngine() = default;
    StripEngine(const StripEngine &) = delete;
    StripEngine &operator=(const StripEngine &) = delete;

    QWidget &q;
    StripFace &face;
    // Tells the library's own observers of every change (see StripNotices).
    StripNotices notices;

    // The engine of a strip's widget (a TabControl or a TabBar), or nullptr for any other widget.
    static const StripEngine *of(const QWidget &widget);
    static StripEngine *of(QWidget &widget);

    // The tabs, each with what the strip keeps for it (its measure, its prepared caption, its access key).
    tabcontrol::TabModel model;
    // The thicknesses across that the face gave the tabs (TabMeasure::across), counted, so that the thickest
    // is known without a look at every tab.
    std::map<int, int> thicknesses; // thickness -> how many tabs have it
    // Counts a tab's thickness `after` in place of `before` (0 for none, either way).
    void countThickness(int before, int after);

    QPointer<QObject> iconList;
    const strip::ImageSource *images = nullptr;
    QMetaObject::Connection iconListGone;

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

    int hotTab = -1;     // -1 for none
    int pressedTab = -1; // -1 for none
    // The tab whose close button the pointer is over, and the one whose close button the left button went
    // down on (-1 for none): a close is requested when the button is released on the same one.
    int hotClose = -1;
    int pressedClose = -1;
    // A left press on a tab of a movable strip: the tab being dragged (it moves with the pointer once it has
    // gone the drag distance), and where the press was.
    struct Drag {
        int tab = -1;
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
        int tab = -1;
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

    // Options and layout.
    // The options as the painters see them, for this widget now.
    tabcontrol::StripLook look() const;
    // Marks the layout out of date and has the screen brought up to date once this turn's changes are made.
    void refresh();
    // Damage, not refresh: what a change repaints. The part of a layout that decides it, the strip's size
    // and its band, page and page frame; a change that keeps the page and its frame repaints the band alone,
    // so that the page's frame and the host's widgets on the page are not painted again.
    struct Frame {
        QSize size;
        QRect band;
        QRect page;
        QRect pageFrame;
    };
    Frame frameOf(const tabcontrol::TabLayout &laid) const;
    void scheduleDamage();
    void applyDamage();
    void damageSince(const std::optional<Frame> &before);
    bool damagePending = false;
    std::optional<Frame> damagedFrom;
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
    // What the layout is asked for: the options, and the metrics as the face adjusted them.
    tabcontrol::LayoutOptions layoutOptions() const;
    tabcontrol::LayoutMetrics laidOutMetrics(const tabcontrol::StripLook &look);
    // The scroll arrows, children of the widget under these object and accessible names, the widget
    // watching them (its eventFilter).
    struct ScrollButtonNames {
        const char *back;
        QString backAccessible;
        const char *forward;
        QString forwardAccessible;
    };
    void makeScrollButtons(const ScrollButtonNames &names);
    const tabcontrol::TabLayout &ensureLayout();
    void computeLayoutNow();
    void syncScrollButtons();
    void scrollBy(int steps);
    // Scrolls a single line by pixels (a touchpad's); whether it moved.
    bool scrollByPixels(int pixels);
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
    // Each takes indices that name tabs (or, for an insertion, a place from 0 to the count): the face
    // checks what it was given first.
    void insertTab(int before, tabcontrol::Tab tab);
    void removeTabAt(int index);
    void moveTab(int from, int to);
    // A tab's decoration changed (colour, icon, flags): measured again where it matters and repainted.
    void afterTabChanged(int index, bool remeasure, bool selectionChanged);
    void afterTabsChanged(bool selectionChanged);
    // Measures the tab at `index` again (its caption, icon, or what its face sizes it by changed) and lays
    // out.
    void remeasureTab(int index);
    void selectTab(int index);
    void announceSelection();
    // The tab at a point of the widget, -1 for none.
    int tabAtPoint(const QPoint &point);
    // The part of a tab on show: inside the band, not under the scroll arrows; empty when it is
    // scrolled out of sight or hidden.
    QRect visibleTabRect(int index);
    void repaintSelectionChange(int oldSelected);

    // Input (tabinput.cpp) and painting (tabpaint.cpp).
    // Moves the hot or the pressed mark to another tab (-1 for none), repainting the two tabs concerned.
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
    void paintFrame(const QRegion &region);
    bool paintPartsOf(QPainter &painter, const tabcontrol::TabPaintInfo &info,
                      const tabcontrol::StripLook &look, TabDrawParts parts);
    // Painting: while it runs, a change asks for no repaint of its own (see paint()).
    bool painting = false;
    bool changedDuringPaint = false;
    // Frames in a row that a handler changed the strip in, and how many of them get another frame.
    int framesChangedByHandlers = 0;
    static constexpr int FramesForHandlerChanges = 8;
    bool endlessChangeReported = false;
    class Painting {
    public:
        explicit Painting(bool &flag)
            : m_flag(flag)
            , m_before(std::exchange(flag, true)) {}
        ~Painting() { m_flag = m_before; }
        Painting(const Painting &) = delete;
        Painting &operator=(const Painting &) = delete;

    private:
        bool &m_flag;
        bool m_before;
    };
    // Repaints part of the strip, or all of it; while the strip paints, a change is noted for the next frame
    // instead.
    void damage(const QRegion &region);
    void damageAll();
    bool paintByDelegate(QPainter &painter, const tabcontrol::TabPaintInfo &info,
                         const tabcontrol::StripLook &look);
    void paintParts(QPainter &painter, const tabcontrol::TabPaintInfo &info,
                    const tabcontrol::StripLook &look, TabDrawParts parts) const;
    void drawDefaultParts(QPainter &painter, const TabDrawInfo &tab, TabDrawParts parts) const;
    bool paintTab(QPainter &painter, int index, const tabcontrol::StripLook &look);
    tabcontrol::TabPaintInfo paintInfo(int index, const tabcontrol::StripLook &look) const;
};

// Checks a late-bound Align or Style code and the matching typed value; throws strip::Failure naming the
// member and the valid codes.
void checkEdge(Edge edge);
void checkDrawStyle(DrawStyle style);

} // namespace tabcontrol
