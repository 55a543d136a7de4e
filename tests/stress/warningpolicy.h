#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

// Sorts every message Qt and the strip print while hostile actions run. Three kinds:
//  - the strip's own reports of a handler, a delegate or a paint that failed ("TabControl: ... failed", or
//  TabBar's or TabWidget's),
//    which the hostile handlers bring on purpose; counted by kind;
//  - warnings of Qt's that the hostile actions are expected to bring (a font without a script, a widget sized
//    past what Qt allows), each matched by one of a list of patterns that says why it is expected; counted by
//    pattern;
//  - any other, which is a finding: kept until the run takes it (takeUnexpected), so that the fuzzer keeps
//    the input and the stress tool counts a failure.
// Fatal messages end the program at once.
struct WarningTally {
    std::int64_t stripReports = 0;
    std::map<QString, std::int64_t> stripReportKinds;
    std::int64_t expected = 0;
    std::map<QString, std::int64_t> expectedKinds; // by the name of the pattern that matched
    std::int64_t unexpected = 0;
    QStringList pendingUnexpected; // those not yet taken
};

// Installs the sorting message handler, counting into `tally`, for the rest of the program.
void sortWarnings(WarningTally &tally);

// Gives the messages back to Qt's own handler, before the tally goes: what Qt prints as it shuts down is no
// longer sorted.
void stopSortingWarnings();

// The unexpected warnings since the last call, joined into one text; empty when there were none.
QString takeUnexpected(WarningTally &tally);

// Throws BrokenInvariant naming the unexpected warnings since the last call, if there were any.
void failOnUnexpectedWarnings(WarningTally &tally);

// Sorts one message as the handler does, without counting it: "" for an unexpected one, otherwise the name
// of its kind. For tests of the patterns themselves.
QString warningKindOf(const QString &message);
