#pragma once

#include "mervane/strip/dispatchable.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QVariant>
#include <QWidget>

// A stand-in for the tab strip behind the late-bound entry point. It keeps tabs and settings like a strip
// (1-based indices, references by index or key, a page area inside its own rectangle) and can be told to do
// what a real strip never does: fail a read, refuse a write or a call, keep Buttons off whatever is written,
// answer a read with a value of its choosing, or describe tabs at indices it does not hold. It records every
// invocation it accepts, so tests can check the order of the bench's steps.
class StripDouble : public QWidget, public strip::Dispatchable {
    Q_OBJECT
    Q_INTERFACES(strip::Dispatchable)

public:
    struct Tab {
        QString text;
        int icon = 0;
        QString key;
        int itemData = 0;
    };

    struct Invocation {
        strip::Member member;
        strip::Access access;
        QVariantList arguments;
    };

    // The page area lies this many pixels inside the strip on the tabs' edge, and FrameInset on the others.
    static constexpr int BandThickness = 24;
    static constexpr int FrameInset = 3;

    explicit StripDouble(QWidget *parent = nullptr);

    QVariant invoke(strip::Member member, strip::Access access, const QVariantList &arguments) override;
    void setEventSink(strip::EventSink *sink) override { m_sink = sink; }

    // Raises an event as the strip would; returns the arguments as the bench left them.
    QVariantList raise(strip::Event event, QVariantList arguments);

    // The page area in the parent's pixels, from the strip's place, size and Align.
    QRect pageRect() const;

    QList<Invocation> invocationsOf(strip::Member member) const;
    void forgetInvocations() { invocations.clear(); }

    QList<Tab> tabs;
    int selected = 0; // 0 when there are no tabs
    QMap<strip::Member, QVariant> settings;
    QObject *iconList = nullptr;
    int rebuilds = 0;
    QList<Invocation> invocations;

    // Faults to play.
    QSet<strip::Member> failingReads;            // a read fails with "<member> cannot be read"
    QSet<strip::Member> refusedWrites;           // a write fails with "<member> refuses <value>"
    QSet<strip::Member> failingCalls;            // a call fails with "<member> failed"
    QMap<strip::Member, QVariant> readOverrides; // answered instead of the real value
    bool buttonsStayOff = false; // a write of Buttons is accepted but Buttons reads back False
    QMap<int, Tab> reportedTabs; // read for indices outside 1..tabs.size()

private:
    QVariant read(strip::Member member, const QVariantList &arguments) const;
    void write(strip::Member member, const QVariant &value);
    QVariant call(strip::Member member, const QVariantList &arguments);

    const Tab &tabAt(const QVariant &index) const;
    int resolve(const QString &reference) const;

    strip::EventSink *m_sink = nullptr;
};

QString memberName(strip::Member member);
