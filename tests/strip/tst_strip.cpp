#include "scriptedstrip.h"
#include "tests/support/failureof.h"

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/controlhost.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/iconlistref.h"
#include "mervane/strip/tabstrip.h"
#include "mervane/strip/tabstripmembers.h"
#include "mervane/strip/twips.h"
#include "mervane/strip/values.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using strip::Access;
using strip::Member;

using StripOperation = std::function<void(strip::TabStrip &)>;
Q_DECLARE_METATYPE(StripOperation)
Q_DECLARE_METATYPE(strip::Member)
Q_DECLARE_METATYPE(strip::Access)

namespace {} // namespace

class tst_Strip : public QObject {
    Q_OBJECT

private slots:
    void booleansCrossAsMinusOneAndZero_data();
    void booleansCrossAsMinusOneAndZero();
    void integersAreCheckedForTheirRange_data();
    void integersAreCheckedForTheirRange();
    void textMustBeText();

    void twipsConvertFifteenToAPixel_data();
    void twipsConvertFifteenToAPixel();
    void pixelsToTwipsRefusesWhatDoesNotFitIn32Bits_data();
    void pixelsToTwipsRefusesWhatDoesNotFitIn32Bits();
    void twipsToPixelsRefusesWhatHasNoPixels_data();
    void twipsToPixelsRefusesWhatHasNoPixels();
    void quotedTextKeepsAReadablePrefix_data();
    void quotedTextKeepsAReadablePrefix();

    void wrapperWritesBoundaryValues_data();
    void wrapperWritesBoundaryValues();
    void wrapperConvertsWhatItReads();
    void wrapperRefusesAnswersOfTheWrongKind_data();
    void wrapperRefusesAnswersOfTheWrongKind();
    void addTabSendsItemDataOnlyWhenGiven();

    void beforeClickCancelIsByReference();
    void flagEventNinthArgumentIsByReference();
    void eventsWithWrongArgumentsFail();
    void focusRaisesGotAndLostFocus();

    void memberDescriptionsTellTheirAccess();
    void boundaryErrorsNameTheMember_data();
    void boundaryErrorsNameTheMember();

    void iconListReportsItsImageCount();
    void imageCountIsTakenAsSixteenBits();

    void hostMovesInTwips();
    void hostRefusesBadMoves_data();
    void hostRefusesBadMoves();
    void hostRefusesPlacesBeyond32BitTwips();
};

void tst_Strip::booleansCrossAsMinusOneAndZero_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("failure");

    QTest::newRow("-1 is True") << QVariant(-1) << true << QString();
    QTest::newRow("0 is False") << QVariant(0) << false << QString();
    QTest::newRow("-1 as 64-bit") << QVariant(qint64(-1)) << true << QString();
    QTest::newRow("bool true") << QVariant(true) << true << QString();
    QTest::newRow("1 is not a Boolean") << QVariant(1) << false << QStringLiteral("1 is not a Boolean");
    QTest::newRow("2 is not a Boolean") << QVariant(2) << false << QStringLiteral("2 is not a Boolean");
    QTest::newRow("greatest unsigned 64-bit is named as given")
        << QVariant(std::numeric_limits<quint64>::max()) << false
        << QStringLiteral("18446744073709551615 is not a Boolean");
    QTest::newRow("least signed 64-bit is not a Boolean")
        << QVariant(std::numeric_limits<qint64>::min()) << false
        << QStringLiteral("-9223372036854775808 is not a Boolean");
    QTest::newRow("-1 as 16-bit") << QVariant::fromValue(short(-1)) << true << QString();
    QTest::newRow("text") << QVariant(QStringLiteral("True")) << false << QStringLiteral("not text");
    QTest::newRow("nothing") << QVariant() << false << QStringLiteral("not nothing");
    QTest::newRow("double") << QVariant(-1.0) << false << QStringLiteral("not a floating-point number");
}

