/*
 * Builds the bench window around a strip double and scripted prompts, and turns what the double
 * recorded into text lines that tests can compare. The constructor hands the window a factory for
 * the double and keeps a pointer to what it makes, so strip() depends on the window having called
 * it.
 */
#include "benchfixture.h"

#include <QTest>

DoubleBench::DoubleBench(const Prepare &prepare) {
    frmStripBench::Parts parts;
    // prompts is declared before m_window and so destroyed after it, which keeps this pointer
    // valid for the window's whole life.
    parts.prompts = &prompts;
    parts.makeStrip = [this, prepare](QWidget *window) {
        m_strip = new StripDouble(window);
        // Runs before the window receives the double, so the window meets it already prepared.
        if (prepare) {
            prepare(*m_strip);
        }
        return m_strip;
    };
    m_window = std::make_unique<frmStripBench>(parts);
}

QStringList DoubleBench::logLines() {
    const auto &log = control<LogListBox>("lstInfo");
    QStringList lines;
    for (qsizetype row = 0; row < log.count(); ++row) {
        lines.append(log.line(row));
    }
    return lines;
}

bool DoubleBench::show() {
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}

namespace {

QString accessWord(strip::Access access) {
    switch (access) {
    case strip::Access::Read:
        return QStringLiteral("Read");
    case strip::Access::Write:
        return QStringLiteral("Write");
    case strip::Access::Call:
        return QStringLiteral("Call");
    }
    return QString();
}

QString argumentText(const QVariant &argument) {
    if (argument.typeId() == QMetaType::QObjectStar) {
        const auto *object = argument.value<QObject *>();
        // An object shows by its name, as toString has no text for a pointer.
        return object ? object->objectName() : QStringLiteral("nothing");
    }
    return argument.toString();
}

} // namespace

QStringList trace(const StripDouble &strip) {
    QStringList lines;
    for (const auto &invocation : strip.invocations) {
        QString line = accessWord(invocation.access) + QLatin1Char(' ') + memberName(invocation.member);
        for (const QVariant &argument : invocation.arguments) {
            // The space is added even for an empty text, so an empty key leaves a trailing space
            // in the line.
            line += QLatin1Char(' ') + argumentText(argument);
        }
        lines.append(line);
    }
    return lines;
}

QStringList layoutPassTrace() {
    const QStringList page{QStringLiteral("Read PageLeft"), QStringLiteral("Read PageTop"),
                           QStringLiteral("Read PageWidth"), QStringLiteral("Read PageHeight")};
    // Four reads for each of two panels make eight lines, in the order of the reads.
    return page + page;
}
