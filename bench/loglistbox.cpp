#include "loglistbox.h"

#include "loglistaccessible.h"
#include "logstore.h"
#include "rowselection.h"

#include <QByteArrayView>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Pixels above and below a row's text, so that selected rows do not touch and the focus rectangle has room.
constexpr int RowVerticalPadding = 1;
// Pixels between a row's left edge and its text (and after the widest text, for the horizontal range).
constexpr int TextHorizontalMargin = 3;
// One step of the horizontal scroll bar, in average character widths.
constexpr int HorizontalStepInCharacters = 4;

// Runs an event handler's body so that no exception leaves it: Qt's event loop must never see one. Nothing
// here throws in practice except on running out of memory, but the receivers of our signals may.
template <typename Body>
void guarded(const char *handler, Body &&body) noexcept {
    try {
        body();
    } catch (const std::exception &failure) {
        qWarning("LogListBox::%s failed: %s", handler, failure.what());
    } catch (...) {
        qWarning("LogListBox::%s failed", handler);
    }
}

int clampToInt(qsizetype value) {
    return static_cast<int>(std::clamp<qsizetype>(value, 0, std::numeric_limits<int>::max()));
}

bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// What a line break and the other control characters show as: U+23CE (return symbol), U+2400 (the first
// control picture; the C0 codes follow it in order) and U+2421 (the picture of DEL).
constexpr char16_t ReturnSymbol = 0x23CE;
constexpr char16_t ControlPictureFirst = 0x2400;
constexpr char16_t DeletePicture = 0x2421;

// The UTF-8 length of the line break starting at `at` (CR LF counts as one break), or 0 when none starts
// there. NEL (C2 85), LINE SEPARATOR (E2 80 A8) and PARAGRAPH SEPARATOR (E2 80 A9) break lines too, so
// they show as the return symbol as well.
qsizetype lineBreakAt(QByteArrayView utf8, qsizetype at) {
    const qsizetype left = utf8.size() - at;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(utf8[at + i]); };
    if (byte(0) == '\r')
        return left >= 2 && byte(1) == '\n' ? 2 : 1;
    if (byte(0) == '\n')
        return 1;
    if (byte(0) == 0xC2 && left >= 2 && byte(1) == 0x85)
        return 2;
    if (byte(0) == 0xE2 && left >= 3 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9))
        return 3;
    return 0;
}

// What a stored line needs to be shown: nothing but widening (ASCII), decoding, or decoding with its
// control characters and line breaks replaced.
enum class LineText { Ascii, Decoded, WithPictures };

LineText lineTextKind(QByteArrayView utf8) {
    // One pass without an early exit, so that the compiler can test many bytes at a time: most lines of a
    // log are short ASCII text. A byte that may start a control character or a line break sends the line
    // to the careful path (C2 and E2 also lead many characters that are neither).
    unsigned char special = 0;
    unsigned char high = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        special |= static_cast<unsigned char>(byte < 0x20 || byte == 0x7F || byte == 0xC2 || byte == 0xE2);
        high |= byte;
    }
    if (special)
        return LineText::WithPictures;
    return high & 0x80 ? LineText::Decoded : LineText::Ascii;
}

// Whether the text is printable ASCII alone (no control character, no line break, nothing above 0x7E), which
// then shows exactly as it is stored. One pass without an early exit, a subtraction and a comparison a byte,
// so that the compiler can test many bytes at a time.
bool isPrintableAscii(QByteArrayView utf8) {
    unsigned char outside = 0;
    for (const char c : utf8)
        outside |= static_cast<unsigned char>(static_cast<unsigned char>(c - 0x20) >= 0x5F);
    return outside == 0;
}

// Writes an ASCII line widened to UTF-16 at `out` and returns the end. It goes a block at a time, and the
// last block may read past the line (into the text that follows it, up to `readable`) and write past its end
// (which the text that follows overwrites; the buffer has room for one block more than it holds).
constexpr qsizetype WidenBlock = 16;

