// TabBar: QTabBar's API and meaning on the strip's engine, 0-based as the engine is; every public function
// turns a bad index into QTabBar's answer instead of reaching the engine with it, and runs guarded, so that
// nothing a connected handler throws leaves the bar.

#include "mervane/tabs/tabbar.h"

#include "mervane/tabs/tabdelegate.h"
#include "mervane/tabs/tabwidget.h"
#include "rawenum.h"
#include "standardstyle.h"
#include "tabaccessible.h"
#include "tabbar_p.h"
#include "tabstylefactory.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcutEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabBarBase>
#include <QStylePainter>
#include <QTabWidget>
#include <QToolButton>
#include <QWhatsThis>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

using mervane::TabBar;

namespace {

// A failure inside the bar is reported under its own class's name.
template <typename Body>
void guarded(const char *where, Body &&body) noexcept {
    tabcontrol::guarded("TabBar", where, std::forward<Body>(body));
}

// QTabBar's minimum length with scroll buttons: the two buttons and this much room for a tab between them.
constexpr int MinimumRoomBesideScrollButtons = 75;
// Room across for the size hints' sample layouts: far more than any rows take.
constexpr int SampleThickness = 1 << 20;
// The largest icon side the bar draws, in pixels; a larger size asked for is refused.
constexpr int MaximumIconExtent = 256;
// How long a drag must hover over a tab before changeCurrentOnDrag makes it current, in milliseconds.
constexpr int DragSwitchDelay = 500;

tabcontrol::Edge edgeOf(TabBar::Shape shape) {
    switch (shape) {
    case TabBar::RoundedSouth:
    case TabBar::TriangularSouth:
        return tabcontrol::Edge::Bottom;
    case TabBar::RoundedWest:
    case TabBar::TriangularWest:
        return tabcontrol::Edge::Left;
    case TabBar::RoundedEast:
    case TabBar::TriangularEast:
        return tabcontrol::Edge::Right;
    case TabBar::RoundedNorth:
    case TabBar::TriangularNorth:
        break;
    }
    return tabcontrol::Edge::Top;
}

QTabBar::Shape qtShapeOf(TabBar::Shape shape) {
    return static_cast<QTabBar::Shape>(static_cast<int>(shape));
}

bool isValidShape(int shape) {
    return shape >= TabBar::RoundedNorth && shape <= TabBar::TriangularEast;
}

// QTabBar's selection behaviour and the engine's rule name the same choices under other numbers.
tabcontrol::SelectionOnRemove ruleOf(TabBar::SelectionBehavior behavior) {
    switch (behavior) {
    case TabBar::SelectLeftTab:
        return tabcontrol::SelectionOnRemove::SelectLeftTab;
    case TabBar::SelectPreviousTab:
        return tabcontrol::SelectionOnRemove::SelectPreviousTab;
    case TabBar::SelectRightTab:
        break;
    }
    return tabcontrol::SelectionOnRemove::SelectRightTab;
}

TabBar::SelectionBehavior behaviorOf(tabcontrol::SelectionOnRemove rule) {
    switch (rule) {
    case tabcontrol::SelectionOnRemove::SelectLeftTab:
        return TabBar::SelectLeftTab;
    case tabcontrol::SelectionOnRemove::SelectPreviousTab:
        return TabBar::SelectPreviousTab;
    case tabcontrol::SelectionOnRemove::SelectRightTab:
        break;
    }
    return TabBar::SelectRightTab;
}

// Where the selection goes from a tab that is disabled or hidden while current: to the next tab that can
// take it, else to the one before.
constexpr tabcontrol::SelectionOnRemove handOver = tabcontrol::SelectionOnRemove::SelectRightTab;

// Along and across the bar for its edge.
int alongOf(tabcontrol::Edge edge, QSize size) {
    return tabcontrol::isVertical(edge) ? size.height() : size.width();
}

int acrossOf(tabcontrol::Edge edge, QSize size) {
    return tabcontrol::isVertical(edge) ? size.width() : size.height();
}

QSize oriented(tabcontrol::Edge edge, int along, int across) {
    return tabcontrol::isVertical(edge) ? QSize(across, along) : QSize(along, across);
}

int clampedToInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max() / 2));
}

} // namespace

// --- the close button ---

tabcontrol::TabCloseButton::TabCloseButton(QWidget *parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(tr("Close Tab"));
    resize(sizeHint());
}

QSize tabcontrol::TabCloseButton::sizeHint() const {
    ensurePolished();
    const int width = style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this);
    const int height = style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this);
    return {width, height};
}

void tabcontrol::TabCloseButton::enterEvent(QEnterEvent *event) {
    if (isEnabled()) {
        update();
    }
    QAbstractButton::enterEvent(event);
}

