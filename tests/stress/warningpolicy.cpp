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
    // A tooltip is a window of its own that Qt raises as it shows it; the offscreen platform, where the
    // actions run, has no stacking order to raise it in.
    {"offscreen platform cannot raise a window", R"(This plugin does not support raise\(\)$)"},
};

WarningTally *tally = nullptr;

// A strip report without what varies: "TabControl: painting failed" for every painting failure.
QString stripReportKind(const QString &message) {
    const qsizetype failed = message.indexOf(QLatin1String(" failed"));
    QString kind = failed > 0 ? message.left(failed + 7) : message.left(60);
    kind.remove(QRegularExpression(QStringLiteral("[0-9]+ ")));
    return kind;
}

bool isStripReport(const QString &message) {
    return message.startsWith(QLatin1String("TabControl: ")) && message.contains(QLatin1String(" failed"));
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
