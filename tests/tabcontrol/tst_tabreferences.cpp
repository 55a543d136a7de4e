// TabControl's numbering at its seam: how references and 1-based indices name tabs, and what a refusal says.

#include "components/tabcontrol/tabreferences.h"
#include "mervane/strip/failure.h"
#include "tests/support/failureof.h"

#include <QTest>

using tabcontrol::Tab;
using tabcontrol::TabModel;

namespace {

// Handed to each function under test as its third argument and put at the front of each expected
// failure, so the rows also check that a refusal opens with the caller's own description of the
// call.
const QString What = QStringLiteral("RemoveTab: argument 1 (which)");

// Keeps the keys in the order given, repeated ones included. The first text of each tab is "Tab "
// plus the key, so it never equals the key, and a lookup that read it by mistake would miss.
TabModel modelWithKeys(const QStringList &keys) {
    TabModel model;
    for (const QString &key : keys) {
        // Inserting at count() appends, so a key's position in the list is the 0-based index a row
        // expects.
        model.insert(model.count(), Tab{QStringLiteral("Tab ") + key, 0, key, 0});
    }
    return model;
}

// For the number checks, where only the count of tabs matters; no keys are given.
TabModel modelOf(int count) {
    TabModel model;
    for (int i = 0; i < count; ++i) {
        model.insert(model.count(), Tab{QString::number(i)});
    }
    return model;
}

} // namespace

// Qt Test runs each test function once for every row its _data partner adds. The columns are
// fetched by name and type, so a renamed or retyped column has to change in both.
class tst_TabReferences : public QObject {
    Q_OBJECT

private slots:
    void referencesNameTabs_data();
    void referencesNameTabs();
    void numbersAreCheckedAndTurned_data();
    void numbersAreCheckedAndTurned();
};