QChar *widenAscii(QChar *out, QByteArrayView line, const char *readable) {
    const char *in = line.data();
    qsizetype left = line.size();
    while (left > 0 && readable - in >= WidenBlock) {
        // Through local copies, so that the compiler, free of any question of overlap, widens the block in
        // a few vector instructions.
        unsigned char narrow[WidenBlock];
        char16_t wide[WidenBlock];
        std::memcpy(narrow, in, sizeof narrow);
        for (qsizetype i = 0; i < WidenBlock; ++i)
            wide[i] = narrow[i];
        std::memcpy(static_cast<void *>(out), wide, sizeof wide);
        in += WidenBlock;
        out += WidenBlock;
        left -= WidenBlock;
    }
    if (left <= 0)
        return out + left;
    for (; left > 0; --left)
        *out++ = QChar(static_cast<char16_t>(static_cast<unsigned char>(*in++)));
    return out;
}

// A UTF-8 decoder for stored lines: no state carried from one line to the next, and a byte order mark at
// the start of a line kept as the character it is.
QStringDecoder lineDecoder() {
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

// Writes a line's text as the list shows it at `out` and returns the end. It never writes more UTF-16 code
// units than the line has UTF-8 bytes: every character takes at least as many bytes as code units, and
// every control character or line break (one to three bytes) becomes one picture. Every byte below 0x80 is
// a character of its own in UTF-8, so the control characters are found byte by byte; runs of other bytes
// are decoded whole.
QChar *writeShown(QChar *out, QByteArrayView utf8, QStringDecoder &decoder) {
    switch (lineTextKind(utf8)) {
    case LineText::Ascii:
        for (const char c : utf8)
            *out++ = QChar(static_cast<char16_t>(static_cast<unsigned char>(c)));
        return out;
    case LineText::Decoded:
        return decoder.appendToBuffer(out, utf8);
    case LineText::WithPictures:
        break;
    }
    qsizetype run = 0;
    qsizetype at = 0;
    while (at < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        // Most bytes can start neither a control character nor a line break.
        const bool mayStartLineBreak = byte == 0xC2 || byte == 0xE2;
        const qsizetype lineBreak = byte < 0x20 || mayStartLineBreak ? lineBreakAt(utf8, at) : 0;
        if (lineBreak == 0 && byte >= 0x20 && byte != 0x7F) {
            ++at;
            continue;
        }
        out = decoder.appendToBuffer(out, utf8.sliced(run, at - run));
        if (lineBreak > 0) {
            *out++ = QChar(ReturnSymbol);
            at += lineBreak;
        } else {
            *out++ = QChar(byte == 0x7F ? DeletePicture : static_cast<char16_t>(ControlPictureFirst + byte));
            ++at;
        }
        run = at;
    }
    return decoder.appendToBuffer(out, utf8.sliced(run));
}

RowSelection singleRow(qsizetype row) {
    RowSelection selection;
    selection.select(row, row);
    return selection;
}

} // namespace

struct LogListBox::Private {
    explicit Private(LogListBox *owner)
        : q(owner) {}

    LogListBox *q;
    LogStore store;
    RowSelection selection;
    qsizetype current = -1;
    // Where Shift+click, Shift+arrow and drags extend from: the last row clicked or moved to without Shift.
    qsizetype anchor = -1;
    // A row's height in the current font, found when first needed (0 until then): measuring loads the
    // font, and a list box whose font is set after it is made (as a form does) would otherwise load fonts
    // it never shows.
    mutable int knownRowHeight = 0;
    int rowHeight() const;

    // The horizontal range reaches the widest line that has been in sight. Appending measures nothing:
    // shaping a line's text is most of what an append would otherwise cost, and most lines of a long log
    // are never looked at. A line is measured when it is first painted (again after a font change), and a
    // wider one widens the range. `measured` holds the rows measured in the current font and `widestText`
    // the widest of them in pixels. After a font change the range keeps its old extent until the next paint
    // has measured the lines in sight, so that the view does not jump to the left edge in between.
    RowSelection measured;
    int widestText = 0;
    bool rangeAwaitsPaint = false;

