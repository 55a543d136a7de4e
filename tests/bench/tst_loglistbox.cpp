#include "bench/loglistbox.h"
#include "bench/rowselection.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <QWheelEvent>
#include <limits>

#include <memory>
#include <random>
#include <set>

namespace {

struct Click {
    qsizetype row;
    Qt::KeyboardModifiers modifiers;
};
using Clicks = QList<Click>;

struct KeyPress {
    int key;
    Qt::KeyboardModifiers modifiers;
};
using KeyPresses = QList<KeyPress>;

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Rows that a fixture's viewport holds exactly.
constexpr int RowsInView = 10;

QString lineText(qsizetype row) {
    return QStringLiteral("line %1").arg(row);
}

// A shown list box of `lines` lines "line 0", "line 1", ..., sized so that its viewport holds exactly
// RowsInView rows and no horizontal scroll bar.
std::unique_ptr<LogListBox> shownList(int lines) {
    auto list = std::make_unique<LogListBox>();
    for (int row = 0; row < lines; ++row)
        list->appendLine(lineText(row));
    list->resize(320, RowsInView * list->rowHeight() + 2 * list->frameWidth());
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get()))
        return nullptr;
    return list;
}

QPoint centreOfRow(const LogListBox &list, qsizetype row) {
    return list.rowRect(row).center();
}

void click(LogListBox &list, const Click &click) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, click.modifiers, centreOfRow(list, click.row));
}

void press(LogListBox &list, const KeyPresses &keys) {
    for (const KeyPress &key : keys)
        QTest::keyClick(&list, Qt::Key(key.key), key.modifiers);
}

// The selected rows as ranges, "2-4,7", read row by row through the public API.
QString selectionAsText(const LogListBox &list) {
    QStringList parts;
    for (qsizetype row = 0; row < list.count(); ++row) {
        if (!list.isSelected(row))
            continue;
        qsizetype last = row;
        while (last + 1 < list.count() && list.isSelected(last + 1))
            ++last;
        parts << (last == row ? QString::number(row) : QStringLiteral("%1-%2").arg(row).arg(last));
        row = last;
    }
    return parts.join(u',');
}

QString rangesAsText(const RowSelection &selection) {
    QStringList parts;
    for (const RowSelection::Range &range : selection.ranges())
        parts << QStringLiteral("[%1,%2)").arg(range.first).arg(range.end);
    return parts.join(u' ');
}

// How many pixels of the image's band of rows differ from the colour.
int inkInBand(const QImage &image, const QRect &band, QColor background) {
    int ink = 0;
    const QRect inside = band.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += image.pixelColor(x, y) != background;
    return ink;
}

// Accessibility events sent for one object, recorded while an instance lives.
class AccessibilityRecorder {
public:
    struct Event {
        QAccessible::Event type;
        int child;
        int firstRow;
        int lastRow;
    };

    explicit AccessibilityRecorder(QObject *watched) {
        s_watched = watched;
        s_events.clear();
        m_previous = QAccessible::installUpdateHandler(&AccessibilityRecorder::record);
        QAccessible::setActive(true);
    }
    ~AccessibilityRecorder() {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        s_watched = nullptr;
    }

    const QList<Event> &events() const { return s_events; }
    bool has(QAccessible::Event type, int child) const {
        return std::any_of(s_events.begin(), s_events.end(),
                           [&](const Event &event) { return event.type == type && event.child == child; });
    }

private:
    static void record(QAccessibleEvent *event) {
        if (event->object() != s_watched)
            return;
        Event recorded{event->type(), event->child(), -1, -1};
        if (event->type() == QAccessible::TableModelChanged) {
            const auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
            recorded.firstRow = change->firstRow();
            recorded.lastRow = change->lastRow();
        }
        s_events.append(recorded);
    }

    static inline QObject *s_watched = nullptr;
    static inline QList<Event> s_events;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// One step of a script that drives the horizontal range: lines appended, a scroll, or a font change.
struct WidthStep {
    enum Kind { Append, Scroll, Font } kind;
    QStringList lines; // Append
    qsizetype row = 0; // Scroll: the row brought to the top
    qreal scale = 1;   // Font: the application font's point size times this
};
using WidthSteps = QList<WidthStep>;

WidthStep appendStep(QStringList lines) {
    return {WidthStep::Append, std::move(lines)};
}
WidthStep scrollStep(qsizetype row) {
    return {WidthStep::Scroll, {}, row};
}
WidthStep fontStep(qreal scale) {
    return {WidthStep::Font, {}, 0, scale};
}

// What the horizontal range must reach, found the slow way: every row that has been in sight since the font
// last changed, measured on its own with the list's current font metrics.
class WidestShownLine {
public:
    void fontChanged() {
        m_seen.clear();
        m_widest = 0;
    }
    // Takes in the rows in sight now; the list has painted them by the time the range is checked.
    void see(const LogListBox &list) {
        const QFontMetrics metrics = list.fontMetrics();
        for (qsizetype row = list.firstVisibleRow(); row < list.count(); ++row) {
            if (!list.rowRect(row).intersects(list.viewport()->rect()))
                break;
            if (m_seen.insert(row).second)
                m_widest = std::max(m_widest, metrics.horizontalAdvance(list.shownLine(row)));
        }
    }
    int widest() const { return m_widest; }

private:
    std::set<qsizetype> m_seen;
    int m_widest = 0;
};

// A list box whose viewport never changes size: both scroll bars always show, so a range that grows cannot
// move rows into or out of sight.
std::unique_ptr<LogListBox> fixedViewportList() {
    auto list = std::make_unique<LogListBox>();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->resize(320, 200);
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get()))
        return nullptr;
    return list;
}

// The horizontal maximum for text of the given width: the range reaches the text's end plus the list's own
// margins.
int horizontalMaximumFor(const LogListBox &list, int textWidth, int margins) {
    return std::max(0, textWidth + margins - list.viewport()->width());
}

// The list's margins beside the text, read off a list showing a single line of known width; -1 when the
// range never took the line in.
int horizontalMargins() {
    auto list = fixedViewportList();
    if (!list)
        return -1;
    const QString wide = QStringLiteral("W").repeated(100);
    list->appendLine(wide);
    QScrollBar *bar = list->horizontalScrollBar();
    if (!QTest::qWaitFor([bar] { return bar->maximum() > 0; }, 2000))
        return -1;
    return bar->maximum() + list->viewport()->width() - list->fontMetrics().horizontalAdvance(wide);
}