void tabcontrol::TabCloseButton::leaveEvent(QEvent *event) {
    if (isEnabled()) {
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void tabcontrol::TabCloseButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (isEnabled() && underMouse() && !isChecked() && !isDown()) {
        option.state |= QStyle::State_Raised;
    }
    if (isChecked()) {
        option.state |= QStyle::State_On;
    }
    if (isDown()) {
        option.state |= QStyle::State_Sunken;
    }
    if (const auto *bar = qobject_cast<const TabBar *>(parent())) {
        const int index = bar->currentIndex();
        const QAbstractButton *selectedButton = nullptr;
        if (index >= 0) {
            for (const auto side : {TabBar::LeftSide, TabBar::RightSide}) {
                if (bar->tabButton(index, side) == this) {
                    selectedButton = this;
                }
            }
        }
        if (selectedButton) {
            option.state |= QStyle::State_Selected;
        }
    }
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
}

// --- the face ---

TabBar::Private::Private(TabBar &owner)
    : StripEngine(owner, *this)
    , bar(owner) {
    framesPage = false;
    rowShare = 0;
    dragSwapsNeighbour = true;
    keepsTabsInBand = false;
    model.setPassesOverDisabledOnRemove(false);
    // QTabBar's default: a removed current tab hands over to the tab that takes its place.
    removeRule = tabcontrol::SelectionOnRemove::SelectRightTab;
}

void TabBar::Private::tabMoved(int from, int to) {
    emit bar.tabMoved(from, to);
}

void TabBar::Private::selectionChanged(int index) {
    // Under a style sheet a tab's size may follow its state (::tab:selected): the tabs that left and took
    // the selection are measured again.
    const int before = std::exchange(lastSelected, index);
    if (bar.style()->inherits("QStyleSheetStyle")) {
        for (const int tab : {before, index}) {
            if (model.contains(tab)) {
                remeasureTab(tab);
            }
        }
    }
    // A tab inserted before the current one moves it on without another tab becoming current: QTabBar says
    // nothing then.
    if (!quietShift) {
        emit bar.currentChanged(index);
    }
}

void TabBar::Private::pressTab(int index) {
    if (model.contains(index) && model.at(index).selectable()) {
        bar.setCurrentIndex(index);
    }
}

void TabBar::Private::requestClose(int index) {
    if (closable && model.contains(index)) {
        emit bar.tabCloseRequested(index);
    }
}

int TabBar::Private::captionWidth(const QFontMetrics &metrics, const QString &caption) const {
    // As QTabBar measures a tab's caption for its size hint.
    return metrics.size(Qt::TextShowMnemonic, caption).width();
}

QString TabBar::Private::accessibleNameOf(int index) const {
    return model.contains(index) ? model.at(index).decorationOrNone().accessibleName : QString();
}

void TabBar::Private::adjustMetrics(tabcontrol::LayoutMetrics &laid) {
    // A bar's tabs are as long as their size hints say, up to the whole band; QTabBar caps none.
    laid.longestTabFloor = std::numeric_limits<int>::max();
    laid.frameWidth = 0;
    // Every tab's rectangle spans the row, as QTabBar's do; the platform style draws the selected tab
    // standing out of it.
    laid.selectedRaise = 0;
    // As thick as the thickest tab's size hint says, as QTabBar's rows are.
    if (!thicknesses.empty()) {
        laid.rowThickness = thicknesses.rbegin()->first;
    }
}

void TabBar::Private::sizeTab(int index, tabcontrol::TabMeasure &measure) {
    // While the engine measures a tab, its layout does not yet know of the change: a size hint reads no
    // place of a tab then (tabRect() is empty).
    const bool sizingBefore = std::exchange(sizing, true);
    // The caption was just measured for the measure, the way the size hint measures it.
    const auto captionBefore = std::exchange(measuredCaption, std::make_pair(index, measure.textWidth));
    const QSize hint = sizeHintOf(index);
    measuredCaption = captionBefore;
    // The bar's own smallest size starts from the size hint just worked out, instead of measuring the
    // caption again.
    const auto measuredBefore = std::exchange(measuredHint, std::make_pair(index, hint));
    const QSize smallest = minimumHintOf(index);
    measuredHint = measuredBefore;
    sizing = sizingBefore;
    measure.natural = std::max(1, alongOf(edge, hint));
    measure.extent = measure.natural;
    measure.across = std::max(1, acrossOf(edge, hint));
    measure.minimum = std::clamp(alongOf(edge, smallest), 1, measure.natural);
    // The side widgets keep their room: the caption is placed beside them, not under them.
    const tabcontrol::TabDecoration &decoration = model.at(index).decorationOrNone();
    const auto roomOf = [this](const QWidget *widget) {
        return widget ? alongOf(edge, widget->size()) + metrics.iconGap : 0;
    };
    measure.startRoom = roomOf(decoration.leftWidget.data());
    measure.endRoom = roomOf(decoration.rightWidget.data());
}

void TabBar::Private::laidOut() {
    if (!stretching && fitTabs()) {
        // The tabs' lengths changed: laid out again with them, once.
        const bool before = std::exchange(stretching, true);
        computeLayoutNow();
        stretching = before;
        return;
    }
    placeSideWidgets();
    guarded("tabLayoutChange()", [&] { bar.tabLayoutChange(); });
}

bool TabBar::Private::refusesTabsChangeWhileMeasuring(const char *call) const {
    if (measuringByProgram == 0) {
        return false;
    }
    qWarning("TabBar: %s is refused: tabs cannot be inserted, removed or moved from tabSizeHint(), "
             "minimumTabSizeHint() or initStyleOption() while the bar measures its tabs",
             call);
    return true;
}

// A program's override of a size hint that fails leaves the tab the size the bar itself gives it.
QSize TabBar::Private::sizeHintOf(int index) const {
    const MeasuringByProgram measuring(*this);
    try {
        return bar.tabSizeHint(index);
    } catch (...) {
        tabcontrol::reportFailure(QStringLiteral("tabSizeHint()"), tabcontrol::currentFailure(), "TabBar");
        return bar.TabBar::tabSizeHint(index);
    }
}

QSize TabBar::Private::minimumHintOf(int index) const {
    const MeasuringByProgram measuring(*this);
    try {
        return bar.minimumTabSizeHint(index);
    } catch (...) {
        tabcontrol::reportFailure(QStringLiteral("minimumTabSizeHint()"), tabcontrol::currentFailure(),
                                  "TabBar");
        return bar.TabBar::minimumTabSizeHint(index);
    }
}

QStyleOptionTab TabBar::Private::styleOptionOf(int index) const {
    QStyleOptionTab option;
    try {
        bar.initStyleOption(&option, index);
    } catch (...) {
        // A program's override that fails: the tab is drawn and sized from the bar's own option.
        tabcontrol::reportFailure(QStringLiteral("initStyleOption()"), tabcontrol::currentFailure(),
                                  "TabBar");
        option = QStyleOptionTab();
        bar.TabBar::initStyleOption(&option, index);
    }
    return option;
}

bool TabBar::Private::fitTabs() {
    // A single line only: rows are stretched by the layout itself. Nothing to do while the tabs keep their
    // own lengths and these neither fit with room to spare for an expanding bar, nor overflow one that
    // elides.
    const bool single = model.count() > 0 && (!multiLine || layout().rowCount() == 1);
    const bool shrinks = single && bar.elideMode() != Qt::ElideNone;
    if (!fitted && (!single || (layout().scrolls ? !shrinks : !expanding))) {
        return false;
    }
    const int gap = buttons ? metrics.buttonGap : 0;
    qint64 natural = 0;
    qint64 smallest = 0;
    int shown = 0;
    // An eliding bar asks for the tabs' smallest lengths afresh, as they may depend on more than the tab
    // (QTabBar asks on every layout).
    const bool sizingBefore = std::exchange(sizing, shrinks);
    for (int index = 0; index < model.count(); ++index) {
        tabcontrol::TabMeasure &tabMeasure = model.editableAt(index).measure;
        if (!tabMeasure.hidden) {
            if (shrinks) {
                tabMeasure.minimum = std::clamp(alongOf(edge, minimumHintOf(index)), 1, tabMeasure.natural);
            }
            natural += tabMeasure.natural + gap;
            smallest += tabMeasure.minimum + gap;
            ++shown;
        }
    }
    sizing = sizingBefore;
    natural -= shown > 0 ? gap : 0;
    smallest -= shown > 0 ? gap : 0;
    const qint64 room = tabcontrol::isVertical(edge) ? bar.height() : bar.width();
    // What each tab gets beyond its smallest length: its own length and an equal share of what is left
    // (expanding), or its own length less a share of what is missing in proportion to how far it can give
    // way (eliding), never below its smallest.
    const bool stretch = single && expanding && natural < room;
    const bool shrink = single && shrinks && natural > room;
    const qint64 extra = stretch ? room - natural : 0;
    bool changed = false;
    bool anyFitted = false;
    int given = 0;
    for (int index = 0; index < model.count(); ++index) {
        tabcontrol::TabMeasure &tabMeasure = model.editableAt(index).measure;
        if (tabMeasure.hidden) {
            continue;
        }
        qint64 length = tabMeasure.natural;
        if (stretch) {
            length += extra / shown + (given < extra % shown ? 1 : 0);
        } else if (shrink) {
            const qint64 giving = tabMeasure.natural - tabMeasure.minimum;
            length = smallest >= room || natural == smallest
                         ? tabMeasure.minimum
                         : tabMeasure.minimum + giving * (room - smallest) / (natural - smallest);
        }
        ++given;
        const int laid = static_cast<int>(std::max<qint64>(1, length));
        anyFitted = anyFitted || laid != tabMeasure.natural;
        if (tabMeasure.extent != laid) {
            tabMeasure.extent = laid;
            layouts.changed(index, tabMeasure);
            changed = true;
        }
    }
    fitted = anyFitted;
    if (changed) {
        ++generation;
    }
    return changed;
}

tabcontrol::TabDecoration *TabBar::Private::decorationAt(int index) {
    return model.contains(index) ? &model.editableAt(index).decorated() : nullptr;
}

const tabcontrol::TabDecoration *TabBar::Private::decorationAt(int index) const {
    return model.contains(index) ? &model.at(index).decorationOrNone() : nullptr;
}

int TabBar::Private::indexOfDecoration(const tabcontrol::TabDecoration *decoration) const {
    for (int index = 0; index < model.count(); ++index) {
        if (model.at(index).decoration.get() == decoration) {
            return index;
        }
    }
    return -1;
}

void TabBar::Private::applyShape() {
    edge = edgeOf(shape);
    const bool vertical = tabcontrol::isVertical(edge);
    // QTabBar's: fixed across, but rows have a height for their width, which a layout gives them only when
    // the policy across is not fixed (a fixed widget is kept at its size hint's height, one row).
    const QSizePolicy::Policy across = multiLine ? QSizePolicy::Preferred : QSizePolicy::Fixed;
    QSizePolicy policy(vertical ? across : QSizePolicy::Preferred,
                       vertical ? QSizePolicy::Preferred : across);
    policy.setHeightForWidth(multiLine && !vertical);
    bar.setSizePolicy(policy);
    remeasureAll();
    refresh();
    bar.updateGeometry();
}

void TabBar::Private::syncAutoHide() {
    if (!autoHide) {
        return;
    }
    if (model.count() < 2) {
        bar.hide();
    } else {
        bar.show();
    }
}

TabBar::ButtonPosition TabBar::Private::closeButtonSide() const {
    const auto side = static_cast<QTabBar::ButtonPosition>(
        bar.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &bar));
    return side == QTabBar::LeftSide ? LeftSide : RightSide;
}

void TabBar::Private::closeTabOfButton(QObject *button) {
    for (int index = 0; index < model.count(); ++index) {
        const tabcontrol::TabDecoration &decoration = model.at(index).decorationOrNone();
        if (decoration.leftWidget == button || decoration.rightWidget == button) {
            emit bar.tabCloseRequested(index);
            return;
        }
    }
}

bool TabBar::Private::mayHaveSideWidgets() const {
    // Side widgets are the bar's children; a bar with no child widget but its scroll buttons has none.
    const QObjectList &children = bar.children();
    return std::any_of(children.begin(), children.end(), [this](const QObject *child) {
        return child->isWidgetType() && child != scrollBack && child != scrollForward;
    });
}

