// TabWidget: QTabWidget's API and meaning on a TabBar and a QStackedWidget. The stack owns the pages and
// tells when one leaves it, by removeTab() or behind the widget's back (deleted, or given another parent);
// the tab at the same index then leaves the bar. Everything the style decides (where the bar, the corner
// widgets and the pages go, the frame) comes from the style through QStyleOptionTabWidgetFrame.

#include "mervane/tabs/tabwidget.h"

#include "mervane/tabs/tabbar.h"
#include "rawenum.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabBarBase>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using mervane::TabBar;
using mervane::TabWidget;

namespace {

// With scroll buttons the bar asks for no more than this much room in the widget's size hints, as
// QTabWidget's bar does; the rest of its tabs scroll.
constexpr QSize ScrollingBarHintBound(200, 200);

bool isHorizontal(TabWidget::TabPosition position) {
    return position == TabWidget::North || position == TabWidget::South;
}

int alongOf(bool horizontal, QSize size) {
    return horizontal ? size.width() : size.height();
}

int acrossOf(bool horizontal, QSize size) {
    return horizontal ? size.height() : size.width();
}

QSize oriented(bool horizontal, int along, int across) {
    return horizontal ? QSize(along, across) : QSize(across, along);
}

TabBar::Shape barShapeOf(TabWidget::TabPosition position, TabWidget::TabShape shape) {
    const bool rounded = shape == TabWidget::Rounded;
    switch (position) {
    case TabWidget::South:
        return rounded ? TabBar::RoundedSouth : TabBar::TriangularSouth;
    case TabWidget::West:
        return rounded ? TabBar::RoundedWest : TabBar::TriangularWest;
    case TabWidget::East:
        return rounded ? TabBar::RoundedEast : TabBar::TriangularEast;
    case TabWidget::North:
        break;
    }
    return rounded ? TabBar::RoundedNorth : TabBar::TriangularNorth;
}

// The content's size for pages of size `page` and a bar of size `bar` with corner widgets `left` and
// `right` beside it: the bar and the corners share one edge, the pages take the rest.
QSize contentSize(bool horizontal, QSize left, QSize right, QSize page, QSize bar) {
    const int barAlong = alongOf(horizontal, bar) + alongOf(horizontal, left) + alongOf(horizontal, right);
    const int barAcross =
        std::max({acrossOf(horizontal, bar), acrossOf(horizontal, left), acrossOf(horizontal, right)});
    return oriented(horizontal, std::max(alongOf(horizontal, page), barAlong),
                    acrossOf(horizontal, page) + barAcross);
}

// The smallest size a layout gives `widget`: its minimum size where set, its minimum size hint elsewhere
// (its size hint for a direction it will not shrink in), nothing for a direction it ignores, never more
// than its maximum size.
QSize smallestSizeOf(const QWidget &widget) {
    const QSizePolicy policy = widget.sizePolicy();
    const QSize hint = widget.sizeHint();
    const QSize minimumHint = widget.minimumSizeHint();
    auto smallest = [](QSizePolicy::Policy directionPolicy, int hinted, int minimumHinted) {
        if (directionPolicy == QSizePolicy::Ignored) {
            return 0;
        }
        return (directionPolicy & QSizePolicy::ShrinkFlag) ? minimumHinted : std::max(hinted, minimumHinted);
    };
    QSize size(smallest(policy.horizontalPolicy(), hint.width(), minimumHint.width()),
               smallest(policy.verticalPolicy(), hint.height(), minimumHint.height()));
    size = size.boundedTo(widget.maximumSize());
    if (widget.minimumWidth() > 0) {
        size.setWidth(widget.minimumWidth());
    }
    if (widget.minimumHeight() > 0) {
        size.setHeight(widget.minimumHeight());
    }
    return size.expandedTo(QSize(0, 0));
}

} // namespace

// Hidden by name, since a class nested in an exported one is exported with it.
struct MERVANE_TABS_NO_EXPORT TabWidget::Private {
    explicit Private(TabWidget &owner)
        : q(owner) {}