// Lines of 1 to 120 characters of mixed widths, some with control characters that show as pictures.
QStringList randomLines(std::mt19937 &random, int count) {
    static const QString pieces[] = {QStringLiteral("i"),      QStringLiteral("W"),
                                     QStringLiteral("m "),     QStringLiteral("\t"),
                                     QStringLiteral("\u00e9"), QStringLiteral("\u7f16")};
    QStringList lines;
    for (int n = 0; n < count; ++n) {
        const int length = std::uniform_int_distribution<int>(1, 120)(random);
        QString line;
        for (int i = 0; i < length; ++i)
            line += pieces[std::uniform_int_distribution<int>(0, 5)(random)];
        lines << line;
    }
    return lines;
}

// The region of every paint a widget receives while an instance lives, joined.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *watched)
        : m_watched(watched) {
        watched->installEventFilter(this);
    }
    ~PaintRecorder() override { m_watched->removeEventFilter(this); }
    const QRegion &painted() const { return m_painted; }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_watched && event->type() == QEvent::Paint) {
            m_painted += static_cast<QPaintEvent *>(event)->region();
            ++m_paints;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_watched;
    QRegion m_painted;
    int m_paints = 0;
};

QString regionAsText(const QRegion &region) {
    QStringList rects;
    for (const QRect &rect : region)
        rects << QStringLiteral("(%1,%2 %3x%4)")
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    return rects.isEmpty() ? QStringLiteral("nothing") : rects.join(u' ');
}

// What the window system shows of the list's viewport: the pixels last flushed to the screen, which keep
// whatever a repaint left out.
QImage viewportOnScreen(LogListBox &list) {
    QWidget *viewport = list.viewport();
    const QPoint at = viewport->mapTo(&list, QPoint(0, 0));
    return list.screen()
        ->grabWindow(list.winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Clicks)
Q_DECLARE_METATYPE(KeyPresses)
Q_DECLARE_METATYPE(WidthSteps)

class tst_LogListBox : public QObject {
    Q_OBJECT

private slots:
    void appendedRowsReadBack();
    void appendingDoesNotMoveTheView_data();
    void appendingDoesNotMoveTheView();
    void scrollBarAppearsOnceRowsOverflow();
    void fontSetBeforeTheFirstShowSizesTheRows_data();
    void fontSetBeforeTheFirstShowSizesTheRows();
    void wheelScrollsByRows();
    void paintsTheRowsInSight_data();
    void paintsTheRowsInSight();
    void changesRepaintOnlyTheRowsTheyChange_data();
    void changesRepaintOnlyTheRowsTheyChange();
    void horizontalRangeReachesTheWidestLineShown_data();
    void horizontalRangeReachesTheWidestLineShown();
    void scrollingRightAfterABurstReachesTheNewRows_data();
    void scrollingRightAfterABurstReachesTheNewRows();

    void selectionRangesMergeAndSplit_data();
    void selectionRangesMergeAndSplit();
    void clicksSelect_data();
    void clicksSelect();
    void dragSelects_data();
    void dragSelects();
    void keysMoveAndSelect_data();
    void keysMoveAndSelect();
    void keysOnAnEmptyListDoNothing();
    void currentRowIsScrolledIntoView_data();
    void currentRowIsScrolledIntoView();
    void rowsOutOfRangeAreRefused();
    void rowRectanglesOfAnyRowArePinnedInsideInt();

    void copyPutsTheSelectedRowsOnTheClipboard_data();
    void copyPutsTheSelectedRowsOnTheClipboard();
    void copyWithNothingSelectedLeavesTheClipboard();
    void copyOfManyLinesIsTheirShownLinesJoined_data();
    void copyOfManyLinesIsTheirShownLinesJoined();
    void controlCharactersKeepOneLinePerRow_data();
    void controlCharactersKeepOneLinePerRow();

    void accessibleListHasOneItemPerLine();
    void accessibleStatesFollowSelectionAndFocus();
    void accessibilityIsToldOfAppendsAndSelection();
};

void tst_LogListBox::appendedRowsReadBack() {
    LogListBox list;
    const QStringList lines = {QStringLiteral("Tab_Click:2  (Text: 'Editor Format', Image: 1, Key: FORMAT)"),
                               QString(), QStringLiteral("\u7f16\u8f91 caf\u00e9")};
    for (const QString &line : lines)
        list.appendLine(line);

    QCOMPARE(list.count(), lines.size());
    for (qsizetype row = 0; row < lines.size(); ++row)
        QCOMPARE(list.line(row), lines[row]);
    QVERIFY(list.line(lines.size()).isNull());
    QCOMPARE(list.currentRow(), -1);
}

void tst_LogListBox::appendingDoesNotMoveTheView_data() {
    QTest::addColumn<int>("scrolledTo");

    QTest::newRow("at the top") << 0;
    QTest::newRow("in the middle") << 40;
    QTest::newRow("at the end") << 90;
}

void tst_LogListBox::appendingDoesNotMoveTheView() {
    QFETCH(int, scrolledTo);
    auto list = shownList(100);
    QVERIFY(list);
    list->scrollToRow(scrolledTo);
    QCOMPARE(list->firstVisibleRow(), scrolledTo);

    for (int row = 100; row < 150; ++row)
        list->appendLine(lineText(row));
    QCoreApplication::processEvents();

    QCOMPARE(list->firstVisibleRow(), scrolledTo);
    QCOMPARE(list->count(), 150);
    // The new rows can be reached.
    QCOMPARE(list->verticalScrollBar()->maximum(), 150 - RowsInView);
}

void tst_LogListBox::fontSetBeforeTheFirstShowSizesTheRows_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<qreal>("scale");
    for (const int lines : {0, 5, 100})
        for (const qreal scale : {0.5, 2.0})
            QTest::addRow("%d lines, font x%.1f", lines, scale) << lines << scale;
}

