/*
 * Runs a strip of tabs with a page beside it. StripEngine holds the working state: the tab model,
 * the kept layout, the scroll position and the hot, pressed and dragged tabs. It reports changes
 * through a StripFace, and TabControl's own face turns model indices into the 1-based numbers of
 * its signals. A change is written to the model and its measures, then refresh() marks the layout
 * out of date and queues one repaint; ensureLayout() works the layout out when somebody needs it.
 * Signals run program code that may delete the widget or change its tabs, so steps after one test
 * a QPointer or check the index again. Setters throw strip::Failure on bad values, and guarded()
 * wraps the work that Qt's own code calls.
 */
#include "mervane/tabs/tabcontrol.h"

#include "mervane/strip/failure.h"
#include "mervane/strip/imagesource.h"
#include "mervane/strip/twips.h"
#include "rawenum.h"
#include "tabaccessible.h"
#include "tabcontrol_p.h"
#include "tabreferences.h"
#include "tabstylefactory.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QToolButton>

#include <algorithm>

using namespace mervane;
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

// Turns strip directions into widget ones: 640 along and 150 across is 640 x 150 on the top or
// bottom edge, and 150 x 640 on a side.
QSize oriented(tabcontrol::Edge edge, int along, int across) {
    return tabcontrol::isVertical(edge) ? QSize(across, along) : QSize(along, across);
}

// Room across the strip for the size hints' sample layout: far more than any band and frame take.
constexpr int SampleThickness = 1 << 16;

// The arrows' directions. A single line scrolls along: back points towards the first tab (to the right on a
// right-to-left strip). Several lines scroll across: forward, on the far side, points away from the page.
struct ArrowTypes {
    Qt::ArrowType back;
    Qt::ArrowType forward;
};

// The directions follow the layout's own edge and mirroring rather than the options, so that the
// arrows agree with the tabs as they were last laid out.
ArrowTypes arrowTypes(const TabLayout &layout) {
    const tabcontrol::Edge edge = layout.edge;
    if (!layout.multiLine) {
        if (tabcontrol::isVertical(edge)) {
            return {Qt::UpArrow, Qt::DownArrow};
        }
        return layout.mirrored ? ArrowTypes{Qt::RightArrow, Qt::LeftArrow}
                               : ArrowTypes{Qt::LeftArrow, Qt::RightArrow};
    }
    // Taken from where the page lies: with tabs on top the page is below, so back points down to
    // it and forward points up, away from it.
    switch (edge) {
    case tabcontrol::Edge::Top:
        return {Qt::DownArrow, Qt::UpArrow};
    case tabcontrol::Edge::Bottom:
        return {Qt::UpArrow, Qt::DownArrow};
    case tabcontrol::Edge::Left:
        return {Qt::RightArrow, Qt::LeftArrow};
    case tabcontrol::Edge::Right:
        return {Qt::LeftArrow, Qt::RightArrow};
    }
    // Reached only by an edge value outside the four enumerators, which is treated as the top.
    return {Qt::DownArrow, Qt::UpArrow};
}

} // namespace

namespace tabcontrol {

// An enum variable can hold a number that none of its names has, so the plain number is compared:
// -1 and 4 throw, 0 to 3 pass. setAlignment() calls this before it touches any state.
void checkEdge(Edge edge) {
    const int code = static_cast<int>(edge);
    if (code < static_cast<int>(Edge::Top) || code > static_cast<int>(Edge::Right)) {
        throw strip::Failure(
            QStringLiteral("Align: %1 is out of range 0 to 3 (0 top, 1 left, 2 bottom, 3 right)").arg(code));
    }
}

// Thrown before anything is replaced: setDrawStyle() calls this first, so a bad code leaves the
// current style and its metrics as they were.
void checkDrawStyle(DrawStyle style) {
    const int code = static_cast<int>(style);
    if (!isDrawStyle(code)) {
        throw strip::Failure(QStringLiteral("Style: %1 is out of range 0 to %2 (%3)")
                                 .arg(code)
                                 .arg(drawStyles().size() - 1)
                                 .arg(drawStyleCodes()));
    }
}

} // namespace tabcontrol

// --- inner state ---

int tabcontrol::StripFace::captionWidth(const QFontMetrics &metrics, const QString &caption) const {
    // The width of the caption as it is shown, not of the raw text. A face may override it, as
    // TabBar's does, and measure() and remeasureAll() both ask the face, so the two agree.
    return metrics.horizontalAdvance(tabcontrol::shownCaption(caption));
}

// The face may still be under construction here, since TabControl's Private passes itself, so the
// reference is kept and not called.
tabcontrol::StripEngine::StripEngine(QWidget &owner, StripFace &face)
    : q(owner)
    , face(face)
    , style(tabcontrol::makeTabStyle(DrawStyle::Standard, owner)) {}

// Keeps a count of tabs for each thickness across the strip, with 0 standing for no thickness.
// Going from 24 to 30 takes one from the count of 24, drops that entry when it reaches zero, and
// adds one to the count of 30. An insertion passes 0 as `before`, a removal 0 as `after`.
void tabcontrol::StripEngine::countThickness(int before, int after) {
    if (before == after) {
        return;
    }
    if (before > 0) {
        // A positive `before` must have been counted earlier, because the entry is used as found.
        // That is why callers pass the measure's old value, read before it is overwritten.
        const auto counted = thicknesses.find(before);
        if (--counted->second == 0) {
            thicknesses.erase(counted);
        }
    }
    if (after > 0) {
        ++thicknesses[after];
    }
}

// The part of the tab inside the band, so a tab scrolled half out of sight gives the half that
// shows. A bad index, -1 included, gives an empty rectangle.
QRect tabcontrol::StripEngine::visibleTabRect(int index) {
    if (!model.contains(index)) {
        return {};
    }
    const TabLayout &current = ensureLayout();
    const tabcontrol::TabParts tab = current.tab(index);
    return tab.visible() ? tab.rect & current.band : QRect();
}

int tabcontrol::StripEngine::tabAtPoint(const QPoint &point) {
    return tabcontrol::tabAt(ensureLayout(), point);
}

// --- TabControl's face: its 1-based signals ---

TabControl::Private::Private(TabControl &owner)
    : StripEngine(owner, *this)
    , owner(owner) {}

// The way in for public tab numbers: the result is an index into the model, and publicIndex() goes
// the other way. `what` names the call for the failure's message.
int TabControl::Private::indexOf(int index, const QString &what) const {
    return tabcontrol::checkedIndex(model, index, what);
}

const Tab &TabControl::Private::checkedTab(int index, const QString &what) const {
    return model.at(indexOf(index, what));
}

void TabControl::Private::tabInserted(int index) {
    emit owner.tabInserted(publicIndex(index));
}

void TabControl::Private::tabAboutToBeRemoved(int index) {
    emit owner.tabAboutToBeRemoved(publicIndex(index));
}

// The count is read after the first signal, so a handler that adds or removes tabs there has
// countChanged tell the number as it then stands. A move passes false, since the number of tabs
// stays.
void TabControl::Private::tabsChanged(bool countChanged) {
    const QPointer<TabControl> alive(&owner);
    emit owner.tabsChanged();
    if (alive && countChanged) {
        emit owner.countChanged(model.count());
    }
}