void tst_Strip::booleansCrossAsMinusOneAndZero() {
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QFETCH(QString, failure);

    if (failure.isEmpty()) {
        QCOMPARE(strip::toBoolean(value, QStringLiteral("Flag")), expected);
        QCOMPARE(strip::booleanValue(expected), QVariant(expected ? -1 : 0));
    } else {
        const QString description = failureOf([&] { strip::toBoolean(value, QStringLiteral("Flag")); });
        QVERIFY2(description.startsWith(QStringLiteral("Flag")), qPrintable(description));
        QVERIFY2(description.contains(failure), qPrintable(description));
    }
}

void tst_Strip::integersAreCheckedForTheirRange_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("failure");

    QTest::newRow("int32 max") << QVariant(std::numeric_limits<int>::max()) << 32 << qint64(2147483647)
                               << QString();
    QTest::newRow("int32 min as 64-bit")
        << QVariant(qint64(-2147483648LL)) << 32 << qint64(-2147483648LL) << QString();
    QTest::newRow("int32 overflow") << QVariant(qint64(2147483648LL)) << 32 << qint64(0)
                                    << QStringLiteral("2147483648 does not fit in a 32-bit integer");
    QTest::newRow("huge unsigned") << QVariant(std::numeric_limits<quint64>::max()) << 32 << qint64(0)
                                   << QStringLiteral("does not fit");
    QTest::newRow("greatest unsigned 64-bit is named as given")
        << QVariant(std::numeric_limits<quint64>::max()) << 32 << qint64(0)
        << QStringLiteral("Value: 18446744073709551615 does not fit in a 32-bit integer");
    QTest::newRow("first unsigned 64-bit beyond the signed ones is named as given")
        << QVariant(quint64(1) << 63) << 16 << qint64(0)
        << QStringLiteral("Value: 9223372036854775808 does not fit in a 16-bit integer");
    QTest::newRow("least signed 64-bit is named as given")
        << QVariant(std::numeric_limits<qint64>::min()) << 32 << qint64(0)
        << QStringLiteral("Value: -9223372036854775808 does not fit in a 32-bit integer");
    QTest::newRow("int32 min") << QVariant(std::numeric_limits<int>::min()) << 32 << qint64(-2147483648LL)
                               << QString();
    QTest::newRow("int16 min as 64-bit") << QVariant(qint64(-32768)) << 16 << qint64(-32768) << QString();
    QTest::newRow("32-bit unsigned within range") << QVariant(quint32(7)) << 16 << qint64(7) << QString();
    QTest::newRow("int16 max") << QVariant(32767) << 16 << qint64(32767) << QString();
    QTest::newRow("int16 overflow") << QVariant(32768) << 16 << qint64(0)
                                    << QStringLiteral("32768 does not fit in a 16-bit integer");
    QTest::newRow("int16 underflow") << QVariant(-32769) << 16 << qint64(0)
                                     << QStringLiteral("-32769 does not fit");
    QTest::newRow("text is not a number") << QVariant(QStringLiteral("12")) << 32 << qint64(0)
                                          << QStringLiteral("must be a 32-bit integer, not text");
    QTest::newRow("a fraction is not a number")
        << QVariant(1.5) << 32 << qint64(0) << QStringLiteral("not a floating-point number");
}

void tst_Strip::integersAreCheckedForTheirRange() {
    QFETCH(QVariant, value);
    QFETCH(int, bits);
    QFETCH(qint64, expected);
    QFETCH(QString, failure);

    auto convert = [&]() -> qint64 {
        return bits == 16 ? strip::toInt16(value, QStringLiteral("Value"))
                          : strip::toInt32(value, QStringLiteral("Value"));
    };
    if (failure.isEmpty()) {
        QCOMPARE(convert(), expected);
    } else {
        const QString description = failureOf(convert);
        QVERIFY2(description.contains(failure), qPrintable(description));
    }
}

