#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every warning Qt and the strip print while it lives, in place of the test framework's own
// handler, so that a test can say exactly which warnings a piece of work gave (and that it gave no other,
// such as a painter's complaint about saved states). One at a time; not for threads.
class CapturedWarnings {
public:
    CapturedWarnings()
        : m_previous(qInstallMessageHandler(&CapturedWarnings::collect)) {
        s_current = this;
    }
    ~CapturedWarnings() {
        s_current = nullptr;
        qInstallMessageHandler(m_previous);
    }
    CapturedWarnings(const CapturedWarnings &) = delete;
    CapturedWarnings &operator=(const CapturedWarnings &) = delete;

    const QStringList &messages() const { return m_messages; }
    // The messages that contain `part`.
    QStringList containing(const QString &part) const { return m_messages.filter(part); }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (s_current && type != QtDebugMsg && type != QtInfoMsg) {
            s_current->m_messages << message;
        }
    }

    QtMessageHandler m_previous;
    QStringList m_messages;
    static inline CapturedWarnings *s_current = nullptr;
};