    // Appends raise the vertical range once per turn of the event loop, not once per line: a burst of lines
    // then costs one range change and one repaint of the scroll bar. Whatever needs the range up to date
    // (scrolling to a row) settles it first.
    bool verticalRangePending = false;

    // Whether part of the viewport waits for its repaint (marked here, or brought into sight by a scroll)
    // since the last paint. Scrolling moves what is in sight instead of painting it again, which would also
    // move the stale pixels of a part still waiting; while any waits, a scroll repaints the whole view.
    bool rowRepaintPending = false;

    // A drag with the left button: the selection from before the dragged range, and whether the range is
    // added to it or taken out of it (a Ctrl+click that deselected a row deselects what is dragged over).
    bool dragging = false;
    RowSelection dragBase;
    bool dragDeselects = false;

    qsizetype firstVisibleRow() const { return q->verticalScrollBar()->value(); }
    qsizetype fullRowsInView() const { return q->viewport()->height() / rowHeight(); }
    qsizetype rowsInSight() const { return (q->viewport()->height() + rowHeight() - 1) / rowHeight(); }
    bool isRowInSight(qsizetype row) const;
    // The rows in sight, sightFirst .. sightEnd - 1, found when first needed after the view last scrolled,
    // resized or changed its font: every append asks whether its row is in sight, and a burst brings
    // thousands of lines.
    mutable bool sightKnown = false;
    mutable qsizetype sightFirst = 0;
    mutable qsizetype sightEnd = 0;
    void forgetSight() { sightKnown = false; }
    void ensureRowVisible(qsizetype row);
    void scrollViewport(int dx, int rows);

    void repaint(const QRegion &region);
    void repaintRow(qsizetype row);
    void repaintRowsChangedInSight(const RowSelection &before, const RowSelection &after);

    void updateVerticalRange();
    void scheduleVerticalRange();
    void settleVerticalRange();
    void updateHorizontalRange();
    void measureUnmeasuredRows(qsizetype first, qsizetype last);
    void fontChanged();

    void applySelection(RowSelection next);
    void selectFromAnchor(qsizetype row, const RowSelection &base, bool deselect);
    void moveCurrentTo(qsizetype row);

    void paintRow(QPainter &painter, qsizetype row);

    void press(qsizetype row, Qt::KeyboardModifiers modifiers);
    void dragTo(int viewportY);
    std::optional<qsizetype> navigationTarget(int key) const;
    void moveByKeyboard(qsizetype row, Qt::KeyboardModifiers modifiers);
    void selectOrToggleCurrent(bool toggle);
    void copySelection() const;
};

LogListBox::LogListBox(QWidget *parent)
    : QAbstractScrollArea(parent)
    , d(std::make_unique<Private>(this)) {
    LogListAccessible::installFactory();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The scroll ranges are set by the resize event every widget gets before it is first shown; setting them
    // now would measure a font that the form is still to change.
    if (!testAttribute(Qt::WA_PendingResizeEvent)) {
        d->updateVerticalRange();
        d->updateHorizontalRange();
    }
}

LogListBox::~LogListBox() = default;

// --- lines ---

void LogListBox::appendLine(const QString &line) {
    const qsizetype row = d->store.count();
    d->store.append(line);
    d->scheduleVerticalRange();
    d->repaintRow(row);
    LogListAccessible::notifyRowsAppended(this, row, row);
}

qsizetype LogListBox::count() const {
    return d->store.count();
}

QString LogListBox::line(qsizetype row) const {
    return d->store.line(row);
}