    TabWidget &q;
    QStackedWidget *stack = nullptr;
    TabBar *bar = nullptr;
    QPointer<QWidget> leftCorner;
    QPointer<QWidget> rightCorner;
    TabPosition position = North;
    TabShape shape = Rounded;
    bool multiRow = false;
    int maximumRows = 0;
    // The frame around the pages, as the style placed it at the last layout.
    QRect panelRect;
    // Set while the widget is hidden and its parts wait for their places.
    bool layoutPending = true;
    // With rows: the size the bar was given at the last layout, which the style option tells the style.
    QSize rowsBarSize;
    bool closeRequestsForwarded = false;
    // Where the parts stood at the last layout, so that a layout that moves nothing repaints nothing.
    struct Placement {
        QRect bar, panel, contents, left, right, selectedTab;
        bool operator==(const Placement &) const = default;
    };
    Placement placed;

    // When a layout repaints the widget: always (after a change of an option that shows), only when a part
    // moved (after a part asked for a layout), or never (the size hints' check of a pending layout).
    enum class Repaint { Always, WhenMoved, Never };

    bool isBarAutoHidden() const { return bar->autoHide() && bar->count() <= 1; }
    QWidget *cornerAt(Qt::Corner corner) const {
        return (corner & Qt::TopRightCorner) ? rightCorner : leftCorner;
    }

    void attachBar(TabBar *newBar);
    void forwardCloseRequests(bool forward);
    void showPage(int index);
    void followSelectedTab();
    void updateFrame();
    void pageRemoved(int index);
    void tabMoved(int from, int to);
    void updateBarShape();
    void initBasicStyleOption(QStyleOptionTabWidgetFrame *option) const;
    QSize barHintForSizeHints() const;
    QSize shownPagesHint() const;
    void layOut(Repaint repaint = Repaint::Always);
    void layOutIfPending();
    Placement placeParts(QStyleOptionTabWidgetFrame &option);
    void fitRows(QStyleOptionTabWidgetFrame &option);
    int rowsInSight(QRect barRect) const;
    void paintDocumentModeCorner(QStylePainter &painter, const QWidget &corner) const;
};

void TabWidget::Private::attachBar(TabBar *newBar) {
    if (newBar->parentWidget() != &q) {
        newBar->setParent(&q);
        newBar->show();
    }
    // The new bar is in place before the old one goes, so that nothing its removal sets off meets a bar
    // being destroyed.
    TabBar *oldBar = std::exchange(bar, newBar);
    if (oldBar) {
        QObject::disconnect(oldBar, nullptr, &q, nullptr);
        delete oldBar;
    }
    closeRequestsForwarded = false;
    q.setFocusProxy(bar);
    QObject::connect(bar, &TabBar::currentChanged, &q, [this](int index) { showPage(index); });
    QObject::connect(bar, &TabBar::tabMoved, &q, [this](int from, int to) { tabMoved(from, to); });
    QObject::connect(bar, &TabBar::tabBarClicked, &q, &TabWidget::tabBarClicked);
    QObject::connect(bar, &TabBar::tabBarDoubleClicked, &q, &TabWidget::tabBarDoubleClicked);
    forwardCloseRequests(bar->tabsClosable());
    bar->setExpanding(!q.documentMode());
    bar->setMultiRow(multiRow);
    if (!multiRow) {
        bar->setMaximumRows(0);
    }
    updateBarShape();
}

void TabWidget::Private::forwardCloseRequests(bool forward) {
    if (forward == closeRequestsForwarded) {
        return;
    }
    closeRequestsForwarded = forward;
    if (forward) {
        QObject::connect(bar, &TabBar::tabCloseRequested, &q, &TabWidget::tabCloseRequested);
    } else {
        QObject::disconnect(bar, &TabBar::tabCloseRequested, &q, &TabWidget::tabCloseRequested);
    }
}

void TabWidget::Private::showPage(int index) {
    if (index >= 0 && index < stack->count()) {
        stack->setCurrentIndex(index);
    }
    if (multiRow) {
        // Another page may need another share of the room.
        layOut(Repaint::WhenMoved);
    } else {
        followSelectedTab();
    }
    emit q.currentChanged(index);
}

void TabWidget::Private::pageRemoved(int index) {
    bar->removeTab(index);
    layOut();
    q.tabRemoved(index);
}

// Another tab selected: a style may draw the frame open under it. The frame is repainted at once, so that
// it goes with the paint of the page just shown rather than painting that page a second time.
void TabWidget::Private::followSelectedTab() {
    const QRect selected = bar->tabRect(bar->currentIndex()).translated(bar->pos());
    if (layoutPending || selected == placed.selectedTab) {
        return;
    }
    placed.selectedTab = selected;
    updateFrame();
}

