#include "components/tabcontrol/tabcontrol.h"

#include "components/tabcontrol/tabaccessible.h"
#include "components/tabcontrol/tabcontrol_p.h"
#include "strip/failure.h"
#include "strip/imagesource.h"
#include "strip/twips.h"

#include <QFontMetrics>
#include <QToolButton>

#include <algorithm>

using tabcontrol::guarded;
using tabcontrol::Tab;
using tabcontrol::TabLayout;
using tabcontrol::TabMeasure;

namespace {

// The size hint's page: room for a few lines of content below (or beside) the tabs.
constexpr int PreferredPageExtent = 120;
// The size hint's length along the strip follows the tabs up to this many pixels; beyond it the strip
// scrolls or wraps instead of asking for an ever wider window.
constexpr int PreferredLengthLimit = 640;

QSize oriented(tabcontrol::Edge edge, int along, int across) {
    return tabcontrol::isVertical(edge) ? QSize(across, along) : QSize(along, across);
}

// Room across the strip for the size hints' sample layout: far more than any band and frame take.
constexpr int SampleThickness = 1 << 16;

// A rectangle's pixels along the strip or across it, first and last included.
struct PixelRun {
    int first = 0;
    int last = -1;
};

PixelRun alongOf(const QRect &rect, bool vertical) {
    return vertical ? PixelRun{rect.top(), rect.bottom()} : PixelRun{rect.left(), rect.right()};
}

PixelRun acrossOf(const QRect &rect, bool vertical) {
    return vertical ? PixelRun{rect.left(), rect.right()} : PixelRun{rect.top(), rect.bottom()};
}

bool overlap(const PixelRun &a, const PixelRun &b) {
    return a.first <= b.last && b.first <= a.last;
}

} // namespace

namespace tabcontrol {

void checkEdge(Edge edge) {
    const int code = static_cast<int>(edge);
    if (code < static_cast<int>(Edge::Top) || code > static_cast<int>(Edge::Right)) {
        throw strip::Failure(
            QStringLiteral("Align: %1 is out of range 0 to 3 (0 top, 1 left, 2 bottom, 3 right)").arg(code));
    }
}

void checkDrawStyle(DrawStyle style) {
    const int code = static_cast<int>(style);
    if (code < static_cast<int>(DrawStyle::Standard) || code > static_cast<int>(DrawStyle::DevStudio)) {
        throw strip::Failure(
            QStringLiteral("Style: %1 is out of range 0 to 2 (0 standard, 1 flat, 2 DevStudio)").arg(code));
    }
}

} // namespace tabcontrol

// --- inner state ---

TabControl::Private::Private(TabControl &owner)
    : q(owner)
    , style(tabcontrol::makeTabStyle(DrawStyle::Standard, owner)) {}

tabcontrol::StripLook TabControl::Private::look() const {
    tabcontrol::StripLook look;
    look.edge = edge;
    look.buttons = buttons;
    look.flatButtons = buttons && flatButtons;
    look.flatSeparators = buttons && flatButtons && flatSeparators;
    look.hasFocus = q.hasFocus();
    return look;
}

bool TabControl::Private::tracksHover() const {
    // Flat buttons rise under the pointer whether or not hot tracking is on.
    return hotTrack || (buttons && flatButtons);
}

void TabControl::Private::refresh() {
    layoutDirty = true;
    ++generation;
    q.update();
}

bool TabControl::Private::layoutCurrent() const {
    // A hidden widget hears of a resize only when it is shown, so the size is checked as well.
    return !layoutDirty && layoutSize == q.size();
}

const TabLayout &TabControl::Private::ensureLayout() {
    if (!layoutCurrent()) {
        computeLayoutNow();
    }
    return layout;
}