// Goes through click() rather than selectTab(), so that a tabBeforeClick handler can still refuse
// the change.
void TabControl::Private::pressTab(int index) {
    click(index);
}

// Asks and does no more: the tab stays until the program removes it.
void TabControl::Private::requestClose(int index) {
    emit owner.tabCloseRequested(publicIndex(index));
}

void TabControl::Private::tabMoved(int from, int to) {
    emit owner.tabMoved(publicIndex(from), publicIndex(to));
}

void TabControl::Private::tabChanged(int index) {
    emit owner.tabChanged(publicIndex(index));
}

void TabControl::Private::selectionChanged(int index) {
    // Both signals tell the same change: a handler of the first that selects another tab has that one told
    // by both, and the change it replaced is not told again after it.
    const quint64 announcement = ++selectionAnnouncements;
    const QPointer<TabControl> alive(&owner);
    emit owner.selectionChanged(publicIndex(index));
    // Say announcement 5 tells of tab 2 and a handler selects tab 3. The nested call is number 6
    // and sends both signals for tab 3; back here 5 is no longer the latest, so currentChanged is
    // not sent for tab 2.
    if (alive && announcement == selectionAnnouncements) {
        emit owner.currentChanged(publicIndex(index));
    }
}

tabcontrol::StripLook tabcontrol::StripOptions::look(bool rightToLeft, bool hasFocus) const {
    tabcontrol::StripLook look;
    look.edge = edge;
    look.mirrored = tabcontrol::mirrorsAlong(edge, rightToLeft);
    look.buttons = buttons;
    look.flatButtons = showsFlatButtons();
    look.flatSeparators = showsSeparators();
    look.hasFocus = hasFocus;
    // 0 leaves the icon's size to the drawing style; iconSize() then reads it from the style's
    // metrics.
    look.iconExtent = iconExtent;
    look.closeButtons = closable;
    return look;
}

// Selection, scroll position and dragged row are passed in, because they are the engine's changing
// state and not options a program sets.
tabcontrol::LayoutOptions tabcontrol::StripOptions::layoutOptions(bool rightToLeft, int selected,
                                                                  const ScrollPosition &scroll,
                                                                  bool revealSelected, int pageRow) const {
    tabcontrol::LayoutOptions options;
    options.edge = edge;
    options.rightToLeft = rightToLeft;
    options.multiLine = multiLine;
    options.buttons = buttons;
    options.separators = showsSeparators();
    options.selected = selected;
    options.firstVisible = scroll.firstVisible;
    options.firstRow = scroll.firstRow;
    options.scrollPixels = scroll.pixels;
    options.revealSelected = revealSelected;
    options.scrollButtons = scrollButtons;
    options.closeButtons = closable;
    options.pageRow = pageRow;
    options.rowShare = rowShare;
    options.maximumRows = maximumRows;
    options.pageAtLeast = pageAtLeast;
    options.keepsTabsInBand = keepsTabsInBand;
    return options;
}

tabcontrol::StripLook tabcontrol::StripEngine::look() const {
    return StripOptions::look(q.layoutDirection() == Qt::RightToLeft, q.hasFocus());
}

// Computes nothing, so several changes in a row cost one layout, worked out by the next
// ensureLayout(). Raising the generation tells whoever keeps a value worked out from the strip
// that it is stale.
void tabcontrol::StripEngine::refresh() {
    // The screen as it is now is noted before the layout is marked out of date.
    scheduleDamage();
    layoutDirty = true;
    ++generation;
}

// layoutSize belongs to the last computed layout, so `laid` must be that layout and not some other
// one.
tabcontrol::StripEngine::Frame tabcontrol::StripEngine::frameOf(const TabLayout &laid) const {
    return {layoutSize, laid.band, laid.page, laid.pageFrame};
}

// While the strip paints, the region is not kept: changedDuringPaint records just that something
// changed.
void tabcontrol::StripEngine::damage(const QRegion &region) {
    if (painting) {
        changedDuringPaint = true;
    } else {
        q.update(region);
    }
}

void tabcontrol::StripEngine::damageAll() {
    if (painting) {
        changedDuringPaint = true;
    } else {
        q.update();
    }
}

void tabcontrol::StripEngine::scheduleDamage() {
    if (painting) {
        // The paint that is running takes the change into its next frame.
        changedDuringPaint = true;
        return;
    }
    framesChangedByHandlers = 0;
    // The first change of a turn has already noted the old frame and posted the repaint. A later
    // one must not note it again, because the layout is out of date by then and the old band would
    // be lost.
    if (damagePending) {
        return;
    }
    damagePending = true;
    // What is on the screen now, before the change: the layout as last computed, if it is still the
    // strip's.
    damagedFrom = layoutCurrent() ? std::optional<Frame>(frameOf(layout())) : std::nullopt;
    // Once the changes of this turn of the event loop are all made; dropped with the widget. Posted before
    // the repaint of what is on the screen now, so that the paint that request brings already takes in
    // what the new layout adds to it.
    QMetaObject::invokeMethod(
        &q, [this] { guarded("repainting", [&] { applyDamage(); }); }, Qt::QueuedConnection);
    // The band is widened by the frame's width, because a selected tab reaches over the frame line
    // beside it, and then cut to the widget.
    if (damagedFrom && q.isVisible()) {
        const int joint = metrics.frameWidth;
        q.update(damagedFrom->band.adjusted(-joint, -joint, joint, joint) & q.rect());
    }
}

// Runs from the event queue after scheduleDamage() posted it. When the pending flag is already
// down there is nothing left to do.
void tabcontrol::StripEngine::applyDamage() {
    if (!damagePending) {
        return;
    }
    // Lowered before the layout is computed, so that a change made while laying out posts a
    // repaint of its own; with the flag still up scheduleDamage() would return early and that
    // change would be lost.
    damagePending = false;
    if (!q.isVisible()) {
        return; // a widget that is shown is painted whole
    }
    const std::optional<Frame> before = std::exchange(damagedFrom, std::nullopt);
    ensureLayout();
    damageSince(before);
}

void tabcontrol::StripEngine::damageSince(const std::optional<Frame> &before) {
    const Frame now = frameOf(layout());
    // The page, its frame and whatever the host put on the page are repainted only when the page area moved
    // or changed its size; otherwise only the band, where it was and where it is, with the frame's line
    // beside it that a selected tab joins.
    if (!before || before->size != now.size || before->page != now.page ||
        before->pageFrame != now.pageFrame) {
        damageAll();
        return;
    }
    const int joint = metrics.frameWidth;
    QRegion dirty;
    // Both places are taken, so that a band that moved or shrank is also cleared from where it
    // was. With a frame width of 1, a band 30 pixels high gives a strip of 32 before it is cut to
    // the widget.
    for (const QRect &band : {before->band, now.band}) {
        if (!band.isEmpty()) {
            dirty += band.adjusted(-joint, -joint, joint, joint) & q.rect();
        }
    }
    damage(dirty);
}