// Repaints the frame around the pages and not the pages inside it.
void TabWidget::Private::updateFrame() {
    q.update(QRegion(placed.panel).subtracted(QRegion(placed.contents)));
}

void TabWidget::Private::tabMoved(int from, int to) {
    // The page follows its tab without the stack telling of a removal.
    const QSignalBlocker blocker(stack);
    QWidget *page = stack->widget(from);
    if (!page) {
        return;
    }
    stack->removeWidget(page);
    stack->insertWidget(to, page);
}

void TabWidget::Private::updateBarShape() {
    bar->setShape(barShapeOf(position, shape));
    layOut();
}

void TabWidget::Private::initBasicStyleOption(QStyleOptionTabWidgetFrame *option) const {
    option->initFrom(&q);
    option->lineWidth =
        q.documentMode() ? 0 : q.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &q);
    option->shape = static_cast<QTabBar::Shape>(static_cast<int>(barShapeOf(position, shape)));
    option->tabBarRect = bar->geometry();
}

QSize TabWidget::Private::barHintForSizeHints() const {
    if (isBarAutoHidden()) {
        return {};
    }
    const QSize hint = bar->sizeHint();
    if (q.usesScrollButtons()) {
        return hint.boundedTo(ScrollingBarHintBound);
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? hint.boundedTo(screen->virtualGeometry().size()) : hint;
}

// Room for the largest page whose tab is shown.
QSize TabWidget::Private::shownPagesHint() const {
    QSize pages;
    for (int index = 0; index < stack->count(); ++index) {
        if (bar->isTabVisible(index)) {
            pages = pages.expandedTo(stack->widget(index)->sizeHint());
        }
    }
    return pages;
}

void TabWidget::Private::layOut(Repaint repaint) {
    if (!q.isVisible()) {
        // The parts are placed when the widget is shown.
        layoutPending = true;
        return;
    }
    layoutPending = false;
    rowsBarSize = QSize();
    QStyleOptionTabWidgetFrame option;
    q.initStyleOption(&option);
    if (multiRow && bar->isVisibleTo(&q) && bar->count() > 0) {
        fitRows(option);
        // The corner widgets' room follows the rows' thickness.
        q.initStyleOption(&option);
    }
    const Placement before = std::exchange(placed, placeParts(option));
    if (repaint == Repaint::Always) {
        q.update();
    } else if (repaint == Repaint::WhenMoved) {
        Placement partsBefore = before;
        partsBefore.selectedTab = placed.selectedTab;
        if (partsBefore != placed) {
            q.update();
        } else if (before.selectedTab != placed.selectedTab) {
            updateFrame();
        }
    }
    q.updateGeometry();
}

// The size hints read the parts' sizes: a layout put off while the widget was hidden is done first.
void TabWidget::Private::layOutIfPending() {
    if (layoutPending) {
        layOut(Repaint::Never);
    }
}

TabWidget::Private::Placement TabWidget::Private::placeParts(QStyleOptionTabWidgetFrame &option) {
    QStyle *style = q.style();
    Placement place;
    place.bar = style->subElementRect(QStyle::SE_TabWidgetTabBar, &option, &q);
    place.panel = style->subElementRect(QStyle::SE_TabWidgetTabPane, &option, &q);
    place.contents = style->subElementRect(QStyle::SE_TabWidgetTabContents, &option, &q);
    place.left = style->subElementRect(QStyle::SE_TabWidgetLeftCorner, &option, &q);
    place.right = style->subElementRect(QStyle::SE_TabWidgetRightCorner, &option, &q);
    place.selectedTab = option.selectedTabRect;
    panelRect = place.panel;
    bar->setGeometry(place.bar);
    stack->setGeometry(place.contents);
    if (leftCorner) {
        leftCorner->setGeometry(place.left);
    }
    if (rightCorner) {
        rightCorner->setGeometry(place.right);
    }
    return place;
}

// Gives a multi-row bar as many rows as leave the current page its smallest size (at least one, no more
// than maximumRows), and the bar the thickness of the rows it then shows; the rest of the rows scroll.
void TabWidget::Private::fitRows(QStyleOptionTabWidgetFrame &option) {
    const bool horizontal = isHorizontal(position);
    QStyle *style = q.style();
    const int rowThickness = std::max(1, acrossOf(horizontal, bar->sizeHint()));
    const QSize pageNeeds = stack->currentWidget() ? smallestSizeOf(*stack->currentWidget()) : QSize(0, 0);
    const int along = alongOf(horizontal, option.tabBarSize);

    auto contentsAcrossWith = [&](int rows) {
        option.tabBarSize = oriented(horizontal, along, rows * rowThickness);
        return acrossOf(horizontal,
                        style->subElementRect(QStyle::SE_TabWidgetTabContents, &option, &q).size());
    };
    // No more rows than tabs, and no more than the widget can show at all.
    int rowsCap = std::clamp(bar->count(), 1, std::max(1, acrossOf(horizontal, q.size()) / rowThickness));
    if (maximumRows > 0) {
        rowsCap = std::min(rowsCap, maximumRows);
    }
    int rows = 1;
    while (rows < rowsCap && contentsAcrossWith(rows + 1) >= acrossOf(horizontal, pageNeeds)) {
        ++rows;
    }
    bar->setMaximumRows(rows);

    // Lay the bar out at that many rows, then give it only the rows its tabs fill.
    option.tabBarSize = oriented(horizontal, along, rows * rowThickness);
    const QRect barRect = style->subElementRect(QStyle::SE_TabWidgetTabBar, &option, &q);
    // A bar along the top or the bottom tells its rows' height for its width; along a side, the rows its
    // tabs stand on are counted.
    int filled = 0;
    if (bar->hasHeightForWidth()) {
        filled = bar->heightForWidth(barRect.width()) / rowThickness;
    } else {
        bar->setGeometry(barRect);
        filled = rowsInSight(bar->rect());
    }
    rowsBarSize = oriented(horizontal, along, std::max(1, filled) * rowThickness);
}

// The rows a bar shows now: the rows its shown tabs stand on inside its rectangle.
int TabWidget::Private::rowsInSight(QRect barRect) const {
    const bool horizontal = isHorizontal(position);
    std::set<int> rowStarts;
    for (int index = 0; index < bar->count(); ++index) {
        const QRect rect = bar->tabRect(index);
        if (rect.isValid() && rect.intersects(barRect)) {
            rowStarts.insert(horizontal ? rect.top() : rect.left());
        }
    }
    return static_cast<int>(rowStarts.size());
}

void TabWidget::Private::paintDocumentModeCorner(QStylePainter &painter, const QWidget &corner) const {
    QStyleOptionTabBarBase option;
    option.initFrom(bar);
    option.shape = static_cast<QTabBar::Shape>(static_cast<int>(bar->shape()));
    option.documentMode = bar->documentMode();
    QStyleOptionTab tabShape;
    tabShape.shape = option.shape;
    const int overlap = bar->style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &tabShape, bar);
    const QSize size = corner.size();
    if (overlap > 0) {
        switch (barShapeOf(position, TabWidget::Rounded)) {
        case TabBar::RoundedSouth:
            option.rect = QRect(0, 0, size.width(), overlap);
            break;
        case TabBar::RoundedWest:
            option.rect = QRect(size.width() - overlap, 0, overlap, size.height());
            break;
        case TabBar::RoundedEast:
            option.rect = QRect(0, 0, overlap, size.height());
            break;
        default:
            option.rect = QRect(0, size.height() - overlap, size.width(), overlap);
            break;
        }
    }
    option.rect.translate(corner.pos());
    painter.drawPrimitive(QStyle::PE_FrameTabBarBase, option);
}