QString LogListBox::shownLine(qsizetype row) const {
    if (row < 0 || row >= count())
        return QString();
    const QByteArrayView utf8 = d->store.utf8(row);
    QString shown(utf8.size(), Qt::Uninitialized);
    QStringDecoder decoder = lineDecoder();
    shown.truncate(writeShown(shown.data(), utf8, decoder) - shown.constData());
    return shown;
}

// --- current row and selection ---

qsizetype LogListBox::currentRow() const {
    return d->current;
}

void LogListBox::setCurrentRow(qsizetype row) {
    if (row < 0 || row >= count()) {
        qWarning("LogListBox::setCurrentRow: row %lld is out of range (the list has %lld rows)",
                 static_cast<long long>(row), static_cast<long long>(count()));
        return;
    }
    d->anchor = row;
    d->ensureRowVisible(row);
    d->applySelection(singleRow(row));
    d->moveCurrentTo(row);
}

bool LogListBox::isSelected(qsizetype row) const {
    return d->selection.contains(row);
}

QString LogListBox::selectedText() const {
    // The text is written once, straight from the store into a string sized from what the store knows: the
    // selected lines' UTF-8 size and one separator between lines, which the shown text never exceeds. The
    // lines are looked at a chunk's run at a time: a run of ASCII text without control characters, as most
    // of a log is, is only widened.
    const std::vector<RowSelection::Range> &ranges = d->selection.ranges();
    if (ranges.empty())
        return QString();
    qsizetype capacity = -1;
    for (const RowSelection::Range &range : ranges)
        capacity += d->store.textBytes(range.first, range.end) + (range.end - range.first);
    QString text(capacity + WidenBlock, Qt::Uninitialized);
    QChar *const begin = text.data();
    QChar *out = begin;
    QStringDecoder decoder = lineDecoder();
    bool first = true;
    for (const RowSelection::Range &range : ranges) {
        for (qsizetype row = range.first; row < range.end;) {
            const LogStore::Run run = d->store.run(row, range.end);
            const bool ascii = isPrintableAscii(run.text);
            const char *const readable = run.text.data() + run.text.size();
            for (; row < run.end; ++row) {
                if (!first)
                    *out++ = u'\n';
                const QByteArrayView line = d->store.utf8(row);
                out = ascii ? widenAscii(out, line, readable) : writeShown(out, line, decoder);
                first = false;
            }
        }
    }
    text.truncate(out - begin);
    return text;
}

void LogListBox::selectAll() {
    RowSelection all;
    if (count() > 0)
        all.select(0, count() - 1);
    d->applySelection(std::move(all));
}

void LogListBox::clearSelection() {
    d->applySelection(RowSelection());
}

void LogListBox::Private::applySelection(RowSelection next) {
    if (next == selection)
        return;
    repaintRowsChangedInSight(selection, next);
    selection = std::move(next);
    const auto &ranges = selection.ranges();
    const bool oneRow = ranges.size() == 1 && ranges.front().end - ranges.front().first == 1;
    LogListAccessible::notifySelectionChanged(q, oneRow ? ranges.front().first : -1);
    emit q->selectionChanged();
}

void LogListBox::Private::selectFromAnchor(qsizetype row, const RowSelection &base, bool deselect) {
    if (anchor < 0)
        anchor = row;
    RowSelection next = base;
    if (deselect)
        next.deselect(anchor, row);
    else
        next.select(anchor, row);
    applySelection(std::move(next));
}

void LogListBox::Private::repaint(const QRegion &region) {
    if (region.isEmpty())
        return;
    rowRepaintPending = true;
    q->viewport()->update(region);
}

void LogListBox::Private::repaintRow(qsizetype row) {
    if (isRowInSight(row))
        repaint(q->rowRect(row));
}