void TabControl::Private::computeLayoutNow() {
    metrics = style->metrics(q.font(), look());
    tabcontrol::LayoutOptions options;
    options.edge = edge;
    options.multiLine = multiLine;
    options.buttons = buttons;
    options.selected = model.selected() - 1;
    options.firstVisible = requestedFirst;
    const QSize size = q.size();

    if (revealSelected || multiLine || model.isEmpty()) {
        layout = tabcontrol::computeLayout(measures, size, options, metrics);
    } else {
        // Scrolled by the person: lay out where they scrolled to, whatever the selection. When the selected
        // tab is in view there, lay out again with it, so that it is drawn standing out; that keeps the
        // scroll position, because the selected tab needs no scrolling.
        const int selected = options.selected;
        options.selected = -1;
        TabLayout scrolled = tabcontrol::computeLayout(measures, size, options, metrics);
        if (scrolled.band.contains(scrolled.tabRects[static_cast<std::size_t>(selected)])) {
            options.selected = selected;
            options.firstVisible = scrolled.firstVisible;
            layout = tabcontrol::computeLayout(measures, size, options, metrics);
        } else {
            layout = std::move(scrolled);
        }
    }
    requestedFirst = layout.firstVisible;
    layoutSize = size;
    layoutDirty = false;
    findRows();
    syncScrollButtons();
}

void TabControl::Private::findRows() {
    rowStarts.clear();
    const std::vector<int> &rows = layout.tabRows;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (index == 0 || rows[index] != rows[index - 1]) {
            rowStarts.push_back(static_cast<int>(index));
        }
    }
    rowStarts.push_back(static_cast<int>(rows.size()));
}

void TabControl::Private::forEachUnselectedTabNear(const QRect &area, int reach,
                                                   const std::function<bool(int)> &visit) const {
    const bool vertical = tabcontrol::isVertical(edge);
    const QRect grown = area.adjusted(-reach, -reach, reach, reach);
    const PixelRun wantedAlong = alongOf(grown, vertical);
    const PixelRun wantedAcross = acrossOf(grown, vertical);
    const std::vector<QRect> &rects = layout.tabRects;
    const int selected = model.selected() - 1;
    for (std::size_t row = 0; row + 1 < rowStarts.size(); ++row) {
        const int begin = rowStarts[row];
        const int end = rowStarts[row + 1];
        // A row's tabs share its place across the strip, apart from the selected tab's raise; the first and
        // the last tab together cover it either way.
        const auto front = static_cast<std::size_t>(begin);
        const auto back = static_cast<std::size_t>(end - 1);
        if (!overlap(acrossOf(rects[front].united(rects[back]), vertical), wantedAcross)) {
            continue;
        }
        // Along a row the other tabs follow one another, their ends in order; the selected tab's raise
        // reaches past its neighbours, so the search judges it by the tab before it (or as ending before the
        // area when it starts the row), which keeps the order and skips only the selected tab itself.
        auto endsBeforeArea = [&](int index) {
            if (index == selected) {
                if (index == begin) {
                    return true;
                }
                --index;
            }
            return alongOf(rects[static_cast<std::size_t>(index)], vertical).last < wantedAlong.first;
        };
        int low = begin;
        int high = end;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (endsBeforeArea(middle)) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        for (int index = low; index < end; ++index) {
            if (index == selected) {
                continue;
            }
            if (alongOf(rects[static_cast<std::size_t>(index)], vertical).first > wantedAlong.last) {
                break;
            }
            if (!visit(index + 1)) {
                return;
            }
        }
    }
}

void TabControl::Private::syncScrollButtons() {
    if (!layout.scrolls) {
        scrollBack->hide();
        scrollForward->hide();
        return;
    }
    const bool vertical = tabcontrol::isVertical(edge);
    scrollBack->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
    scrollForward->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
    const QRect arrows = layout.arrows;
    if (vertical) {
        const int half = arrows.height() / 2;
        scrollBack->setGeometry(arrows.x(), arrows.y(), arrows.width(), half);
        scrollForward->setGeometry(arrows.x(), arrows.y() + half, arrows.width(), arrows.height() - half);
    } else {
        const int half = arrows.width() / 2;
        scrollBack->setGeometry(arrows.x(), arrows.y(), half, arrows.height());
        scrollForward->setGeometry(arrows.x() + half, arrows.y(), arrows.width() - half, arrows.height());
    }
    scrollBack->setEnabled(layout.canScrollBack);
    scrollForward->setEnabled(layout.canScrollForward);
    scrollBack->show();
    scrollForward->show();
}