// --- TabWidget ---

TabWidget::TabWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(*this)) {
    d->stack = new QStackedWidget(this);
    d->stack->setObjectName(QStringLiteral("qt_tabwidget_stackedwidget"));
    d->stack->setLineWidth(0);
    d->stack->setSizePolicy(
        QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::TabWidget));
    connect(d->stack, &QStackedWidget::widgetRemoved, this, [this](int index) { d->pageRemoved(index); });
    auto *bar = new TabBar(this);
    bar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    bar->setDrawBase(false);
    d->attachBar(bar);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding, QSizePolicy::TabWidget));
    setFocusPolicy(Qt::TabFocus);
    setTabPosition(
        static_cast<TabPosition>(style()->styleHint(QStyle::SH_TabWidget_DefaultTabPosition, nullptr, this)));
}

TabWidget::~TabWidget() {
    // The pages die with the stack after this object's own part is gone: they must not reach it.
    disconnect(d->stack, nullptr, this, nullptr);
    disconnect(d->bar, nullptr, this, nullptr);
}

int TabWidget::addTab(QWidget *widget, const QString &label) {
    return insertTab(-1, widget, label);
}

int TabWidget::addTab(QWidget *widget, const QIcon &icon, const QString &label) {
    return insertTab(-1, widget, icon, label);
}