void tst_Strip::textMustBeText() {
    QCOMPARE(strip::toText(QStringLiteral("Éditeur"), QStringLiteral("Caption")), QStringLiteral("Éditeur"));
    QCOMPARE(failureOf([] { strip::toText(QVariant(5), QStringLiteral("Caption")); }),
             QStringLiteral("Caption must be text, not an integer"));
}

void tst_Strip::twipsConvertFifteenToAPixel_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");

    QTest::newRow("window width") << 6525.0 << 435;
    QTest::newRow("margin") << 60.0 << 4;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("below half a pixel") << 7.0 << 0;
    QTest::newRow("half a pixel rounds up") << 7.5 << 1;
    QTest::newRow("negative place") << -60.0 << -4;
}

void tst_Strip::twipsConvertFifteenToAPixel() {
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(strip::twipsToPixels(twips), pixels);
    if (std::fmod(twips, strip::TwipsPerPixel) == 0) {
        QCOMPARE(strip::pixelsToTwips(pixels), int(twips));
    }
}

void tst_Strip::pixelsToTwipsRefusesWhatDoesNotFitIn32Bits_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("twips");
    QTest::addColumn<QString>("failure");

    const QString noFailure;
    QTest::newRow("largest that fits") << 143165576 << 2147483640 << noFailure;
    QTest::newRow("first that does not fit")
        << 143165577 << 0
        << QStringLiteral("PageLeft: 143165577 px is 2147483655 twips, which does not fit in 32 bits");
    QTest::newRow("most negative that fits") << -143165576 << -2147483640 << noFailure;
    QTest::newRow("first negative that does not fit")
        << -143165577 << 0
        << QStringLiteral("PageLeft: -143165577 px is -2147483655 twips, which does not fit in 32 bits");
    QTest::newRow("largest int")
        << std::numeric_limits<int>::max() << 0
        << QStringLiteral("PageLeft: 2147483647 px is 32212254705 twips, which does not fit in 32 bits");
    QTest::newRow("smallest int")
        << std::numeric_limits<int>::min() << 0
        << QStringLiteral("PageLeft: -2147483648 px is -32212254720 twips, which does not fit in 32 bits");
}

void tst_Strip::pixelsToTwipsRefusesWhatDoesNotFitIn32Bits() {
    QFETCH(int, pixels);
    QFETCH(int, twips);
    QFETCH(QString, failure);

    if (failure.isEmpty()) {
        QCOMPARE(strip::pixelsToTwips(pixels, u"PageLeft"), twips);
    } else {
        QCOMPARE(failureOf([&] { strip::pixelsToTwips(pixels, u"PageLeft"); }), failure);
    }
}

void tst_Strip::twipsToPixelsRefusesWhatHasNoPixels_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("failure");

    const QString noFailure;
    const double largest = 2147483647.0 * 15;
    QTest::newRow("largest that fits") << largest << std::numeric_limits<int>::max() << noFailure;
    QTest::newRow("rounds down to the largest")
        << largest + 7 << std::numeric_limits<int>::max() << noFailure;
    QTest::newRow("rounds up past the largest")
        << largest + 8 << 0
        << QStringLiteral("Width: 32212254713 twips is 2147483648 px, which does not fit in 32 bits");
    QTest::newRow("smallest that fits") << -2147483648.0 * 15 << std::numeric_limits<int>::min() << noFailure;
    QTest::newRow("below the smallest")
        << -2147483649.0 * 15 << 0
        << QStringLiteral("Width: -32212254735 twips is -2147483649 px, which does not fit in 32 bits");
    QTest::newRow("huge") << 1e300 << 0
                          << QStringLiteral(
                                 "Width: 1e+300 twips is 6.66666666666667e+298 px, which does not fit "
                                 "in 32 bits");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0
                                  << QStringLiteral("Width: nan twips is not a finite number");
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << 0
                              << QStringLiteral("Width: -inf twips is not a finite number");
}

