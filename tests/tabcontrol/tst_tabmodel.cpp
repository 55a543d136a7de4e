// The tabs model: how references name tabs, how the selection follows changes, and that refused changes leave
// everything as it was.

#include "components/tabcontrol/tabmodel.h"
#include "mervane/strip/failure.h"
#include "tests/support/failureof.h"

#include <QTest>

using tabcontrol::Tab;
using tabcontrol::TabModel;

namespace {

const QString What = QStringLiteral("RemoveTab: argument 1 (which)");

TabModel modelWithKeys(const QStringList &keys) {
    TabModel model;
    for (const QString &key : keys) {
        model.insert(model.count() + 1, Tab{QStringLiteral("Tab ") + key, 0, key, 0}, What);
    }
    return model;
}

// "A B C | 2": the keys in order and the selected index.
QString describe(const TabModel &model) {
    QStringList keys;
    for (int i = 1; i <= model.count(); ++i) {
        keys << model.at(i).key;
    }
    return keys.join(u' ') + QStringLiteral(" | ") + QString::number(model.selected());
}

// Runs one step of a script: "append K", "insert N K" (before index N), "remove N", "remove-previous N" (by
// the previous-tab rule), "select N", "clear".
// Returns whether the model reported a change of the selection.
bool runStep(TabModel &model, const QString &step) {
    const QStringList words = step.split(u' ');
    const QString &verb = words.at(0);
    if (verb == QLatin1String("append")) {
        return model.insert(model.count() + 1, Tab{words.at(1), 0, words.at(1), 0}, What);
    }
    if (verb == QLatin1String("insert")) {
        return model.insert(words.at(1).toInt(), Tab{words.at(2), 0, words.at(2), 0}, What);
    }
    if (verb == QLatin1String("remove")) {
        return model.remove(words.at(1).toInt(), What);
    }
    if (verb == QLatin1String("remove-previous")) {
        return model.remove(words.at(1).toInt(), What, tabcontrol::SelectionOnRemove::SelectPreviousTab);
    }
    if (verb == QLatin1String("select")) {
        return model.select(words.at(1).toInt(), What);
    }
    if (verb == QLatin1String("clear")) {
        return model.clear();
    }
    qFatal("unknown step %s", qPrintable(step));
}

} // namespace

class tst_TabModel : public QObject {
    Q_OBJECT

private slots:
    void referencesNameTabs_data();
    void referencesNameTabs();
    void selectionFollowsChanges_data();
    void selectionFollowsChanges();
    void refusedChangesLeaveTheModelAsItWas_data();
    void refusedChangesLeaveTheModelAsItWas();
};