bool tabcontrol::StripEngine::layoutCurrent() const {
    // A hidden widget hears of a resize only when it is shown, so the size is checked as well.
    return !layoutDirty && layoutSize == q.size();
}

// The reference is to the kept layout, which the next computation replaces. Take out what is
// needed before calling refresh() and ensureLayout() again, as scrollBy() does with its new
// position.
const TabLayout &tabcontrol::StripEngine::ensureLayout() {
    if (!layoutCurrent()) {
        computeLayoutNow();
    }
    return layout();
}

// Metrics are asked of the drawing style again when something they depend on differs: the painter,
// the platform style, the font, the look or the screen's resolution. The painter is compared by
// address, so code that replaces it also resets metricsSource.
const tabcontrol::LayoutMetrics &
tabcontrol::StripEngine::currentMetrics(const tabcontrol::StripLook &stripLook) {
    MetricsSource source{style.get(), q.style(), q.font(), stripLook, q.logicalDpiX()};
    if (metricsSource != source) {
        metrics = style->metrics(source.font, stripLook);
        metricsSource = std::move(source);
    }
    return metrics;
}

// The page row is held at the dragged tab's row only while a drag is moving; -1 otherwise leaves
// it to the layout.
tabcontrol::LayoutOptions tabcontrol::StripEngine::layoutOptions() const {
    return StripOptions::layoutOptions(q.layoutDirection() == Qt::RightToLeft, model.selected(), scroll,
                                       revealSelected, drag.moving ? drag.pageRow : -1);
}

// A copy goes to the face. Its adjustments thus stay out of the kept metrics and start from the
// style's own values at every layout, instead of adding up.
tabcontrol::LayoutMetrics tabcontrol::StripEngine::laidOutMetrics(const tabcontrol::StripLook &stripLook) {
    tabcontrol::LayoutMetrics laid = currentMetrics(stripLook);
    face.adjustMetrics(laid);
    return laid;
}

// Brings the kept layout up to date and then what hangs on it, in a fixed order: the scroll
// position, the arrows, the tab under the pointer, and last the face, which finds everything else
// settled.
void tabcontrol::StripEngine::computeLayoutNow() {
    const tabcontrol::StripLook stripLook = look();
    layouts.update(model.measures(), q.size(), layoutOptions(), laidOutMetrics(stripLook));
    // Read back from the result, since the layout may settle on another position than asked for,
    // as when it brings the selected tab into sight.
    scroll = {layout().firstVisible, layout().firstRow, layout().scrollPixels};
    layoutSize = q.size();
    // Marked current before the steps below, so that an ensureLayout() reached from one of them
    // returns this layout instead of computing again from inside itself.
    layoutDirty = false;
    syncScrollButtons();
    followPointer();
    face.laidOut();
}

// Must run once before the first layout, because syncScrollButtons() uses both arrows without a
// test. They are children of the widget, which deletes them.
void tabcontrol::StripEngine::makeScrollButtons(const ScrollButtonNames &names) {
    auto makeArrow = [this](const char *name, const QString &accessibleName, int step) {
        auto *arrow = new QToolButton(&q);
        arrow->setObjectName(QLatin1String(name));
        arrow->setAccessibleName(accessibleName);
        arrow->setAutoRepeat(true);
        // Without this a click on an arrow could take the keyboard focus away from the strip.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->hide();
        arrow->installEventFilter(&q);
        // Clicks arrive from Qt's event code, which an exception must not cross, so the scrolling
        // runs inside guarded(). Auto-repeat sends further clicks while the arrow is held.
        QObject::connect(arrow, &QToolButton::clicked, &q,
                         [this, step] { guarded("scrolling", [&] { scrollBy(step); }); });
        return arrow;
    };
    scrollBack = makeArrow(names.back, names.backAccessible, -1);
    scrollForward = makeArrow(names.forward, names.forwardAccessible, +1);
}

void tabcontrol::StripEngine::syncScrollButtons() {
    // The arrows go when the tabs need no scrolling, and also when the layout gave them no room.
    if (!layout().scrolls || layout().arrows.isEmpty()) {
        scrollBack->hide();
        scrollForward->hide();
        return;
    }
    const ArrowTypes types = arrowTypes(layout());
    scrollBack->setArrowType(types.back);
    scrollForward->setArrowType(types.forward);
    scrollBack->setGeometry(layout().backArrow);
    scrollForward->setGeometry(layout().forwardArrow);
    scrollBack->setEnabled(layout().canScrollBack);
    scrollForward->setEnabled(layout().canScrollForward);
    scrollBack->show();
    scrollForward->show();
}

// Returns whether the position moved, so a caller can tell when the end of the strip is reached.
// Positions are compared with their pixel part, so a shift inside one tab counts.
bool tabcontrol::StripEngine::scrollByPixels(int pixels) {
    const TabLayout &current = ensureLayout();
    const tabcontrol::ScrollPosition moved = tabcontrol::scrolledByPixels(current, pixels);
    if (moved == tabcontrol::ScrollPosition{current.firstVisible, current.firstRow, current.scrollPixels}) {
        return false;
    }
    scroll = moved;
    // Otherwise the layout computed next would bring the selected tab back into sight and undo the
    // scroll.
    revealSelected = false;
    refresh();
    ensureLayout();
    return true;
}

void tabcontrol::StripEngine::scrollBy(int steps) {
    const TabLayout &current = ensureLayout();
    const tabcontrol::ScrollPosition moved = tabcontrol::scrolledBy(current, steps);
    // The same first tab and row normally mean that nothing moves. When the strip stands part way
    // into a tab, say 15 pixels, the step goes ahead even so, because the pixel part may change.
    if (moved.firstVisible == current.firstVisible && moved.firstRow == current.firstRow &&
        current.scrollPixels == 0) {
        return;
    }
    scroll = moved;
    revealSelected = false;
    refresh();
    // Laid out at once, so that the arrows are enabled or not as the new position allows before the next
    // click or repeat reaches them.
    ensureLayout();
}

QPoint tabcontrol::StripEngine::hostOffset() const {
    // The host window is the strip's parent; a strip that is a window of its own is its own host.
    return q.isWindow() ? QPoint() : q.pos();
}

// The count is asked each time, so a list that has lost images makes an index beyond its end count
// as no icon. A negative index counts as none too.
bool tabcontrol::StripEngine::hasImage(int iconIndex) const {
    return images && iconIndex >= 0 && iconIndex < images->imageCount();
}

// A hidden tab is measured like the others and just flagged, which keeps the measures in step with
// the model's indices. The thickness is not set here: callers pass the result to face.sizeTab()
// before they count it.
TabMeasure tabcontrol::StripEngine::measure(const Tab &tab) const {
    TabMeasure measure;
    measure.textWidth = face.captionWidth(QFontMetrics(q.font()), tab.text);
    measure.hasIcon = hasIcon(tab);
    measure.hidden = !tab.visible;
    return measure;
}