void TabBar::Private::placeSideWidgets() {
    if (shownWidgets.empty() && !mayHaveSideWidgets()) {
        return;
    }
    std::set<QWidget *> shown;
    std::vector<QPointer<QWidget>> shownNow;
    // Placing, showing and hiding a widget runs its events, a program's code, and so does the style option
    // that initStyleOption() makes: any of them may change the bar. The layout read here is then gone: the
    // widgets shown so far are kept in the list, so that the next layout places them anew and hides those it
    // finds out of sight. A widget's events come once for each change of its place or of whether it shows,
    // so after them the bar is laid out again, in case the change laid it out already; the style option is
    // made on every layout, and the change it made lays the bar out when it needs to.
    const quint64 laidOutAt = generation;
    const auto changedMeanwhile = [&](bool byWidgetEvents) {
        if (generation == laidOutAt) {
            return false;
        }
        shownWidgets.insert(shownWidgets.end(), shownNow.begin(), shownNow.end());
        if (byWidgetEvents) {
            refresh();
        }
        return true;
    };
    const tabcontrol::TabLayout &current = layout();
    const tabcontrol::EdgeTurn turn = current.turn();
    const int padding = metrics.paddingAlong;
    for (const int at : tabcontrol::tabsMeeting(current, current.band)) {
        const tabcontrol::TabDecoration &decoration = model.at(at).decorationOrNone();
        if (!decoration.leftWidget && !decoration.rightWidget) {
            continue;
        }
        const QRect local = turn.toLocal(current.tab(at).rect);
        for (const auto side : {LeftSide, RightSide}) {
            QWidget *widget = side == LeftSide ? decoration.leftWidget.data() : decoration.rightWidget.data();
            if (!widget) {
                continue;
            }
            const QSize size = widget->size().boundedTo(current.tab(at).rect.size());
            const int length = alongOf(edge, size);
            const int thickness = acrossOf(edge, size);
            // The side read first is the tab's start; a right-to-left bar reads from its right.
            const bool atStart = side == LeftSide;
            const int along = atStart ? local.x() + padding : local.x() + local.width() - padding - length;
            const int acrossStart = local.y() + (local.height() - thickness) / 2;
            QRect place = turn.toWidget(QRect(along, acrossStart, length, thickness));
            if (drawsTabsByStyle()) {
                // Where the style, which draws the tab, leaves the widget room, as in QTabBar.
                const QRect room = sideWidgetRoom(at, side);
                if (changedMeanwhile(false)) {
                    return;
                }
                if (!room.isNull()) {
                    place.moveTopLeft(room.topLeft());
                }
            }
            if (!(place & current.band).isEmpty()) {
                shown.insert(widget);
                shownNow.emplace_back(widget);
                widget->setGeometry(QRect(place.topLeft(), size));
                widget->show();
                widget->raise();
                if (changedMeanwhile(true)) {
                    return;
                }
            }
        }
    }
    // Those the last layout showed that are out of sight now; a widget deleted behind the bar's back is gone
    // from the list by itself. The list is taken out before any is hidden, so that a change made from a
    // widget's events (a tab removed with its widgets, a layout of its own) meets a list of its own; those
    // not looked at yet are kept for the next layout when that happens.
    const std::vector<QPointer<QWidget>> shownBefore = std::exchange(shownWidgets, {});
    for (auto next = shownBefore.begin(); next != shownBefore.end(); ++next) {
        QWidget *widget = next->data();
        if (widget && widget->parent() == &bar && !shown.count(widget)) {
            widget->hide();
            if (generation != laidOutAt) {
                shownWidgets.insert(shownWidgets.end(), std::next(next), shownBefore.end());
                changedMeanwhile(true);
                return;
            }
        }
    }
    shownWidgets = std::move(shownNow);
}

qint64 TabBar::Private::oneLineLength() const {
    if (oneLine && oneLine->first == generation) {
        return oneLine->second;
    }
    qint64 along = 0;
    const int gap = buttons ? metrics.buttonGap : 0;
    // The tabs' own lengths, not those they were given to fit the bar.
    for (const tabcontrol::TabMeasure &tabMeasure : model.measures()) {
        if (!tabMeasure.hidden) {
            along += tabMeasure.natural + gap;
        }
    }
    oneLine = std::make_pair(generation, along);
    return along;
}

int TabBar::Private::tabOutOfSightAt(const QPoint &point) const {
    // QTabBar finds a tab wherever its rectangle lies: scrolled out of sight or under a scroll button too.
    // The layout's own search covers the band only; beyond it every tab is looked at, the current one first.
    const tabcontrol::TabLayout &laid = layout();
    const auto covers = [&](int at) { return model.at(at).visible && laid.tab(at).rect.contains(point); };
    if (laid.selected >= 0 && covers(laid.selected)) {
        return laid.selected;
    }
    for (int at = 0; at < laid.tabCount(); ++at) {
        if (covers(at)) {
            return at;
        }
    }
    return -1;
}

int TabBar::Private::selectableFrom(int index) const {
    const auto selectable = [&](int at) { return model.at(at).visible && model.at(at).enabled; };
    for (int at = std::max(0, index); at < model.count(); ++at) {
        if (selectable(at)) {
            return at;
        }
    }
    for (int at = std::min(index, model.count()) - 1; at >= 0; --at) {
        if (selectable(at)) {
            return at;
        }
    }
    return -1;
}

int TabBar::Private::rowBandThickness() {
    return laidOutMetrics(look()).rowThickness;
}

void TabBar::Private::moveCurrent(int offset) {
    const int current = model.selected();
    const int target = model.nextSelectable(current, offset, false);
    if (target >= 0 && target != current) {
        bar.setCurrentIndex(target);
    }
}

// In the platform's own drawing style, as tabs rather than buttons, a tab is drawn as QTabBar draws it: the
// whole tab by the style, from the option initStyleOption() makes, so that a program's override of it and a
// style sheet's rules for the tab (its colour, its font) reach the drawing.
bool TabBar::Private::drawsTabsByStyle() const {
    return drawStyle == mervane::DrawStyle::Standard && !buttons;
}

QRect TabBar::Private::sideWidgetRoom(int index, ButtonPosition side) const {
    QStyleOptionTab option = styleOptionOf(index);
    const QRect tab = layout().tab(index).rect;
    // Styles place the widget across a tab as if the tab lay at the bar's edge, as a single line's tabs do:
    // the tab is given to the style there, and the place moved back to its row.
    const QPoint rowOffset = tabcontrol::isVertical(edge) ? QPoint(tab.x(), 0) : QPoint(0, tab.y());
    option.rect = tab.translated(-rowOffset);
    const QRect room = bar.style()->subElementRect(
        side == LeftSide ? QStyle::SE_TabBarTabLeftButton : QStyle::SE_TabBarTabRightButton, &option, &bar);
    return room.isNull() ? room : room.translated(rowOffset);
}

// Where the platform style draws the tabs, they look hot only if the style draws them so; a style sheet, or a
// program's proxy style, may draw a hovered tab in a way no sample shows, and is taken to.
bool TabBar::Private::drawsHotTabs() const {
    if (!drawsTabsByStyle()) {
        return true;
    }
    const QStyle &platform = *bar.style();
    if (qobject_cast<const QProxyStyle *>(&platform) != nullptr || platform.inherits("QStyleSheetStyle")) {
        return true;
    }
    const auto *standard = dynamic_cast<const tabcontrol::StandardStyle *>(style.get());
    return standard == nullptr || standard->showsHoverOnTabs();
}

bool TabBar::Private::paintsTab(QPainter &painter, const tabcontrol::TabPaintInfo &info, TabDrawParts parts) {
    if (!drawsTabsByStyle()) {
        return false;
    }
    const quint64 before = generation;
    QStyleOptionTab option = styleOptionOf(info.index);
    if (generation != before) {
        return true;
    }
    // Where the tab is drawn now: a dragged tab follows the pointer.
    option.rect = info.rect;
    QStyle &platform = *bar.style();
    constexpr TabDrawParts Whole =
        TabDrawPart::Background | TabDrawPart::Icon | TabDrawPart::Caption | TabDrawPart::Focus;
    if ((parts & Whole) == Whole) {
        platform.drawControl(QStyle::CE_TabBarTab, &option, &painter, &bar);
        return true;
    }
    // A delegate's drawDefault() of some parts: the style's tab is its shape and its label.
    if (parts.testFlag(TabDrawPart::Background)) {
        platform.drawControl(QStyle::CE_TabBarTabShape, &option, &painter, &bar);
    }
    if (parts & (TabDrawPart::Icon | TabDrawPart::Caption | TabDrawPart::Focus)) {
        if (!parts.testFlag(TabDrawPart::Icon)) {
            option.icon = QIcon();
        }
        if (!parts.testFlag(TabDrawPart::Caption)) {
            option.text.clear();
        }
        if (!parts.testFlag(TabDrawPart::Focus)) {
            option.state &= ~QStyle::State_HasFocus;
        }
        platform.drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, &bar);
    }
    return true;
}