// A list box measures its rows when it first needs to, so that a font set between its making and its first
// show (as a form sets one) is the font its rows and scroll range are measured in: the same as for a list
// box given the font once shown.
void tst_LogListBox::fontSetBeforeTheFirstShowSizesTheRows() {
    QFETCH(int, lines);
    QFETCH(qreal, scale);
    const auto shownWithFont = [&](bool fontBeforeShow) {
        auto list = std::make_unique<LogListBox>();
        QFont font = list->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        // The lines come before the font, so that the rows are measured once in the font the list box was
        // made with.
        for (int row = 0; row < lines; ++row)
            list->appendLine(lineText(row));
        if (fontBeforeShow)
            list->setFont(font);
        list->resize(320, 240);
        list->show();
        if (!fontBeforeShow)
            list->setFont(font);
        if (!QTest::qWaitForWindowExposed(list.get()))
            return std::unique_ptr<LogListBox>();
        QCoreApplication::processEvents();
        return list;
    };
    const auto early = shownWithFont(true);
    const auto late = shownWithFont(false);
    QVERIFY(early && late);
    QCOMPARE(early->rowHeight(), late->rowHeight());
    QVERIFY(early->rowHeight() >= QFontMetrics(early->font()).height());
    const QScrollBar *bar = early->verticalScrollBar();
    QCOMPARE(bar->pageStep(), late->verticalScrollBar()->pageStep());
    QCOMPARE(bar->maximum(), late->verticalScrollBar()->maximum());
    QCOMPARE(bar->maximum(), std::max(0, lines - early->viewport()->height() / early->rowHeight()));
}

void tst_LogListBox::scrollBarAppearsOnceRowsOverflow() {
    auto list = shownList(0);
    QVERIFY(list);
    for (int row = 0; row < RowsInView; ++row)
        list->appendLine(lineText(row));
    QCoreApplication::processEvents();
    QVERIFY(!list->verticalScrollBar()->isVisible());

    for (int row = RowsInView; row < 3 * RowsInView; ++row)
        list->appendLine(lineText(row));
    QCoreApplication::processEvents();
    QVERIFY(list->verticalScrollBar()->isVisible());
    QCOMPARE(list->verticalScrollBar()->maximum(), 2 * RowsInView);
    list->scrollToRow(2 * RowsInView);
    QCOMPARE(list->firstVisibleRow(), 2 * RowsInView);
}

void tst_LogListBox::wheelScrollsByRows() {
    auto list = shownList(1000);
    QVERIFY(list);
    QWidget *viewport = list->viewport();
    const QPoint inside = viewport->rect().center();
    // One notch of the wheel, downwards.
    QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(),
                      QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);

    QCOMPARE(list->firstVisibleRow(), QApplication::wheelScrollLines());
}

void tst_LogListBox::paintsTheRowsInSight_data() {
    QTest::addColumn<int>("scrolledTo");

    QTest::newRow("top") << 0;
    QTest::newRow("one row down") << 1;
    QTest::newRow("far down") << 501;
}

void tst_LogListBox::paintsTheRowsInSight() {
    QFETCH(int, scrolledTo);
    // Odd rows have text and even rows are empty, so the rows in sight show in which bands have ink.
    auto list = std::make_unique<LogListBox>();
    for (int row = 0; row < 1000; ++row)
        list->appendLine(row % 2 ? QStringLiteral("MWMWMWMWMW %1").arg(row) : QString());
    list->resize(320, RowsInView * list->rowHeight() + 2 * list->frameWidth());
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    list->scrollToRow(scrolledTo);

    const QImage image = list->viewport()->grab().toImage();
    const QColor base = list->palette().color(QPalette::Base);
    for (int band = 0; band < RowsInView; ++band) {
        const qsizetype row = scrolledTo + band;
        const int ink = inkInBand(image, list->rowRect(row), base);
        if (row % 2)
            QVERIFY2(ink > 0, qPrintable(QStringLiteral("row %1 shows no text").arg(row)));
        else
            QVERIFY2(ink == 0, qPrintable(QStringLiteral("empty row %1 shows %2 pixels").arg(row).arg(ink)));
    }
}

void tst_LogListBox::changesRepaintOnlyTheRowsTheyChange_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<qsizetype>("scrolledTo");
    QTest::addColumn<qsizetype>("current");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<qsizetype>>("repainted");

    // A focused list of `lines` rows, RowsInView in sight from `scrolledTo`; `current` (unless -1) is the
    // current and only selected row. `repainted` are the rows whose rectangles (after the action) make up
    // exactly the region painted.
    using Rows = QList<qsizetype>;
    QTest::newRow("a first click on a line") << 30 << qsizetype(0) << qsizetype(-1) << "click 5" << Rows{5};
    QTest::newRow("a click on another line") << 30 << qsizetype(0) << qsizetype(2) << "click 5" << Rows{2, 5};
    QTest::newRow("a click on the current line") << 30 << qsizetype(0) << qsizetype(2) << "click 2" << Rows{};
    QTest::newRow("shift+click extends")
        << 30 << qsizetype(0) << qsizetype(2) << "shift-click 5" << Rows{2, 3, 4, 5};
    QTest::newRow("ctrl+a selects the rest")
        << 30 << qsizetype(0) << qsizetype(2) << "ctrl+a" << Rows{0, 1, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("down moves to the next line")
        << 30 << qsizetype(0) << qsizetype(2) << "down" << Rows{2, 3};
    QTest::newRow("down past the view scrolls one row")
        << 30 << qsizetype(0) << qsizetype(9) << "down" << Rows{9, 10};
    QTest::newRow("scrolling one row paints the row coming into sight")
        << 30 << qsizetype(0) << qsizetype(2) << "scroll 1" << Rows{10};
    QTest::newRow("scrolling back one row") << 30 << qsizetype(5) << qsizetype(7) << "scroll 4" << Rows{4};
    QTest::newRow("an append into sight paints its row")
        << 5 << qsizetype(0) << qsizetype(2) << "append" << Rows{5};
    QTest::newRow("an append while scrolled to the end of a full view paints nothing")
        << 30 << qsizetype(20) << qsizetype(25) << "append" << Rows{};
    QTest::newRow("an append while scrolled up paints nothing")
        << 30 << qsizetype(3) << qsizetype(5) << "append" << Rows{};
}