void TabControl::Private::scrollBy(int tabs) {
    const TabLayout &current = ensureLayout();
    if (!current.scrolls) {
        return;
    }
    if ((tabs < 0 && !current.canScrollBack) || (tabs > 0 && !current.canScrollForward)) {
        return;
    }
    requestedFirst = std::clamp(current.firstVisible + tabs, 0, model.count() - 1);
    revealSelected = false;
    refresh();
}

QPoint TabControl::Private::hostOffset() const {
    // The host window is the strip's parent; a strip that is a window of its own is its own host.
    return q.isWindow() ? QPoint() : q.pos();
}

bool TabControl::Private::hasImage(int iconIndex) const {
    return images && iconIndex >= 0 && iconIndex < images->imageCount();
}

TabMeasure TabControl::Private::measure(const Tab &tab) const {
    TabMeasure measure;
    measure.textWidth = QFontMetrics(q.font()).horizontalAdvance(tab.text);
    measure.hasIcon = hasImage(tab.iconIndex);
    return measure;
}

void TabControl::Private::refreshIconPresence() {
    for (int index = 1; index <= model.count(); ++index) {
        measures[static_cast<std::size_t>(index - 1)].hasIcon = hasImage(model.at(index).iconIndex);
    }
}

void TabControl::Private::remeasureAll() {
    const QFontMetrics fontMetrics(q.font());
    for (int index = 1; index <= model.count(); ++index) {
        measures[static_cast<std::size_t>(index - 1)].textWidth =
            fontMetrics.horizontalAdvance(model.at(index).text);
    }
}

void TabControl::Private::insertTab(int before, Tab tab, const QString &what) {
    // Measured first, so that nothing is left half done when the model refuses the place.
    const TabMeasure tabMeasure = measure(tab);
    const bool selectionChanged = model.insert(before, std::move(tab), what);
    measures.insert(measures.begin() + (before - 1), tabMeasure);
    captions.insert(captions.begin() + (before - 1), tabcontrol::PreparedCaption{});
    emit q.tabInserted(before);
    afterTabsChanged(selectionChanged);
}

void TabControl::Private::removeTabAt(int index, const QString &what) {
    emit q.tabAboutToBeRemoved(index);
    const bool selectionChanged = model.remove(index, what);
    measures.erase(measures.begin() + (index - 1));
    captions.erase(captions.begin() + (index - 1));
    afterTabsChanged(selectionChanged);
}

void TabControl::Private::afterTabsChanged(bool selectionChanged) {
    // Indices have moved: the pointer's and the button's tab are found again on the next mouse event.
    hotTab = 0;
    pressedTab = 0;
    ++tabsVersion;
    if (selectionChanged) {
        revealSelected = true;
    }
    refresh();
    emit q.tabsChanged();
    if (selectionChanged) {
        emit q.selectionChanged(model.selected());
    }
}

void TabControl::Private::selectTab(int index, const QString &what) {
    const int oldSelected = model.selected();
    if (!model.select(index, what)) {
        return;
    }
    revealSelected = true;
    repaintSelectionChange(oldSelected);
    emit q.selectionChanged(index);
}