bool tabcontrol::StripEngine::hasIcon(const Tab &tab) const {
    return (tab.decoration && !tab.decoration->icon.isNull()) || hasImage(tab.iconIndex);
}

// Updates icon presence and sizes but leaves the text widths alone. It does not ask for a repaint
// or a new layout, so callers follow it with refresh().
void tabcontrol::StripEngine::refreshIconPresence() {
    layouts.invalidate();
    for (int index = 0; index < model.count(); ++index) {
        TabMeasure &tabMeasure = model.editableAt(index).measure;
        tabMeasure.hasIcon = hasIcon(model.at(index));
        // Read before the face sizes the tab in place; afterwards the old thickness is gone and
        // the counts could not be corrected.
        const int thickness = tabMeasure.across;
        face.sizeTab(index, tabMeasure);
        countThickness(thickness, tabMeasure.across);
    }
}

// For a new font: all caption widths change, so the kept layout is dropped as a whole instead of
// being patched tab by tab. Callers follow it with refresh().
void tabcontrol::StripEngine::remeasureAll() {
    layouts.invalidate();
    const QFontMetrics fontMetrics(q.font());
    for (int index = 0; index < model.count(); ++index) {
        TabMeasure &tabMeasure = model.editableAt(index).measure;
        tabMeasure.textWidth = face.captionWidth(fontMetrics, model.at(index).text);
        const int thickness = tabMeasure.across;
        face.sizeTab(index, tabMeasure);
        countThickness(thickness, tabMeasure.across);
    }
}

// Returns the shortcut's id, or 0 when the caption has no access key: "&File" takes Alt+F, "File"
// takes none. An id must be given back with releaseAccessKey() when the caption changes or the tab
// goes, or the key stays taken.
int tabcontrol::StripEngine::grabAccessKey(const QString &text) {
    // Alt and the character after "&", as Qt's own buttons and tab bars take theirs.
    const QKeySequence accessKey = QKeySequence::mnemonic(text);
    return accessKey.isEmpty() ? 0 : q.grabShortcut(accessKey);
}

void tabcontrol::StripEngine::releaseAccessKey(int id) {
    if (id != 0) {
        q.releaseShortcut(id);
    }
}

// `before` runs from 0 to the number of tabs, the latter adding at the end. Model, thickness
// counts and kept layout are brought into step before the first notice, so that a handler reading
// or changing the strip finds it whole.
void tabcontrol::StripEngine::insertTab(int before, Tab tab) {
    tab.measure = measure(tab);
    tab.accessKey = grabAccessKey(tab.text);
    const bool selectionChanged = model.insert(before, std::move(tab));
    // The face sizes the tab once it is in place, where it can read it.
    TabMeasure &inserted = model.editableAt(before).measure;
    // `inserted` refers into the model while the face may run a program's size hint. TabBar
    // refuses to add, remove or move tabs during that, which keeps the reference good.
    face.sizeTab(before, inserted);
    countThickness(0, inserted.across);
    layouts.inserted(before, inserted);
    // A handler may delete the strip; nothing of it is touched after that.
    const QPointer<QWidget> alive(&q);
    notices.tabInserted(before);
    if (!alive) {
        return;
    }
    face.tabInserted(before);
    if (alive) {
        afterTabsChanged(selectionChanged);
    }
}

// The notices go out while the tab is still in place, so handlers can read it. They may also
// change the tabs, so the index is tested again before anything is taken out.
void tabcontrol::StripEngine::removeTabAt(int index) {
    const QPointer<QWidget> alive(&q);
    notices.tabAboutToBeRemoved(index);
    if (!alive) {
        return;
    }
    face.tabAboutToBeRemoved(index);
    if (!alive) {
        return;
    }
    if (!model.contains(index)) {
        return; // a handler of the notice removed the tab, or all of them
    }
    // Thickness and access key are read from the tab, so both are settled before the model drops
    // it.
    countThickness(model.at(index).measure.across, 0);
    releaseAccessKey(model.at(index).accessKey);
    const bool selectionChanged = model.remove(index, removeRule);
    layouts.removed(index);
    afterTabsChanged(selectionChanged);
}

// The common end of inserting, removing and clearing. Callers have already updated the model and
// the kept layout.
void tabcontrol::StripEngine::afterTabsChanged(bool selectionChanged) {
    // Indices have moved: the button's tab is found again on the next press; the pointer's as soon as the
    // strip is laid out again. A drag ends with the tabs it was among.
    hotTab = -1;
    pressedTab = -1;
    hotClose = -1;
    pressedClose = -1;
    drag = {};
    // click() compares this number before and after its first signal to see whether its index
    // still names the same tab.
    ++tabsVersion;
    if (selectionChanged) {
        revealSelected = true;
        scroll.firstRow = 0;
    }
    // Done before the notices, so that a handler asking for a rectangle gets it from a new layout.
    refresh();
    const QPointer<QWidget> alive(&q);
    notices.tabsChanged();
    if (!alive) {
        return;
    }
    face.tabsChanged(true);
    if (alive && selectionChanged) {
        announceSelection();
    }
}

// `to` is the index the tab has after the move: taking B from 1 to 3 in A B C D gives A C D B. No
// measure changes, so the thickness counts stay as they are.
void tabcontrol::StripEngine::moveTab(int from, int to) {
    if (from == to) {
        return;
    }
    const bool selectionChanged = model.move(from, to);
    // To the kept layout a move is the tab taken out and put back at its new place.
    layouts.removed(from);
    layouts.inserted(to, model.at(to).measure);
    hotTab = -1;
    pressedTab = -1;
    hotClose = -1;
    pressedClose = -1;
    drag = {};
    ++tabsVersion;
    refresh();
    const QPointer<QWidget> alive(&q);
    notices.tabMoved(from, to);
    face.tabMoved(from, to);
    if (!alive) {
        return;
    }
    notices.tabsChanged();
    face.tabsChanged(false);
    if (alive && selectionChanged) {
        // The same tab, at another index.
        announceSelection();
    }
}

// `remeasure` is true for a change that can alter the tab's size, such as text, icon or
// visibility, and false for one of looks, such as colour, where repainting the one tab is enough.
// `selectionChanged` says that the model has chosen another tab meanwhile, as it may when the
// current one is disabled or hidden.
void tabcontrol::StripEngine::afterTabChanged(int index, bool remeasure, bool selectionChanged) {
    if (remeasure) {
        remeasureTab(index);
    } else {
        // remeasureTab() raises the generation through refresh(); this branch has to do it itself.
        ++generation;
        updateTab(index);
    }
    const QPointer<QWidget> alive(&q);
    notices.tabChanged(index);
    face.tabChanged(index);
    if (alive && selectionChanged) {
        revealSelected = true;
        scroll.firstRow = 0;
        refresh();
        announceSelection();
    }
}

// Works on a new measure while the model keeps the old one, whose thickness is still needed for
// the count. The reference into the model is taken after the face has run, and the kept layout is
// told of this one tab instead of being dropped.
void tabcontrol::StripEngine::remeasureTab(int index) {
    TabMeasure changed = measure(model.at(index));
    face.sizeTab(index, changed);
    TabMeasure &kept = model.editableAt(index).measure;
    countThickness(kept.across, changed.across);
    kept = changed;
    layouts.changed(index, changed);
    refresh();
}