int TabWidget::insertTab(int index, QWidget *widget, const QString &label) {
    return insertTab(index, widget, QIcon(), label);
}

int TabWidget::insertTab(int index, QWidget *widget, const QIcon &icon, const QString &label) {
    if (!widget) {
        qWarning("TabWidget::insertTab: a null page is not added");
        return -1;
    }
    if (widget == this || widget->isAncestorOf(this)) {
        qWarning("TabWidget::insertTab: the tab widget itself or one of its parents cannot be its page");
        return -1;
    }
    if (widget == d->bar || widget == d->stack || widget == d->leftCorner || widget == d->rightCorner) {
        qWarning("TabWidget::insertTab: the tab bar, the page stack or a corner widget cannot be a page");
        return -1;
    }
    const int at = d->stack->insertWidget(index, widget);
    // The first tab becomes current: a handler of currentChanged may delete the tab widget.
    const QPointer<TabWidget> alive(this);
    d->bar->insertTab(at, icon, label);
    if (!alive) {
        return at;
    }
    d->layOut();
    tabInserted(at);
    return at;
}

void TabWidget::removeTab(int index) {
    if (QWidget *page = d->stack->widget(index)) {
        // The stack tells of the removal, and the tab goes with it.
        d->stack->removeWidget(page);
    }
}

bool TabWidget::isTabEnabled(int index) const {
    return d->bar->isTabEnabled(index);
}

void TabWidget::setTabEnabled(int index, bool enabled) {
    // Held by a guard across the bar's change: disabling the current tab raises currentChanged, whose
    // handler may delete or remove pages, and then another page would be at this index.
    const QPointer<QWidget> page = d->stack->widget(index);
    d->bar->setTabEnabled(index, enabled);
    if (page) {
        page->setEnabled(enabled);
    }
}

bool TabWidget::isTabVisible(int index) const {
    return d->bar->isTabVisible(index);
}

void TabWidget::setTabVisible(int index, bool visible) {
    // Held by guards across the bar's change: hiding the current tab raises currentChanged, whose handler
    // may delete the page, or the tab widget.
    const QPointer<QWidget> page = d->stack->widget(index);
    const QPointer<TabWidget> alive(this);
    const bool currentWasVisible = d->bar->isTabVisible(d->bar->currentIndex());
    d->bar->setTabVisible(index, visible);
    if (!alive) {
        return;
    }
    if (!visible) {
        if (page) {
            page->setVisible(false);
        }
    } else if (!currentWasVisible) {
        // The first tab shown again after all were hidden becomes current, and a handler of currentChanged
        // may delete the tab widget.
        setCurrentIndex(index);
        if (!alive) {
            return;
        }
        if (page) {
            page->setVisible(true);
        }
    }
    d->layOut();
}

QString TabWidget::tabText(int index) const {
    return d->bar->tabText(index);
}

void TabWidget::setTabText(int index, const QString &text) {
    d->bar->setTabText(index, text);
    d->layOut();
}

QIcon TabWidget::tabIcon(int index) const {
    return d->bar->tabIcon(index);
}

void TabWidget::setTabIcon(int index, const QIcon &icon) {
    d->bar->setTabIcon(index, icon);
    d->layOut();
}

void TabWidget::setTabToolTip(int index, const QString &tip) {
    d->bar->setTabToolTip(index, tip);
}

QString TabWidget::tabToolTip(int index) const {
    return d->bar->tabToolTip(index);
}

void TabWidget::setTabWhatsThis(int index, const QString &text) {
    d->bar->setTabWhatsThis(index, text);
}

QString TabWidget::tabWhatsThis(int index) const {
    return d->bar->tabWhatsThis(index);
}

int TabWidget::currentIndex() const {
    return d->bar->currentIndex();
}

QWidget *TabWidget::currentWidget() const {
    return d->stack->currentWidget();
}

QWidget *TabWidget::widget(int index) const {
    return d->stack->widget(index);
}

int TabWidget::indexOf(const QWidget *widget) const {
    return widget ? d->stack->indexOf(widget) : -1;
}

int TabWidget::count() const {
    return d->bar->count();
}