void LogListBox::Private::repaintRowsChangedInSight(const RowSelection &before, const RowSelection &after) {
    // Only the rows in sight whose selection changes are painted again: a click repaints the row it
    // selects and the one it leaves, not the whole view. Adjacent rows merge into one rectangle.
    QRegion changed;
    const qsizetype first = firstVisibleRow();
    const qsizetype end = std::min(store.count(), first + rowsInSight());
    for (qsizetype row = first; row < end; ++row) {
        if (before.contains(row) != after.contains(row))
            changed += q->rowRect(row);
    }
    repaint(changed);
}

void LogListBox::Private::moveCurrentTo(qsizetype row) {
    ensureRowVisible(row);
    if (row == current)
        return;
    // The current row is marked (by the focus rectangle) only while the list has the focus.
    if (q->hasFocus()) {
        repaintRow(current);
        repaintRow(row);
    }
    current = row;
    LogListAccessible::notifyFocusedRow(q, row);
    emit q->currentRowChanged(row);
}

// --- scrolling and geometry ---

qsizetype LogListBox::firstVisibleRow() const {
    return d->firstVisibleRow();
}

void LogListBox::scrollToRow(qsizetype row) {
    if (row < 0 || row >= count()) {
        qWarning("LogListBox::scrollToRow: row %lld is out of range (the list has %lld rows)",
                 static_cast<long long>(row), static_cast<long long>(count()));
        return;
    }
    d->settleVerticalRange();
    verticalScrollBar()->setValue(clampToInt(row));
}

int LogListBox::rowHeight() const {
    return d->rowHeight();
}

QRect LogListBox::rowRect(qsizetype row) const {
    // Rows far out of sight are pinned just outside the int range that a rectangle can hold. The rows between
    // are counted no further than that range reaches, so that no difference or product of rows overflows.
    const qsizetype height = std::max(1, d->rowHeight());
    const qsizetype reach = std::numeric_limits<int>::max() / height + 1;
    const qsizetype first = d->firstVisibleRow();
    const qsizetype rows = row < first - reach ? -reach : row > first + reach ? reach : row - first;
    const qsizetype top = std::clamp<qsizetype>(rows * height, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max() - d->rowHeight());
    return QRect(0, static_cast<int>(top), viewport()->width(), d->rowHeight());
}

qsizetype LogListBox::rowAt(const QPoint &viewportPoint) const {
    if (viewportPoint.y() < 0)
        return -1;
    const qsizetype row = d->firstVisibleRow() + viewportPoint.y() / d->rowHeight();
    return row < count() ? row : -1;
}

bool LogListBox::Private::isRowInSight(qsizetype row) const {
    if (!sightKnown) {
        sightFirst = firstVisibleRow();
        sightEnd = sightFirst + rowsInSight();
        sightKnown = true;
    }
    return row >= 0 && row >= sightFirst && row < sightEnd;
}

void LogListBox::Private::ensureRowVisible(qsizetype row) {
    settleVerticalRange();
    const qsizetype first = firstVisibleRow();
    const qsizetype fullRows = std::max<qsizetype>(1, fullRowsInView());
    if (row < first)
        q->verticalScrollBar()->setValue(clampToInt(row));
    else if (row >= first + fullRows)
        q->verticalScrollBar()->setValue(clampToInt(row - fullRows + 1));
}

void LogListBox::Private::updateVerticalRange() {
    // The vertical bar counts rows: its value is the first row in sight, so appending, which only raises the
    // maximum, never moves the view.
    const qsizetype fullRows = fullRowsInView();
    QScrollBar *bar = q->verticalScrollBar();
    bar->setRange(0, clampToInt(store.count() - fullRows));
    bar->setPageStep(clampToInt(std::max<qsizetype>(1, fullRows)));
    bar->setSingleStep(1);
}