void tst_TabReferences::referencesNameTabs_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("reference");
    // The tab the reference names, 0-based, as the engine numbers it.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("failure");

    // Each key serves several rows: "EDITOR" is in capitals for the letter case row, and "1.5"
    // looks like a number without being a whole one.
    const QStringList three{QStringLiteral("EDITOR"), QStringLiteral("1.5"), QStringLiteral("abc")};
    // An empty failure marks a row that must succeed. In the rows that must fail, the -1 for the
    // index is only a filler and is not compared.
    const QString noFailure;

    QTest::newRow("index") << three << QStringLiteral("2") << 1 << noFailure;
    QTest::newRow("index with spaces around") << three << QStringLiteral("  3 ") << 2 << noFailure;
    QTest::newRow("index with a plus sign") << three << QStringLiteral("+1") << 0 << noFailure;
    QTest::newRow("index with leading zeros") << three << QStringLiteral("003") << 2 << noFailure;
    QTest::newRow("zero") << three << QStringLiteral("0") << -1
                          << What + QStringLiteral(": tab index 0 is out of range 1 to 3");
    QTest::newRow("negative") << three << QStringLiteral(" -1") << -1
                              << What + QStringLiteral(": tab index -1 is out of range 1 to 3");
    QTest::newRow("past the last tab") << three << QStringLiteral("4") << -1
                                       << What + QStringLiteral(": tab index 4 is out of range 1 to 3");
    // One more than a 32-bit int holds. The refusal must still speak of an index and its range,
    // not of an unknown key.
    QTest::newRow("too big for 32 bits is an index, not a key")
        << three << QStringLiteral("2147483648") << -1
        << What + QStringLiteral(": tab index 2147483648 is out of range 1 to 3");
    // The sign and the leading zeros are gone from the number in the message, while all its other
    // digits stay.
    QTest::newRow("too big for any integer")
        << three << QStringLiteral("+000123456789012345678901234567890") << -1
        << What + QStringLiteral(": tab index 123456789012345678901234567890 is out of range 1 to 3");
    // The only tab has the key "2", yet the reference is taken as an index, and 2 lies outside 1
    // to 1.
    QTest::newRow("a number is never a key") << QStringList{QStringLiteral("2")} << QStringLiteral("2") << -1
                                             << What + QStringLiteral(": tab index 2 is out of range 1 to 1");
    QTest::newRow("empty strip, index") << QStringList{} << QStringLiteral("1") << -1
                                        << What + QStringLiteral(": tab index 1 is out of range: the strip "
                                                                 "has no tabs");

    QTest::newRow("key") << three << QStringLiteral("abc") << 2 << noFailure;
    QTest::newRow("a fraction is a key") << three << QStringLiteral("1.5") << 1 << noFailure;
    QTest::newRow("a sign alone is a key")
        << QStringList{QStringLiteral("-")} << QStringLiteral("-") << 0 << noFailure;
    // U+0663 is a digit to Unicode, and QChar::isDigit() accepts it, so this row holds the index
    // form to the digits 0 to 9.
    QTest::newRow("digits of other scripts are a key")
        << QStringList{QStringLiteral("\u0663")} << QStringLiteral("\u0663") << 0 << noFailure;
    QTest::newRow("unknown key") << three << QStringLiteral("xyz") << -1
                                 << What + QStringLiteral(": no tab has the key \"xyz\"");
    QTest::newRow("keys compare in their letter case")
        << three << QStringLiteral("editor") << -1
        << What + QStringLiteral(": no tab has the key \"editor\"");
    // Spaces are dropped only around an index: "  3 " finds the third tab, but " abc" does not
    // find "abc".
    QTest::newRow("spaces around a key are part of it")
        << three << QStringLiteral(" abc") << -1 << What + QStringLiteral(": no tab has the key \" abc\"");
    QTest::newRow("only spaces are a key")
        << three << QStringLiteral("   ") << -1 << What + QStringLiteral(": no tab has the key \"   \"");
    QTest::newRow("unique key among repeated ones")
        << QStringList{QStringLiteral("X"), QStringLiteral("DUP"), QStringLiteral("DUP")}
        << QStringLiteral("X") << 0 << noFailure;
    // A repeated key is refused instead of giving its first tab. The message counts from 1, so the
    // tabs at 1 and 2 in the list are named as 2 and 3.
    QTest::newRow("repeated key is refused")
        << QStringList{QStringLiteral("X"), QStringLiteral("DUP"), QStringLiteral("DUP")}
        << QStringLiteral("DUP") << -1
        << What + QStringLiteral(
                      ": the key \"DUP\" names more than one tab (tabs 2 and 3); give the tab's index");
    QTest::newRow("key repeated three times")
        << QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}
        << QStringLiteral("A") << -1
        << What + QStringLiteral(": the key \"A\" names more than one tab (tabs 1, 2 and 4); give the tab's "
                                 "index");
    // Ten tab numbers are written out and the rest are counted: 12 tabs give 1 to 10 "and 2 more".
    QTest::newRow("key repeated by many tabs")
        << QStringList(12, QStringLiteral("A")) << QStringLiteral("A") << -1
        << What +
               QStringLiteral(": the key \"A\" names more than one tab (tabs 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 "
                              "and 2 more); give the tab's index");
    QTest::newRow("a digits-only key is read as an index")
        << QStringList{QStringLiteral("X"), QStringLiteral("7")} << QStringLiteral("7") << -1
        << What + QStringLiteral(": tab index 7 is out of range 1 to 2");
    // The escape takes exactly four hex digits, so this is U+00A0 followed by "2".
    // QString::trimmed() would strip that space and turn the reference into index 2, out of range
    // here.
    QTest::newRow("a no-break space before a number makes a key")
        << QStringList{QStringLiteral("\u00a02")} << QStringLiteral("\u00a02") << 0 << noFailure;
    // The key is on the second tab so that the two readings differ: as a key it gives 1, while
    // with the tab character stripped it would be index 1 and give 0.
    QTest::newRow("a tab character before a number makes a key")
        << QStringList{QStringLiteral("X"), QStringLiteral("\t1")} << QStringLiteral("\t1") << 1 << noFailure;
    // A regular expression ending in $ would also match before the final line break and take this
    // for index 2.
    QTest::newRow("a line break after a number makes a key")
        << three << QStringLiteral("2\n") << -1 << What + QStringLiteral(": no tab has the key \"2\n\"");
    QTest::newRow("an ideographic space around a number makes a key")
        << three << QStringLiteral("\u30001\u3000") << -1
        << What + QStringLiteral(": no tab has the key \"\u30001\u3000\"");
    // Both tabs have the key "2", but no ambiguity is reported, since the reference is read as an
    // index before keys count: " 2 " gives 1.
    QTest::newRow("a digits-only key repeated is still an index")
        << QStringList{QStringLiteral("2"), QStringLiteral("2")} << QStringLiteral(" 2 ") << 1 << noFailure;
    // The key has 4 + 99996 = 100000 characters. The message quotes the first 80, "Test" and 76
    // more, then an ellipsis and the full length.
    QTest::newRow("a long unknown key is quoted in part")
        << three << QStringLiteral("Test") + QString(99996, u'x') << -1
        << What + QStringLiteral(": no tab has the key \"Test") + QString(76, u'x') +
               QStringLiteral("\u2026\" (100000 characters)");
    QTest::newRow("a long index is shown in part")
        << three << QString(100000, u'9') << -1
        << What + QStringLiteral(": tab index ") + QString(80, u'9') +
               QStringLiteral("\u2026 (100000 characters) is out of range 1 to 3");
    QTest::newRow("empty strip, key")
        << QStringList{} << QStringLiteral("abc") << -1
        << What + QStringLiteral(": no tab has the key \"abc\" (the strip has no "
                                 "tabs)");
}