void TabBar::Private::paintUnderTabs(QPainter &painter) {
    if (!drawBase || buttons || model.count() == 0) {
        return;
    }
    QStyleOptionTabBarBase base;
    base.initFrom(&bar);
    base.shape = qtShapeOf(shape);
    base.documentMode = documentMode;
    const QRect band = layout().band;
    QStyleOptionTab shaped;
    shaped.shape = base.shape;
    const int width = bar.style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &shaped, &bar);
    // As QTabBar: the base is the strip the tabs overlap along the bar's edge, and a bar of its own (a window
    // without a parent) or a style without overlap gives the style the whole bar to draw it in.
    QRect line = bar.rect();
    if (bar.parentWidget() != nullptr && width > 0) {
        switch (edge) {
        case tabcontrol::Edge::Top:
            line.setTop(line.bottom() - width + 1);
            break;
        case tabcontrol::Edge::Bottom:
            line.setBottom(line.top() + width - 1);
            break;
        case tabcontrol::Edge::Left:
            line.setLeft(line.right() - width + 1);
            break;
        case tabcontrol::Edge::Right:
            line.setRight(line.left() + width - 1);
            break;
        }
    }
    base.rect = line;
    const int selected = model.selected();
    if (selected >= 0) {
        base.selectedTabRect = layout().tab(selected).rect & band;
    }
    base.tabBarRect = band;
    bar.style()->drawPrimitive(QStyle::PE_FrameTabBarBase, &base, &painter, &bar);
}

// --- the widget ---

TabBar::TabBar(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(*this)) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // The tab under the pointer is told to the style as QTabBar tells it (State_MouseOver), so that a style
    // or a style sheet's ::tab:hover can show it.
    d->hotTrack = true;
    setMouseTracking(d->tracksPointer());
    d->makeScrollButtons({"ScrollLeftButton", tr("Scroll Left"), "ScrollRightButton", tr("Scroll Right")});
    TabStripAccessible::installFactory();
    d->applyShape();
}

TabBar::~TabBar() = default;

void TabBar::writeShape(const Shape &shape) {
    if (const auto written = tabcontrol::writtenEnum(shape, RoundedNorth, TriangularEast, "TabBar::setShape",
                                                     "shape", "TabBar::Shape")) {
        setShape(*written);
    }
}

void TabBar::writeElideMode(const Qt::TextElideMode &mode) {
    if (const auto written = tabcontrol::writtenEnum(
            mode, Qt::ElideLeft, Qt::ElideNone, "TabBar::setElideMode", "elideMode", "Qt::TextElideMode")) {
        setElideMode(*written);
    }
}

void TabBar::writeSelectionBehaviorOnRemove(const SelectionBehavior &behavior) {
    if (const auto written = tabcontrol::writtenEnum(
            behavior, SelectLeftTab, SelectPreviousTab, "TabBar::setSelectionBehaviorOnRemove",
            "selectionBehaviorOnRemove", "TabBar::SelectionBehavior")) {
        setSelectionBehaviorOnRemove(*written);
    }
}

TabBar::Shape TabBar::shape() const {
    return d->shape;
}

void TabBar::setShape(Shape shape) {
    if (!isValidShape(shape)) {
        qWarning("TabBar::setShape: %d is not a TabBar::Shape", int(shape));
        return;
    }
    if (d->shape == shape) {
        return;
    }
    d->shape = shape;
    guarded("a change of shape", [&] { d->applyShape(); });
}

int TabBar::addTab(const QString &text) {
    return insertTab(-1, text);
}

int TabBar::addTab(const QIcon &icon, const QString &text) {
    return insertTab(-1, icon, text);
}

int TabBar::insertTab(int index, const QString &text) {
    return insertTab(index, QIcon(), text);
}

int TabBar::insertTab(int index, const QIcon &icon, const QString &text) {
    if (d->refusesTabsChangeWhileMeasuring("insertTab()")) {
        return -1;
    }
    const int at = index < 0 || index > count() ? count() : index;
    const QPointer<TabBar> alive(this);
    guarded("inserting a tab", [&] {
        tabcontrol::Tab tab{text};
        if (!icon.isNull()) {
            tab.decorated().icon = icon;
        }
        const bool quietBefore = std::exchange(d->quietShift, count() > 0);
        d->insertTab(at, std::move(tab));
        // A handler of the first tab's currentChanged may have deleted the bar.
        if (alive) {
            d->quietShift = quietBefore;
        }
    });
    if (!alive) {
        return at;
    }
    if (d->closable) {
        setTabButton(at, d->closeButtonSide(), new tabcontrol::TabCloseButton(this));
    }
    d->syncAutoHide();
    updateGeometry();
    guarded("tabInserted()", [&] { tabInserted(at); });
    return at;
}

void TabBar::removeTab(int index) {
    if (!d->model.contains(index) || d->refusesTabsChangeWhileMeasuring("removeTab()")) {
        return;
    }
    const QPointer<TabBar> alive(this);
    guarded("removing a tab", [&] {
        // The bar owns the widgets on the tab's sides: they go with it.
        const tabcontrol::TabDecoration &decoration = d->model.at(index).decorationOrNone();
        const QPointer<QWidget> left = decoration.leftWidget;
        const QPointer<QWidget> right = decoration.rightWidget;
        d->removeTabAt(index);
        // Through the guards: hiding one runs its events, which may delete the other.
        for (const QPointer<QWidget> &widget : {left, right}) {
            // A bar that a handler of currentChanged deleted took its widgets with it.
            if (widget && alive) {
                std::erase(d->shownWidgets, widget);
                widget->hide();
                widget->deleteLater();
            }
        }
    });
    if (!alive) {
        return;
    }
    d->syncAutoHide();
    updateGeometry();
    guarded("tabRemoved()", [&] { tabRemoved(index); });
}

void TabBar::moveTab(int from, int to) {
    if (!d->model.contains(from) || !d->model.contains(to) || from == to ||
        d->refusesTabsChangeWhileMeasuring("moveTab()")) {
        return;
    }
    guarded("moving a tab", [&] { d->moveTab(from, to); });
}

bool TabBar::isTabEnabled(int index) const {
    return d->model.contains(index) && d->model.at(index).enabled;
}

void TabBar::setTabEnabled(int index, bool enabled) {
    if (!d->model.contains(index)) {
        return;
    }
    const QPointer<TabBar> alive(this);
    guarded("enabling a tab", [&] {
        if (d->model.at(index).enabled != enabled) {
            // QTabBar hands the selection of a tab it disables or hides to the next tab that can take it,
            // else the one before, whatever its selection behaviour on removal.
            const bool handedOver = d->model.setEnabled(index, enabled, handOver);
            d->afterTabChanged(index, false, handedOver);
            if (!alive || handedOver) {
                // The selection went where QTabBar sends it, and a handler of currentChanged may have
                // deleted the bar, or changed its tabs so that `index` names another one.
                return;
            }
        }
        // As QTabBar, whether or not the tab's state changed: disabling the current tab hands the selection
        // on, and enabling a tab while the current one is hidden (or there is none) moves the selection to
        // the first tab that can take it from there.
        const int current = currentIndex();
        if (!enabled && index == current) {
            setCurrentIndex(d->selectableFrom(index + 1));
        } else if (enabled && !isTabVisible(current)) {
            setCurrentIndex(d->selectableFrom(index));
        }
    });
}

bool TabBar::isTabVisible(int index) const {
    return d->model.contains(index) && d->model.at(index).visible;
}