void tabcontrol::StripEngine::announceSelection() {
    const QPointer<QWidget> alive(&q);
    notices.selectionChanged(model.selected());
    if (alive) {
        // The selection is read again, so the face hears of the current tab even if a listener to
        // the notice has changed it.
        face.selectionChanged(model.selected());
    }
}

// Nothing is repainted or announced when the model reports no change. Otherwise the new layout and
// repaint are arranged first and the signals come last, since a handler may delete the strip.
void tabcontrol::StripEngine::selectTab(int index) {
    const int oldSelected = model.selected();
    if (!model.select(index)) {
        return;
    }
    revealSelected = true;
    scroll.firstRow = 0;
    repaintSelectionChange(oldSelected);
    announceSelection();
}

void tabcontrol::StripEngine::repaintSelectionChange(int oldSelected) {
    ++generation;
    // Without a current layout there are no old rectangles to compare with, so the general repaint
    // takes over.
    if (!layoutCurrent()) {
        scheduleDamage();
        return;
    }
    // Usually only the two tabs change: repaint just them, unless the new layout moved anything else (a
    // scroll, a row brought next to the page). The selection moves no other tab while the band, the page,
    // the scroll position and the rows in sight stay.
    const int newSelected = model.selected();
    // Gives an empty rectangle for -1, so going from or to no selection needs no case of its own.
    auto rectOf = [this](int index) { return model.contains(index) ? layout().tab(index).rect : QRect(); };
    const QRect oldBefore = rectOf(oldSelected);
    const QRect newBefore = rectOf(newSelected);
    const Frame before = frameOf(layout());
    const tabcontrol::ScrollPosition position{layout().firstVisible, layout().firstRow,
                                              layout().scrollPixels};
    const std::vector<int> rowsInSight = layout().rowInSlot;
    // Computed directly and not through refresh(), which would queue a repaint of the whole band.
    // Everything taken from the old layout was copied above, because this replaces it.
    computeLayoutNow();
    const bool onlyTheTwoMoved =
        before.band == layout().band && before.page == layout().page &&
        position ==
            tabcontrol::ScrollPosition{layout().firstVisible, layout().firstRow, layout().scrollPixels} &&
        rowsInSight == layout().rowInSlot;
    if (!onlyTheTwoMoved) {
        damageSince(before);
        return;
    }
    // A selected tab joins the page across the frame line, so that line is repainted with it.
    const int joint = metrics.frameWidth;
    QRegion dirty;
    // Each tab counts where it was and where it is now, so that ground it no longer covers is
    // repainted too.
    for (const QRect &rect : {oldBefore, newBefore, rectOf(oldSelected), rectOf(newSelected)}) {
        if (!rect.isEmpty()) {
            dirty += rect.adjusted(-joint, -joint, joint, joint);
        }
    }
    damage(dirty);
}

// Accepts -1 or an index that is gone and does nothing, which lets moveMarker() pass its old and
// new values without testing them.
void tabcontrol::StripEngine::updateTab(int index) {
    if (!model.contains(index)) {
        return;
    }
    if (!layoutCurrent()) {
        scheduleDamage(); // the band is repainted with the new layout anyway
    } else {
        damage(layout().tab(index).rect);
    }
}

// `marker` is the engine's own field, hotTab or pressedTab. Moving it from 2 to 5 repaints tabs 2
// and 5; setting the value it has repaints nothing.
void tabcontrol::StripEngine::moveMarker(int &marker, int index) {
    if (index == marker) {
        return;
    }
    const int old = marker;
    marker = index;
    updateTab(old);
    updateTab(index);
}

void tabcontrol::StripEngine::setHotTab(int index) {
    if (!face.drawsHotTabs()) {
        // Nothing on the screen changes: no tab is repainted for it.
        hotTab = index;
        return;
    }
    moveMarker(hotTab, index);
}

// Finds the tab under a pointer that has stayed still while the tabs moved, for instance after a
// scroll or a removal. It runs inside computeLayoutNow() and so reads layout() directly.
void tabcontrol::StripEngine::followPointer() {
    if (!tracksHover()) {
        hotTab = -1;
        return;
    }
    const int under = pointer ? tabcontrol::tabAt(layout(), *pointer) : -1;
    if (under != hotTab) {
        // The layout changed under the pointer: the band is being repainted or is about to be.
        hotTab = under;
        damage(layout().band);
    }
}

void tabcontrol::StripEngine::setPressedTab(int index) {
    moveMarker(pressedTab, index);
}

// --- the widget ---

TabControl::TabControl(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Comes before anything can ask for a layout, because laying out shows, hides and places these
    // two arrows.
    d->makeScrollButtons(
        {"scrollBack", QStringLiteral("Scroll back"), "scrollForward", QStringLiteral("Scroll forward")});
    TabStripAccessible::installFactory();
}

// Defined here, where Private is a complete type, which a std::unique_ptr needs to delete it.
TabControl::~TabControl() = default;

int TabControl::tabCount() const {
    return d->model.count();
}

QString TabControl::tabText(int index) const {
    return d->checkedTab(index, QStringLiteral("TabText")).text;
}

int TabControl::tabIconIndex(int index) const {
    return d->checkedTab(index, QStringLiteral("TabIconIndex")).iconIndex;
}

QString TabControl::tabKey(int index) const {
    return d->checkedTab(index, QStringLiteral("TabKey")).key;
}

int TabControl::tabItemData(int index) const {
    return d->checkedTab(index, QStringLiteral("TabItemData")).itemData;
}

// Uses the same resolver as insertTab() and removeTab(), so a reference names the same tab in all
// three.
int TabControl::findTab(const QString &reference) const {
    return d->publicIndex(tabcontrol::resolveReference(d->model, reference, QStringLiteral("Tab reference")));
}

void TabControl::appendTab(const QString &text, int iconIndex, const QString &key, int itemData) {
    d->insertTab(d->model.count(), Tab{text, iconIndex, key, itemData});
}

void TabControl::insertTab(const QString &before, const QString &text, int iconIndex, const QString &key,
                           int itemData) {
    const QString what = QStringLiteral("AddTab: insert before");
    d->insertTab(tabcontrol::resolveReference(d->model, before, what), Tab{text, iconIndex, key, itemData});
}

void TabControl::removeTab(const QString &reference) {
    const QString what = QStringLiteral("RemoveTab");
    d->removeTabAt(tabcontrol::resolveReference(d->model, reference, what));
}

// Both numbers are checked before the engine is called, so a bad `to` leaves the order untouched.
void TabControl::moveTab(int from, int to) {
    const QString what = QStringLiteral("MoveTab");
    const int fromIndex = d->indexOf(from, what);
    d->moveTab(fromIndex, d->indexOf(to, what));
}

QString TabControl::tabToolTip(int index) const {
    return d->checkedTab(index, QStringLiteral("TabToolTip")).decorationOrNone().toolTip;
}