void tst_TabReferences::referencesNameTabs() {
    QFETCH(QStringList, keys);
    QFETCH(QString, reference);
    QFETCH(int, index);
    QFETCH(QString, failure);

    const TabModel model = modelWithKeys(keys);
    if (failure.isEmpty()) {
        QCOMPARE(tabcontrol::resolveReference(model, reference, What), index);
    } else {
        // The whole message is compared, so any change to the wording of a refusal must be made in
        // the rows too.
        QCOMPARE(failureOf([&] { tabcontrol::resolveReference(model, reference, What); }), failure);
    }
}

void tst_TabReferences::numbersAreCheckedAndTurned_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("place"); // a place to insert at (count + 1 appends), or a tab's index
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("index"); // 0-based
    QTest::addColumn<QString>("failure");

    const QString noFailure;
    QTest::newRow("first tab") << 3 << false << 1 << 0 << noFailure;
    QTest::newRow("last tab") << 3 << false << 3 << 2 << noFailure;
    QTest::newRow("zero names no tab")
        << 3 << false << 0 << -1 << What + QStringLiteral(": tab index 0 is out of range 1 to 3");
    QTest::newRow("past the last tab")
        << 3 << false << 4 << -1 << What + QStringLiteral(": tab index 4 is out of range 1 to 3");
    QTest::newRow("negative") << 3 << false << -5 << -1
                              << What + QStringLiteral(": tab index -5 is out of range 1 to 3");
    // An empty strip has its own wording, as a range of "1 to 0" would make no sense.
    QTest::newRow("no tabs") << 0 << false << 1 << -1
                             << What + QStringLiteral(": tab index 1 is out of range: the strip has no tabs");
    QTest::newRow("place before the first tab") << 3 << true << 1 << 0 << noFailure;
    // With three tabs, place 4 becomes 3, which equals the model's count and so is where an insert
    // appends.
    QTest::newRow("place after the last tab") << 3 << true << 4 << 3 << noFailure;
    // The same number that is refused as a tab's index in an empty strip is valid as a place,
    // because the upper limit is count + 1.
    QTest::newRow("place in an empty strip") << 0 << true << 1 << 0 << noFailure;
    QTest::newRow("place beyond the append place")
        << 3 << true << 5 << -1 << What + QStringLiteral(": tab index 5 is out of range 1 to 4");
    QTest::newRow("place zero") << 3 << true << 0 << -1
                                << What + QStringLiteral(": tab index 0 is out of range 1 to 4");
}

void tst_TabReferences::numbersAreCheckedAndTurned() {
    QFETCH(int, count);
    QFETCH(bool, place);
    QFETCH(int, number);
    QFETCH(int, index);
    QFETCH(QString, failure);

    const TabModel model = modelOf(count);
    // One call serves both outcomes: its value is compared when the row succeeds, its failure when
    // it does not.
    const auto check = [&] {
        return place ? tabcontrol::checkedPlace(model, number, What)
                     : tabcontrol::checkedIndex(model, number, What);
    };
    if (failure.isEmpty()) {
        QCOMPARE(check(), index);
    } else {
        QCOMPARE(failureOf([&] { check(); }), failure);
    }
}

// Makes no application object. These tests need none, as they work on a model and strings alone;
// one that used widgets would need QTEST_MAIN.
QTEST_APPLESS_MAIN(tst_TabReferences)
#include "tst_tabreferences.moc"