// A change repaints the rows whose selection or focus rectangle it changes, and scrolling paints only what
// comes into sight; what the screen shows afterwards is the list as a whole repaint would draw it.
void tst_LogListBox::changesRepaintOnlyTheRowsTheyChange() {
    QFETCH(int, lines);
    QFETCH(qsizetype, scrolledTo);
    QFETCH(qsizetype, current);
    QFETCH(QString, action);
    QFETCH(QList<qsizetype>, repainted);
    auto list = shownList(lines);
    QVERIFY(list);
    list->activateWindow();
    list->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    list->scrollToRow(scrolledTo);
    if (current >= 0)
        list->setCurrentRow(current);
    QCOMPARE(list->firstVisibleRow(), scrolledTo);
    // Everything pending (the focus's and the scroll's repaints) is painted before the action.
    QTest::qWait(50);

    PaintRecorder recorder(list->viewport());
    const QStringList words = action.split(u' ');
    if (words[0] == u"click") {
        click(*list, {words[1].toLongLong(), None});
    } else if (words[0] == u"shift-click") {
        click(*list, {words[1].toLongLong(), Shift});
    } else if (words[0] == u"ctrl+a") {
        QTest::keyClick(list.get(), Qt::Key_A, Qt::ControlModifier);
    } else if (words[0] == u"down") {
        QTest::keyClick(list.get(), Qt::Key_Down);
    } else if (words[0] == u"scroll") {
        list->scrollToRow(words[1].toLongLong());
    } else {
        list->appendLine(QStringLiteral("appended"));
    }
    if (!repainted.isEmpty())
        QTRY_VERIFY(recorder.paints() > 0);
    // Any later paint would show here too.
    QTest::qWait(50);

    QRegion expected;
    for (const qsizetype row : repainted)
        expected += list->rowRect(row);
    QVERIFY2(recorder.painted() == expected,
             qPrintable(QStringLiteral("painted %1, not %2")
                            .arg(regionAsText(recorder.painted()), regionAsText(expected))));
    const QImage onScreen = viewportOnScreen(*list);
    if (onScreen.isNull())
        QSKIP("this platform cannot read back a window's pixels");
    QCOMPARE(onScreen, list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void tst_LogListBox::horizontalRangeReachesTheWidestLineShown_data() {
    QTest::addColumn<WidthSteps>("steps");

    const QString wide = QStringLiteral("W").repeated(200);
    const QString wider = QStringLiteral("W").repeated(300);
    QStringList shortLines;
    for (int n = 0; n < 40; ++n)
        shortLines << QStringLiteral("line %1").arg(n);

    QTest::newRow("a wide line out of sight counts once scrolled into view")
        << WidthSteps{appendStep(shortLines), appendStep({wide}), scrollStep(30), scrollStep(0)};
    QTest::newRow("lines appended into sight count at once")
        << WidthSteps{appendStep({QStringLiteral("a"), wide}), appendStep({wider})};
    QTest::newRow("wide lines appended while scrolled away count once scrolled to")
        << WidthSteps{appendStep(shortLines), scrollStep(20), appendStep({wide, wider}), scrollStep(35)};
    QTest::newRow("a font change measures the lines in sight again")
        << WidthSteps{appendStep({wide}), appendStep(shortLines), fontStep(2), fontStep(0.5),
                      scrollStep(30),     scrollStep(0),          fontStep(1)};
    QTest::newRow("control characters count at the width of their pictures")
        << WidthSteps{appendStep({QStringLiteral("\t").repeated(60), QStringLiteral("x\n").repeated(40)}),
                      appendStep({QString(QChar(0)).repeated(70)})};

    // A seeded walk over appends of mixed widths, scrolls and font changes.
    std::mt19937 random(20261222);
    WidthSteps walk{appendStep(randomLines(random, 30))};
    for (int n = 0; n < 40; ++n) {
        const int choice = std::uniform_int_distribution<int>(0, 9)(random);
        if (choice < 5)
            walk << appendStep(randomLines(random, std::uniform_int_distribution<int>(1, 15)(random)));
        else if (choice < 9)
            walk << scrollStep(std::uniform_int_distribution<int>(0, 30 + 7 * n)(random));
        else
            walk << fontStep(std::uniform_real_distribution<qreal>(0.6, 1.8)(random));
    }
    QTest::newRow("seeded walk") << walk;
}

void tst_LogListBox::horizontalRangeReachesTheWidestLineShown() {
    QFETCH(WidthSteps, steps);
    const int margins = horizontalMargins();
    QVERIFY(margins >= 0);
    auto list = fixedViewportList();
    QVERIFY(list);
    QScrollBar *bar = list->horizontalScrollBar();
    const QFont base = list->font();

    WidestShownLine expected;
    for (int n = 0; n < steps.size(); ++n) {
        const WidthStep &step = steps[n];
        switch (step.kind) {
        case WidthStep::Append:
            for (const QString &line : step.lines)
                list->appendLine(line);
            break;
        case WidthStep::Scroll:
            list->scrollToRow(std::min(step.row, list->count() - 1));
            break;
        case WidthStep::Font: {
            QFont font = base;
            font.setPointSizeF(base.pointSizeF() * step.scale);
            list->setFont(font);
            expected.fontChanged();
            break;
        }
        }
        expected.see(*list);
        // Exactly the widest line that has been in sight: never less, which would cut a line the person
        // sees, and never more, which would be a line that was never measured.
        const int maximum = horizontalMaximumFor(*list, expected.widest(), margins);
        QTRY_VERIFY2_WITH_TIMEOUT(bar->maximum() == maximum,
                                  qPrintable(QStringLiteral("after step %1 the maximum is %2, not %3")
                                                 .arg(n)
                                                 .arg(bar->maximum())
                                                 .arg(maximum)),
                                  2000);
    }
}

void tst_LogListBox::scrollingRightAfterABurstReachesTheNewRows_data() {
    QTest::addColumn<QString>("how");

    QTest::newRow("scrollToRow") << QStringLiteral("scrollToRow");
    QTest::newRow("setCurrentRow") << QStringLiteral("setCurrentRow");
    QTest::newRow("End key") << QStringLiteral("End");
}

void tst_LogListBox::scrollingRightAfterABurstReachesTheNewRows() {
    // Appends raise the vertical range later in the event loop; scrolling to a new row before then must
    // still reach it.
    QFETCH(QString, how);
    auto list = shownList(100);
    QVERIFY(list);
    QCoreApplication::processEvents();
    for (int row = 100; row < 1100; ++row)
        list->appendLine(lineText(row));

    const qsizetype last = list->count() - 1;
    if (how == QStringLiteral("scrollToRow")) {
        list->scrollToRow(last);
    } else if (how == QStringLiteral("setCurrentRow")) {
        list->setCurrentRow(last);
    } else {
        list->setFocus();
        QTest::keyClick(list.get(), Qt::Key_End);
    }

    QCOMPARE(list->firstVisibleRow(), last - RowsInView + 1);
    QCOMPARE(list->verticalScrollBar()->maximum(), last - RowsInView + 1);
}

void tst_LogListBox::selectionRangesMergeAndSplit_data() {
    // Each step: 's' selects from..to, 'd' deselects from..to, 't' toggles from.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one span, ends in either order") << QStringLiteral("s 7 3") << QStringLiteral("[3,8)");
    QTest::newRow("touching spans merge") << QStringLiteral("s 0 2,s 3 5") << QStringLiteral("[0,6)");
    QTest::newRow("apart spans stay apart, sorted")
        << QStringLiteral("s 8 9,s 0 2") << QStringLiteral("[0,3) [8,10)");
    QTest::newRow("a span bridging two merges all")
        << QStringLiteral("s 0 1,s 5 6,s 9 9,s 2 8") << QStringLiteral("[0,10)");
    QTest::newRow("deselect inside splits")
        << QStringLiteral("s 0 9,d 4 5") << QStringLiteral("[0,4) [6,10)");
    QTest::newRow("deselect across several trims")
        << QStringLiteral("s 0 2,s 5 6,s 8 9,d 1 8") << QStringLiteral("[0,1) [9,10)");
    QTest::newRow("deselect of unselected rows") << QStringLiteral("s 3 4,d 6 9") << QStringLiteral("[3,5)");
    QTest::newRow("toggle off the last row of a span")
        << QStringLiteral("s 0 4,t 4") << QStringLiteral("[0,4)");
    QTest::newRow("toggle on next to a span joins it")
        << QStringLiteral("s 0 4,t 5") << QStringLiteral("[0,6)");
    QTest::newRow("toggle twice restores") << QStringLiteral("s 2 3,t 7,t 7") << QStringLiteral("[2,4)");
}

void tst_LogListBox::selectionRangesMergeAndSplit() {
    QFETCH(QString, steps);
    QFETCH(QString, expected);

    RowSelection selection;
    for (const QString &step : steps.split(u',')) {
        const QStringList words = step.split(u' ');
        const qsizetype from = words.value(1).toLongLong();
        const qsizetype to = words.value(2, words.value(1)).toLongLong();
        if (words[0] == u's')
            selection.select(from, to);
        else if (words[0] == u'd')
            selection.deselect(from, to);
        else
            selection.toggle(from);
    }
    QCOMPARE(rangesAsText(selection), expected);
    for (const RowSelection::Range &range : selection.ranges()) {
        QVERIFY(selection.contains(range.first));
        QVERIFY(selection.contains(range.end - 1));
        QVERIFY(!selection.contains(range.end));
        QVERIFY(!selection.contains(range.first - 1));
    }
}

void tst_LogListBox::clicksSelect_data() {
    QTest::addColumn<Clicks>("clicks");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<qsizetype>("current");

    QTest::newRow("click selects one row") << Clicks{{3, None}} << QStringLiteral("3") << qsizetype(3);
    QTest::newRow("another click moves it")
        << Clicks{{3, None}, {5, None}} << QStringLiteral("5") << qsizetype(5);
    QTest::newRow("shift extends down")
        << Clicks{{3, None}, {6, Shift}} << QStringLiteral("3-6") << qsizetype(6);
    QTest::newRow("shift extends up")
        << Clicks{{5, None}, {2, Shift}} << QStringLiteral("2-5") << qsizetype(2);
    QTest::newRow("shift again replaces the range")
        << Clicks{{3, None}, {8, Shift}, {4, Shift}} << QStringLiteral("3-4") << qsizetype(4);
    QTest::newRow("ctrl adds a row") << Clicks{{3, None}, {6, Ctrl}} << QStringLiteral("3,6") << qsizetype(6);
    QTest::newRow("ctrl takes a row out")
        << Clicks{{3, None}, {6, Shift}, {4, Ctrl}} << QStringLiteral("3,5-6") << qsizetype(4);
    QTest::newRow("ctrl on the only row clears") << Clicks{{3, None}, {3, Ctrl}} << QString() << qsizetype(3);
    QTest::newRow("ctrl moves the anchor")
        << Clicks{{1, None}, {6, Ctrl}, {8, Shift}} << QStringLiteral("6-8") << qsizetype(8);
    QTest::newRow("ctrl+shift adds a range")
        << Clicks{{1, None}, {5, Ctrl}, {7, CtrlShift}} << QStringLiteral("1,5-7") << qsizetype(7);
    QTest::newRow("first click with shift selects that row")
        << Clicks{{4, Shift}} << QStringLiteral("4") << qsizetype(4);
}

void tst_LogListBox::clicksSelect() {
    QFETCH(Clicks, clicks);
    QFETCH(QString, selected);
    QFETCH(qsizetype, current);
    auto list = shownList(RowsInView);
    QVERIFY(list);
    QSignalSpy currentChanges(list.get(), &LogListBox::currentRowChanged);

    for (const Click &each : clicks)
        click(*list, each);

    QCOMPARE(selectionAsText(*list), selected);
    QCOMPARE(list->currentRow(), current);
    QVERIFY(!currentChanges.isEmpty());
    QCOMPARE(currentChanges.last().at(0).value<qsizetype>(), current);
}

void tst_LogListBox::dragSelects_data() {
    QTest::addColumn<bool>("allSelectedFirst");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");
    QTest::addColumn<QString>("selected");

    QTest::newRow("down") << false << None << qsizetype(2) << qsizetype(5) << QStringLiteral("2-5");
    QTest::newRow("up") << false << None << qsizetype(7) << qsizetype(3) << QStringLiteral("3-7");
    QTest::newRow("ctrl drag from a selected row takes rows out")
        << true << Ctrl << qsizetype(3) << qsizetype(5) << QStringLiteral("0-2,6-9");
    QTest::newRow("ctrl drag from an unselected row adds rows")
        << false << Ctrl << qsizetype(3) << qsizetype(5) << QStringLiteral("3-5");
}

void tst_LogListBox::dragSelects() {
    QFETCH(bool, allSelectedFirst);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);
    QFETCH(QString, selected);
    auto list = shownList(RowsInView);
    QVERIFY(list);
    if (allSelectedFirst)
        list->selectAll();

    QWidget *viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, centreOfRow(*list, from));
    // A move with the button held, as the window system sends it while dragging.
    QMouseEvent move(QEvent::MouseMove, centreOfRow(*list, to), viewport->mapToGlobal(centreOfRow(*list, to)),
                     Qt::NoButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, centreOfRow(*list, to));

    QCOMPARE(selectionAsText(*list), selected);
    QCOMPARE(list->currentRow(), to);
}