void TabControl::Private::repaintSelectionChange(int oldSelected) {
    ++generation;
    if (!layoutCurrent()) {
        q.update();
        return;
    }
    // Usually only the two tabs change: repaint just them, unless the new layout moved anything else (a
    // scroll, a row brought next to the page).
    const TabLayout before = layout;
    computeLayoutNow();
    const int newSelected = model.selected();
    auto at = [](const TabLayout &l, int index) { return l.tabRects[static_cast<std::size_t>(index - 1)]; };
    bool onlyTheTwoMoved = before.band == layout.band && before.page == layout.page &&
                           before.pageFrame == layout.pageFrame && before.arrows == layout.arrows &&
                           before.firstVisible == layout.firstVisible && before.tabRows == layout.tabRows;
    for (int index = 1; onlyTheTwoMoved && index <= model.count(); ++index) {
        if (index != oldSelected && index != newSelected && at(before, index) != at(layout, index)) {
            onlyTheTwoMoved = false;
        }
    }
    if (!onlyTheTwoMoved) {
        q.update();
        return;
    }
    // A selected tab joins the page across the frame line, so that line is repainted with it.
    const int joint = metrics.frameWidth;
    QRegion dirty;
    for (const int index : {oldSelected, newSelected}) {
        if (index >= 1 && index <= model.count()) {
            dirty += at(before, index).adjusted(-joint, -joint, joint, joint);
            dirty += at(layout, index).adjusted(-joint, -joint, joint, joint);
        }
    }
    q.update(dirty);
}

void TabControl::Private::updateTab(int index) {
    if (index < 1 || index > model.count()) {
        return;
    }
    if (!layoutCurrent()) {
        q.update(); // the whole strip is repainted with the new layout anyway
    } else {
        q.update(layout.tabRects[static_cast<std::size_t>(index - 1)]);
    }
}

void TabControl::Private::moveMarker(int &marker, int index) {
    if (index == marker) {
        return;
    }
    const int old = marker;
    marker = index;
    updateTab(old);
    updateTab(index);
}

void TabControl::Private::setHotTab(int index) {
    moveMarker(hotTab, index);
}

void TabControl::Private::setPressedTab(int index) {
    moveMarker(pressedTab, index);
}

// --- the widget ---

TabControl::TabControl(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto makeArrow = [this](const char *name, const QString &accessibleName, int step) {
        auto *arrow = new QToolButton(this);
        arrow->setObjectName(QLatin1String(name));
        arrow->setAccessibleName(accessibleName);
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->hide();
        connect(arrow, &QToolButton::clicked, this,
                [this, step] { guarded("scrolling", [&] { d->scrollBy(step); }); });
        return arrow;
    };
    d->scrollBack = makeArrow("scrollBack", QStringLiteral("Scroll back"), -1);
    d->scrollForward = makeArrow("scrollForward", QStringLiteral("Scroll forward"), +1);
    TabStripAccessible::installFactory();
}

TabControl::~TabControl() = default;

int TabControl::tabCount() const {
    return d->model.count();
}

QString TabControl::tabText(int index) const {
    return d->model.tab(index, QStringLiteral("TabText")).text;
}

int TabControl::tabIconIndex(int index) const {
    return d->model.tab(index, QStringLiteral("TabIconIndex")).iconIndex;
}

QString TabControl::tabKey(int index) const {
    return d->model.tab(index, QStringLiteral("TabKey")).key;
}

int TabControl::tabItemData(int index) const {
    return d->model.tab(index, QStringLiteral("TabItemData")).itemData;
}

int TabControl::findTab(const QString &reference) const {
    return d->model.resolve(reference, QStringLiteral("Tab reference"));
}

void TabControl::appendTab(const QString &text, int iconIndex, const QString &key, int itemData) {
    d->insertTab(d->model.count() + 1, Tab{text, iconIndex, key, itemData}, QStringLiteral("AddTab"));
}

void TabControl::insertTab(const QString &before, const QString &text, int iconIndex, const QString &key,
                           int itemData) {
    const QString what = QStringLiteral("AddTab: insert before");
    d->insertTab(d->model.resolve(before, what), Tab{text, iconIndex, key, itemData}, what);
}

void TabControl::removeTab(const QString &reference) {
    const QString what = QStringLiteral("RemoveTab");
    d->removeTabAt(d->model.resolve(reference, what), what);
}