void LogListBox::Private::scheduleVerticalRange() {
    // Within a burst the range is already due to be raised: the rest of the burst costs nothing here.
    if (verticalRangePending)
        return;
    // The line that first overflows an empty range raises it at once: whether the scroll bar shows is decided
    // by the scroll area in a queued call of its own, which then comes in the same turn of the event loop.
    QScrollBar *bar = q->verticalScrollBar();
    if (bar->maximum() == 0) {
        bar->setMaximum(clampToInt(store.count() - fullRowsInView()));
        return;
    }
    verticalRangePending = true;
    // Queued with the list box as context, so that the call is dropped if the list box goes first.
    QMetaObject::invokeMethod(
        q, [this] { guarded("settleVerticalRange", [this] { settleVerticalRange(); }); },
        Qt::QueuedConnection);
}

void LogListBox::Private::settleVerticalRange() {
    if (!verticalRangePending)
        return;
    verticalRangePending = false;
    // Appending only raises the maximum, which never moves the view. The scroll area answers every
    // rangeChanged with a queued relayout that decides whether the bar is shown; raising a maximum that is
    // already above zero changes neither that nor the value, so the signal is held back then.
    QScrollBar *bar = q->verticalScrollBar();
    const QSignalBlocker quiet(bar->maximum() > 0 ? bar : nullptr);
    bar->setMaximum(clampToInt(store.count() - fullRowsInView()));
}

void LogListBox::Private::updateHorizontalRange() {
    const int viewportWidth = q->viewport()->width();
    QScrollBar *bar = q->horizontalScrollBar();
    bar->setRange(0, std::max(0, widestText + 2 * TextHorizontalMargin - viewportWidth));
    bar->setPageStep(std::max(1, viewportWidth));
    bar->setSingleStep(std::max(1, HorizontalStepInCharacters * q->fontMetrics().averageCharWidth()));
}

void LogListBox::Private::measureUnmeasuredRows(qsizetype first, qsizetype last) {
    if (first > last)
        return;
    const QFontMetrics metrics = q->fontMetrics();
    for (qsizetype row = first; row <= last; ++row) {
        if (measured.contains(row))
            continue;
        widestText = std::max(widestText, metrics.horizontalAdvance(q->shownLine(row)));
    }
    measured.select(first, last);
}

int LogListBox::Private::rowHeight() const {
    if (knownRowHeight == 0)
        knownRowHeight = q->fontMetrics().height() + 2 * RowVerticalPadding;
    return knownRowHeight;
}

void LogListBox::Private::fontChanged() {
    knownRowHeight = 0;
    forgetSight();
    measured.clear();
    widestText = 0;
    rangeAwaitsPaint = true;
    if (!q->testAttribute(Qt::WA_PendingResizeEvent))
        updateVerticalRange();
    q->viewport()->update();
}

// --- painting ---

void LogListBox::paintEvent(QPaintEvent *event) {
    guarded("paintEvent", [&] {
        QPainter painter(viewport());
        // The rows under each rectangle of the region, not under its bounding rectangle: two rows far
        // apart (a click's old and new row) paint two rows, not all those between.
        const qsizetype top = d->firstVisibleRow();
        RowSelection dirtyRows;
        for (const QRect &dirty : event->region()) {
            const qsizetype first = top + std::max(0, dirty.top()) / d->rowHeight();
            const qsizetype last = std::min(count() - 1, top + std::max(0, dirty.bottom()) / d->rowHeight());
            if (first <= last)
                dirtyRows.select(first, last);
        }
        const int widestBefore = d->widestText;
        for (const RowSelection::Range &rows : dirtyRows.ranges()) {
            d->measureUnmeasuredRows(rows.first, rows.end - 1);
            for (qsizetype row = rows.first; row < rows.end; ++row)
                d->paintRow(painter, row);
        }
        // A wider line found while painting widens the range afterwards: a scroll bar that appears resizes
        // the viewport, which must not happen in the middle of a paint.
        const bool fontChanged = std::exchange(d->rangeAwaitsPaint, false);
        d->rowRepaintPending = false;
        if (d->widestText != widestBefore || fontChanged)
            QMetaObject::invokeMethod(
                this, [this] { guarded("updateHorizontalRange", [this] { d->updateHorizontalRange(); }); },
                Qt::QueuedConnection);
    });
}