TabWidget::TabPosition TabWidget::tabPosition() const {
    return d->position;
}

void TabWidget::setTabPosition(TabPosition position) {
    if (position < North || position > East) {
        qWarning("TabWidget::setTabPosition: %d is no tab position", int(position));
        return;
    }
    if (d->position == position) {
        return;
    }
    d->position = position;
    d->updateBarShape();
}

void TabWidget::writeTabPosition(const TabPosition &position) {
    if (const auto written = tabcontrol::writtenEnum(position, North, East, "TabWidget::setTabPosition",
                                                     "tabPosition", "TabWidget::TabPosition")) {
        setTabPosition(*written);
    }
}

bool TabWidget::tabsClosable() const {
    return d->bar->tabsClosable();
}

void TabWidget::setTabsClosable(bool closeable) {
    if (tabsClosable() == closeable) {
        return;
    }
    d->bar->setTabsClosable(closeable);
    d->forwardCloseRequests(closeable);
    d->layOut();
}

bool TabWidget::isMovable() const {
    return d->bar->isMovable();
}

void TabWidget::setMovable(bool movable) {
    d->bar->setMovable(movable);
}

TabWidget::TabShape TabWidget::tabShape() const {
    return d->shape;
}

void TabWidget::setTabShape(TabShape shape) {
    if (shape != Rounded && shape != Triangular) {
        qWarning("TabWidget::setTabShape: %d is no tab shape", int(shape));
        return;
    }
    if (d->shape == shape) {
        return;
    }
    d->shape = shape;
    d->updateBarShape();
}

void TabWidget::writeTabShape(const TabShape &shape) {
    if (const auto written = tabcontrol::writtenEnum(shape, Rounded, Triangular, "TabWidget::setTabShape",
                                                     "tabShape", "TabWidget::TabShape")) {
        setTabShape(*written);
    }
}

QSize TabWidget::sizeHint() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.state = QStyle::State_None;
    const QSize left = d->leftCorner ? d->leftCorner->sizeHint() : QSize(0, 0);
    const QSize right = d->rightCorner ? d->rightCorner->sizeHint() : QSize(0, 0);
    d->layOutIfPending();
    const QSize content =
        contentSize(isHorizontal(d->position), left, right, d->shownPagesHint(), d->barHintForSizeHints());
    return style()->sizeFromContents(QStyle::CT_TabWidget, &option, content, this);
}

QSize TabWidget::minimumSizeHint() const {
    const QSize left = d->leftCorner ? d->leftCorner->minimumSizeHint() : QSize(0, 0);
    const QSize right = d->rightCorner ? d->rightCorner->minimumSizeHint() : QSize(0, 0);
    d->layOutIfPending();
    const QSize pages = d->stack->minimumSizeHint();
    const QSize bar = d->isBarAutoHidden() ? QSize() : d->bar->minimumSizeHint();
    const QSize content = contentSize(isHorizontal(d->position), left, right, pages, bar);
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.palette = palette();
    option.state = QStyle::State_None;
    return style()->sizeFromContents(QStyle::CT_TabWidget, &option, content, this);
}

int TabWidget::heightForWidth(int width) const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.state = QStyle::State_None;
    const QSize padding = style()->sizeFromContents(QStyle::CT_TabWidget, &option, QSize(0, 0), this);
    const QSize left = d->leftCorner ? d->leftCorner->sizeHint() : QSize(0, 0);
    const QSize right = d->rightCorner ? d->rightCorner->sizeHint() : QSize(0, 0);
    d->layOutIfPending();
    const bool horizontal = isHorizontal(d->position);
    QSize bar = d->barHintForSizeHints();
    const int contentsWidth = width - padding.width();
    const bool barInRows = horizontal && !d->isBarAutoHidden() && d->bar->hasHeightForWidth();
    if (barInRows) {
        // Rows: as many as the tabs need beside the corner widgets, within the rows allowed.
        const int barWidth = std::max(1, contentsWidth - left.width() - right.width());
        // Against the widget's own cap, not the one the last layout fitted the bar to, so that the answer
        // depends on the width alone.
        bar = QSize(std::min(bar.width(), barWidth), d->bar->heightForRows(barWidth, d->maximumRows));
    }
    int pageWidth = contentsWidth;
    if (!horizontal) {
        pageWidth -= std::max({bar.width(), left.width(), right.width()});
    }
    int pageHeight = d->stack->heightForWidth(pageWidth);
    if (barInRows && pageHeight < 0) {
        // Only the rows depend on the width: the pages ask for the height they always do, and no less than
        // their smallest.
        pageHeight = std::max(d->shownPagesHint().height(), d->stack->minimumSizeHint().height());
    }
    const QSize pages(pageWidth, pageHeight);
    return (contentSize(horizontal, left, right, pages, bar) + padding).height();
}

