// Runs seeded random hostile actions against the bench window and a bare tab strip, checks every invariant
// after each action, and prints what it did: the actions of each kind, the invalid arguments and answers
// refused with a description, the handler failures reported as warnings, the invariants broken, the time.
// The same seed repeats the same run. Exits non-zero when an invariant broke.
//
//   stress_strip [--actions N] [--seed S]

#include "hostileactions.h"
#include "hostileworld.h"

#include "bench/loglistbox.h"
#include "mervane/tabs/tabcontrol.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

struct Options {
    qint64 actions = 20000;
    quint64 seed = 1;
};

std::optional<Options> parseOptions(const QStringList &arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        if (i + 1 >= arguments.size()) {
            return std::nullopt;
        }
        bool ok = false;
        if (name == QLatin1String("--actions")) {
            options.actions = arguments.at(++i).toLongLong(&ok);
            ok = ok && options.actions >= 0;
        } else if (name == QLatin1String("--seed")) {
            options.seed = arguments.at(++i).toULongLong(&ok);
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    return options;
}

void printWorld(HostileWorld &world) {
    std::printf("at the end: the bench's strip has %d tabs, the bare strip %d; the log %lld rows; %lld boxes "
                "shown\n",
                world.benchStrip().tabCount(), world.bareStrip().tabCount(),
                static_cast<long long>(world.log().count()),
                static_cast<long long>(world.prompts.shown.size()));
}

void printFigures(const Options &options, const ActionFigures &figures, qint64 failures, qint64 stripsMade,
                  double seconds) {
    std::printf("actions: %lld (seed %llu)\n", static_cast<long long>(figures.actions),
                static_cast<unsigned long long>(options.seed));
    for (int kind = 0; kind < ActionKindCount; ++kind) {
        std::printf("  %-14s %lld\n", qPrintable(actionName(static_cast<ActionKind>(kind))),
                    static_cast<long long>(figures.perKind[static_cast<std::size_t>(kind)]));
    }
    std::printf("invalid arguments and answers refused with a description: %lld\n",
                static_cast<long long>(figures.refused));
    for (const QString &sample : figures.refusalSamples) {
        std::printf("  for example %s\n", qPrintable(sample));
    }
    const WarningTally &warnings = figures.warnings;
    std::printf("handler and paint failures reported as warnings: %lld\n",
                static_cast<long long>(warnings.stripReports));
    for (const auto &[kind, count] : warnings.stripReportKinds) {
        std::printf("  %6lld %s\n", static_cast<long long>(count), qPrintable(kind));
    }
    std::printf("expected warnings of Qt's: %lld\n", static_cast<long long>(warnings.expected));
    for (const auto &[kind, count] : warnings.expectedKinds) {
        std::printf("  %6lld %s\n", static_cast<long long>(count), qPrintable(kind));
    }
    std::printf("unexpected warnings: %lld\n", static_cast<long long>(warnings.unexpected));
    std::printf("strips deleted by their own handlers and made again: %lld\n",
                static_cast<long long>(stripsMade));
    std::printf("failures: %lld\n", static_cast<long long>(failures));
    std::printf("time: %.1f s\n", seconds);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const std::optional<Options> options = parseOptions(QApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "usage: stress_strip [--actions N] [--seed S]\n");
        return 2;
    }

    ActionFigures figures;
    sortWarnings(figures.warnings);
    SeededChoices choices(options->seed);
    QElapsedTimer timer;
    timer.start();
    qint64 failures = 0;
    qint64 stripsMade = 0;
    auto world = std::make_unique<HostileWorld>();
    for (qint64 action = 0; action < options->actions; ++action) {
        try {
            performAction(choices, *world, figures);
            failOnUnexpectedWarnings(figures.warnings);
            world->checkInvariants();
        } catch (const std::exception &failure) {
            ++failures;
            std::printf("failure after action %lld (%s): %s\n", static_cast<long long>(action + 1),
                        qPrintable(actionName(figures.current)), failure.what());
            // Go on in a world of its own, so that one failure does not bring a cascade of others.
            stripsMade += world->stripsMade - 1;
            world = std::make_unique<HostileWorld>();
        }
    }
    stripsMade += world->stripsMade - 1;
    printWorld(*world);
    world.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (const QString unexpected = takeUnexpected(figures.warnings); !unexpected.isEmpty()) {
        ++failures;
        std::printf("failure at the end: unexpected warnings: %s\n", qPrintable(unexpected));
    }
    stopSortingWarnings();
    printFigures(*options, figures, failures, stripsMade, static_cast<double>(timer.elapsed()) / 1000.0);
    return failures == 0 ? 0 : 1;
}