void LogListBox::Private::paintRow(QPainter &painter, qsizetype row) {
    const QRect rect = q->rowRect(row);
    const bool selected = selection.contains(row);
    const QPalette::ColorGroup group = q->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QPalette &palette = q->palette();
    if (selected)
        painter.fillRect(rect, palette.brush(group, QPalette::Highlight));

    const QString text = q->shownLine(row);
    const QFontMetrics metrics = q->fontMetrics();
    painter.setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const int x = TextHorizontalMargin - q->horizontalScrollBar()->value();
    painter.drawText(QPoint(x, rect.top() + RowVerticalPadding + metrics.ascent()), text);

    if (row == current && q->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(q);
        focus.rect = rect;
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        q->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, q);
    }
}

// --- mouse ---

void LogListBox::mousePressEvent(QMouseEvent *event) {
    guarded("mousePressEvent", [&] {
        d->dragging = false;
        if (event->button() != Qt::LeftButton) {
            QAbstractScrollArea::mousePressEvent(event);
            return;
        }
        setFocus(Qt::MouseFocusReason);
        const qsizetype row = rowAt(event->position().toPoint());
        if (row >= 0)
            d->press(row, event->modifiers());
        event->accept();
    });
}

void LogListBox::mouseMoveEvent(QMouseEvent *event) {
    guarded("mouseMoveEvent", [&] {
        if (d->dragging && event->buttons().testFlag(Qt::LeftButton))
            d->dragTo(event->position().toPoint().y());
        event->accept();
    });
}

void LogListBox::mouseReleaseEvent(QMouseEvent *event) {
    guarded("mouseReleaseEvent", [&] {
        if (event->button() == Qt::LeftButton)
            d->dragging = false;
        event->accept();
    });
}

void LogListBox::Private::press(qsizetype row, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        // Shift extends from the anchor, replacing the selection; with Ctrl it adds to it.
        dragBase = control ? selection : RowSelection();
        dragDeselects = false;
        selectFromAnchor(row, dragBase, false);
    } else if (control) {
        RowSelection toggled = selection;
        toggled.toggle(row);
        dragDeselects = !toggled.contains(row);
        dragBase = toggled;
        anchor = row;
        applySelection(std::move(toggled));
    } else {
        dragBase = RowSelection();
        dragDeselects = false;
        anchor = row;
        applySelection(singleRow(row));
    }
    moveCurrentTo(row);
    dragging = true;
}

void LogListBox::Private::dragTo(int viewportY) {
    // Above or below the viewport the drag reaches one row past the edge, which scrolls that row into sight.
    qsizetype row;
    if (viewportY < 0)
        row = firstVisibleRow() - 1;
    else if (viewportY >= q->viewport()->height())
        row = firstVisibleRow() + fullRowsInView();
    else
        row = firstVisibleRow() + viewportY / rowHeight();
    row = std::clamp<qsizetype>(row, 0, store.count() - 1);
    if (row == current)
        return;
    // Scrolled first, so that the rows whose selection changes are marked for repaint where they will be.
    ensureRowVisible(row);
    selectFromAnchor(row, dragBase, dragDeselects);
    moveCurrentTo(row);
}

// --- keyboard ---