void tst_Strip::twipsToPixelsRefusesWhatHasNoPixels() {
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QFETCH(QString, failure);

    if (failure.isEmpty()) {
        QCOMPARE(strip::twipsToPixels(twips, u"Width"), pixels);
    } else {
        QCOMPARE(failureOf([&] { strip::twipsToPixels(twips, u"Width"); }), failure);
    }
}

void tst_Strip::quotedTextKeepsAReadablePrefix_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");

    const QString ellipsis(QChar(0x2026));
    const QString eighty(80, u'a');
    const QString pair = QStringLiteral("\U0001F600"); // one character, two UTF-16 units

    QTest::newRow("short") << QStringLiteral("Editor") << QStringLiteral("\"Editor\"");
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
    QTest::newRow("exactly 80") << eighty << u'"' + eighty + u'"';
    QTest::newRow("81") << eighty + u'b' << u'"' + eighty + ellipsis + QStringLiteral("\" (81 characters)");
    QTest::newRow("100000 characters") << QStringLiteral("Test") + QString(99996, u'x')
                                       << u'"' + QStringLiteral("Test") + QString(76, u'x') + ellipsis +
                                              QStringLiteral("\" (100000 characters)");
    QTest::newRow("surrogate pair across the cut")
        << QString(79, u'a') + pair + QStringLiteral("zz")
        << u'"' + QString(79, u'a') + ellipsis + QStringLiteral("\" (83 characters)");
    QTest::newRow("surrogate pair before the cut")
        << QString(78, u'a') + pair + QStringLiteral("zz")
        << u'"' + QString(78, u'a') + pair + ellipsis + QStringLiteral("\" (82 characters)");
    QTest::newRow("a long text's own %1 is kept as it stands")
        << QStringLiteral("%1") + QString(90, u'x')
        << u'"' + QStringLiteral("%1") + QString(78, u'x') + ellipsis + QStringLiteral("\" (92 characters)");
}

void tst_Strip::quotedTextKeepsAReadablePrefix() {
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(strip::quotedText(text), quoted);
    // The bare form cuts alike, without the quotes.
    QString bare = quoted;
    bare.remove(0, 1);
    bare.remove(bare.lastIndexOf(u'"'), 1);
    QCOMPARE(strip::shortenedText(text), bare);
}

void tst_Strip::wrapperWritesBoundaryValues_data() {
    QTest::addColumn<StripOperation>("operation");
    QTest::addColumn<Member>("member");
    QTest::addColumn<QVariant>("sent");

    QTest::newRow("MultiLine on") << StripOperation([](strip::TabStrip &s) { s.setMultiLine(true); })
                                  << Member::MultiLine << QVariant(-1);
    QTest::newRow("MultiLine off") << StripOperation([](strip::TabStrip &s) { s.setMultiLine(false); })
                                   << Member::MultiLine << QVariant(0);
    QTest::newRow("Buttons on") << StripOperation([](strip::TabStrip &s) { s.setButtons(true); })
                                << Member::Buttons << QVariant(-1);
    QTest::newRow("FlatButtons on") << StripOperation([](strip::TabStrip &s) { s.setFlatButtons(true); })
                                    << Member::FlatButtons << QVariant(-1);
    QTest::newRow("FlatSeparators on")
        << StripOperation([](strip::TabStrip &s) { s.setFlatSeparators(true); }) << Member::FlatSeparators
        << QVariant(-1);
    QTest::newRow("HotTrack off") << StripOperation([](strip::TabStrip &s) { s.setHotTrack(false); })
                                  << Member::HotTrack << QVariant(0);
    QTest::newRow("OwnerDraw on") << StripOperation([](strip::TabStrip &s) { s.setOwnerDraw(true); })
                                  << Member::OwnerDraw << QVariant(-1);
    QTest::newRow("Align right") << StripOperation([](strip::TabStrip &s) { s.setAlign(3); }) << Member::Align
                                 << QVariant(3);
    QTest::newRow("Style DevStudio") << StripOperation([](strip::TabStrip &s) { s.setStyle(2); })
                                     << Member::Style << QVariant(2);
}

