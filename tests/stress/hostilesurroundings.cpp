#include "hostilesurroundings.h"

#include "hostiledrawing.h"
#include "hostileworld.h"

#include "mervane/iconlist/iconlist.h"
#include "mervane/tabs/tabcontrol.h"

#include <QFont>
#include <QWidget>

#include <limits>

namespace {

mervane::TabControl &someStrip(Choices &choices, HostileWorld &world) {
    return choices.oneIn(2) ? world.bareStrip() : world.benchStrip();
}

QSize hostileImageSize(Choices &choices) {
    static const QSize sizes[] = {QSize(16, 16),           QSize(0, 0),  QSize(-1, -1), QSize(1, 1000),
                                  QSize(1 << 20, 1 << 20), QSize(48, 48)};
    return choices.pick(sizes);
}

int hostileImageCount(Choices &choices) {
    static const int counts[] = {6, 0, 1, -1, 1 << 20, std::numeric_limits<int>::max()};
    return choices.pick(counts);
}

QFont hostileFont(Choices &choices, const QWidget &widget) {
    QFont font = widget.font();
    switch (choices.below(6)) {
    case 0:
        font.setPixelSize(500);
        break;
    case 1:
        font.setPixelSize(1);
        break;
    case 2:
        font.setFamily(QStringLiteral("No Such Family %1").arg(choices.below(4)));
        break;
    case 3:
        font.setBold(!font.bold());
        font.setStretch(QFont::UltraExpanded);
        break;
    case 4:
        font.setPointSizeF(0.5 + choices.below(72));
        break;
    default:
        return QFont(); // the application's own again
    }
    return font;
}

} // namespace

void hostCodeMode(Choices &choices, HostileWorld &world) {
    switch (choices.below(5)) {
    case 0: {
        world.delegate.mode = hostileMischief(choices);
        world.delegate.salt = choices.bits32();
        mervane::TabControl &strip = someStrip(choices, world);
        strip.setTabDelegate(choices.oneIn(4) ? nullptr : &world.delegate);
        return;
    }
    case 1:
        world.images.mode = hostileMischief(choices);
        world.images.count = hostileImageCount(choices);
        world.images.size = hostileImageSize(choices);
        world.images.fickle = choices.oneIn(4);
        world.bareStrip().setIconList(choices.oneIn(4) ? static_cast<QObject *>(&world.icons())
                                                       : &world.images);
        return;
    case 2:
        world.iconMischief = hostileMischief(choices);
        return;
    default:
        world.signalMischief.mode = hostileMischief(choices);
        return;
    }
}

void surroundingsChange(Choices &choices, HostileWorld &world) {
    mervane::TabControl &strip = someStrip(choices, world);
    switch (choices.below(6)) {
    case 0:
    case 1:
        strip.setFont(hostileFont(choices, strip));
        return;
    case 2:
        strip.setStyle(choices.oneIn(5) ? nullptr : world.style(choices.below(HostileWorld::StyleCount)));
        return;
    case 3:
        strip.setLayoutDirection(choices.oneIn(2) ? Qt::RightToLeft : Qt::LeftToRight);
        return;
    case 4:
        strip.setEnabled(!strip.isEnabled());
        return;
    default:
        // The window the strip lies in: its children follow.
        strip.window()->setEnabled(!choices.oneIn(4));
        return;
    }
}
