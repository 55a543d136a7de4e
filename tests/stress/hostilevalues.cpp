/*
 * Turns draws from the caller's choices into texts, variants, places and sizes for the hostile
 * actions. The functions draw a case or a base value and then whatever it needs, so an added case
 * or draw shifts what later draws yield for the same seed. hostileValue builds on hostileText and
 * also hands out pointers to live objects, which still belong to the world and must not be used
 * after it is gone.
 */
#include "hostilevalues.h"

#include "hostileworld.h"

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/twips.h"
#include "mervane/tabs/tabcontrol.h"

#include <QByteArray>

#include <limits>

namespace {

// The longest caption made, and how rarely a long one is: measuring and eliding a caption of this length
// takes a while, and the point is that it works, not that it happens every step.
constexpr int LongestCaption = 100000;

// Units are drawn one by one with no pairing, so two surrogates form a valid pair only by chance.
// A count of 0 gives an empty text.
QString unitsOf(Choices &choices, int count) {
    QString units;
    units.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Any UTF-16 unit: NULs, controls, lone high and low surrogates, private use.
        units.append(QChar(static_cast<char16_t>(choices.below(0x10000))));
    }
    return units;
}

} // namespace

QString hostileText(Choices &choices) {
    static const char16_t *const pool[] = {
        u"EDITOR",
        u"editor",
        u"",
        u"   ",
        u"1",
        u" 2 ",
        u"0",
        u"-1",
        u"+3",
        u"1.5",
        u"2147483648",
        u"99999999999999999999",
        u"\u00C9diteur",
        u"\u7DE8\u96C6",
        u"\U0001F600",
        u"&Editor",
        u"&&",
        u"&",
        u"Ed&&it&or",
        u"a\nb\r\nc",
        u"\t",
        u"\u202Eright to left",
        u"%1 %2",
        u"e\u0301",
        u"Test43",
    };
    switch (choices.below(6)) {
    case 0:
        // Without a length, fromUtf16 stops at the first NUL, so a pool entry cannot carry one;
        // unitsOf and case 4 supply those.
        return QString::fromUtf16(choices.pick(pool));
    case 1:
        // below(14) gives 0 to 13, so the number runs from -3 to 10.
        return QString::number(choices.below(14) - 3);
    case 2: {
        // Usually 0 to 399 units. The + 1 lets the long branch reach LongestCaption itself, as
        // below excludes its bound.
        const int length = choices.oneIn(16) ? choices.below(LongestCaption + 1) : choices.below(400);
        return QString(length, QChar(static_cast<char16_t>(u'a' + choices.below(26))));
    }
    case 3:
        return unitsOf(choices, choices.below(24));
    case 4: {
        // NULs and lone surrogates inside an ordinary caption.
        static const char16_t odd[] = {0x0000, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFE, 0xFFFF, 0x200B};
        QString text = QStringLiteral("Ta");
        // The count is drawn once, so 1 to 4 units go in. The position may equal the size, which
        // appends.
        for (int i = choices.below(4); i >= 0; --i) {
            text.insert(choices.below(int(text.size()) + 1), QChar(choices.pick(odd)));
        }
        return text;
    }
    default: {
        // A long caption that mixes everything, with a mark before a surrogate half.
        QString text = unitsOf(choices, choices.below(64));
        text.append(QLatin1Char('&')).append(QChar(0xDC00));
        // 100000 / 64 is 1562, so a long text is 1 to 1562 copies. At each seam the lone low
        // surrogate meets the next copy's first unit.
        return text.repeated(choices.oneIn(8) ? 1 + choices.below(LongestCaption / 64) : 1);
    }
    }
}

QVariant hostileValue(Choices &choices, HostileWorld &world) {
    switch (choices.below(16)) {
    case 0:
        return QVariant(-1);
    case 1:
        return QVariant(0);
    case 2:
        return QVariant(choices.below(12));
    case 3:
        // The cast keeps all 32 bits, so negative numbers come up too.
        return QVariant(static_cast<int>(choices.bits32()));
    case 4:
        return QVariant(static_cast<qlonglong>(choices.bits64())); // 64-bit, mostly beyond 32 bits
    case 5:
        // The top three unsigned values, which no signed 64-bit integer can hold.
        return QVariant(std::numeric_limits<qulonglong>::max() - choices.below(3));
    case 6:
        return QVariant(choices.oneIn(2)); // a real bool
    case 7: {
        // 2147483648.0 is one more than the largest 32-bit int, and 1.5 has no exact integer.
        static const double reals[] = {std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       1.5,
                                       -1.0,
                                       -0.0,
                                       1e300,
                                       2147483648.0};
        return QVariant(choices.pick(reals));
    }
    case 8:
        return QVariant(static_cast<float>(std::numeric_limits<float>::quiet_NaN()));
    case 9:
    case 10:
    case 11:
        return QVariant(hostileText(choices));
    case 12: {
        // All four pointers are evaluated before the draw, so benchStrip throws here if the strip
        // is gone, whichever object is picked. The array's type makes even the null a QObject
        // pointer, unlike the plain nullptr of case 13.
        QObject *objects[] = {&world.icons(), &world.notAnIconList(), &world.benchStrip(), nullptr};
        return QVariant::fromValue(objects[choices.below(4)]);
    }
    case 13:
        return QVariant::fromValue(nullptr);
    case 14:
        return QVariant(QByteArray("1"));
    default:
        return QVariant();
    }
}

int hostilePlace(Choices &choices) {
    static const int places[] = {0,
                                 4,
                                 -4,
                                 1 << 27,
                                 -(1 << 27),
                                 strip::MaxTwipsPixels,
                                 strip::MaxTwipsPixels + 1,
                                 strip::MinTwipsPixels,
                                 strip::MinTwipsPixels - 1,
                                 1 << 28,
                                 1 << 30,
                                 -(1 << 30)};
    const int place = choices.pick(places);
    // The shifted place lies between place - 299 and place + 300: 4 can become anything from -295
    // to 304. Even around 2^30 the sum stays within int.
    return choices.oneIn(3) ? place - choices.below(600) + 300 : place;
}

int hostileSize(Choices &choices) {
    static const int sizes[] = {0, 1, 2, 17, 60, 300, 1 << 16, (1 << 24) - 1, 1 << 24, 1 << 27};
    // The first branch gives 0 to 899, which keeps ordinary sizes in the mix beside the extremes.
    return choices.oneIn(2) ? choices.below(900) : choices.pick(sizes);
}