void tst_LogListBox::keysMoveAndSelect_data() {
    QTest::addColumn<qsizetype>("clicked");
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<qsizetype>("current");

    // The list has 30 rows, 10 in sight.
    QTest::newRow("down") << qsizetype(2) << KeyPresses{{Qt::Key_Down, None}} << QStringLiteral("3")
                          << qsizetype(3);
    QTest::newRow("up at the top stays")
        << qsizetype(0) << KeyPresses{{Qt::Key_Up, None}} << QStringLiteral("0") << qsizetype(0);
    QTest::newRow("down at the end stays")
        << qsizetype(29) << KeyPresses{{Qt::Key_Down, None}} << QStringLiteral("29") << qsizetype(29);
    QTest::newRow("shift+down extends")
        << qsizetype(2) << KeyPresses{{Qt::Key_Down, Shift}, {Qt::Key_Down, Shift}} << QStringLiteral("2-4")
        << qsizetype(4);
    QTest::newRow("shift+up after shift+down shrinks")
        << qsizetype(2) << KeyPresses{{Qt::Key_Down, Shift}, {Qt::Key_Down, Shift}, {Qt::Key_Up, Shift}}
        << QStringLiteral("2-3") << qsizetype(3);
    QTest::newRow("end then home") << qsizetype(5) << KeyPresses{{Qt::Key_End, None}, {Qt::Key_Home, None}}
                                   << QStringLiteral("0") << qsizetype(0);
    QTest::newRow("shift+end selects to the last row")
        << qsizetype(5) << KeyPresses{{Qt::Key_End, Shift}} << QStringLiteral("5-29") << qsizetype(29);
    QTest::newRow("shift+home selects to the first row")
        << qsizetype(5) << KeyPresses{{Qt::Key_Home, Shift}} << QStringLiteral("0-5") << qsizetype(0);
    QTest::newRow("page down goes to the last row in sight")
        << qsizetype(0) << KeyPresses{{Qt::Key_PageDown, None}} << QStringLiteral("9") << qsizetype(9);
    QTest::newRow("page up goes back a page less one row")
        << qsizetype(0) << KeyPresses{{Qt::Key_End, None}, {Qt::Key_PageUp, None}} << QStringLiteral("20")
        << qsizetype(20);
    QTest::newRow("shift+page down extends")
        << qsizetype(1) << KeyPresses{{Qt::Key_PageDown, Shift}} << QStringLiteral("1-10") << qsizetype(10);
    QTest::newRow("ctrl moves the current row only")
        << qsizetype(2) << KeyPresses{{Qt::Key_Down, Ctrl}, {Qt::Key_Down, Ctrl}} << QStringLiteral("2")
        << qsizetype(4);
    QTest::newRow("ctrl+space adds the current row")
        << qsizetype(2) << KeyPresses{{Qt::Key_Down, Ctrl}, {Qt::Key_Down, Ctrl}, {Qt::Key_Space, Ctrl}}
        << QStringLiteral("2,4") << qsizetype(4);
    QTest::newRow("space selects the current row alone")
        << qsizetype(2) << KeyPresses{{Qt::Key_Down, Ctrl}, {Qt::Key_Space, None}} << QStringLiteral("3")
        << qsizetype(3);
    QTest::newRow("ctrl+a selects all, the current row stays")
        << qsizetype(4) << KeyPresses{{Qt::Key_A, Ctrl}} << QStringLiteral("0-29") << qsizetype(4);
    QTest::newRow("first key without a current row goes to the first row")
        << qsizetype(-1) << KeyPresses{{Qt::Key_Down, None}} << QStringLiteral("0") << qsizetype(0);
    QTest::newRow("end without a current row goes to the last row")
        << qsizetype(-1) << KeyPresses{{Qt::Key_End, None}} << QStringLiteral("29") << qsizetype(29);
}