bool TabWidget::hasHeightForWidth() const {
    return sizePolicy().hasHeightForWidth() || d->stack->hasHeightForWidth() ||
           (isHorizontal(d->position) && d->bar->hasHeightForWidth());
}

void TabWidget::setCornerWidget(QWidget *widget, Qt::Corner corner) {
    if (widget && (widget == this || widget->isAncestorOf(this) || widget == d->bar || widget == d->stack ||
                   d->stack->indexOf(widget) >= 0)) {
        qWarning("TabWidget::setCornerWidget: the tab widget, one of its parents, its tab bar or one of its "
                 "pages cannot be a corner widget");
        return;
    }
    if (widget && widget->parentWidget() != this) {
        widget->setParent(this);
    }
    QPointer<QWidget> &slot = (corner & Qt::TopRightCorner) ? d->rightCorner : d->leftCorner;
    if (slot && slot != widget) {
        slot->hide();
    }
    slot = widget;
    d->layOut();
}

QWidget *TabWidget::cornerWidget(Qt::Corner corner) const {
    return d->cornerAt(corner);
}

Qt::TextElideMode TabWidget::elideMode() const {
    return d->bar->elideMode();
}

void TabWidget::setElideMode(Qt::TextElideMode mode) {
    d->bar->setElideMode(mode);
}

void TabWidget::writeElideMode(const Qt::TextElideMode &mode) {
    if (const auto written =
            tabcontrol::writtenEnum(mode, Qt::ElideLeft, Qt::ElideNone, "TabWidget::setElideMode",
                                    "elideMode", "Qt::TextElideMode")) {
        setElideMode(*written);
    }
}

QSize TabWidget::iconSize() const {
    return d->bar->iconSize();
}

void TabWidget::setIconSize(const QSize &size) {
    d->bar->setIconSize(size);
}

bool TabWidget::usesScrollButtons() const {
    return d->bar->usesScrollButtons();
}

void TabWidget::setUsesScrollButtons(bool useButtons) {
    d->bar->setUsesScrollButtons(useButtons);
}

bool TabWidget::documentMode() const {
    return d->bar->documentMode();
}

void TabWidget::setDocumentMode(bool set) {
    d->bar->setDocumentMode(set);
    d->bar->setExpanding(!set);
    d->bar->setDrawBase(set);
    d->layOut();
}

bool TabWidget::tabBarAutoHide() const {
    return d->bar->autoHide();
}

void TabWidget::setTabBarAutoHide(bool enabled) {
    d->bar->setAutoHide(enabled);
}

bool TabWidget::multiRow() const {
    return d->multiRow;
}

void TabWidget::setMultiRow(bool on) {
    if (d->multiRow == on) {
        return;
    }
    d->multiRow = on;
    d->bar->setMultiRow(on);
    if (!on) {
        d->bar->setMaximumRows(0);
    }
    d->layOut();
    emit multiRowChanged(on);
}

int TabWidget::maximumRows() const {
    return d->maximumRows;
}

void TabWidget::setMaximumRows(int rows) {
    rows = std::max(0, rows);
    if (d->maximumRows == rows) {
        return;
    }
    d->maximumRows = rows;
    d->layOut();
    emit maximumRowsChanged(rows);
}

void TabWidget::clear() {
    // The pages there as it starts, from the first: a handler of currentChanged may add a page each time one
    // goes (QTabWidget, which removes until none is left, then never returns), and what it adds stays.
    std::vector<QPointer<QWidget>> pages;
    pages.reserve(static_cast<std::size_t>(d->stack->count()));
    for (int index = 0; index < d->stack->count(); ++index) {
        pages.emplace_back(d->stack->widget(index));
    }
    const QPointer<TabWidget> alive(this);
    for (const QPointer<QWidget> &page : pages) {
        if (!alive) {
            return;
        }
        if (page) {
            removeTab(d->stack->indexOf(page));
        }
    }
}

TabBar *TabWidget::tabBar() const {
    return d->bar;
}