void TabControl::setTabToolTip(int index, const QString &tip) {
    tabcontrol::Tab &tab = d->model.editableAt(d->indexOf(index, QStringLiteral("TabToolTip")));
    // Compared through decorationOrNone(), so that writing an empty tip to a plain tab returns
    // here and does not make a decoration for it.
    if (tab.decorationOrNone().toolTip == tip) {
        return;
    }
    tab.decorated().toolTip = tip;
    // A tip is neither drawn nor measured, so the signal goes out without a repaint, carrying the
    // caller's own 1-based number.
    emit tabChanged(index);
}

QString TabControl::tabWhatsThis(int index) const {
    return d->checkedTab(index, QStringLiteral("TabWhatsThis")).decorationOrNone().whatsThis;
}

void TabControl::setTabWhatsThis(int index, const QString &text) {
    tabcontrol::Tab &tab = d->model.editableAt(d->indexOf(index, QStringLiteral("TabWhatsThis")));
    if (tab.decorationOrNone().whatsThis == text) {
        return;
    }
    tab.decorated().whatsThis = text;
    emit tabChanged(index);
}

void TabControl::setTabText(int index, const QString &text) {
    const int at = d->indexOf(index, QStringLiteral("TabText"));
    tabcontrol::Tab &tab = d->model.editableAt(at);
    if (tab.text == text) {
        return;
    }
    tab.text = text;
    // The old key is given back before the new one is taken, since the tab has room for one id.
    d->releaseAccessKey(tab.accessKey);
    tab.accessKey = d->grabAccessKey(text);
    d->afterTabChanged(at, true, false);
}

QVariant TabControl::tabData(int index) const {
    return d->checkedTab(index, QStringLiteral("TabData")).decorationOrNone().data;
}

void TabControl::setTabData(int index, const QVariant &data) {
    // Stored without a comparison, a signal or a repaint.
    d->model.editableAt(d->indexOf(index, QStringLiteral("TabData"))).decorated().data = data;
}

bool TabControl::isTabEnabled(int index) const {
    return d->checkedTab(index, QStringLiteral("TabEnabled")).enabled;
}

void TabControl::setTabEnabled(int index, bool enabled) {
    const int at = d->indexOf(index, QStringLiteral("TabEnabled"));
    if (d->model.at(at).enabled != enabled) {
        // setEnabled() answers whether the selection moved, following removeRule, and that answer
        // becomes the selectionChanged argument. A tab keeps its size when disabled, so it is not
        // measured again.
        d->afterTabChanged(at, false, d->model.setEnabled(at, enabled, d->removeRule));
    }
}

bool TabControl::isTabVisible(int index) const {
    return d->checkedTab(index, QStringLiteral("TabVisible")).visible;
}

void TabControl::setTabVisible(int index, bool visible) {
    const int at = d->indexOf(index, QStringLiteral("TabVisible"));
    if (d->model.at(at).visible != visible) {
        // Measured again because the measure carries the hidden flag that the layout reads.
        d->afterTabChanged(at, true, d->model.setVisible(at, visible, d->removeRule));
    }
}

QColor TabControl::tabTextColor(int index) const {
    return d->checkedTab(index, QStringLiteral("TabTextColor")).decorationOrNone().textColour;
}

void TabControl::setTabTextColor(int index, const QColor &colour) {
    const int at = d->indexOf(index, QStringLiteral("TabTextColor"));
    tabcontrol::Tab &tab = d->model.editableAt(at);
    if (tab.decorationOrNone().textColour == colour) {
        return;
    }
    tab.decorated().textColour = colour;
    d->afterTabChanged(at, false, false);
}

QIcon TabControl::tabIcon(int index) const {
    return d->checkedTab(index, QStringLiteral("TabIcon")).decorationOrNone().icon;
}

void TabControl::setTabIcon(int index, const QIcon &icon) {
    const int at = d->indexOf(index, QStringLiteral("TabIcon"));
    tabcontrol::Tab &tab = d->model.editableAt(at);
    // QIcon has no equality operator, so only replacing no icon by no icon is recognised as no
    // change. Setting the same icon twice measures and signals again.
    if (tab.decorationOrNone().icon.isNull() && icon.isNull()) {
        return;
    }
    tab.decorated().icon = icon;
    d->afterTabChanged(at, true, false);
}

// One notice covers the whole clearing; tabAboutToBeRemoved is not sent for the single tabs.
void TabControl::removeAllTabs() {
    if (d->model.isEmpty()) {
        return;
    }
    const QPointer<TabControl> alive(this);
    d->notices.tabsAboutToBeCleared();
    if (!alive) {
        return;
    }
    emit tabsAboutToBeCleared();
    if (!alive) {
        return;
    }
    // The ids are stored in the tabs, so the keys are released before the model is cleared.
    for (int index = 0; index < d->model.count(); ++index) {
        d->releaseAccessKey(d->model.at(index).accessKey);
    }
    const bool selectionChanged = d->model.clear();
    d->thicknesses.clear();
    d->layouts.invalidate();
    d->scroll = {};
    d->afterTabsChanged(selectionChanged);
}

int TabControl::selectedTabIndex() const {
    return d->publicIndex(d->model.selected());
}

void TabControl::setSelectedTabIndex(int index) {
    // Selects without tabBeforeClick or tabClicked: those belong to click(), and a program's own
    // choice cannot be refused by a handler.
    d->selectTab(d->indexOf(index, QStringLiteral("SelectedTabIndex")));
}

void TabControl::clickTab(int index) {
    d->click(d->indexOf(index, QStringLiteral("Click")));
}

// Asks the tabBeforeClick handlers, selects the tab, then reports the click. A disabled or hidden
// tab is passed over without a signal.
void TabControl::Private::click(int index) {
    if (!model.at(index).selectable()) {
        return;
    }
    // Inserting, removing, moving and clearing raise the version, so an equal number after the
    // signal means that `index` still names the clicked tab.
    const quint64 tabsBefore = tabsVersion;
    const int number = publicIndex(index);
    // Any handler may delete the strip (a host closing the page it was clicked on): after each signal the
    // strip goes on only if it still exists.
    const QPointer<TabControl> alive(&owner);
    bool cancel = false;
    try {
        emit owner.tabBeforeClick(number, &cancel);
    } catch (...) {
        // A handler that fails has not asked to keep the selection, and the person did click.
        cancel = false;
        tabcontrol::reportFailure(QStringLiteral("the tabBeforeClick handler"),
                                  tabcontrol::currentFailure() + QStringLiteral("; the click goes ahead"));
    }
    if (!alive || cancel || tabsVersion != tabsBefore) {
        // Gone, kept, or a handler added or removed tabs so that the index may no longer name the tab
        // clicked.
        return;
    }
    selectTab(index);
    if (!alive) {
        return;
    }
    // Sent after the selection's signals, and also when the tab was already current. The number is
    // the one the tab had when clicked, even if a handler has moved tabs since.
    emit owner.tabClicked(number);
}

void TabControl::requestTabClose(int index) {
    d->requestClose(d->indexOf(index, QStringLiteral("Close")));
}