void tst_LogListBox::keysMoveAndSelect() {
    QFETCH(qsizetype, clicked);
    QFETCH(KeyPresses, keys);
    QFETCH(QString, selected);
    QFETCH(qsizetype, current);
    auto list = shownList(30);
    QVERIFY(list);
    if (clicked >= 0)
        list->setCurrentRow(clicked);

    press(*list, keys);

    QCOMPARE(selectionAsText(*list), selected);
    QCOMPARE(list->currentRow(), current);
}

void tst_LogListBox::keysOnAnEmptyListDoNothing() {
    auto list = shownList(0);
    QVERIFY(list);
    QSignalSpy selectionChanges(list.get(), &LogListBox::selectionChanged);

    press(*list, {{Qt::Key_Down, None}, {Qt::Key_End, Shift}, {Qt::Key_Space, Ctrl}, {Qt::Key_A, Ctrl}});

    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(selectionChanges.count(), 0);
    QCOMPARE(list->selectedText(), QString());
}

void tst_LogListBox::currentRowIsScrolledIntoView_data() {
    QTest::addColumn<qsizetype>("scrolledTo");
    QTest::addColumn<qsizetype>("chosen");
    QTest::addColumn<qsizetype>("scrolledAway");
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<qsizetype>("firstVisible");

    // The list has 1000 rows, 10 in sight. The view is scrolled, a row is chosen, the view is scrolled again
    // (unless -1), then the keys are pressed.
    QTest::newRow("down past the last row in sight scrolls one row")
        << qsizetype(0) << qsizetype(9) << qsizetype(-1) << KeyPresses{{Qt::Key_Down, None}} << qsizetype(1);
    QTest::newRow("down inside the view does not scroll")
        << qsizetype(0) << qsizetype(3) << qsizetype(-1) << KeyPresses{{Qt::Key_Down, None}} << qsizetype(0);
    QTest::newRow("up past the first row in sight scrolls one row")
        << qsizetype(500) << qsizetype(500) << qsizetype(-1) << KeyPresses{{Qt::Key_Up, None}}
        << qsizetype(499);
    QTest::newRow("end shows the last row at the bottom")
        << qsizetype(0) << qsizetype(0) << qsizetype(-1) << KeyPresses{{Qt::Key_End, None}} << qsizetype(990);
    QTest::newRow("home shows the first row") << qsizetype(700) << qsizetype(705) << qsizetype(-1)
                                              << KeyPresses{{Qt::Key_Home, None}} << qsizetype(0);
    QTest::newRow("a row chosen below the view comes to the bottom")
        << qsizetype(0) << qsizetype(500) << qsizetype(-1) << KeyPresses{} << qsizetype(491);
    QTest::newRow("a row chosen above the view comes to the top")
        << qsizetype(600) << qsizetype(42) << qsizetype(-1) << KeyPresses{} << qsizetype(42);
    QTest::newRow("a key brings back a current row scrolled away")
        << qsizetype(0) << qsizetype(0) << qsizetype(500) << KeyPresses{{Qt::Key_Down, Ctrl}} << qsizetype(1);
}