void tst_Strip::wrapperWritesBoundaryValues() {
    QFETCH(StripOperation, operation);
    QFETCH(Member, member);
    QFETCH(QVariant, sent);

    ScriptedStrip control;
    strip::TabStrip wrapper(&control);
    operation(wrapper);

    QCOMPARE(control.invocations.size(), 1);
    QCOMPARE(control.invocations[0].member, member);
    QCOMPARE(control.invocations[0].access, Access::Write);
    QCOMPARE(control.invocations[0].arguments, QVariantList{sent});
}

void tst_Strip::wrapperConvertsWhatItReads() {
    ScriptedStrip control;
    strip::TabStrip wrapper(&control);
    control.answers[Member::MultiLine] = -1;
    control.answers[Member::Buttons] = 0;
    control.answers[Member::TabCount] = 6;
    control.answers[Member::TabKey] = 42;
    control.answers[Member::PageLeft] = 1020;

    QCOMPARE(wrapper.multiLine(), true);
    QCOMPARE(wrapper.buttons(), false);
    QCOMPARE(wrapper.tabCount(), 6);
    QCOMPARE(wrapper.tabKey(2), QStringLiteral("42"));
    QCOMPARE(control.invocations.last().arguments, QVariantList{2});
    QCOMPARE(wrapper.pageLeft(), 1020);

    control.answers[Member::TabKey] = QString();
    QCOMPARE(wrapper.tabKey(1), QString());
}

void tst_Strip::wrapperRefusesAnswersOfTheWrongKind_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<StripOperation>("read");
    QTest::addColumn<QString>("failure");

    QTest::newRow("Boolean 1") << Member::Buttons << QVariant(1)
                               << StripOperation([](strip::TabStrip &s) { s.buttons(); })
                               << QStringLiteral("Buttons: 1 is not a Boolean");
    QTest::newRow("count as text") << Member::TabCount << QVariant(QStringLiteral("six"))
                                   << StripOperation([](strip::TabStrip &s) { s.tabCount(); })
                                   << QStringLiteral("TabCount must be a 32-bit integer, not text");
    QTest::newRow("count beyond 32 bits") << Member::TabCount << QVariant(qint64(1) << 40)
                                          << StripOperation([](strip::TabStrip &s) { s.tabCount(); })
                                          << QStringLiteral("does not fit in a 32-bit integer");
    QTest::newRow("caption as number")
        << Member::TabText << QVariant(7) << StripOperation([](strip::TabStrip &s) { s.tabText(1); })
        << QStringLiteral("TabText(1) must be text, not an integer");
    QTest::newRow("no answer at all")
        << Member::SelectedTabIndex << QVariant()
        << StripOperation([](strip::TabStrip &s) { s.selectedTabIndex(); })
        << QStringLiteral("SelectedTabIndex must be a 32-bit integer, not nothing");
}

void tst_Strip::wrapperRefusesAnswersOfTheWrongKind() {
    QFETCH(Member, member);
    QFETCH(QVariant, answer);
    QFETCH(StripOperation, read);
    QFETCH(QString, failure);

    ScriptedStrip control;
    strip::TabStrip wrapper(&control);
    control.answers[member] = answer;
    const QString description = failureOf([&] { read(wrapper); });
    QVERIFY2(description.contains(failure), qPrintable(description));
}

void tst_Strip::addTabSendsItemDataOnlyWhenGiven() {
    ScriptedStrip control;
    strip::TabStrip wrapper(&control);

    wrapper.addTab(QStringLiteral("Editor"), 0, strip::TabStrip::appendAtEnd(), QStringLiteral("EDITOR"),
                   1000);
    wrapper.addTab(QStringLiteral("Test5"), 3, QStringLiteral("2"), QStringLiteral("Test5"));

    QCOMPARE(control.invocations.size(), 2);
    QCOMPARE(control.invocations[0].access, Access::Call);
    QCOMPARE(control.invocations[0].arguments,
             (QVariantList{QStringLiteral("Editor"), 0, -1, QStringLiteral("EDITOR"), 1000}));
    QCOMPARE(control.invocations[1].arguments,
             (QVariantList{QStringLiteral("Test5"), 3, QStringLiteral("2"), QStringLiteral("Test5")}));
}

