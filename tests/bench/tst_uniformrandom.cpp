// The fixed-seed generator and the rounding of the tab commands.

#include "bench/rounding.h"
#include "bench/uniformrandom.h"
#include "mervane/strip/failure.h"

#include <QTest>

#include <array>
#include <cmath>
#include <limits>

// Checks the generator against a recorded sequence and for its range and spread, then runs a
// rounding function through value tables. Qt Test runs each slot ending in _data first and calls
// its namesake once per row, so the QFETCH names and types must match the columns. The generators
// are local to their tests, so no drawn state passes from one test to another.
class tst_UniformRandom : public QObject {
    Q_OBJECT

private slots:
    void startsFromTheSameStateEveryTime();
    void staysInsideZeroToOneAndSpreadsEvenly();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void refusesWhatDoesNotFitIn32Bits_data();
    void refusesWhatDoesNotFitIn32Bits();
};

void tst_UniformRandom::startsFromTheSameStateEveryTime() {
    // splitmix64 from the fixed seed, top 53 bits over 2^53: the sequence every build must draw.
    const std::array<double, 5> expected{0.4245801537420214, 0.9973791962013769, 0.7140265631871172,
                                         0.4430823410675392, 0.021644344509276547};
    // Drawing from both in turn shows that they share no state: with a common one, the second's
    // first draw would be 0.997... instead of 0.424...
    UniformRandom first;
    UniformRandom second;
    for (double value : expected) {
        // QCOMPARE on doubles is fuzzy, allowing a relative difference of about 1e-12, so this
        // does not prove bit-for-bit equality.
        QCOMPARE(first.next(), value);
        QCOMPARE(second.next(), value);
    }
    UniformRandom seeded(UniformRandom::FixedSeed + 1);
    QVERIFY(seeded.next() != expected[0]);
}

void tst_UniformRandom::staysInsideZeroToOneAndSpreadsEvenly() {
    UniformRandom random;
    constexpr int Draws = 20000;
    constexpr int Bins = 10;
    std::array<int, Bins> counts{};
    for (int i = 0; i < Draws; ++i) {
        const double value = random.next();
        QVERIFY2(value >= 0.0 && value < 1.0, qPrintable(QString::number(value, 'g', 17)));
        // The cast truncates, so 0.4245 * 10 counts in bin 4. The range check above must come
        // first, because a value of 1.0 would index bin 10, past the end.
        ++counts[static_cast<std::size_t>(value * Bins)];
    }
    // Each tenth expects 2000 draws; 15 % either way is far outside chance for a uniform source.
    for (int count : counts) {
        // A bin's standard deviation is about 42 draws, the square root of 20000 * 0.1 * 0.9, so
        // the limits lie about seven deviations out.
        QVERIFY2(count > 1700 && count < 2300, qPrintable(QString::number(count)));
    }
}

void tst_UniformRandom::roundsHalvesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");

    QTest::newRow("0.5 to 0") << 0.5 << 0;
    QTest::newRow("1.5 to 2") << 1.5 << 2;
    QTest::newRow("2.5 to 2") << 2.5 << 2;
    QTest::newRow("100.5 to 100") << 100.5 << 100;
    QTest::newRow("101.5 to 102") << 101.5 << 102;
    QTest::newRow("-0.5 to 0") << -0.5 << 0;
    QTest::newRow("-1.5 to -2") << -1.5 << -2;
    QTest::newRow("-2.5 to -2") << -2.5 << -2;
    // Adding 0.5 to this double gives exactly 1.0, so rounding by floor(value + 0.5) would return
    // 1 and fail here.
    QTest::newRow("just below a half") << 0.49999999999999994 << 0;
    QTest::newRow("just above a half") << 2.5000000000000004 << 3;
    QTest::newRow("below the half of a negative") << -0.7 << -1;
    QTest::newRow("largest 32-bit") << 2147483647.4 << 2147483647;
    QTest::newRow("smallest 32-bit, half to even") << -2147483648.5 << std::numeric_limits<int>::min();
}

void tst_UniformRandom::roundsHalvesToEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(roundToInt32(value), rounded);
}

void tst_UniformRandom::refusesWhatDoesNotFitIn32Bits_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("description");

    // The tie lies between odd 2147483647 and even 2147483648, and the even one is past the
    // largest int.
    QTest::newRow("rounds up past the largest")
        << 2147483647.5 << QStringLiteral("2147483647.5 does not fit in a 32-bit integer");
    QTest::newRow("below the smallest")
        << -2147483649.0 << QStringLiteral("-2147483649 does not fit in a 32-bit integer");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                              << QStringLiteral("inf does not fit in a 32-bit integer");
    QTest::newRow("not a number") << std::nan("")
                                  << QStringLiteral("Cannot round a value that is not a number");
}

void tst_UniformRandom::refusesWhatDoesNotFitIn32Bits() {
    QFETCH(double, value);
    QFETCH(QString, description);
    try {
        roundToInt32(value);
        // Reached only if nothing was thrown; QFAIL records the failure and returns.
        QFAIL("the value was rounded");
    } catch (const strip::Failure &failure) {
        QCOMPARE(failure.description(), description);
    }
}

QTEST_APPLESS_MAIN(tst_UniformRandom)
#include "tst_uniformrandom.moc"