void tst_LogListBox::currentRowIsScrolledIntoView() {
    QFETCH(qsizetype, scrolledTo);
    QFETCH(qsizetype, chosen);
    QFETCH(qsizetype, scrolledAway);
    QFETCH(KeyPresses, keys);
    QFETCH(qsizetype, firstVisible);
    auto list = shownList(1000);
    QVERIFY(list);
    list->scrollToRow(scrolledTo);
    list->setCurrentRow(chosen);
    if (scrolledAway >= 0)
        list->scrollToRow(scrolledAway);

    press(*list, keys);

    QCOMPARE(list->firstVisibleRow(), firstVisible);
    QVERIFY(list->currentRow() >= list->firstVisibleRow());
    QVERIFY(list->currentRow() < list->firstVisibleRow() + RowsInView);
}

void tst_LogListBox::rowsOutOfRangeAreRefused() {
    auto list = shownList(30);
    QVERIFY(list);
    list->setCurrentRow(4);
    list->scrollToRow(2);

    QTest::ignoreMessage(QtWarningMsg,
                         "LogListBox::setCurrentRow: row 30 is out of range (the list has 30 rows)");
    list->setCurrentRow(30);
    QTest::ignoreMessage(QtWarningMsg,
                         "LogListBox::setCurrentRow: row -1 is out of range (the list has 30 rows)");
    list->setCurrentRow(-1);
    QTest::ignoreMessage(QtWarningMsg,
                         "LogListBox::scrollToRow: row 31 is out of range (the list has 30 rows)");
    list->scrollToRow(31);

    QCOMPARE(list->currentRow(), 4);
    QCOMPARE(selectionAsText(*list), QStringLiteral("4"));
    QCOMPARE(list->firstVisibleRow(), 2);
}

// A row as far as a qsizetype reaches, either way, has a rectangle just outside the int range, above or below
// the rows in sight, however far the view is scrolled: no product of rows and pixels may overflow on the way.
void tst_LogListBox::rowRectanglesOfAnyRowArePinnedInsideInt() {
    auto list = shownList(30);
    QVERIFY(list);
    list->scrollToRow(29);
    const int height = list->rowHeight();
    QCOMPARE(list->rowRect(std::numeric_limits<qsizetype>::max()).top(),
             std::numeric_limits<int>::max() - height);
    QCOMPARE(list->rowRect(std::numeric_limits<qsizetype>::min()).top(), std::numeric_limits<int>::min());
    QCOMPARE(list->rowRect(list->firstVisibleRow() + 1).top(), height);
}

void tst_LogListBox::copyPutsTheSelectedRowsOnTheClipboard_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Clicks>("clicks");
    QTest::addColumn<QString>("copied");

    const QStringList plain = {QStringLiteral("GotFocus"),
                               QStringLiteral("Tab_BeforeClick:1  (Text: 'Editor')"),
                               QStringLiteral("Tab_Click:1  (Text: 'Editor')"), QStringLiteral("LostFocus")};
    QTest::newRow("one row") << plain << Clicks{{2, None}} << plain[2];
    QTest::newRow("a range, no trailing newline")
        << plain << Clicks{{1, None}, {3, Shift}} << plain[1] + u'\n' + plain[2] + u'\n' + plain[3];
    QTest::newRow("rows apart, in row order whatever the click order")
        << plain << Clicks{{3, None}, {0, Ctrl}} << plain[0] + u'\n' + plain[3];
    QTest::newRow("an empty row keeps its place")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")} << Clicks{{0, None}, {2, Shift}}
        << QStringLiteral("a\n\nb");
    QTest::newRow("non-ASCII text")
        << QStringList{QString::fromUtf8("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80"), QStringLiteral("x")}
        << Clicks{{0, None}, {1, Shift}} << QString::fromUtf8("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\nx");
}

void tst_LogListBox::copyPutsTheSelectedRowsOnTheClipboard() {
    QFETCH(QStringList, lines);
    QFETCH(Clicks, clicks);
    QFETCH(QString, copied);
    auto list = shownList(0);
    QVERIFY(list);
    for (const QString &line : lines)
        list->appendLine(line);
    for (const Click &each : clicks)
        click(*list, each);

    QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(list->selectedText(), copied);
}

void tst_LogListBox::copyWithNothingSelectedLeavesTheClipboard() {
    auto list = shownList(5);
    QVERIFY(list);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    list->setCurrentRow(1);
    list->clearSelection();

    QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void tst_LogListBox::copyOfManyLinesIsTheirShownLinesJoined_data() {
    QTest::addColumn<int>("nonAsciiEvery");
    QTest::addColumn<int>("controlEvery");
    QTest::addColumn<qsizetype>("from");

    // Thousands of lines of 0 to 40 characters fill several of the store's chunks; every n-th line holds a
    // character beyond ASCII or a control character (0: none), and the selection runs from `from` to the
    // end.
    QTest::newRow("ASCII only, all") << 0 << 0 << qsizetype(0);
    QTest::newRow("ASCII only, from the middle of a chunk") << 0 << 0 << qsizetype(1234);
    QTest::newRow("some non-ASCII lines") << 7 << 0 << qsizetype(0);
    QTest::newRow("some lines with control characters") << 0 << 11 << qsizetype(3);
    QTest::newRow("both") << 5 << 3 << qsizetype(0);
}

// However the lines lie in the store and whatever they hold, a copy is exactly the selected lines as shown,
// one per row.
void tst_LogListBox::copyOfManyLinesIsTheirShownLinesJoined() {
    QFETCH(int, nonAsciiEvery);
    QFETCH(int, controlEvery);
    QFETCH(qsizetype, from);
    auto list = shownList(0);
    QVERIFY(list);
    constexpr int Lines = 3000;
    for (int row = 0; row < Lines; ++row) {
        QString line = QStringLiteral("%1:").arg(row).leftJustified(row % 41, u'x', true);
        if (nonAsciiEvery > 0 && row % nonAsciiEvery == 0)
            line += QStringLiteral("\u00e9\u7f16");
        if (controlEvery > 0 && row % controlEvery == 0)
            line += QStringLiteral("\tend\r\n");
        list->appendLine(line);
    }
    if (from == 0) {
        list->selectAll();
    } else {
        list->setCurrentRow(from);
        list->setFocus();
        QTest::keyClick(list.get(), Qt::Key_End, Qt::ShiftModifier);
    }

    QStringList shown;
    for (qsizetype row = from; row < Lines; ++row)
        shown << list->shownLine(row);
    QCOMPARE(list->selectedText(), shown.join(u'\n'));
}

void tst_LogListBox::controlCharactersKeepOneLinePerRow_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    auto same = [](const char *name, const QString &caption, const QString &shown) {
        QTest::newRow(name) << caption << caption << shown;
    };
    same("LF", QStringLiteral("a\nb"), QStringLiteral("a\u23CEb"));
    same("CR", QStringLiteral("a\rb"), QStringLiteral("a\u23CEb"));
    same("CR LF is one break", QStringLiteral("a\r\nb"), QStringLiteral("a\u23CEb"));
    same("LF CR is two breaks", QStringLiteral("a\n\rb"), QStringLiteral("a\u23CE\u23CEb"));
    same("breaks at both ends", QStringLiteral("\nab\r"), QStringLiteral("\u23CEab\u23CE"));
    same("NEL, line and paragraph separators", QStringLiteral("a\u0085b\u2028c\u2029d"),
         QStringLiteral("a\u23CEb\u23CEc\u23CEd"));
    same("tab", QStringLiteral("a\tb"), QStringLiteral("a\u2409b"));
    same("NUL", QString(QChar(0)) + QStringLiteral("b"), QStringLiteral("\u2400b"));
    same("vertical tab, form feed, escape, unit separator", QStringLiteral("\v\f\x1b\x1f"),
         QStringLiteral("\u240B\u240C\u241B\u241F"));
    same("DEL", QStringLiteral("a\x7f"), QStringLiteral("a\u2421"));
    same("pictures and non-ASCII text pass through", QStringLiteral("\u2400\u23CE \u00e9\u7f16\u00c2"),
         QStringLiteral("\u2400\u23CE \u00e9\u7f16\u00c2"));
    same("byte order marks stay, also right after a picture", QStringLiteral("\uFEFFa\t\uFEFFb"),
         QStringLiteral("\uFEFFa\u2409\uFEFFb"));
    same("a line break between non-ASCII text", QStringLiteral("\u00e9\r\n\u7f16"),
         QStringLiteral("\u00e9\u23CE\u7f16"));
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x")
                                    << QStringLiteral("\uFFFDx") << QStringLiteral("\uFFFDx");
}

