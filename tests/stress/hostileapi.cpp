#include "hostileapi.h"

#include "hostileactions.h"
#include "hostiledrawing.h"
#include "hostilevalues.h"
#include "hostileworld.h"

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"

#include <QColor>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <limits>

namespace {

// Everything the typed API reads back of a strip, as one text: a refused call must leave all of it as it was.
QString stateOf(const mervane::TabControl &strip) {
    QStringList parts{QString::number(strip.tabCount()), QString::number(strip.selectedTabIndex()),
                      QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(strip.multiLine())
                          .arg(strip.buttons())
                          .arg(strip.flatButtons())
                          .arg(strip.flatSeparators())
                          .arg(strip.hotTrack())
                          .arg(strip.ownerDraw())
                          .arg(int(strip.alignment()))
                          .arg(int(strip.drawStyle())),
                      QStringLiteral("%1x%2 %3 %4 %5 %6 %7")
                          .arg(strip.iconSize().width())
                          .arg(strip.iconSize().height())
                          .arg(int(strip.elideMode()))
                          .arg(strip.usesScrollButtons())
                          .arg(strip.tabsClosable())
                          .arg(strip.isMovable())
                          .arg(int(strip.selectionBehaviorOnRemove()))};
    for (int i = 1; i <= strip.tabCount(); ++i) {
        parts << QStringList{strip.tabText(i),
                             strip.tabKey(i),
                             QString::number(strip.tabIconIndex(i)),
                             QString::number(strip.tabItemData(i)),
                             strip.tabToolTip(i),
                             strip.tabWhatsThis(i),
                             strip.tabData(i).toString(),
                             QString::number(strip.isTabEnabled(i)),
                             QString::number(strip.isTabVisible(i)),
                             strip.tabTextColor(i).name(QColor::HexArgb),
                             QString::number(strip.tabIcon(i).isNull())}
                     .join(QChar(u'\x1f'));
    }
    return parts.join(QChar(u'\x1e'));
}

// Runs a call of the typed API; a refusal must say why and change nothing. A handler on the strip's signals
// may delete it during the call, which ends the check.
void refusalChecked(mervane::TabControl &strip, ActionFigures &figures, const char *what,
                    const std::function<void()> &call) {
    const QPointer<mervane::TabControl> alive(&strip);
    const QString before = stateOf(strip);
    try {
        call();
    } catch (const strip::Failure &failure) {
        if (failure.description().trimmed().isEmpty()) {
            throw BrokenInvariant(std::string(what) + ": a refusal without a description");
        }
        if (alive && stateOf(strip) != before) {
            throw BrokenInvariant(std::string(what) + ": a refused call changed the strip: " +
                                  failure.description().toStdString());
        }
        noteRefusal(figures, failure.description());
    }
}

QColor hostileColour(Choices &choices) {
    switch (choices.below(4)) {
    case 0:
        return QColor(); // invalid: the strip's own colour again
    case 1:
        return QColor(Qt::transparent);
    case 2:
        return QColor::fromRgba(choices.bits32());
    default:
        return QColor(Qt::red);
    }
}

QSize hostileIconSize(Choices &choices) {
    static const int sides[] = {-1,
                                0,
                                1,
                                16,
                                48,
                                mervane::TabControl::MaximumIconExtent,
                                mervane::TabControl::MaximumIconExtent + 1,
                                std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::min()};
    return QSize(choices.pick(sides), choices.pick(sides));
}

QIcon iconFor(Choices &choices, HostileWorld &world, mervane::TabControl &strip) {
    switch (choices.below(4)) {
    case 0:
        return QIcon();
    case 1: {
        QPixmap picture(1 + choices.below(64), 1 + choices.below(64));
        picture.fill(QColor::fromRgba(choices.bits32()));
        return QIcon(picture);
    }
    default:
        return hostileIcon(world.iconMischief, &strip);
    }
}

// The strip the call goes to: the bare one mostly, whose host keeps no invariants of its own on its tabs.
mervane::TabControl &someStrip(Choices &choices, HostileWorld &world) {
    return choices.oneIn(3) ? world.benchStrip() : world.bareStrip();
}

} // namespace