void TabBar::setTabVisible(int index, bool visible) {
    if (!d->model.contains(index) || d->model.at(index).visible == visible) {
        return;
    }
    const QPointer<TabBar> alive(this);
    guarded("showing or hiding a tab", [&] {
        // As QTabBar, the widgets on a tab's sides go out of sight before the selection moves on: a handler
        // of currentChanged may remove or move this very tab.
        int at = index;
        if (!visible) {
            const tabcontrol::TabDecoration &decoration = d->model.at(index).decorationOrNone();
            const QPointer<QWidget> left = decoration.leftWidget;
            const QPointer<QWidget> right = decoration.rightWidget;
            const quint64 tabsBefore = d->tabsVersion;
            // Through the guards: hiding one runs its events, a program's code, which may delete the other,
            // delete the bar, or add, remove and move tabs.
            for (const QPointer<QWidget> &widget : {left, right}) {
                if (widget) {
                    widget->hide();
                }
            }
            if (!alive) {
                return;
            }
            if (d->tabsVersion != tabsBefore) {
                at = d->indexOfDecoration(&decoration); // a tab with side widgets has a decoration of its own
                if (at < 0) {
                    return; // the tab is gone
                }
            }
        }
        d->afterTabChanged(at, true, d->model.setVisible(at, visible, handOver));
    });
    if (alive) {
        updateGeometry();
    }
}

QString TabBar::tabText(int index) const {
    return d->model.contains(index) ? d->model.at(index).text : QString();
}

void TabBar::setTabText(int index, const QString &text) {
    if (!d->model.contains(index) || d->model.at(index).text == text) {
        return;
    }
    guarded("renaming a tab", [&] {
        tabcontrol::Tab &tab = d->model.editableAt(index);
        tab.text = text;
        d->releaseAccessKey(tab.accessKey);
        tab.accessKey = d->grabAccessKey(text);
        d->afterTabChanged(index, true, false);
    });
    updateGeometry();
}

QColor TabBar::tabTextColor(int index) const {
    const tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    return decoration ? decoration->textColour : QColor();
}

void TabBar::setTabTextColor(int index, const QColor &color) {
    tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    if (!decoration || decoration->textColour == color) {
        return;
    }
    decoration->textColour = color;
    guarded("colouring a tab", [&] { d->afterTabChanged(index, false, false); });
}

QIcon TabBar::tabIcon(int index) const {
    const tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    return decoration ? decoration->icon : QIcon();
}

void TabBar::setTabIcon(int index, const QIcon &icon) {
    tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    if (!decoration) {
        return;
    }
    decoration->icon = icon;
    guarded("giving a tab an icon", [&] { d->afterTabChanged(index, true, false); });
    updateGeometry();
}

Qt::TextElideMode TabBar::elideMode() const {
    if (d->elideModeSet) {
        return d->elideMode;
    }
    return static_cast<Qt::TextElideMode>(style()->styleHint(QStyle::SH_TabBar_ElideMode, nullptr, this));
}

void TabBar::setElideMode(Qt::TextElideMode mode) {
    if (mode != Qt::ElideLeft && mode != Qt::ElideRight && mode != Qt::ElideMiddle && mode != Qt::ElideNone) {
        qWarning("TabBar::setElideMode: %d is not a Qt::TextElideMode", int(mode));
        return;
    }
    d->elideModeSet = true;
    d->changeOption(d->elideMode, mode);
}

void TabBar::setTabToolTip(int index, const QString &tip) {
    if (tabcontrol::TabDecoration *decoration = d->decorationAt(index)) {
        decoration->toolTip = tip;
    }
}

QString TabBar::tabToolTip(int index) const {
    const tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    return decoration ? decoration->toolTip : QString();
}

void TabBar::setTabWhatsThis(int index, const QString &text) {
    if (tabcontrol::TabDecoration *decoration = d->decorationAt(index)) {
        decoration->whatsThis = text;
    }
}

QString TabBar::tabWhatsThis(int index) const {
    const tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    return decoration ? decoration->whatsThis : QString();
}

void TabBar::setTabData(int index, const QVariant &data) {
    if (tabcontrol::TabDecoration *decoration = d->decorationAt(index)) {
        decoration->data = data;
    }
}

QVariant TabBar::tabData(int index) const {
    const tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    return decoration ? decoration->data : QVariant();
}

QRect TabBar::tabRect(int index) const {
    if (!d->model.contains(index) || !d->model.at(index).visible || d->sizing) {
        return {};
    }
    QRect rect;
    guarded("reading a tab's place", [&] {
        const tabcontrol::TabLayout &laid = d->ensureLayout();
        // Laying out runs tabLayoutChange() and the side widgets' events, a program's code that may remove
        // the tab.
        if (d->model.contains(index) && index < laid.tabCount()) {
            rect = laid.tab(index).rect;
        }
    });
    return rect;
}

int TabBar::tabAt(const QPoint &pos) const {
    int index = -1;
    guarded("finding a tab", [&] {
        index = d->tabAtPoint(pos);
        if (index < 0 && !d->layout().band.contains(pos)) {
            index = d->tabOutOfSightAt(pos);
        }
    });
    return index;
}

int TabBar::currentIndex() const {
    return d->model.selected();
}

int TabBar::count() const {
    return d->model.count();
}

void TabBar::setCurrentIndex(int index) {
    if (!d->model.contains(index)) {
        return;
    }
    guarded("selecting a tab", [&] { d->selectTab(index); });
}

QSize TabBar::sizeHint() const {
    QSize hint;
    guarded("the size hint", [&] {
        d->ensureLayout();
        const int along = clampedToInt(d->oneLineLength());
        hint = d->model.count() == 0 ? QSize(0, 0) : oriented(d->edge, along, d->rowBandThickness());
    });
    return hint;
}

QSize TabBar::minimumSizeHint() const {
    QSize hint;
    guarded("the minimum size hint", [&] {
        d->ensureLayout();
        const int across = d->model.count() == 0 ? 0 : d->rowBandThickness();
        if (d->multiLine) {
            // Rows: the longest tab must fit in one.
            qint64 longest = 0;
            for (const tabcontrol::TabMeasure &tabMeasure : d->model.measures()) {
                if (!tabMeasure.hidden) {
                    longest = std::max<qint64>(longest, tabcontrol::tabExtent(tabMeasure, d->metrics));
                }
            }
            hint = oriented(d->edge, clampedToInt(longest), across);
        } else if (d->scrollButtons) {
            // The two scroll buttons as they ask to be, and room for a tab between them.
            const QSize arrow = d->scrollForward->sizeHint();
            const int along = 2 * alongOf(d->edge, arrow) + MinimumRoomBesideScrollButtons;
            hint = oriented(d->edge, along, across);
        } else {
            qint64 along = 0;
            for (int index = 0; index < count(); ++index) {
                if (isTabVisible(index)) {
                    along += alongOf(d->edge, d->minimumHintOf(index));
                }
            }
            hint = oriented(d->edge, clampedToInt(along), across);
        }
    });
    return hint;
}

bool TabBar::hasHeightForWidth() const {
    return d->multiLine && !tabcontrol::isVertical(d->edge);
}

int TabBar::heightForWidth(int width) const {
    if (!hasHeightForWidth()) {
        return QWidget::heightForWidth(width);
    }
    return heightForRows(width, d->maximumRows);
}

int TabBar::heightForRows(int width, int rows) const {
    if (!hasHeightForWidth()) {
        return QWidget::heightForWidth(width);
    }
    int height = 0;
    guarded("the height for a width", [&] {
        if (d->model.count() == 0) {
            return;
        }
        const tabcontrol::StripLook stripLook = d->look();
        tabcontrol::LayoutOptions options = d->layoutOptions();
        options.firstRow = 0;
        options.maximumRows = std::max(0, rows);
        const tabcontrol::TabLayout laid =
            tabcontrol::computeLayout(d->model.measures(), QSize(std::max(1, width), SampleThickness),
                                      options, d->laidOutMetrics(stripLook));
        height = laid.band.height();
    });
    return height;
}

void TabBar::setDrawBase(bool drawTheBase) {
    if (d->drawBase != drawTheBase) {
        d->drawBase = drawTheBase;
        update();
    }
}

bool TabBar::drawBase() const {
    return d->drawBase;
}

QSize TabBar::iconSize() const {
    if (d->iconSizeSet) {
        return {d->iconExtent, d->iconExtent};
    }
    const int side = style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, this);
    return {side, side};
}