void tst_TabModel::referencesNameTabs_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("failure");

    const QStringList three{QStringLiteral("EDITOR"), QStringLiteral("1.5"), QStringLiteral("abc")};
    const QString noFailure;

    QTest::newRow("index") << three << QStringLiteral("2") << 2 << noFailure;
    QTest::newRow("index with spaces around") << three << QStringLiteral("  3 ") << 3 << noFailure;
    QTest::newRow("index with a plus sign") << three << QStringLiteral("+1") << 1 << noFailure;
    QTest::newRow("index with leading zeros") << three << QStringLiteral("003") << 3 << noFailure;
    QTest::newRow("zero") << three << QStringLiteral("0") << 0
                          << What + QStringLiteral(": tab index 0 is out of range 1 to 3");
    QTest::newRow("negative") << three << QStringLiteral(" -1") << 0
                              << What + QStringLiteral(": tab index -1 is out of range 1 to 3");
    QTest::newRow("past the last tab")
        << three << QStringLiteral("4") << 0 << What + QStringLiteral(": tab index 4 is out of range 1 to 3");
    QTest::newRow("too big for 32 bits is an index, not a key")
        << three << QStringLiteral("2147483648") << 0
        << What + QStringLiteral(": tab index 2147483648 is out of range 1 to 3");
    QTest::newRow("too big for any integer")
        << three << QStringLiteral("+000123456789012345678901234567890") << 0
        << What + QStringLiteral(": tab index 123456789012345678901234567890 is out of range 1 to 3");
    QTest::newRow("a number is never a key") << QStringList{QStringLiteral("2")} << QStringLiteral("2") << 0
                                             << What + QStringLiteral(": tab index 2 is out of range 1 to 1");
    QTest::newRow("empty strip, index") << QStringList{} << QStringLiteral("1") << 0
                                        << What + QStringLiteral(": tab index 1 is out of range: the strip "
                                                                 "has no tabs");

    QTest::newRow("key") << three << QStringLiteral("abc") << 3 << noFailure;
    QTest::newRow("a fraction is a key") << three << QStringLiteral("1.5") << 2 << noFailure;
    QTest::newRow("a sign alone is a key")
        << QStringList{QStringLiteral("-")} << QStringLiteral("-") << 1 << noFailure;
    QTest::newRow("digits of other scripts are a key")
        << QStringList{QStringLiteral("\u0663")} << QStringLiteral("\u0663") << 1 << noFailure;
    QTest::newRow("unknown key") << three << QStringLiteral("xyz") << 0
                                 << What + QStringLiteral(": no tab has the key \"xyz\"");
    QTest::newRow("keys compare in their letter case")
        << three << QStringLiteral("editor") << 0 << What + QStringLiteral(": no tab has the key \"editor\"");
    QTest::newRow("spaces around a key are part of it")
        << three << QStringLiteral(" abc") << 0 << What + QStringLiteral(": no tab has the key \" abc\"");
    QTest::newRow("only spaces are a key")
        << three << QStringLiteral("   ") << 0 << What + QStringLiteral(": no tab has the key \"   \"");
    QTest::newRow("unique key among repeated ones")
        << QStringList{QStringLiteral("X"), QStringLiteral("DUP"), QStringLiteral("DUP")}
        << QStringLiteral("X") << 1 << noFailure;
    QTest::newRow("repeated key is refused")
        << QStringList{QStringLiteral("X"), QStringLiteral("DUP"), QStringLiteral("DUP")}
        << QStringLiteral("DUP") << 0
        << What + QStringLiteral(
                      ": the key \"DUP\" names more than one tab (tabs 2 and 3); give the tab's index");
    QTest::newRow("key repeated three times")
        << QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}
        << QStringLiteral("A") << 0
        << What + QStringLiteral(": the key \"A\" names more than one tab (tabs 1, 2 and 4); give the tab's "
                                 "index");
    QTest::newRow("key repeated by many tabs")
        << QStringList(12, QStringLiteral("A")) << QStringLiteral("A") << 0
        << What +
               QStringLiteral(": the key \"A\" names more than one tab (tabs 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 "
                              "and 2 more); give the tab's index");
    QTest::newRow("a digits-only key is read as an index")
        << QStringList{QStringLiteral("X"), QStringLiteral("7")} << QStringLiteral("7") << 0
        << What + QStringLiteral(": tab index 7 is out of range 1 to 2");
    QTest::newRow("a no-break space before a number makes a key")
        << QStringList{QStringLiteral("\u00a02")} << QStringLiteral("\u00a02") << 1 << noFailure;
    QTest::newRow("a tab character before a number makes a key")
        << QStringList{QStringLiteral("X"), QStringLiteral("\t1")} << QStringLiteral("\t1") << 2 << noFailure;
    QTest::newRow("a line break after a number makes a key")
        << three << QStringLiteral("2\n") << 0 << What + QStringLiteral(": no tab has the key \"2\n\"");
    QTest::newRow("an ideographic space around a number makes a key")
        << three << QStringLiteral("\u30001\u3000") << 0
        << What + QStringLiteral(": no tab has the key \"\u30001\u3000\"");
    QTest::newRow("a digits-only key repeated is still an index")
        << QStringList{QStringLiteral("2"), QStringLiteral("2")} << QStringLiteral(" 2 ") << 2 << noFailure;
    QTest::newRow("a long unknown key is quoted in part")
        << three << QStringLiteral("Test") + QString(99996, u'x') << 0
        << What + QStringLiteral(": no tab has the key \"Test") + QString(76, u'x') +
               QStringLiteral("\u2026\" (100000 characters)");
    QTest::newRow("a long index is shown in part")
        << three << QString(100000, u'9') << 0
        << What + QStringLiteral(": tab index ") + QString(80, u'9') +
               QStringLiteral("\u2026 (100000 characters) is out of range 1 to 3");
    QTest::newRow("empty strip, key")
        << QStringList{} << QStringLiteral("abc") << 0
        << What + QStringLiteral(": no tab has the key \"abc\" (the strip has no "
                                 "tabs)");
}

void tst_TabModel::referencesNameTabs() {
    QFETCH(QStringList, keys);
    QFETCH(QString, reference);
    QFETCH(int, index);
    QFETCH(QString, failure);

    const TabModel model = modelWithKeys(keys);
    if (failure.isEmpty()) {
        QCOMPARE(model.resolve(reference, What), index);
    } else {
        QCOMPARE(failureOf([&] { model.resolve(reference, What); }), failure);
    }
}