void TabControl::removeAllTabs() {
    if (d->model.isEmpty()) {
        return;
    }
    emit tabsAboutToBeCleared();
    const bool selectionChanged = d->model.clear();
    d->measures.clear();
    d->captions.clear();
    d->requestedFirst = 0;
    d->afterTabsChanged(selectionChanged);
}

int TabControl::selectedTabIndex() const {
    return d->model.selected();
}

void TabControl::setSelectedTabIndex(int index) {
    d->selectTab(index, QStringLiteral("SelectedTabIndex"));
}

void TabControl::clickTab(int index) {
    d->model.checkIndex(index, QStringLiteral("Click"));
    const quint64 tabsBefore = d->tabsVersion;
    bool cancel = false;
    emit tabBeforeClick(index, &cancel);
    if (cancel || d->tabsVersion != tabsBefore) {
        // Kept, or a handler added or removed tabs so that the index may no longer name the tab clicked.
        return;
    }
    d->selectTab(index, QStringLiteral("Click"));
    emit tabClicked(index);
}

void TabControl::setIconList(QObject *iconList) {
    const strip::ImageSource *images = nullptr;
    if (iconList) {
        images = qobject_cast<strip::ImageSource *>(iconList);
        if (!images) {
            throw strip::Failure(QStringLiteral("IconList: %1 has no images to offer; it is not an icon list")
                                     .arg(QLatin1String(iconList->metaObject()->className())));
        }
    }
    if (iconList == d->iconList && images == d->images) {
        return;
    }
    disconnect(d->iconListGone);
    d->iconList = iconList;
    d->images = images;
    if (iconList) {
        d->iconListGone = connect(iconList, &QObject::destroyed, this, [this] {
            guarded("dropping the icon list", [&] {
                d->iconList = nullptr;
                d->images = nullptr;
                d->refreshIconPresence();
                d->refresh();
            });
        });
    }
    d->refreshIconPresence();
    d->refresh();
}

QObject *TabControl::iconList() const {
    return d->iconList;
}

bool TabControl::multiLine() const {
    return d->multiLine;
}

void TabControl::setMultiLine(bool on) {
    if (d->multiLine == on) {
        return;
    }
    d->multiLine = on;
    d->refresh();
}

bool TabControl::buttons() const {
    return d->buttons;
}

void TabControl::setButtons(bool on) {
    if (d->buttons == on) {
        return;
    }
    d->buttons = on;
    setMouseTracking(d->tracksHover());
    if (!d->tracksHover()) {
        d->hotTab = 0;
    }
    d->refresh();
}

bool TabControl::flatButtons() const {
    return d->flatButtons;
}

void TabControl::setFlatButtons(bool on) {
    if (d->flatButtons == on) {
        return;
    }
    d->flatButtons = on;
    setMouseTracking(d->tracksHover());
    if (!d->tracksHover()) {
        d->hotTab = 0;
    }
    d->refresh();
}

bool TabControl::flatSeparators() const {
    return d->flatSeparators;
}

void TabControl::setFlatSeparators(bool on) {
    if (d->flatSeparators == on) {
        return;
    }
    d->flatSeparators = on;
    d->refresh();
}

bool TabControl::hotTrack() const {
    return d->hotTrack;
}

void TabControl::setHotTrack(bool on) {
    if (d->hotTrack == on) {
        return;
    }
    d->hotTrack = on;
    setMouseTracking(d->tracksHover());
    if (!d->tracksHover()) {
        d->hotTab = 0;
    }
    d->refresh();
}

TabControl::Edge TabControl::alignment() const {
    return d->edge;
}

void TabControl::setAlignment(Edge edge) {
    tabcontrol::checkEdge(edge);
    if (d->edge == edge) {
        return;
    }
    d->edge = edge;
    d->refresh();
}

TabControl::DrawStyle TabControl::drawStyle() const {
    return d->drawStyle;
}

void TabControl::setDrawStyle(DrawStyle style) {
    tabcontrol::checkDrawStyle(style);
    if (d->drawStyle == style) {
        return;
    }
    d->style = tabcontrol::makeTabStyle(style, *this);
    d->drawStyle = style;
    d->refresh();
}