void TabBar::setIconSize(const QSize &size) {
    if (!size.isValid()) {
        // An invalid size goes back to the style's own.
        d->iconSizeSet = false;
        guarded("the icon size", [&] {
            if (d->changeOption(d->iconExtent, 0)) {
                d->remeasureAll();
                updateGeometry();
            }
        });
        return;
    }
    if (size.width() > MaximumIconExtent || size.height() > MaximumIconExtent) {
        qWarning("TabBar::setIconSize: %d x %d is larger than the %d x %d pixels an icon may take",
                 size.width(), size.height(), MaximumIconExtent, MaximumIconExtent);
        return;
    }
    const int side = std::max(size.width(), size.height());
    d->iconSizeSet = true;
    guarded("the icon size", [&] {
        if (d->changeOption(d->iconExtent, side)) {
            d->remeasureAll();
            updateGeometry();
        }
    });
}

bool TabBar::usesScrollButtons() const {
    return d->scrollButtons;
}

void TabBar::setUsesScrollButtons(bool useButtons) {
    guarded("the scroll buttons", [&] { d->changeOption(d->scrollButtons, useButtons); });
    updateGeometry();
}

bool TabBar::tabsClosable() const {
    return d->closable;
}

void TabBar::setTabsClosable(bool closable) {
    if (d->closable == closable) {
        return;
    }
    d->closable = closable;
    const ButtonPosition side = d->closeButtonSide();
    for (int index = 0; index < count(); ++index) {
        if (closable) {
            setTabButton(index, side, new tabcontrol::TabCloseButton(this));
        } else if (auto *close = qobject_cast<tabcontrol::TabCloseButton *>(tabButton(index, side))) {
            // The bar made the close buttons: it deletes them when it takes them away.
            setTabButton(index, side, nullptr);
            close->deleteLater();
        }
    }
}

void TabBar::setTabButton(int index, ButtonPosition position, QWidget *widget) {
    if (position != LeftSide && position != RightSide) {
        qWarning("TabBar::setTabButton: %d is not a TabBar::ButtonPosition", int(position));
        return;
    }
    tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    if (!decoration) {
        return;
    }
    QPointer<QWidget> &slot = position == LeftSide ? decoration->leftWidget : decoration->rightWidget;
    if (slot == widget) {
        return;
    }
    if (slot) {
        // The widget replaced stays the program's to use again, as QTabBar leaves it: hidden, not deleted.
        // Its hideEvent() is a program's code, which may delete the bar or add, remove and move tabs: the
        // tab is found again by its decoration, and a widget meant for a tab that is gone stays the
        // program's.
        const QPointer<TabBar> alive(this);
        const quint64 tabsBefore = d->tabsVersion;
        const QPointer<QWidget> replaced = slot;
        std::erase(d->shownWidgets, replaced);
        replaced->hide();
        if (!alive) {
            return;
        }
        if (d->tabsVersion != tabsBefore) {
            index = d->indexOfDecoration(decoration);
            if (index < 0) {
                return;
            }
        }
    }
    slot = widget;
    if (widget) {
        widget->setParent(this);
        // A widget never sized takes the size it asks for, as showing it would give it.
        if (!widget->testAttribute(Qt::WA_Resized)) {
            widget->adjustSize();
        }
        // Shown where the layout places it, once its tab is in sight; a child left unhidden would show at
        // the bar's corner.
        widget->hide();
        if (auto *close = qobject_cast<tabcontrol::TabCloseButton *>(widget)) {
            connect(close, &QAbstractButton::clicked, this,
                    [this, close] { guarded("closing a tab", [&] { d->closeTabOfButton(close); }); });
        }
    }
    guarded("a tab's button", [&] {
        d->afterTabChanged(index, true, false);
        d->ensureLayout();
    });
    updateGeometry();
}

QWidget *TabBar::tabButton(int index, ButtonPosition position) const {
    const tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    if (!decoration) {
        return nullptr;
    }
    return position == LeftSide ? decoration->leftWidget.data() : decoration->rightWidget.data();
}

TabBar::SelectionBehavior TabBar::selectionBehaviorOnRemove() const {
    return behaviorOf(d->removeRule);
}

void TabBar::setSelectionBehaviorOnRemove(SelectionBehavior behavior) {
    if (behavior != SelectLeftTab && behavior != SelectRightTab && behavior != SelectPreviousTab) {
        qWarning("TabBar::setSelectionBehaviorOnRemove: %d is not a TabBar::SelectionBehavior",
                 int(behavior));
        return;
    }
    d->removeRule = ruleOf(behavior);
}

bool TabBar::expanding() const {
    return d->expanding;
}

void TabBar::setExpanding(bool enabled) {
    if (d->expanding != enabled) {
        d->expanding = enabled;
        guarded("expanding", [&] { d->refresh(); });
    }
}

bool TabBar::isMovable() const {
    return d->movable;
}

void TabBar::setMovable(bool movable) {
    d->movable = movable;
    d->drag = {};
}

bool TabBar::documentMode() const {
    return d->documentMode;
}

void TabBar::setDocumentMode(bool set) {
    if (d->documentMode != set) {
        d->documentMode = set;
        guarded("document mode", [&] { d->refresh(); });
    }
}

bool TabBar::autoHide() const {
    return d->autoHide;
}

void TabBar::setAutoHide(bool hide) {
    if (d->autoHide == hide) {
        return;
    }
    d->autoHide = hide;
    if (hide) {
        d->syncAutoHide();
    } else {
        show();
    }
}

bool TabBar::changeCurrentOnDrag() const {
    return d->changeCurrentOnDrag;
}

void TabBar::setChangeCurrentOnDrag(bool change) {
    d->changeCurrentOnDrag = change;
    setAcceptDrops(change);
    if (!change) {
        d->dragSwitchTimer.stop();
    }
}

QString TabBar::accessibleTabName(int index) const {
    const tabcontrol::TabDecoration *decoration = d->decorationAt(index);
    return decoration ? decoration->accessibleName : QString();
}

void TabBar::setAccessibleTabName(int index, const QString &name) {
    if (tabcontrol::TabDecoration *decoration = d->decorationAt(index)) {
        decoration->accessibleName = name;
    }
}

bool TabBar::multiRow() const {
    return d->multiLine;
}

void TabBar::setMultiRow(bool on) {
    bool changed = false;
    guarded("multiRow", [&] { changed = d->changeOption(d->multiLine, on); });
    if (changed) {
        d->applyShape();
        emit multiRowChanged(on);
    }
}

int TabBar::maximumRows() const {
    return d->maximumRows;
}

void TabBar::setMaximumRows(int rows) {
    bool changed = false;
    guarded("maximumRows", [&] { changed = d->changeOption(d->maximumRows, std::max(0, rows)); });
    if (changed) {
        updateGeometry();
        emit maximumRowsChanged(d->maximumRows);
    }
}

bool TabBar::buttons() const {
    return d->buttons;
}

void TabBar::setButtons(bool on) {
    bool changed = false;
    guarded("buttons", [&] { changed = d->changeOption(d->buttons, on); });
    if (changed) {
        updateGeometry();
        emit buttonsChanged(on);
    }
}

bool TabBar::flatButtons() const {
    return d->flatButtons;
}

void TabBar::setFlatButtons(bool on) {
    bool changed = false;
    guarded("flatButtons", [&] { changed = d->changeOption(d->flatButtons, on); });
    if (changed) {
        emit flatButtonsChanged(on);
    }
}

bool TabBar::flatSeparators() const {
    return d->flatSeparators;
}

void TabBar::setFlatSeparators(bool on) {
    bool changed = false;
    guarded("flatSeparators", [&] { changed = d->changeOption(d->flatSeparators, on); });
    if (changed) {
        emit flatSeparatorsChanged(on);
    }
}

bool TabBar::hotTrack() const {
    return d->hotTrack;
}

void TabBar::setHotTrack(bool on) {
    bool changed = false;
    guarded("hotTrack", [&] { changed = d->changeOption(d->hotTrack, on); });
    if (changed) {
        emit hotTrackChanged(on);
    }
}

mervane::DrawStyle TabBar::drawStyle() const {
    return d->drawStyle;
}

void TabBar::setDrawStyle(mervane::DrawStyle style) {
    const int code = static_cast<int>(style);
    if (!tabcontrol::isDrawStyle(code)) {
        qWarning("TabBar::setDrawStyle: %d is not a drawing style (%s)", code,
                 qUtf8Printable(tabcontrol::drawStyleCodes()));
        return;
    }
    if (d->drawStyle == style) {
        return;
    }
    guarded("drawStyle", [&] {
        d->style = tabcontrol::makeTabStyle(style, *this);
        d->metricsSource.reset();
        d->drawStyle = style;
        d->remeasureAll();
        d->refresh();
    });
    updateGeometry();
    emit drawStyleChanged(style);
}