void tst_Strip::beforeClickCancelIsByReference() {
    ScriptedStrip control;
    strip::TabStrip wrapper(&control);
    QList<int> indices;
    bool cancelIt = false;
    connect(&wrapper, &strip::TabStrip::TabBeforeClick, this, [&](int index, bool *cancel) {
        indices.append(index);
        QCOMPARE(*cancel, false);
        *cancel = cancelIt;
    });

    QCOMPARE(control.raise(strip::Event::TabBeforeClick, {2, 0}), (QVariantList{2, 0}));
    cancelIt = true;
    QCOMPARE(control.raise(strip::Event::TabBeforeClick, {3, 0}), (QVariantList{3, -1}));
    QCOMPARE(indices, (QList<int>{2, 3}));
}

void tst_Strip::flagEventNinthArgumentIsByReference() {
    ScriptedStrip control;
    strip::TabStrip wrapper(&control);
    QList<int> seen;
    connect(&wrapper, &strip::TabStrip::TabFlagEvent, this,
            [&](int index, int left, int top, int width, int height, bool selected, bool hot, bool focused,
                bool *drawDefault) {
                seen = {index, left, top, width, height, selected, hot, focused};
                *drawDefault = true;
            });

    const QVariantList after = control.raise(strip::Event::TabFlagEvent, {4, 60, 90, 900, 300, -1, 0, -1, 0});
    QCOMPARE(seen, (QList<int>{4, 60, 90, 900, 300, 1, 0, 1}));
    QCOMPARE(after.at(8), QVariant(-1));
}

void tst_Strip::eventsWithWrongArgumentsFail() {
    ScriptedStrip control;
    strip::TabStrip wrapper(&control);
    QSignalSpy clicks(&wrapper, &strip::TabStrip::TabClick);

    QCOMPARE(failureOf([&] { control.raise(strip::Event::TabClick, {}); }),
             QStringLiteral("TabClick was raised with 0 arguments instead of 1"));
    QVERIFY(failureOf([&] {
                control.raise(strip::Event::TabClick, {QStringLiteral("2")});
            }).contains(QStringLiteral("must be a 32-bit integer")));
    QCOMPARE(clicks.count(), 0);
}

void tst_Strip::focusRaisesGotAndLostFocus() {
    QWidget window;
    auto *control = new ScriptedStrip(&window);
    control->setFocusPolicy(Qt::StrongFocus);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    strip::TabStrip wrapper(control);
    QSignalSpy got(&wrapper, &strip::TabStrip::GotFocus);
    QSignalSpy lost(&wrapper, &strip::TabStrip::LostFocus);

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control->setFocus();
    QTRY_COMPARE(got.count(), 1);
    other->setFocus();
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(got.count(), 1);
}