void TabControl::setIconList(QObject *iconList) {
    const strip::ImageSource *images = nullptr;
    if (iconList) {
        // The cast succeeds for an object that implements the image interface. Another kind throws
        // here, before the old list is let go.
        images = qobject_cast<strip::ImageSource *>(iconList);
        if (!images) {
            throw strip::Failure(QStringLiteral("IconList: %1 has no images to offer; it is not an icon list")
                                     .arg(QLatin1String(iconList->metaObject()->className())));
        }
    }
    if (iconList == d->iconList && images == d->images) {
        return;
    }
    // Without this the old list's later destruction would clear the new one.
    disconnect(d->iconListGone);
    d->iconList = iconList;
    d->images = images;
    if (iconList) {
        // The list belongs to the program and may go first. Both pointers are cleared before the
        // tabs are gone through again, so that hasImage() does not call into a destroyed list.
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
    // changeOption() answers whether the value was a different one, and the signal goes out only
    // then. The setters below that call it inside an if work the same way.
    if (d->changeOption(d->multiLine, on)) {
        emit multiLineChanged(on);
    }
}

bool TabControl::buttons() const {
    return d->buttons;
}

void TabControl::setButtons(bool on) {
    if (d->changeOption(d->buttons, on)) {
        emit buttonsChanged(on);
    }
}

bool TabControl::flatButtons() const {
    return d->flatButtons;
}

void TabControl::setFlatButtons(bool on) {
    if (d->changeOption(d->flatButtons, on)) {
        emit flatButtonsChanged(on);
    }
}

bool TabControl::flatSeparators() const {
    return d->flatSeparators;
}

void TabControl::setFlatSeparators(bool on) {
    if (d->changeOption(d->flatSeparators, on)) {
        emit flatSeparatorsChanged(on);
    }
}

bool TabControl::hotTrack() const {
    return d->hotTrack;
}

void TabControl::setHotTrack(bool on) {
    if (d->changeOption(d->hotTrack, on)) {
        emit hotTrackChanged(on);
    }
}

TabControl::Edge TabControl::alignment() const {
    return d->edge;
}

void TabControl::setAlignment(Edge edge) {
    tabcontrol::checkEdge(edge);
    if (!d->minimumPage.isEmpty()) {
        // The kept minimum page is read along the new edge: 300 x 200 asks for 200 with tabs on
        // top and 300 with tabs on the left. This is set before the edge changes, so that the next
        // layout sees both.
        d->pageAtLeast = tabcontrol::isVertical(edge) ? d->minimumPage.width() : d->minimumPage.height();
    }
    if (d->changeOption(d->edge, edge)) {
        emit alignmentChanged(edge);
    }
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
    // The kept source knows the style by its address, and after two changes without a layout
    // between them a new style could stand where an earlier one was and pass for it.
    d->metricsSource.reset();
    d->drawStyle = style;
    d->refresh();
    emit drawStyleChanged(style);
}

void TabControl::writeAlignment(Edge edge) {
    // setAlignment() throws on a bad value, and a property write comes through Qt's meta-object
    // code, which exceptions must not cross. The other write functions are wrapped for the same
    // reason.
    guarded("writing the alignment property", [&] { setAlignment(edge); });
}

void TabControl::writeDrawStyle(DrawStyle style) {
    guarded("writing the drawStyle property", [&] { setDrawStyle(style); });
}

void TabControl::writeCurrentIndex(int index) {
    guarded("writing the currentIndex property", [&] { setCurrentIndex(index); });
}

void TabControl::writeIconSize(const QSize &size) {
    guarded("writing the iconSize property", [&] { setIconSize(size); });
}

void TabControl::writeElideMode(const Qt::TextElideMode &mode) {
    guarded("writing the elideMode property", [&] {
        // The number is read and tested before it is used as an enum. Qt::TextElideMode has values
        // from 0 to 3, and a compiler may assume that a variable of that type holds nothing else,
        // which could remove a test made on the enum itself.
        const int code = tabcontrol::rawEnumValue(mode);
        if (code < Qt::ElideLeft || code > Qt::ElideNone) {
            throw strip::Failure(QStringLiteral("ElideMode: %1 is not a Qt::TextElideMode").arg(code));
        }
        setElideMode(static_cast<Qt::TextElideMode>(code));
    });
}

void TabControl::writeSelectionBehaviorOnRemove(SelectionOnRemove rule) {
    guarded("writing the selectionBehaviorOnRemove property", [&] { setSelectionBehaviorOnRemove(rule); });
}

QSize TabControl::iconSize() const {
    const int side = d->iconExtent != 0 ? d->iconExtent : d->style->metrics(font(), d->look()).iconExtent;
    return {side, side};
}

void TabControl::setIconSize(const QSize &size) {
    // Icons are square and the longer side counts: 16 x 24 gives 24 x 24.
    const int side = std::max(size.width(), size.height());
    if (size.isEmpty() || side > MaximumIconExtent) {
        throw strip::Failure(QStringLiteral("IconSize: %1 x %2 is not a size from 1 x 1 to %3 x %3 pixels")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(MaximumIconExtent));
    }
    const QSize before = iconSize();
    d->iconExtent = side;
    // The sizes in effect are compared, not the stored ones. If the style already gives 16,
    // setting 16 sends no signal, yet the size is fixed from then on and no longer follows the
    // style.
    if (iconSize() != before) {
        d->refresh();
        emit iconSizeChanged(iconSize());
    }
}

void TabControl::resetIconSize() {
    const QSize before = iconSize();
    // 0 hands the size back to the drawing style; the signal goes out only if the style's own size
    // differs from the one in effect before.
    d->iconExtent = 0;
    if (iconSize() != before) {
        d->refresh();
        emit iconSizeChanged(iconSize());
    }
}

Qt::TextElideMode TabControl::elideMode() const {
    return d->elideMode;
}

void TabControl::setElideMode(Qt::TextElideMode mode) {
    if (mode != Qt::ElideLeft && mode != Qt::ElideRight && mode != Qt::ElideMiddle && mode != Qt::ElideNone) {
        throw strip::Failure(QStringLiteral("ElideMode: %1 is not a Qt::TextElideMode").arg(int(mode)));
    }
    if (d->changeOption(d->elideMode, mode)) {
        emit elideModeChanged(mode);
    }
}

bool TabControl::usesScrollButtons() const {
    return d->scrollButtons;
}

void TabControl::setUsesScrollButtons(bool on) {
    if (d->changeOption(d->scrollButtons, on)) {
        emit usesScrollButtonsChanged(on);
    }
}

bool TabControl::tabsClosable() const {
    return d->closable;
}

void TabControl::setTabsClosable(bool on) {
    if (d->closable == on) {
        return;
    }
    d->closable = on;
    // Indices of close buttons mean nothing once the buttons appear or go, so both markers are
    // cleared.
    d->hotClose = -1;
    d->pressedClose = -1;
    // The close buttons light up under the pointer.
    setMouseTracking(d->tracksPointer());
    d->refresh();
    emit tabsClosableChanged(on);
}

bool TabControl::isMovable() const {
    return d->movable;
}

void TabControl::setMovable(bool on) {
    if (d->movable == on) {
        return;
    }
    d->movable = on;
    // A drag under way ends here, whichever way the option turns.
    d->drag = {};
    emit movableChanged(on);
}

TabControl::SelectionOnRemove TabControl::selectionBehaviorOnRemove() const {
    return d->removeRule;
}

void TabControl::setSelectionBehaviorOnRemove(SelectionOnRemove rule) {
    if (rule != SelectionOnRemove::SelectRightTab && rule != SelectionOnRemove::SelectLeftTab &&
        rule != SelectionOnRemove::SelectPreviousTab) {
        throw strip::Failure(QStringLiteral("SelectionBehaviorOnRemove: %1 is out of range 0 to 2 (0 right, "
                                            "1 left, 2 previous)")
                                 .arg(int(rule)));
    }
    if (d->removeRule == rule) {
        return;
    }
    // No repaint is needed: the rule is read when a tab is removed, disabled or hidden.
    d->removeRule = rule;
    emit selectionBehaviorOnRemoveChanged(rule);
}

int TabControl::maximumRows() const {
    return d->maximumRows;
}

void TabControl::setMaximumRows(int rows) {
    // A negative number is kept as 0, and the signal carries the value as stored: writing -3
    // announces 0.
    if (d->changeOption(d->maximumRows, std::max(0, rows))) {
        emit maximumRowsChanged(d->maximumRows);
    }
}

QSize TabControl::minimumPageSize() const {
    return d->minimumPage;
}

void TabControl::setMinimumPageSize(const QSize &size) {
    // Kept as given, an empty one too: it reads back as it was written.
    const QSize given = size;
    if (given == d->minimumPage) {
        return;
    }
    d->minimumPage = given;
    // Across the strip: the page's height along the top or the bottom, its width along a side.
    const int across =
        given.isEmpty() ? 0 : (tabcontrol::isVertical(d->edge) ? given.width() : given.height());
    // One rule holds at a time: an empty size sets pageAtLeast to 0 and gives rowShare its
    // divisor, a real one sets rowShare to 0 and pageAtLeast to the wanted extent.
    d->rowShare = given.isEmpty() ? tabcontrol::RowShareDivisor : 0;
    d->changeOption(d->pageAtLeast, across);
    // changeOption() sees pageAtLeast alone; rowShare may have changed as well, so the layout is
    // marked out of date in any case.
    d->refresh();
    emit minimumPageSizeChanged(given);
}

bool TabControl::ownerDraw() const {
    return d->ownerDraw;
}

void TabControl::setOwnerDraw(bool on) {
    if (d->changeOption(d->ownerDraw, on)) {
        emit ownerDrawChanged(on);
    }
}

// Asks the icon list again which images it has, and brings the selected tab back into sight.
// Caption widths are not measured again.
void TabControl::rebuild() {
    d->revealSelected = true;
    d->refreshIconPresence();
    d->refresh();
    d->ensureLayout();
    // From scratch: the whole strip, at once.
    update();
}

QRect TabControl::pageRect() const {
    // Works out the layout first if it is out of date, so the answer already takes in changes made
    // a moment ago that are not on the screen yet.
    return d->ensureLayout().page;
}

QRect TabControl::tabRect(int index) const {
    const int at = d->indexOf(index, QStringLiteral("Tab rectangle"));
    if (!d->model.at(at).visible) {
        return {};
    }
    // Not cut to the band, unlike visibleTabRect(), so a tab scrolled away may have its rectangle
    // outside the part in sight.
    return d->ensureLayout().tab(at).rect;
}

QRect TabControl::tabCloseButtonRect(int index) const {
    const int at = d->indexOf(index, QStringLiteral("Close button rectangle"));
    return d->ensureLayout().contentOf(at).closeButton;
}

QRect TabControl::visibleTabRect(int index) const {
    return d->visibleTabRect(d->indexOf(index, QStringLiteral("Tab rectangle")));
}

int TabControl::tabAt(const QPoint &point) const {
    return d->publicIndex(d->tabAtPoint(point));
}

int TabControl::hotTabIndex() const {
    // Public numbers start at 1, so 0 stands for no tab.
    return d->tracksHover() ? d->publicIndex(d->hotTab) : 0;
}

// Lays out one plain tab in a very tall sample and returns what the page did not get: if the page
// is 65506 of the sample's 65536 pixels, the band and frame take 30. The sample is a single row
// whatever the strip's own edge or number of lines, so its height stands for the thickness on a
// side as well.
int tabcontrol::StripEngine::thicknessBesidePage(const tabcontrol::LayoutMetrics &sizes) const {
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
    for (const TabMeasure &measure : d->model.measures()) {
        // Further tabs cannot change the result, which is cut to the limit below, so a strip with
        // very many tabs does not have them all added up.
        if (along >= PreferredLengthLimit) {
            break;
        }
        if (!measure.hidden) {
            along +=
                tabcontrol::tabExtent(measure, metrics, d->closable) + (d->buttons ? metrics.buttonGap : 0);
        }
    }
    const QSize minimum = minimumSizeHint();
    const int minimumAlong = tabcontrol::isVertical(d->edge) ? minimum.height() : minimum.width();
    // Tabs 900 pixels long ask for 640, and very short ones for the minimum. The upper bound rises
    // to the minimum when that is larger, because std::clamp needs its low bound not to exceed its
    // high one.
    along = std::clamp(along, minimumAlong, std::max(minimumAlong, PreferredLengthLimit));
    return oriented(d->edge, along, d->thicknessBesidePage(metrics) + PreferredPageExtent);
}

QSize TabControl::minimumSizeHint() const {
    const tabcontrol::LayoutMetrics metrics = d->style->metrics(font(), d->look());
    // Room for both arrows and one smallest tab between them: arrows of 16 and a tab of 40 make
    // 72.
    const int along = 2 * metrics.arrowExtent + metrics.minimumTabExtent;
    return oriented(d->edge, along, d->thicknessBesidePage(metrics));
}

void TabControl::resizeEvent(QResizeEvent *event) {
    // layoutCurrent() would notice the new size by itself; refresh() also queues the repaint and
    // raises the generation. The base class gets the event in any case.
    guarded("resizing", [&] { d->refresh(); });
    QWidget::resizeEvent(event);
}

void TabControl::changeEvent(QEvent *event) {
    guarded("a change of font or style", [&] {
        if (event->type() == QEvent::FontChange) {
            // A new font changes the caption widths the layout is built on, so the tabs are
            // measured before refresh(). A change of direction moves tabs but leaves their sizes,
            // so that branch does not measure.
            d->remeasureAll();
            d->refresh();
        } else if (event->type() == QEvent::LayoutDirectionChange) {
            d->refresh();
        } else if (event->type() == QEvent::StyleChange) {
            // A fresh painter: metrics and any drawings kept for the old platform style go with it.
            d->style = tabcontrol::makeTabStyle(d->drawStyle, *this);
            d->metricsSource.reset();
            d->refresh();
        }
    });
    QWidget::changeEvent(event);
}