mervane::TabDelegate *TabBar::tabDelegate() const {
    return d->delegate;
}

void TabBar::setTabDelegate(mervane::TabDelegate *delegate) {
    if (delegate == d->delegate) {
        return;
    }
    d->delegate = delegate;
    update();
    emit tabDelegateChanged(delegate);
}

QSize TabBar::tabSizeHint(int index) const {
    if (!d->model.contains(index)) {
        return {};
    }
    QSize hint;
    guarded("a tab's size hint", [&] {
        // As the platform style sizes a tab bar's tab: the caption, the icon and the side widgets, with the
        // style's room around them, then the style's own say (a style sheet's among it).
        const QStyleOptionTab option = d->styleOptionOf(index);
        // initStyleOption() may lay the bar out, which runs a program's code that may remove the tab.
        if (!d->model.contains(index)) {
            return;
        }
        const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
        const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
        const QFontMetrics fonts = fontMetrics();
        const tabcontrol::Tab &tab = d->model.at(index);
        const QSize icon = tab.decorationOrNone().icon.isNull() ? QSize(0, 0) : iconSize();
        const int gap = d->currentMetrics(d->look()).iconGap;
        // The caption as the platform draws it, its access-key marks shown as underlines.
        const int textWidth = d->measuredCaption && d->measuredCaption->first == index
                                  ? d->measuredCaption->second
                                  : d->captionWidth(fonts, tab.text);
        int along = textWidth + icon.width() + (icon.width() > 0 && textWidth > 0 ? gap : 0) + hframe;
        int widgetHeight = 0;
        const tabcontrol::TabDecoration &decoration = tab.decorationOrNone();
        for (const QWidget *widget : {decoration.leftWidget.data(), decoration.rightWidget.data()}) {
            if (widget) {
                along += widget->width() + gap;
                widgetHeight = std::max(widgetHeight, widget->height());
            }
        }
        const int across = std::max(widgetHeight, std::max(fonts.height(), icon.height())) + vframe;
        hint =
            style()->sizeFromContents(QStyle::CT_TabBarTab, &option, oriented(d->edge, along, across), this);
    });
    return hint;
}

QSize TabBar::minimumTabSizeHint(int index) const {
    if (!d->model.contains(index)) {
        return {};
    }
    QSize hint =
        d->measuredHint && d->measuredHint->first == index ? d->measuredHint->second : tabSizeHint(index);
    guarded("a tab's minimum size hint", [&] {
        // The size hint is a program's to override, and may have removed the tab.
        if (elideMode() == Qt::ElideNone || !d->model.contains(index)) {
            return;
        }
        // Elided to its first three characters and the ellipsis, as QTabBar's is.
        const QString text = tabcontrol::shownCaption(d->model.at(index).text);
        const QFontMetrics fonts(font());
        const int full = fonts.horizontalAdvance(text);
        const int elided = fonts.horizontalAdvance(text.left(3) + QChar(0x2026));
        if (elided < full) {
            const int along = alongOf(d->edge, hint) - (full - elided);
            hint = oriented(d->edge, std::max(1, along), acrossOf(d->edge, hint));
        }
    });
    return hint;
}

void TabBar::tabInserted(int) {}

void TabBar::tabRemoved(int) {}

void TabBar::tabLayoutChange() {}

void TabBar::initStyleOption(QStyleOptionTab *option, int tabIndex) const {
    const int at = tabIndex;
    if (option == nullptr || !d->model.contains(at)) {
        return;
    }
    option->initFrom(this);
    // Reading the tab's place may lay the bar out, which runs tabLayoutChange() and the side widgets' events,
    // a program's code that may add, remove or move tabs: the tab is read after it.
    option->rect = tabRect(tabIndex);
    if (!d->model.contains(at)) {
        return;
    }
    const tabcontrol::Tab &tab = d->model.at(at);
    option->text = tab.text;
    option->icon = tab.decorationOrNone().icon;
    option->iconSize = iconSize();
    option->shape = qtShapeOf(d->shape);
    option->documentMode = d->documentMode;
    const int selected = d->model.selected();
    if (at == selected) {
        option->state |= QStyle::State_Selected;
        if (hasFocus()) {
            option->state |= QStyle::State_HasFocus;
        }
    }
    if (!tab.enabled || !isEnabled()) {
        // The style draws the text in the palette's current group: a disabled tab's is the disabled one.
        option->state &= ~QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (isActiveWindow()) {
        option->state |= QStyle::State_Active;
    }
    if (at == d->hotTab && d->drag.tab < 0) {
        option->state |= QStyle::State_MouseOver;
    }
    if (at == d->pressedTab) {
        option->state |= QStyle::State_Sunken;
    }
    option->tabIndex = tabIndex;
    option->row = 0;
    if (tab.decorationOrNone().textColour.isValid()) {
        option->palette.setColor(foregroundRole(), tab.decorationOrNone().textColour);
    }
    int first = 0;
    while (first < d->model.count() - 1 && !d->model.at(first).visible) {
        ++first;
    }
    int last = d->model.count() - 1;
    while (last > 0 && !d->model.at(last).visible) {
        --last;
    }
    if (first == last) {
        option->position = QStyleOptionTab::OnlyOneTab;
    } else if (at == first) {
        option->position = QStyleOptionTab::Beginning;
    } else if (at == last) {
        option->position = QStyleOptionTab::End;
    } else {
        option->position = QStyleOptionTab::Middle;
    }
    option->selectedPosition = selected == at - 1   ? QStyleOptionTab::PreviousIsSelected
                               : selected == at + 1 ? QStyleOptionTab::NextIsSelected
                                                    : QStyleOptionTab::NotAdjacent;
    const tabcontrol::TabDecoration &decoration = tab.decorationOrNone();
    if (decoration.leftWidget) {
        option->cornerWidgets |= QStyleOptionTab::LeftCornerWidget;
        option->leftButtonSize = decoration.leftWidget->size();
    }
    if (decoration.rightWidget) {
        option->cornerWidgets |= QStyleOptionTab::RightCornerWidget;
        option->rightButtonSize = decoration.rightWidget->size();
    }
    // A tab widget's bar opens into the widget's frame, which the style draws its tabs to meet.
    const QWidget *parent = parentWidget();
    if (qobject_cast<const QTabWidget *>(parent) || qobject_cast<const mervane::TabWidget *>(parent)) {
        option->features |= QStyleOptionTab::HasFrame;
    }
    // The caption as it fits the tab's text room, as the style is to draw it.
    const Qt::TextElideMode mode = elideMode();
    if (mode != Qt::ElideNone && !option->rect.isEmpty()) {
        const QRect room = style()->subElementRect(QStyle::SE_TabBarTabText, option, this);
        const int length = tabcontrol::isVertical(d->edge) ? room.height() : room.width();
        option->text =
            fontMetrics().elidedText(option->text, mode, std::max(0, length), Qt::TextShowMnemonic);
    }
}

bool TabBar::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Shortcut: {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        guarded("access key", [&] {
            const int index = d->tabOfAccessKey(shortcut->shortcutId(), shortcut->isAmbiguous());
            if (index >= 0) {
                setCurrentIndex(index);
            }
        });
        return true;
    }
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        bool shown = false;
        guarded("tooltip", [&] { shown = d->showToolTip(*help); });
        if (!shown) {
            event->ignore();
        }
        return true;
    }
    case QEvent::QueryWhatsThis:
    case QEvent::WhatsThis: {
        auto *help = static_cast<QHelpEvent *>(event);
        QString text;
        guarded("what's this", [&] { text = d->whatsThisAt(help->pos()); });
        if (text.isEmpty()) {
            break;
        }
        if (event->type() == QEvent::WhatsThis) {
            QWhatsThis::showText(help->globalPos(), text, this);
        }
        event->accept();
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // The current tab shows the focus; assistive technology hears of it.
        const bool focused = event->type() == QEvent::FocusIn;
        guarded("focus", [&] {
            d->updateTab(d->model.selected());
            d->notices.focusChanged(focused);
        });
        break;
    }
    case QEvent::DragEnter:
        if (d->changeCurrentOnDrag) {
            event->accept();
            return true;
        }
        break;
    case QEvent::DragMove:
        if (d->changeCurrentOnDrag) {
            const auto *drag = static_cast<QDragMoveEvent *>(event);
            const int index = tabAt(drag->position().toPoint());
            if (isTabEnabled(index) && index != currentIndex() && index != d->dragSwitchTab) {
                d->dragSwitchTab = index;
                d->dragSwitchTimer.start(DragSwitchDelay, this);
            }
            event->ignore();
            return true;
        }
        break;
    case QEvent::DragLeave:
    case QEvent::Drop:
        d->dragSwitchTimer.stop();
        d->dragSwitchTab = -1;
        event->ignore();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TabBar::resizeEvent(QResizeEvent *event) {
    // Laid out at once, as QTabBar is, so that the widgets on the tabs stand in place before the paint.
    guarded("resizing", [&] {
        d->refresh();
        d->ensureLayout();
    });
    // Rows in another width may need another height: the layout above is told to ask again.
    if (hasHeightForWidth() && event->oldSize().width() != width()) {
        updateGeometry();
    }
    QWidget::resizeEvent(event);
}

