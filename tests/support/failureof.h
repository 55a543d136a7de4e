#pragma once

#include "mervane/strip/failure.h"

#include <QString>

// Runs the call and returns the description of the strip::Failure it throws, or "<no failure>" when it
// returns normally, so a test can compare what went wrong in one line.
template <typename Call>
QString failureOf(Call &&call) {
    try {
        call();
    } catch (const strip::Failure &failure) {
        return failure.description();
    }
    return QStringLiteral("<no failure>");
}
