#pragma once

// TabBar's own state on top of the engine: the face that raises QTabBar's 0-based signals, the options
// QTabBar has and TabControl has not, and the widgets on the tabs' sides. Not part of the library's
// interface.

#include "mervane/tabs/tabbar.h"
#include "stripengine.h"

#include <QAbstractButton>
#include <QBasicTimer>

#include <optional>
#include <set>
#include <vector>

namespace tabcontrol {

// A tab's close button, as QTabBar gives each tab of a closable bar: the platform style's close indicator.
class TabCloseButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TabCloseButton(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tabcontrol

// Hidden by name, since a class nested in an exported one is exported with it.
struct MERVANE_TABS_NO_EXPORT mervane::TabBar::Private final : tabcontrol::StripEngine,
                                                               tabcontrol::StripFace {
    explicit Private(TabBar &owner);

    TabBar &bar;
    Shape shape = RoundedNorth;
    bool drawBase = true;
    bool documentMode = false;
    bool autoHide = false;
    bool changeCurrentOnDrag = false;
    bool expanding = true;
    bool closable = false;
    bool elideModeSet = false;
    bool iconSizeSet = false;
    // A middle press kept on a tab of a closable bar: the tab, so that a release on the same tab asks to
    // close it.
    int middlePressed = -1;
    // Wheel rotation not yet turned into a change of tab, in eighths of a degree.
    QPoint wheelAngles;
    // changeCurrentOnDrag: the tab a drag hovers over, made current when the timer fires.
    QBasicTimer dragSwitchTimer;
    int dragSwitchTab = -1;
    // The current tab as last announced (-1 for none).
    int lastSelected = -1;
    // A tab is being inserted before the current one, which stays current.
    bool quietShift = false;
    // A single line's tabs were given other lengths than their own to fit the bar (stretched by expanding,
    // or shrunk towards their smallest by elision), and are being laid out again with them.
    bool fitted = false;
    bool stretching = false;
    // A tab is being measured (see sizeTab).
    bool sizing = false;
    // While a tab is measured: its index (0-based) and the size hint it was just given.
    std::optional<std::pair<int, QSize>> measuredHint;
    // While a tab is sized: its index (0-based) and its caption's width, just measured for its measure.
    std::optional<std::pair<int, int>> measuredCaption;
    // The side widgets shown after the last layout, so that those of tabs gone out of sight are hidden.
    std::vector<QPointer<QWidget>> shownWidgets;
    // The one-line length of the tabs, worked out for the strip's generation.
    mutable std::optional<std::pair<quint64, qint64>> oneLine;

    // The face.
    int publicIndex(int index) const override { return index; }
    void tabInserted(int) override {}
    void tabAboutToBeRemoved(int) override {}
    void tabsChanged(bool) override {}
    void tabMoved(int from, int to) override;
    void tabChanged(int) override {}
    void selectionChanged(int index) override;
    bool drawsDefault(const tabcontrol::TabPaintInfo &, const tabcontrol::StripLook &) override {
        return true;
    }
    void adjustMetrics(tabcontrol::LayoutMetrics &metrics) override;
    void laidOut() override;
    void sizeTab(int index, tabcontrol::TabMeasure &measure) override;
    void pressTab(int index) override;
    void requestClose(int index) override;
    bool showsCloseButtons() const override { return closable; }
    QString accessibleNameOf(int index) const override;
    int captionWidth(const QFontMetrics &metrics, const QString &caption) const override;

    // The index (0-based) of the tab that owns `decoration`, -1 when none does: a tab found again after a
    // program's code (a side widget's event) may have added, removed or moved tabs.
    int indexOfDecoration(const tabcontrol::TabDecoration *decoration) const;
    // The tab's decoration, made when it has none; nullptr for a bad index.
    tabcontrol::TabDecoration *decorationAt(int index);
    const tabcontrol::TabDecoration *decorationAt(int index) const;

    void applyShape();
    void syncAutoHide();
    ButtonPosition closeButtonSide() const;
    void closeTabOfButton(QObject *button);
    bool mayHaveSideWidgets() const;
    void placeSideWidgets();
    // Fits a single line's tabs to the bar as QTabBar does: stretched over an expanding bar where they leave
    // room, shrunk towards their smallest where they overflow one that elides, or at their own lengths;
    // whether any length changed.
    bool fitTabs();
    qint64 oneLineLength() const;
    // The first shown, enabled tab at or after `index` (0-based), else the last before it; -1 for none.
    int selectableFrom(int index) const;
    // The tab whose rectangle holds a point outside the band, -1 for none.
    int tabOutOfSightAt(const QPoint &point) const;
    // Across the bar: what one row of tabs takes.
    int rowBandThickness();
    void moveCurrent(int offset);
    void paintUnderTabs(QPainter &painter) override;
    // The size hints of the tab at `index` (0-based) from the virtuals, or the bar's own where a program's
    // override fails.
    QSize sizeHintOf(int index) const;
    QSize minimumHintOf(int index) const;
    // While a program's size hint runs, the engine is in the middle of measuring: a tab inserted, removed or
    // moved then would pull the tab being measured from under it. Such a call is refused with a warning
    // (naming `call`); true when it is.
    bool refusesTabsChangeWhileMeasuring(const char *call) const;
    mutable int measuringByProgram = 0;
    struct MeasuringByProgram {
        explicit MeasuringByProgram(const Private &bar)
            : d(bar) {
            ++d.measuringByProgram;
        }
        ~MeasuringByProgram() { --d.measuringByProgram; }
        MeasuringByProgram(const MeasuringByProgram &) = delete;
        MeasuringByProgram &operator=(const MeasuringByProgram &) = delete;
        const Private &d;
    };
    // The style option of the tab at `index` (0-based) from initStyleOption(), or from the bar's own when a
    // program's override of it fails.
    QStyleOptionTab styleOptionOf(int index) const;
    // In the platform's drawing style, as tabs rather than buttons, the style draws each whole tab.
    bool drawsTabsByStyle() const;
    // Where the style leaves room for a side widget on the tab at `index` (0-based), as it draws the tab.
    QRect sideWidgetRoom(int index, ButtonPosition side) const;
    bool paintsTab(QPainter &painter, const tabcontrol::TabPaintInfo &info, TabDrawParts parts) override;
    bool drawsHotTabs() const override;
};