void tst_TabModel::selectionFollowsChanges_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("lastChangedSelection");

    const QStringList abc{QStringLiteral("append A"), QStringLiteral("append B"), QStringLiteral("append C")};
    auto then = [&abc](std::initializer_list<const char *> steps) {
        QStringList script = abc;
        for (const char *step : steps) {
            script << QLatin1String(step);
        }
        return script;
    };

    QTest::newRow("the first tab is selected") << QStringList{QStringLiteral("append A")} << "A | 1" << true;
    QTest::newRow("appending keeps the selection") << abc << "A B C | 1" << false;
    QTest::newRow("selecting another tab") << then({"select 3"}) << "A B C | 3" << true;
    QTest::newRow("selecting the selected tab") << then({"select 1"}) << "A B C | 1" << false;
    QTest::newRow("inserting before the selected tab keeps that tab")
        << then({"select 2", "insert 1 X"}) << "X A B C | 3" << true;
    QTest::newRow("inserting at the selected tab's place keeps that tab")
        << then({"select 2", "insert 2 X"}) << "A X B C | 3" << true;
    QTest::newRow("inserting after the selected tab")
        << then({"select 2", "insert 3 X"}) << "A B X C | 2" << false;
    QTest::newRow("removing a tab before the selected one keeps that tab")
        << then({"select 3", "remove 1"}) << "B C | 2" << true;
    QTest::newRow("removing a tab after the selected one") << then({"remove 2"}) << "A C | 1" << false;
    QTest::newRow("removing the selected tab selects the one taking its place")
        << then({"select 2", "remove 2"}) << "A C | 2" << true;
    QTest::newRow("removing the selected last tab selects the new last one")
        << then({"select 3", "remove 3"}) << "A B | 2" << true;
    QTest::newRow("removing the only tab selects nothing")
        << QStringList{QStringLiteral("append A"), QStringLiteral("remove 1")} << " | 0" << true;
    QTest::newRow("clearing selects nothing") << then({"clear"}) << " | 0" << true;
    QTest::newRow("the previous tab is found back after removing the selected one")
        << then({"select 2", "select 3", "remove-previous 3"}) << "A B | 2" << true;
    // The remembered selection follows its tab when a tab is inserted exactly at its place, so that the
    // new tab does not take its memory.
    QTest::newRow("inserting at a remembered tab's place shifts the memory")
        << then({"select 2", "select 3", "insert 2 X", "remove-previous 4"}) << "A X B | 3" << true;
    QTest::newRow("removing a remembered tab forgets it")
        << then({"select 2", "select 3", "remove 2", "remove-previous 2"}) << "A | 1" << true;
    QTest::newRow("the first tab after clearing is selected")
        << then({"select 3", "clear", "append D"}) << "D | 1" << true;
}

void tst_TabModel::selectionFollowsChanges() {
    QFETCH(QStringList, script);
    QFETCH(QString, expected);
    QFETCH(bool, lastChangedSelection);

    TabModel model;
    bool changed = false;
    for (const QString &step : script) {
        changed = runStep(model, step);
    }
    QCOMPARE(describe(model), expected);
    QCOMPARE(changed, lastChangedSelection);
}

void tst_TabModel::refusedChangesLeaveTheModelAsItWas_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("failure");

    QTest::newRow("remove index 0") << "remove 0"
                                    << ": tab index 0 is out of range 1 to 3";
    QTest::newRow("remove past the end") << "remove 4"
                                         << ": tab index 4 is out of range 1 to 3";
    QTest::newRow("select past the end") << "select 4"
                                         << ": tab index 4 is out of range 1 to 3";
    QTest::newRow("select nothing") << "select 0"
                                    << ": tab index 0 is out of range 1 to 3";
    QTest::newRow("insert beyond the append place") << "insert 5 X"
                                                    << ": tab index 5 is out of range 1 to 4";
    QTest::newRow("insert before index 0") << "insert 0 X"
                                           << ": tab index 0 is out of range 1 to 4";
}

void tst_TabModel::refusedChangesLeaveTheModelAsItWas() {
    QFETCH(QString, step);
    QFETCH(QString, failure);

    TabModel model = modelWithKeys({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    model.select(2, What);
    QCOMPARE(failureOf([&] { runStep(model, step); }), What + failure);
    QCOMPARE(describe(model), QStringLiteral("A B C | 2"));
}

QTEST_APPLESS_MAIN(tst_TabModel)
#include "tst_tabmodel.moc"
