#include "hostiledrawing.h"

#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"

#include <QIconEngine>
#include <QMetaMethod>
#include <QPainter>

#include <limits>

namespace {

// A strip that host code keeps adding tabs to stops growing here, so that painting cannot grow it without
// end.
constexpr int MostTabsAddedByMischief = 40;

void changeTabs(mervane::TabControl &strip) {
    if (strip.tabCount() < MostTabsAddedByMischief) {
        strip.appendTab(QStringLiteral("Mischief"), strip.tabCount() % 7 - 1, QString());
    } else {
        strip.removeTab(QStringLiteral("1"));
    }
}

void changeOption(mervane::TabControl &strip) {
    // Each change turns the next option over, so that a run sees all of them.
    static unsigned next = 0;
    switch (next++ % 5) {
    case 0:
        strip.setMultiLine(!strip.multiLine());
        return;
    case 1:
        strip.setButtons(!strip.buttons());
        return;
    case 2:
        strip.setAlignment(
            static_cast<mervane::TabControl::Edge>((static_cast<int>(strip.alignment()) + 1) % 4));
        return;
    case 3:
        strip.setIconSize(strip.iconSize().width() == 16 ? QSize(48, 48) : QSize(16, 16));
        return;
    default:
        strip.setTabsClosable(!strip.tabsClosable());
        return;
    }
}

// Rectangles far away, as large as int goes, of a negative size, in place of one of a tab's parts.
void makeOdd(mervane::TabDrawInfo &tab, std::uint32_t salt) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const QRect odd[] = {QRect(tab.rect.x(), 0, tab.rect.width(), most),
                         QRect(0, tab.rect.y(), most, 20),
                         QRect(most - 10, most - 10, 10, 10),
                         QRect(least, least, 40, 20),
                         QRect(10, 10, -most, -5),
                         QRect(0, 0, most, most)};
    QRect *parts[] = {&tab.rect,      &tab.iconRect,      &tab.captionRect,
                      &tab.focusRect, &tab.separatorRect, &tab.closeButtonRect};
    *parts[salt % 6] = odd[(salt / 6) % 6];
    if (salt % 5 == 0) {
        tab.captionWidth = salt % 2 ? most : least;
        tab.elided = true;
    }
}

class HostileIconEngine : public QIconEngine {
public:
    HostileIconEngine(Mischief mode, mervane::TabControl *strip)
        : m_mode(mode)
        , m_strip(strip) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override {
        switch (m_mode) {
        case Mischief::LeaveSaved:
            painter->save();
            break;
        case Mischief::OddPainter:
            painter->setClipping(false);
            painter->setOpacity(0.5);
            break;
        case Mischief::ChangeTabs:
        case Mischief::ChangeOption:
        case Mischief::DeleteStrip:
            changeOrDelete(m_mode, m_strip);
            break;
        default:
            break;
        }
        painter->fillRect(rect, Qt::darkCyan);
    }

    QIconEngine *clone() const override { return new HostileIconEngine(m_mode, m_strip); }

private:
    Mischief m_mode;
    QPointer<mervane::TabControl> m_strip;
};

} // namespace

Mischief hostileMischief(Choices &choices) {
    // Drawing as asked half the time, so that what a misbehaving handler breaks shows against what works.
    return choices.oneIn(2) ? Mischief::None : static_cast<Mischief>(choices.below(MischiefCount));
}

void changeOrDelete(Mischief mischief, mervane::TabControl *strip) {
    if (!strip) {
        return;
    }
    switch (mischief) {
    case Mischief::ChangeTabs:
        changeTabs(*strip);
        return;
    case Mischief::ChangeOption:
        changeOption(*strip);
        return;
    case Mischief::DeleteStrip:
        if (strip->objectName() != QLatin1String("bareStrip")) {
            return;
        }
        // Later, as Qt asks of a handler that deletes the object whose signal it handles: a signal may come
        // from inside an event that Qt itself goes on with after the strip's handler (a focus change, a
        // paint), where no widget may be deleted. The host's sink deletes the strip at once where the strip
        // promises to bear it (see HostileSink).
        strip->deleteLater();
        return;
    default:
        return;
    }
}

void HostileDelegate::paint(QPainter *painter, const mervane::TabDrawInfo &tab) const {
    auto *strip = qobject_cast<mervane::TabControl *>(const_cast<QWidget *>(tab.strip.data()));
    mervane::TabDrawInfo drawn = tab;
    switch (mode) {
    case Mischief::None:
        break;
    case Mischief::OddRects:
        makeOdd(drawn, salt + static_cast<std::uint32_t>(tab.index));
        break;
    case Mischief::Throw:
        throw strip::Failure(QStringLiteral("The delegate gave up"));
    case Mischief::OpenPainter:
        if (strip) {
            QPainter own(strip);
            own.fillRect(tab.rect, Qt::red);
        }
        break;
    case Mischief::LeaveSaved:
        painter->save();
        painter->translate(3, 3);
        break;
    case Mischief::OddPainter:
        painter->scale(1e6, 1e-6);
        painter->setClipRect(QRect(), Qt::IntersectClip);
        painter->setOpacity(0.5);
        break;
    case Mischief::ChangeTabs:
    case Mischief::ChangeOption:
    case Mischief::DeleteStrip:
        changeOrDelete(mode, strip);
        break;
    case Mischief::OtherTab:
        drawn.index = tab.index + 1;
        drawDefault(nullptr, tab, mervane::TabDrawPart::All);
        break;
    }
    drawDefault(painter, drawn, mervane::TabDrawPart::All);
}

int HostileImages::imageCount() const {
    if (!fickle) {
        return count;
    }
    // A different answer on every read: the strip must not keep an index it checked against an earlier one.
    switch (m_reads++ % 4) {
    case 0:
        return count;
    case 1:
        return 0;
    case 2:
        return std::numeric_limits<int>::max();
    default:
        return -3;
    }
}

QSize HostileImages::imageSize() const {
    return size;
}

void HostileImages::paintImage(QPainter &painter, int index, const QRectF &target) const {
    switch (mode) {
    case Mischief::Throw:
        throw strip::Failure(QStringLiteral("The icon list gave up"));
    case Mischief::LeaveSaved:
        painter.save();
        break;
    case Mischief::OddPainter:
        painter.setClipping(false);
        painter.setOpacity(0.5);
        break;
    case Mischief::ChangeTabs:
    case Mischief::ChangeOption:
    case Mischief::DeleteStrip:
        changeOrDelete(mode, strip);
        break;
    default:
        break;
    }
    painter.fillRect(target, QColor::fromHsv((index * 47) % 360, 200, 200));
}

QIcon hostileIcon(Mischief mode, mervane::TabControl *strip) {
    return QIcon(new HostileIconEngine(mode, strip));
}

void SignalMischief::watch(mervane::TabControl &strip) {
    const QMetaMethod pokeMethod = metaObject()->method(metaObject()->indexOfSlot("poke()"));
    const QMetaObject &stripMeta = mervane::TabControl::staticMetaObject;
    for (int i = stripMeta.methodOffset(); i < stripMeta.methodCount(); ++i) {
        if (stripMeta.method(i).methodType() == QMetaMethod::Signal) {
            QObject::connect(&strip, stripMeta.method(i), this, pokeMethod);
        }
    }
}

void SignalMischief::poke() {
    if (m_inside || mode == Mischief::None) {
        return;
    }
    ++raised;
    m_inside = true;
    changeOrDelete(mode, qobject_cast<mervane::TabControl *>(sender()));
    m_inside = false;
}