void LogListBox::keyPressEvent(QKeyEvent *event) {
    guarded("keyPressEvent", [&] {
        if (event->matches(QKeySequence::SelectAll)) {
            selectAll();
        } else if (event->matches(QKeySequence::Copy)) {
            d->copySelection();
        } else if (const std::optional<qsizetype> target = d->navigationTarget(event->key())) {
            d->moveByKeyboard(*target, event->modifiers());
        } else if (event->key() == Qt::Key_Space && d->current >= 0) {
            d->selectOrToggleCurrent(event->modifiers().testFlag(Qt::ControlModifier));
        } else {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        event->accept();
    });
}

std::optional<qsizetype> LogListBox::Private::navigationTarget(int key) const {
    if (store.count() == 0 || !isNavigationKey(key))
        return std::nullopt;
    const qsizetype last = store.count() - 1;
    // Before any row is current, every key but End starts at the first row.
    if (current < 0)
        return key == Qt::Key_End ? last : 0;
    // Page keys move to the far edge of what is in sight, so the row left behind stays in view.
    const qsizetype pageRows = std::max<qsizetype>(1, fullRowsInView() - 1);
    switch (key) {
    case Qt::Key_Up:
        return std::max<qsizetype>(0, current - 1);
    case Qt::Key_Down:
        return std::min(last, current + 1);
    case Qt::Key_PageUp:
        return std::max<qsizetype>(0, current - pageRows);
    case Qt::Key_PageDown:
        return std::min(last, current + pageRows);
    case Qt::Key_Home:
        return 0;
    default:
        return last;
    }
}

void LogListBox::Private::moveByKeyboard(qsizetype row, Qt::KeyboardModifiers modifiers) {
    // Scrolled first, so that the rows whose selection changes are marked for repaint where they will be.
    ensureRowVisible(row);
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        selectFromAnchor(row, RowSelection(), false);
    } else if (!modifiers.testFlag(Qt::ControlModifier)) {
        anchor = row;
        applySelection(singleRow(row));
    }
    // With Ctrl alone only the current row moves, so that Ctrl+Space can pick rows one by one.
    moveCurrentTo(row);
}

void LogListBox::Private::selectOrToggleCurrent(bool toggle) {
    RowSelection next = toggle ? selection : singleRow(current);
    if (toggle)
        next.toggle(current);
    anchor = current;
    applySelection(std::move(next));
}

void LogListBox::Private::copySelection() const {
    // With nothing selected the clipboard keeps what it had.
    if (selection.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(q->selectedText());
}

// --- state changes ---

void LogListBox::resizeEvent(QResizeEvent *event) {
    guarded("resizeEvent", [&] {
        QAbstractScrollArea::resizeEvent(event);
        d->forgetSight();
        d->updateVerticalRange();
        d->updateHorizontalRange();
    });
}

void LogListBox::changeEvent(QEvent *event) {
    guarded("changeEvent", [&] {
        QAbstractScrollArea::changeEvent(event);
        switch (event->type()) {
        case QEvent::FontChange:
            d->fontChanged();
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::ActivationChange:
            viewport()->update();
            break;
        default:
            break;
        }
    });
}

void LogListBox::focusInEvent(QFocusEvent *event) {
    guarded("focusInEvent", [&] {
        QAbstractScrollArea::focusInEvent(event);
        d->repaintRow(d->current);
        LogListAccessible::notifyFocusedRow(this, d->current);
    });
}

void LogListBox::focusOutEvent(QFocusEvent *event) {
    guarded("focusOutEvent", [&] {
        QAbstractScrollArea::focusOutEvent(event);
        d->repaintRow(d->current);
    });
}

void LogListBox::scrollContentsBy(int dx, int dy) {
    guarded("scrollContentsBy", [&] { d->scrollViewport(dx, dy); });
}

void LogListBox::Private::scrollViewport(int dx, int rows) {
    // The vertical bar counts rows. What stays in sight is moved, so that only what comes into sight is
    // painted; a jump of a whole view or more, or a scroll while rows still wait for their repaint, paints
    // the whole view.
    forgetSight();
    QWidget *viewport = q->viewport();
    const qint64 dy = static_cast<qint64>(rows) * rowHeight();
    if (rowRepaintPending || std::abs(dy) >= viewport->height() || std::abs(dx) >= viewport->width()) {
        viewport->update();
        return;
    }
    viewport->scroll(dx, static_cast<int>(dy));
    // The part that came into sight now waits for its paint.
    rowRepaintPending = true;
}