void tst_LogListBox::controlCharactersKeepOneLinePerRow() {
    QFETCH(QString, caption);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    auto list = shownList(0);
    QVERIFY(list);
    const QString prefix = QStringLiteral("Tab_Click:2  (Text: '");
    const QString suffix = QStringLiteral("', Image: 1)");
    list->appendLine(QStringLiteral("before"));
    list->appendLine(prefix + caption + suffix);
    list->appendLine(QStringLiteral("after"));

    QCOMPARE(list->count(), 3);
    QCOMPARE(list->line(1), prefix + stored + suffix);
    QCOMPARE(list->shownLine(1), prefix + shown + suffix);

    click(*list, {0, None});
    click(*list, {2, Shift});
    QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.split(u'\n').size(), 3);
    QCOMPARE(copied, QStringLiteral("before\n") + prefix + shown + suffix + QStringLiteral("\nafter"));

    // Assistive technology reads the row as it is shown.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list.get());
    QVERIFY(iface);
    QCOMPARE(iface->child(1)->text(QAccessible::Name), prefix + shown + suffix);
}

void tst_LogListBox::accessibleListHasOneItemPerLine() {
    auto list = shownList(50);
    QVERIFY(list);
    list->scrollToRow(20);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list.get());
    QVERIFY(iface);

    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->childCount(), 50);
    for (int row : {0, 20, 49}) {
        QAccessibleInterface *item = iface->child(row);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), lineText(row));
        QCOMPARE(item->parent(), iface);
        QCOMPARE(iface->indexOfChild(item), row);
        // Made once, then the same item every time.
        QCOMPARE(iface->child(row), item);
    }
    QVERIFY(!iface->child(50));
    QVERIFY(!iface->child(-1));

    QAccessibleInterface *inSight = iface->child(23);
    const QRect onScreen(list->viewport()->mapToGlobal(list->rowRect(23).topLeft()),
                         list->rowRect(23).size());
    QCOMPARE(inSight->rect(), onScreen);
    QCOMPARE(iface->childAt(onScreen.center().x(), onScreen.center().y()), inSight);
    QVERIFY(!inSight->state().offscreen);
    QVERIFY(iface->child(0)->state().offscreen);

    list->appendLine(QStringLiteral("appended"));
    QCOMPARE(iface->childCount(), 51);
    QCOMPARE(iface->child(50)->text(QAccessible::Name), QStringLiteral("appended"));
}

void tst_LogListBox::accessibleStatesFollowSelectionAndFocus() {
    auto list = shownList(30);
    QVERIFY(list);
    list->activateWindow();
    list->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list.get());
    QVERIFY(iface->state().multiSelectable);
    QVERIFY(iface->state().extSelectable);

    click(*list, {2, None});
    QVERIFY(iface->child(2)->state().selectable);
    QVERIFY(iface->child(2)->state().selected);
    QVERIFY(iface->child(2)->state().focused);
    QVERIFY(!iface->child(1)->state().selected);
    QCOMPARE(iface->focusChild(), iface->child(2));

    list->selectAll();
    QVERIFY(iface->child(0)->state().selected);
    QVERIFY(iface->child(29)->state().selected);
    QVERIFY(!iface->child(0)->state().focused);

    click(*list, {5, Ctrl});
    QVERIFY(!iface->child(5)->state().selected);
    QVERIFY(iface->child(5)->state().focused);
}

void tst_LogListBox::accessibilityIsToldOfAppendsAndSelection() {
    auto list = shownList(30);
    QVERIFY(list);
    list->activateWindow();
    list->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    AccessibilityRecorder recorder(list.get());
    // Qt delivers accessibility events only while its platform bridge is active: on xcb once the AT-SPI bus
    // answers (run under dbus-run-session with at-spi-bus-launcher). The offscreen platform has no bridge.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }))
        QSKIP(
            "no active accessibility bridge on this platform; run on xcb with an AT-SPI bus to check events");

    list->appendLine(QStringLiteral("new"));
    QVERIFY(!recorder.events().isEmpty());
    const AccessibilityRecorder::Event appended = recorder.events().last();
    QCOMPARE(appended.type, QAccessible::TableModelChanged);
    QCOMPARE(appended.firstRow, 30);
    QCOMPARE(appended.lastRow, 30);

    click(*list, {4, None});
    QVERIFY(recorder.has(QAccessible::Selection, 4));
    QVERIFY(recorder.has(QAccessible::Focus, 4));

    list->selectAll();
    QCOMPARE(recorder.events().last().type, QAccessible::SelectionWithin);
}

QTEST_MAIN(tst_LogListBox)
#include "tst_loglistbox.moc"
