#include "warningpolicy.h"

#include "hostileworld.h"

#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

// A warning the hostile actions bring on purpose, and why it is no fault of ours.
struct ExpectedWarning {
    const char *name;
    const char *pattern; // matched against the whole message
};

// Each pattern is anchored at the start of the message and names the one warning it lets through.
const ExpectedWarning ExpectedWarnings[] = {
    // Captions hold every UTF-16 unit, so text of scripts the installed fonts carry no OpenType tables for is
    // shaped, and Qt's text shaping notes it, once per font and script.
    {"OpenType support missing for a script", R"( *OpenType support missing for ".*", script [0-9]+$)"},
    // A tooltip is a window of its own that Qt raises as it shows it, and a What's This popup grabs the
    // keyboard; the offscreen platform, where the actions run, has no stacking order and no keyboard to grab.
    {"offscreen platform cannot raise or grab",
     R"(This plugin does not support (raise\(\)|grabbing the keyboard|grabbing the mouse)$)"},
    // The actions disable a strip or its window; Qt gives a disabled widget no input, and Qt Test says that
    // the event it sent was not taken.
    {"input to a disabled widget",
     R"((Mouse event "[A-Za-z]+"|Keyboard event) not accepted by receiving widget$)"},
    // The log's answer to a program that names a row it does not have: it says so and changes nothing.
    {"log row out of range", R"(LogListBox::(setCurrentRow|scrollToRow): row -?[0-9]+ is out of range )"},
    // A delegate that opens a QPainter of its own on the strip while the strip paints is refused: the strip
    // offers no paint engine then, and Qt's painter says it got none.
    {"painter refused while the strip paints",
     R"(QPainter::begin: Paint device returned engine == 0, type: [0-9]+$)"},
    // A delegate, an icon engine or an icon list of the host's that saves the painter's state and leaves it
    // saved: the host's own fault, which Qt's painter notes as it ends.
    {"painter left with saved states", R"(QPainter::end: Painter ended with [0-9]+ saved states$)"},
    // Glyphs drawn through a painter a delegate scaled a millionfold, or in a 500 px font turned on its side,
    // are beyond what FreeType's rasterizer takes; Qt's font engine notes each glyph it could not render.
    {"glyph too large to render",
     R"(render glyph failed err=[0-9a-fA-F]+ face=0x[0-9a-fA-F]+, glyph=[0-9]+$)"},
    // The library's Qt-style widgets refuse bad input with a warning that names it (an icon side beyond the
    // 256 px an icon may take, a side widget's position that is none), as the actions give it on purpose.
    {"TabBar or TabWidget refusing bad input", R"((TabBar|TabWidget)::[A-Za-z]+: )"},
    // QWidget's styleSheet property written by name with hostile text: Qt's style sheet parser says it
    // cannot read it, and the widget keeps its style.
    {"style sheet not parsed", R"(Could not parse (application )?stylesheet( of object .*)?$)"},
    // QWidget's font property written by name with hostile text: Qt converts the text with
    // QFont::fromString(),
    // which says it cannot read it, and the widget keeps its font.
    {"font description not parsed", R"(QFont::fromString: Invalid description '.*'$)"},
    // QWidget's own size properties (minimumWidth, maximumHeight, ...) written by name with hostile numbers:
    // Qt's widget refuses negative sizes and those beyond the largest it takes.
    {"widget size out of range refused",
     R"(QWidget::set(Minimum|Maximum)Size: \(.*\) (Negative sizes \(-?[0-9]+,-?[0-9]+\) are not possible|)"
     R"(The largest allowed size is \(16777215,16777215\))$)"},
};

WarningTally *tally = nullptr;

// A strip report without what varies: "TabControl: painting failed" for every painting failure.
QString stripReportKind(const QString &message) {
    const qsizetype failed = message.indexOf(QLatin1String(" failed"));
    QString kind = failed > 0 ? message.left(failed + 7) : message.left(60);
    kind.remove(QRegularExpression(QStringLiteral("[0-9]+ ")));
    return kind;
}

// Reports start with the class of the widget they happened in.
bool isStripReport(const QString &message) {
    static const QRegularExpression report(QStringLiteral("^Tab(Control|Bar|Widget): .* failed"));
    return report.match(message).hasMatch();
}

const std::vector<std::pair<QString, QRegularExpression>> &expectedPatterns() {
    static const std::vector<std::pair<QString, QRegularExpression>> patterns = [] {
        std::vector<std::pair<QString, QRegularExpression>> made;
        for (const ExpectedWarning &warning : ExpectedWarnings) {
            made.emplace_back(
                QLatin1String(warning.name),
                QRegularExpression(QStringLiteral("\\A(?:%1)").arg(QLatin1String(warning.pattern)),
                                   QRegularExpression::DotMatchesEverythingOption));
        }
        return made;
    }();
    return patterns;
}

void sortingHandler(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
    if (!tally || type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    if (isStripReport(message)) {
        ++tally->stripReports;
        ++tally->stripReportKinds[stripReportKind(message)];
        return;
    }
    const QString kind = warningKindOf(message);
    if (!kind.isEmpty()) {
        ++tally->expected;
        ++tally->expectedKinds[kind];
        return;
    }
    ++tally->unexpected;
    tally->pendingUnexpected.append(message);
}

} // namespace

QString warningKindOf(const QString &message) {
    if (isStripReport(message)) {
        return stripReportKind(message);
    }
    for (const auto &[name, pattern] : expectedPatterns()) {
        if (pattern.match(message).hasMatch()) {
            return name;
        }
    }
    return QString();
}

void sortWarnings(WarningTally &into) {
    tally = &into;
    qInstallMessageHandler(sortingHandler);
}

void stopSortingWarnings() {
    tally = nullptr;
    qInstallMessageHandler(nullptr);
}

QString takeUnexpected(WarningTally &from) {
    const QString joined = from.pendingUnexpected.join(QStringLiteral("\n"));
    from.pendingUnexpected.clear();
    return joined;
}

void failOnUnexpectedWarnings(WarningTally &from) {
    if (const QString unexpected = takeUnexpected(from); !unexpected.isEmpty()) {
        throw BrokenInvariant("unexpected warnings: " + unexpected.toStdString());
    }
}