// The installed header tells a program how each member is reached; it must say what the member table allows,
// since a program that writes a member documented as readable only learns otherwise when it runs.
void tst_Strip::memberDescriptionsTellTheirAccess() {
    QFile header(QStringLiteral(MERVANE_MEMBER_HEADER));
    QVERIFY(header.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(header.readAll());
    for (const strip::MemberSpec &spec : strip::tabStripMembers()) {
        const QString name = QLatin1String(spec.name);
        const QRegularExpression line(
            QStringLiteral("^\\s*%1 = 0x[0-9A-Fa-f]+, *///< ([^:(]*[^:( ])").arg(name),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(name + QStringLiteral(" has no description")));
        const QString access = spec.callable                    ? QStringLiteral("Call")
                               : spec.readable && spec.writable ? QStringLiteral("Read and write")
                               : spec.readable                  ? QStringLiteral("Read")
                                                                : QStringLiteral("Write");
        QCOMPARE(name + QStringLiteral(": ") + match.captured(1), name + QStringLiteral(": ") + access);
    }
}

void tst_Strip::boundaryErrorsNameTheMember_data() {
    QTest::addColumn<bool>("iconList");
    QTest::addColumn<Member>("member");
    QTest::addColumn<Access>("access");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("failure");

    const auto unknown = static_cast<Member>(0x6803FFFFu);
    QTest::newRow("icon list: unknown member") << true << unknown << Access::Read << QVariantList{}
                                               << QStringLiteral("IconList has no member number 0x6803FFFF");
    QTest::newRow("icon list: write to read-only")
        << true << Member::ImageCount << Access::Write << QVariantList{7}
        << QStringLiteral("IconList.ImageCount is read-only");
    QTest::newRow("icon list: call a property")
        << true << Member::ImageCount << Access::Call << QVariantList{}
        << QStringLiteral("IconList.ImageCount is a property");
    QTest::newRow("icon list: too many arguments")
        << true << Member::ImageCount << Access::Read << QVariantList{1}
        << QStringLiteral("IconList.ImageCount takes 0 arguments, got 1");

    QTest::newRow("strip: unknown member") << false << unknown << Access::Read << QVariantList{}
                                           << QStringLiteral("has no member number 0x6803FFFF");
    QTest::newRow("strip: write to read-only") << false << Member::TabCount << Access::Write
                                               << QVariantList{3} << QStringLiteral("TabCount is read-only");
    QTest::newRow("strip: read of write-only")
        << false << Member::Style << Access::Read << QVariantList{} << QStringLiteral("Style is write-only");
    QTest::newRow("strip: read a method") << false << Member::Rebuild << Access::Read << QVariantList{}
                                          << QStringLiteral("Rebuild is a method");
    QTest::newRow("strip: index missing") << false << Member::TabKey << Access::Read << QVariantList{}
                                          << QStringLiteral("TabKey takes 1 argument, got 0");
    QTest::newRow("strip: AddTab short")
        << false << Member::AddTab << Access::Call << QVariantList{QStringLiteral("x"), 0}
        << QStringLiteral("AddTab takes 4 to 5 arguments, got 2");
    QTest::newRow("strip: write two values")
        << false << Member::Align << Access::Write << QVariantList{1, 2}
        << QStringLiteral("Align: a write takes exactly one value, got 2");
    QTest::newRow("strip: wrong type")
        << false << Member::Align << Access::Write << QVariantList{QStringLiteral("Left")}
        << QStringLiteral("Align must be a 32-bit integer, not text");
    QTest::newRow("strip: out of range") << false << Member::Style << Access::Write << QVariantList{3}
                                         << QStringLiteral("Style: 3 is out of range 0 to 2");
}

void tst_Strip::boundaryErrorsNameTheMember() {
    QFETCH(bool, iconList);
    QFETCH(Member, member);
    QFETCH(Access, access);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, failure);

    mervane::IconList icons;
    ScriptedStrip control;
    control.answers[Member::Align] = 0;
    strip::Dispatchable &target = iconList ? static_cast<strip::Dispatchable &>(icons) : control;

    const QString description = failureOf([&] { target.invoke(member, access, arguments); });
    QVERIFY2(description.contains(failure), qPrintable(description));
    QVERIFY(control.invocations.isEmpty());
    QCOMPARE(control.answers.value(Member::Align), QVariant(0));
    QCOMPARE(icons.imageCount(), 6);
}

void tst_Strip::iconListReportsItsImageCount() {
    mervane::IconList icons;
    strip::IconListRef ref(&icons);
    QCOMPARE(ref.imageCount(), 6);
    QCOMPARE(ref.object(), &icons);
    QCOMPARE(failureOf([] {
                 QObject plain;
                 strip::IconListRef notAnIconList(&plain);
             }),
             QStringLiteral("The icon list does not offer a late-bound entry point"));
}