void TabWidget::setCurrentIndex(int index) {
    d->bar->setCurrentIndex(index);
}

void TabWidget::setCurrentWidget(QWidget *widget) {
    d->bar->setCurrentIndex(indexOf(widget));
}

void TabWidget::tabInserted(int) {}

void TabWidget::tabRemoved(int) {}

void TabWidget::showEvent(QShowEvent *) {
    d->layOut();
}

void TabWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    d->layOut();
}

void TabWidget::keyPressEvent(QKeyEvent *event) {
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tabKey || count() <= 1 || !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const int step = (event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier)) ? -1 : 1;
    const int pages = count();
    int page = currentIndex();
    const QPointer<TabWidget> alive(this);
    for (int pass = 0; pass < pages; ++pass) {
        page = (page + step + pages) % pages;
        // A hidden tab cannot be shown by the keyboard any more than a disabled one.
        if (d->bar->isTabEnabled(page) && d->bar->isTabVisible(page)) {
            setCurrentIndex(page); // a handler of currentChanged may delete the tab widget
            break;
        }
    }
    if (alive && !QApplication::focusWidget()) {
        d->bar->setFocus();
    }
}

void TabWidget::paintEvent(QPaintEvent *) {
    if (documentMode()) {
        QStylePainter painter(this, d->bar);
        for (const QWidget *corner : {d->leftCorner.data(), d->rightCorner.data()}) {
            if (corner) {
                d->paintDocumentModeCorner(painter, *corner);
            }
        }
        return;
    }
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = d->panelRect;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

void TabWidget::setTabBar(TabBar *bar) {
    if (!bar) {
        qWarning("TabWidget::setTabBar: a null tab bar is not taken");
        return;
    }
    if (bar == d->bar) {
        return;
    }
    if (bar->isAncestorOf(this) || d->stack->indexOf(bar) >= 0 || bar == d->leftCorner ||
        bar == d->rightCorner) {
        qWarning("TabWidget::setTabBar: a page, a corner widget or a parent cannot be the tab bar");
        return;
    }
    if (auto *owner = qobject_cast<TabWidget *>(bar->parentWidget()); owner && owner->tabBar() == bar) {
        qWarning("TabWidget::setTabBar: the tab bar of another tab widget is not taken");
        return;
    }
    d->attachBar(bar);
}

void TabWidget::changeEvent(QEvent *event) {
    if (event->type() == QEvent::StyleChange) {
        d->layOut();
    }
    QWidget::changeEvent(event);
}

bool TabWidget::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::LayoutRequest:
        d->layOut(Private::Repaint::WhenMoved);
        break;
    case QEvent::ChildRemoved:
        // A corner widget deleted or given another parent leaves its corner empty. The child may be half
        // destroyed yet, so the parts are placed again once it is gone.
        for (QPointer<QWidget> *corner : {&d->leftCorner, &d->rightCorner}) {
            if (*corner == static_cast<QChildEvent *>(event)->child()) {
                *corner = nullptr;
            }
        }
        QMetaObject::invokeMethod(
            this, [this] { d->layOut(Private::Repaint::WhenMoved); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TabWidget::initStyleOption(QStyleOptionTabWidgetFrame *option) const {
    if (!option) {
        return;
    }
    d->initBasicStyleOption(option);
    const int baseHeight = style()->pixelMetric(QStyle::PM_TabBarBaseHeight, nullptr, this);
    QSize barSize(0, d->stack->frameWidth());
    if (d->bar->isVisibleTo(this)) {
        barSize = d->rowsBarSize.isValid() && d->multiRow ? d->rowsBarSize : d->bar->sizeHint();
        if (documentMode()) {
            if (isHorizontal(d->position)) {
                barSize.setWidth(width());
            } else {
                barSize.setHeight(height());
            }
        }
    }
    auto cornerSize = [&](const QWidget *corner) {
        if (!corner) {
            return QSize(0, 0);
        }
        const QSize hint = corner->sizeHint();
        return hint.boundedTo(QSize(hint.width(), barSize.height() - baseHeight));
    };
    option->rightCornerWidgetSize = cornerSize(d->rightCorner);
    option->leftCornerWidgetSize = cornerSize(d->leftCorner);
    option->tabBarSize = barSize;
    QRect selected = d->bar->tabRect(d->bar->currentIndex());
    selected.translate(d->bar->pos());
    option->selectedTabRect = selected;
    option->tabBarRect = d->bar->geometry();
}