void TabBar::showEvent(QShowEvent *event) {
    guarded("showing", [&] {
        d->refresh();
        d->ensureLayout();
    });
    QWidget::showEvent(event);
}

void TabBar::hideEvent(QHideEvent *event) {
    d->drag = {};
    QWidget::hideEvent(event);
}

void TabBar::paintEvent(QPaintEvent *event) {
    guarded("painting", [&] { d->paint(event->region()); });
}

void TabBar::mousePressEvent(QMouseEvent *event) {
    const QPointer<TabBar> alive(this);
    const QPoint point = event->position().toPoint();
    // A press on a disabled tab is a press on no tab, as QTabBar counts it.
    const auto enabledTabUnder = [&] {
        const int under = tabAt(point);
        return isTabEnabled(under) ? under : -1;
    };
    guarded("the tabBarClicked handler", [&] { emit tabBarClicked(enabledTabUnder()); });
    if (!alive) {
        return;
    }
    // As QTabBar, the tab pressed is the one under the pointer once the handler is done, which may have
    // added, removed or moved tabs.
    const int index = enabledTabUnder();
    if (event->button() == Qt::MiddleButton) {
        // On a closable tab the press may become a middle click that asks to close it: the bar keeps it.
        d->middlePressed = d->closable ? index : -1;
        if (d->middlePressed >= 0) {
            event->accept();
            return;
        }
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    guarded("mouse press", [&] {
        if (index < 0 || !isTabEnabled(index)) {
            return;
        }
        QStyleOptionTabBarBase base;
        base.initFrom(this);
        base.documentMode = d->documentMode;
        const auto selectOn =
            static_cast<QEvent::Type>(style()->styleHint(QStyle::SH_TabBar_SelectMouseType, &base, this));
        d->setPressedTab(index);
        if (d->movable) {
            d->drag = {index, point, false};
        }
        if (event->type() == selectOn) {
            setCurrentIndex(index);
        }
    });
    event->accept();
}

void TabBar::mouseMoveEvent(QMouseEvent *event) {
    const QPointer<TabBar> alive(this);
    guarded("hot tracking", [&] {
        d->pointer = event->position().toPoint();
        if (d->tracksHover()) {
            d->setHotTab(d->tabAtPoint(*d->pointer));
        }
        if (d->drag.tab >= 0 && event->buttons().testFlag(Qt::LeftButton)) {
            d->dragTo(*d->pointer);
        }
    });
    if (alive) {
        QWidget::mouseMoveEvent(event);
    }
}

void TabBar::mouseReleaseEvent(QMouseEvent *event) {
    const QPointer<TabBar> alive(this);
    // Only a left release, and the release of a middle press kept on a closable tab, are the bar's; any other
    // is passed on to the parent, as QTabBar passes it.
    const bool closing = event->button() == Qt::MiddleButton && d->middlePressed >= 0;
    if (event->button() != Qt::LeftButton && !closing) {
        event->ignore();
        return;
    }
    guarded("mouse release", [&] {
        if (closing) {
            // A middle click on a closable tab asks to close it, as later versions of QTabBar do.
            const int pressed = std::exchange(d->middlePressed, -1);
            if (d->closable && pressed == tabAt(event->position().toPoint())) {
                emit tabCloseRequested(pressed);
            }
            return;
        }
        d->setPressedTab(-1);
        if (std::exchange(d->drag, {}).moving) {
            d->refresh();
        }
    });
    if (alive) {
        event->accept();
    }
}

void TabBar::mouseDoubleClickEvent(QMouseEvent *event) {
    const QPointer<TabBar> alive(this);
    const QPoint point = event->position().toPoint();
    const bool onArrows = (d->scrollBack->isVisible() && d->scrollBack->geometry().contains(point)) ||
                          (d->scrollForward->isVisible() && d->scrollForward->geometry().contains(point));
    if (!onArrows) {
        const int index = tabAt(point);
        guarded("the tabBarDoubleClicked handler", [&] { emit tabBarDoubleClicked(index); });
    }
    if (alive) {
        mousePressEvent(event);
    }
}

void TabBar::wheelEvent(QWheelEvent *event) {
    if (!style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)) {
        event->ignore();
        return;
    }
    bool changed = false;
    const QPointingDevice *device = event->pointingDevice();
    if (device && device->capabilities().testFlag(QInputDevice::Capability::PixelScroll)) {
        // A touchpad scrolls the line by its pixels, along the bar only, and selects nothing.
        guarded("touchpad scrolling", [&] {
            const QPoint pixels = event->pixelDelta();
            const bool vertical = tabcontrol::isVertical(d->edge);
            const bool alongTheBar = vertical ? std::abs(pixels.y()) > std::abs(pixels.x())
                                              : std::abs(pixels.x()) > std::abs(pixels.y());
            if (alongTheBar && !d->multiLine) {
                const int along = vertical ? pixels.y() : pixels.x();
                const bool mirrored = !vertical && layoutDirection() == Qt::RightToLeft;
                changed = d->scrollByPixels(mirrored ? along : -along);
            }
        });
        if (changed) {
            event->accept();
        } else {
            QWidget::wheelEvent(event);
        }
        return;
    }
    const QPointer<TabBar> alive(this);
    guarded("wheel", [&] {
        d->wheelAngles += event->angleDelta();
        const int xSteps = d->wheelAngles.x() / QWheelEvent::DefaultDeltasPerStep;
        const int ySteps = d->wheelAngles.y() / QWheelEvent::DefaultDeltasPerStep;
        int offset = 0;
        if (xSteps > 0 || ySteps > 0) {
            offset = -1;
            d->wheelAngles = {};
        } else if (xSteps < 0 || ySteps < 0) {
            offset = +1;
            d->wheelAngles = {};
        }
        const int before = currentIndex();
        if (offset != 0) {
            d->moveCurrent(offset);
        }
        // A handler of currentChanged may have deleted the bar: the turn was taken all the same.
        changed = !alive || currentIndex() != before;
    });
    if (!alive) {
        event->accept();
        return;
    }
    if (changed) {
        event->accept();
    } else {
        QWidget::wheelEvent(event);
    }
}

void TabBar::keyPressEvent(QKeyEvent *event) {
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        event->ignore();
        return;
    }
    const Qt::Key back = layoutDirection() == Qt::RightToLeft ? Qt::Key_Right : Qt::Key_Left;
    guarded("keyboard selection", [&] { d->moveCurrent(event->key() == back ? -1 : +1); });
}

void TabBar::changeEvent(QEvent *event) {
    guarded("a change of font or style", [&] {
        if (event->type() == QEvent::FontChange) {
            d->metricsSource.reset();
            d->remeasureAll();
            d->refresh();
            updateGeometry();
        } else if (event->type() == QEvent::LayoutDirectionChange) {
            d->refresh();
        } else if (event->type() == QEvent::StyleChange) {
            d->style = tabcontrol::makeTabStyle(d->drawStyle, *this);
            d->metricsSource.reset();
            d->remeasureAll();
            d->refresh();
            updateGeometry();
        }
    });
    QWidget::changeEvent(event);
}

void TabBar::timerEvent(QTimerEvent *event) {
    if (event->timerId() == d->dragSwitchTimer.timerId()) {
        d->dragSwitchTimer.stop();
        const int tab = std::exchange(d->dragSwitchTab, -1);
        setCurrentIndex(tab); // may delete the bar, through a handler of currentChanged
        return;
    }
    QWidget::timerEvent(event);
}

void TabBar::leaveEvent(QEvent *event) {
    guarded("hot tracking", [&] {
        d->pointer.reset();
        d->setHotTab(-1);
    });
    QWidget::leaveEvent(event);
}