void tst_Strip::imageCountIsTakenAsSixteenBits() {
    // A component that reports more images than 16 bits hold is refused, not wrapped around.
    class HugeIconList : public ScriptedStrip {
    public:
        QVariant invoke(Member, Access, const QVariantList &) override { return 70000; }
    };
    HugeIconList icons;
    strip::IconListRef ref(&icons);
    QVERIFY(failureOf([&] {
                ref.imageCount();
            }).contains(QStringLiteral("70000 does not fit in a 16-bit integer")));
}

void tst_Strip::hostMovesInTwips() {
    QWidget window;
    QWidget control(&window);
    strip::moveControl(control, 60.0f, 60.0f, 6405.0f, 5205.0f);
    QCOMPARE(control.geometry(), QRect(4, 4, 427, 347));
    QCOMPARE(strip::controlLeft(control), 60);
    QCOMPARE(strip::controlTop(control), 60);
    QCOMPARE(strip::controlWidth(control), 6405);
    QCOMPARE(strip::controlHeight(control), 5205);

    strip::moveControl(control, 0.0f, 0.0f, 0.0f, 0.0f);
    QCOMPARE(control.geometry(), QRect(0, 0, 0, 0));
}

void tst_Strip::hostRefusesBadMoves_data() {
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("left");
    QTest::addColumn<QString>("failure");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("negative width") << -120.0f << 300.0f << 60.0f
                                    << QStringLiteral("the width -120 is negative");
    QTest::newRow("negative height") << 300.0f << -15.0f << 60.0f
                                     << QStringLiteral("the height -15 is negative");
    QTest::newRow("width not a number")
        << nan << 300.0f << 60.0f << QStringLiteral("the width is not a finite number");
    QTest::newRow("left infinite") << 300.0f << 300.0f << std::numeric_limits<float>::infinity()
                                   << QStringLiteral("the left is not a finite number");
    // 2^35 and 2^34 twips: exact as floats, beyond 32 bits of pixels or together past the last place.
    QTest::newRow("width beyond 32 bits of pixels")
        << 34359738368.0f << 300.0f << 60.0f
        << QStringLiteral("the width: 34359738368 twips is 2290649225 px, which does not fit in 32 bits");
    QTest::newRow("right edge beyond 32 bits")
        << 17179869184.0f << 300.0f << 17179869184.0f
        << QStringLiteral("the right edge at 2290649224 px does not fit in 32 bits");
}

void tst_Strip::hostRefusesBadMoves() {
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, left);
    QFETCH(QString, failure);

    QWidget window;
    QWidget control(&window);
    control.setObjectName(QStringLiteral("stripBench"));
    control.setGeometry(4, 4, 100, 80);

    const QString description = failureOf([&] { strip::moveControl(control, left, 60.0f, width, height); });
    QCOMPARE(description, QStringLiteral("Move of stripBench: ") + failure);
    QCOMPARE(control.geometry(), QRect(4, 4, 100, 80));
}

void tst_Strip::hostRefusesPlacesBeyond32BitTwips() {
    QWidget window;
    QWidget control(&window);
    control.setObjectName(QStringLiteral("stripBench"));
    control.setGeometry(143165576, -143165576, 100, 80);
    QCOMPARE(strip::controlLeft(control), 2147483640);
    QCOMPARE(strip::controlTop(control), -2147483640);

    control.move(143165577, -143165577);
    QCOMPARE(failureOf([&] { strip::controlLeft(control); }),
             QStringLiteral(
                 "Left of stripBench: 143165577 px is 2147483655 twips, which does not fit in 32 bits"));
    QCOMPARE(failureOf([&] { strip::controlTop(control); }),
             QStringLiteral(
                 "Top of stripBench: -143165577 px is -2147483655 twips, which does not fit in 32 bits"));
    QCOMPARE(control.pos(), QPoint(143165577, -143165577));
}

QTEST_MAIN(tst_Strip)
#include "tst_strip.moc"