bool TabControl::ownerDraw() const {
    return d->ownerDraw;
}

void TabControl::setOwnerDraw(bool on) {
    if (d->ownerDraw == on) {
        return;
    }
    d->ownerDraw = on;
    d->refresh();
}

void TabControl::rebuild() {
    d->revealSelected = true;
    d->refreshIconPresence();
    d->refresh();
    d->ensureLayout();
}

QRect TabControl::pageRect() const {
    return d->ensureLayout().page;
}

QRect TabControl::tabRect(int index) const {
    d->model.checkIndex(index, QStringLiteral("Tab rectangle"));
    return d->ensureLayout().tabRects[static_cast<std::size_t>(index - 1)];
}

int TabControl::tabAt(const QPoint &point) const {
    const TabLayout &layout = d->ensureLayout();
    if (!layout.band.contains(point)) {
        return 0;
    }
    auto contains = [&](int index) {
        return layout.tabRects[static_cast<std::size_t>(index - 1)].contains(point);
    };
    // The selected tab is drawn over its neighbours, so it is hit first where they overlap.
    const int selected = d->model.selected();
    if (selected != 0 && contains(selected)) {
        return selected;
    }
    int hit = 0;
    d->forEachUnselectedTabNear(QRect(point, QSize(1, 1)), 0, [&](int index) {
        if (!contains(index)) {
            return true;
        }
        hit = index;
        return false;
    });
    return hit;
}

int TabControl::hotTabIndex() const {
    return d->tracksHover() ? d->hotTab : 0;
}

int TabControl::Private::thicknessBesidePage(const tabcontrol::LayoutMetrics &sizes) const {
    // Laid out by the layout itself, so that the hints cannot disagree with what the strip then draws.
    const TabMeasure oneTab;
    tabcontrol::LayoutOptions options;
    options.buttons = buttons;
    options.selected = 0;
    const QSize sample(tabcontrol::tabExtent(oneTab, sizes), SampleThickness);
    const TabLayout row = tabcontrol::computeLayout(std::span(&oneTab, 1), sample, options, sizes);
    return SampleThickness - row.page.height();
}

QSize TabControl::sizeHint() const {
    const tabcontrol::LayoutMetrics metrics = d->style->metrics(font(), d->look());
    int along = 0;
    for (const TabMeasure &measure : d->measures) {
        if (along >= PreferredLengthLimit) {
            break;
        }
        along += tabcontrol::tabExtent(measure, metrics) + (d->buttons ? metrics.buttonGap : 0);
    }
    const QSize minimum = minimumSizeHint();
    const int minimumAlong = tabcontrol::isVertical(d->edge) ? minimum.height() : minimum.width();
    along = std::clamp(along, minimumAlong, std::max(minimumAlong, PreferredLengthLimit));
    return oriented(d->edge, along, d->thicknessBesidePage(metrics) + PreferredPageExtent);
}

QSize TabControl::minimumSizeHint() const {
    const tabcontrol::LayoutMetrics metrics = d->style->metrics(font(), d->look());
    const int along = 2 * metrics.arrowExtent + metrics.minimumTabExtent;
    return oriented(d->edge, along, d->thicknessBesidePage(metrics));
}

void TabControl::resizeEvent(QResizeEvent *event) {
    guarded("resizing", [&] { d->refresh(); });
    QWidget::resizeEvent(event);
}

void TabControl::changeEvent(QEvent *event) {
    guarded("a change of font or style", [&] {
        if (event->type() == QEvent::FontChange) {
            d->remeasureAll();
            d->refresh();
        } else if (event->type() == QEvent::StyleChange) {
            // A fresh painter: metrics and any drawings kept for the old platform style go with it.
            d->style = tabcontrol::makeTabStyle(d->drawStyle, *this);
            d->refresh();
        }
    });
    QWidget::changeEvent(event);
}