int hostileIndex(Choices &choices, const mervane::TabControl &strip) {
    const int count = strip.tabCount();
    switch (choices.below(8)) {
    case 0:
        return -1;
    case 1:
        return 0;
    case 2:
        return count + 1;
    case 3: {
        static const int ends[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        return choices.pick(ends);
    }
    default:
        return 1 + choices.below(std::max(1, count));
    }
}

void typedCall(Choices &choices, HostileWorld &world, ActionFigures &figures) {
    mervane::TabControl &strip = someStrip(choices, world);
    const int index = hostileIndex(choices, strip);
    const int other = hostileIndex(choices, strip);
    // Reads as well as writes: a read of a bad index is refused too, and a good one reads the whole strip.
    volatile qint64 read = 0;
    switch (choices.below(34)) {
    case 0:
        return refusalChecked(strip, figures, "tabText", [&] { read = strip.tabText(index).size(); });
    case 1:
        return refusalChecked(strip, figures, "tabToolTip", [&] { read = strip.tabToolTip(index).size(); });
    case 2:
        return refusalChecked(strip, figures, "tabWhatsThis",
                              [&] { read = strip.tabWhatsThis(index).size(); });
    case 3:
        return refusalChecked(strip, figures, "tabData", [&] { read = strip.tabData(index).isValid(); });
    case 4:
        return refusalChecked(strip, figures, "isTabEnabled", [&] { read = strip.isTabEnabled(index); });
    case 5:
        return refusalChecked(strip, figures, "isTabVisible", [&] { read = strip.isTabVisible(index); });
    case 6:
        return refusalChecked(strip, figures, "tabTextColor",
                              [&] { read = strip.tabTextColor(index).alpha(); });
    case 7:
        return refusalChecked(strip, figures, "tabIcon", [&] { read = strip.tabIcon(index).isNull(); });
    case 8:
        return refusalChecked(strip, figures, "tab rectangles", [&] {
            read = strip.tabRect(index).width() + strip.visibleTabRect(index).width() +
                   strip.tabCloseButtonRect(index).width();
        });
    case 9:
        return refusalChecked(strip, figures, "findTab", [&] { read = strip.findTab(hostileText(choices)); });
    case 10:
        return refusalChecked(strip, figures, "setTabText",
                              [&] { strip.setTabText(index, hostileText(choices)); });
    case 11:
        return refusalChecked(strip, figures, "setTabToolTip",
                              [&] { strip.setTabToolTip(index, hostileText(choices)); });
    case 12:
        return refusalChecked(strip, figures, "setTabWhatsThis",
                              [&] { strip.setTabWhatsThis(index, hostileText(choices)); });
    case 13:
        return refusalChecked(strip, figures, "setTabData",
                              [&] { strip.setTabData(index, hostileValue(choices, world)); });
    case 14:
    case 15:
        return refusalChecked(strip, figures, "setTabEnabled",
                              [&] { strip.setTabEnabled(index, choices.oneIn(2)); });
    case 16:
    case 17:
        return refusalChecked(strip, figures, "setTabVisible",
                              [&] { strip.setTabVisible(index, choices.oneIn(2)); });
    case 18:
        return refusalChecked(strip, figures, "setTabTextColor",
                              [&] { strip.setTabTextColor(index, hostileColour(choices)); });
    case 19:
    case 20:
        return refusalChecked(strip, figures, "setTabIcon",
                              [&] { strip.setTabIcon(index, iconFor(choices, world, strip)); });
    case 21:
        return refusalChecked(strip, figures, "moveTab", [&] { strip.moveTab(index, other); });
    case 22:
        return refusalChecked(strip, figures, "insertTab", [&] {
            strip.insertTab(choices.oneIn(2) ? QString::number(index) : hostileText(choices),
                            hostileText(choices), choices.below(9) - 2, hostileText(choices),
                            static_cast<int>(choices.bits32()));
        });
    case 23:
        return refusalChecked(strip, figures, "appendTab", [&] {
            strip.appendTab(hostileText(choices), choices.below(9) - 2, hostileText(choices));
        });
    case 24:
        return refusalChecked(strip, figures, "removeTab", [&] {
            strip.removeTab(choices.oneIn(2) ? QString::number(index) : hostileText(choices));
        });
    case 25:
        return refusalChecked(strip, figures, "setSelectedTabIndex",
                              [&] { strip.setSelectedTabIndex(index); });
    case 26:
        return refusalChecked(strip, figures, "clickTab", [&] { strip.clickTab(index); });
    case 27:
        return refusalChecked(strip, figures, "requestTabClose", [&] { strip.requestTabClose(index); });
    case 28:
        return refusalChecked(strip, figures, "setIconSize", [&] {
            if (choices.oneIn(4)) {
                strip.resetIconSize();
            } else {
                strip.setIconSize(hostileIconSize(choices));
            }
        });
    case 29:
        return refusalChecked(strip, figures, "setElideMode", [&] {
            // Only its own four values: any other is undefined before the setter could refuse it.
            strip.setElideMode(static_cast<Qt::TextElideMode>(choices.below(4)));
        });
    case 30:
        return refusalChecked(strip, figures, "setUsesScrollButtons",
                              [&] { strip.setUsesScrollButtons(choices.oneIn(2)); });
    case 31:
        return refusalChecked(strip, figures, "setSelectionBehaviorOnRemove", [&] {
            strip.setSelectionBehaviorOnRemove(
                static_cast<mervane::TabControl::SelectionOnRemove>(choices.below(5) - 1));
        });
    case 32:
        return refusalChecked(strip, figures, "setAlignment or setDrawStyle", [&] {
            if (choices.oneIn(2)) {
                strip.setAlignment(static_cast<mervane::TabControl::Edge>(choices.below(6) - 1));
            } else {
                strip.setDrawStyle(static_cast<mervane::TabControl::DrawStyle>(choices.below(5) - 1));
            }
        });
    default:
        return refusalChecked(strip, figures, "setIconList", [&] {
            QObject *lists[] = {&world.icons(), &world.images, &world.notAnIconList(), nullptr};
            strip.setIconList(lists[choices.below(4)]);
        });
    }
}

void propertyByName(Choices &choices, HostileWorld &world, ActionFigures &) {
    QWidget &target =
        choices.oneIn(3) ? world.bars.someWidget(choices) : static_cast<QWidget &>(someStrip(choices, world));
    const QMetaObject &meta = *target.metaObject();
    // The widget's own properties, and now and then one of QWidget's or a name no class has.
    const int first = choices.oneIn(8) ? 0 : meta.propertyOffset();
    const int at = first + choices.below(meta.propertyCount() - first);
    const QByteArray name =
        choices.oneIn(16) ? QByteArrayLiteral("noSuchProperty") : QByteArray(meta.property(at).name());
    // QWidget's own properties that would take the widget off the screen or out of its window are left be:
    // they test Qt, not the library. So are its geometry's: Qt's widget takes a size as large as int goes
    // without a bound of its own. And its name, by which the world finds the strips.
    static const char *const leftAlone[] = {
        "windowModality", "windowFlags", "visible", "modal",       "windowState", "geometry",
        "frameGeometry",  "size",        "pos",     "minimumSize", "maximumSize", "objectName"};
    for (const char *alone : leftAlone) {
        if (name == alone) {
            return;
        }
    }
    if (choices.oneIn(4)) {
        (void)target.property(name.constData());
        return;
    }
    QVariant value = hostileValue(choices, world);
    const QMetaProperty property = meta.property(meta.indexOfProperty(name.constData()));
    const bool qtsOwn =
        property.isValid() && property.propertyIndex() < QWidget::staticMetaObject.propertyCount();
    if (qtsOwn && property.isEnumType() && !property.enumerator().isScoped()) {
        // An enumeration of QWidget's without a fixed underlying type (Qt::FocusPolicy, Qt::LayoutDirection)
        // holds only the values of its range: any other, which the meta system converts an integer to, is
        // undefined in Qt's generated code that passes it on, before QWidget's setter could refuse it. That
        // tests Qt, not the library: only its own values are written. The library's own enum properties take
        // any value.
        const QMetaEnum values = property.enumerator();
        value = QVariant(values.value(choices.below(values.keyCount())));
    } else if (choices.oneIn(3) && property.isValid()) {
        // A value of the property's own type, out of its range.
        if (property.isEnumType()) {
            value = QVariant(static_cast<int>(choices.bits32() % 9) - 2);
        } else if (name == "iconSize") {
            value = QVariant(hostileIconSize(choices));
        }
    }
    target.setProperty(name.constData(), value);
}
