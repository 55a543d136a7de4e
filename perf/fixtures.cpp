#include "perf/fixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace perf {

bool showAndSettle(QWidget &widget) {
    widget.show();
    const bool exposed = QTest::qWaitForWindowExposed(&widget);
    QCoreApplication::processEvents();
    return exposed;
}

EventCounter::EventCounter(QWidget &widget, QEvent::Type type)
    : QObject(&widget)
    , m_type(type) {
    widget.installEventFilter(this);
}

bool EventCounter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == m_type)
        ++m_count;
    return QObject::eventFilter(watched, event);
}

std::int64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void releaseFreeHeap() {
    malloc_trim(0);
}

std::int64_t residentBytes() {
    // The second figure of /proc/self/statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    std::int64_t totalPages = 0;
    std::int64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return -1;
    return residentPages * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

namespace {

// Builds a line into a fixed buffer and hands it over as one string, so that making a line costs one
// allocation: the fill case times making lines beside appending them, and a maker that spends most of
// the time on temporaries would bury the log's own cost in its noise.
class LineBuilder {
public:
    LineBuilder &operator<<(std::u16string_view text) {
        std::copy(text.begin(), text.end(), m_text.begin() + m_size);
        m_size += text.size();
        return *this;
    }
    LineBuilder &operator<<(std::int64_t number) {
        if (number < 0)
            m_text[m_size++] = u'-';
        // The magnitude in unsigned arithmetic, where even the least int64 has one.
        std::uint64_t magnitude =
            number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
        std::array<char16_t, 20> digits{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        while (count > 0)
            m_text[m_size++] = digits[--count];
        return *this;
    }
    QString text() const {
        return QString(reinterpret_cast<const QChar *>(m_text.data()), static_cast<qsizetype>(m_size));
    }

private:
    // Room for the longest line: the longer event name, the fixed text and three numbers of 21 characters.
    std::array<char16_t, 160> m_text{};
    std::size_t m_size = 0;
};

} // namespace

QString logLine(std::int64_t n) {
    // Mostly before-click and click pairs, as clicking tabs writes them, with the short event lines between.
    switch (n % 8) {
    case 6:
        return QStringLiteral("TabRightClick");
    case 7:
        return n % 16 == 7 ? QStringLiteral("GotFocus") : QStringLiteral("LostFocus");
    default: {
        const std::int64_t name = n % 101 + 1;
        LineBuilder line;
        line << (n % 2 == 0 ? u"Tab_BeforeClick:" : u"Tab_Click:") << n % 997 + 1 << u"  (Text: 'Test" << name
             << u"', Image: " << n % 7 - 1 << u", Key: Test" << name << u", ItemData: 0)";
        return line.text();
    }
    }
}

bool checkPainted(benchmark::State &state, const PaintCounter &counter) {
    if (counter.count() >= static_cast<std::int64_t>(state.iterations()))
        return true;
    state.SkipWithError("the measured steps did not paint the widget");
    return false;
}

} // namespace perf
