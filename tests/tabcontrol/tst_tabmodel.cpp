// The tabs model: how the selection follows inserts, removals, moves and tabs that can no longer be selected,
// and how the next selectable tab is found, in the model's own 0-based numbering (-1 for none).

#include "components/tabcontrol/tabmodel.h"

#include <QTest>

using tabcontrol::SelectionOnRemove;
using tabcontrol::Tab;
using tabcontrol::TabModel;

namespace {

// "A B C | 1": the keys in order and the selected index.
QString describe(const TabModel &model) {
    QStringList keys;
    for (int i = 0; i < model.count(); ++i) {
        keys << model.at(i).key;
    }
    return keys.join(u' ') + QStringLiteral(" | ") + QString::number(model.selected());
}

// Runs one step of a script: "append K", "insert N K" (before index N), "remove N", "remove-previous N" and
// "remove-left N" (by the previous-tab and the left-tab rules), "select N", "move F T", "disable N",
// "hide N" (handing the selection on to the right), "clear".
// Returns whether the model reported a change of the selection.
bool runStep(TabModel &model, const QString &step) {
    const QStringList words = step.split(u' ');
    const QString &verb = words.at(0);
    const auto number = [&words](int at) { return words.at(at).toInt(); };
    if (verb == QLatin1String("append")) {
        return model.insert(model.count(), Tab{words.at(1), 0, words.at(1), 0});
    }
    if (verb == QLatin1String("insert")) {
        return model.insert(number(1), Tab{words.at(2), 0, words.at(2), 0});
    }
    if (verb == QLatin1String("remove")) {
        return model.remove(number(1));
    }
    if (verb == QLatin1String("remove-previous")) {
        return model.remove(number(1), SelectionOnRemove::SelectPreviousTab);
    }
    if (verb == QLatin1String("remove-left")) {
        return model.remove(number(1), SelectionOnRemove::SelectLeftTab);
    }
    if (verb == QLatin1String("select")) {
        return model.select(number(1));
    }
    if (verb == QLatin1String("move")) {
        return model.move(number(1), number(2));
    }
    if (verb == QLatin1String("disable")) {
        return model.setEnabled(number(1), false, SelectionOnRemove::SelectRightTab);
    }
    if (verb == QLatin1String("hide")) {
        return model.setVisible(number(1), false, SelectionOnRemove::SelectRightTab);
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
    void selectionFollowsChanges_data();
    void selectionFollowsChanges();
    void nextSelectablePassesOverTabsThatCannotBeSelected_data();
    void nextSelectablePassesOverTabsThatCannotBeSelected();
};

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

    QTest::newRow("an empty model selects nothing") << QStringList{} << " | -1" << false;
    QTest::newRow("the first tab is selected") << QStringList{QStringLiteral("append A")} << "A | 0" << true;
    QTest::newRow("appending keeps the selection") << abc << "A B C | 0" << false;
    QTest::newRow("selecting another tab") << then({"select 2"}) << "A B C | 2" << true;
    QTest::newRow("selecting the selected tab") << then({"select 0"}) << "A B C | 0" << false;
    QTest::newRow("inserting before the selected tab keeps that tab")
        << then({"select 1", "insert 0 X"}) << "X A B C | 2" << true;
    QTest::newRow("inserting at the selected tab's place keeps that tab")
        << then({"select 1", "insert 1 X"}) << "A X B C | 2" << true;
    QTest::newRow("inserting after the selected tab")
        << then({"select 1", "insert 2 X"}) << "A B X C | 1" << false;
    QTest::newRow("appending at the count") << then({"select 2", "insert 3 X"}) << "A B C X | 2" << false;
    QTest::newRow("removing a tab before the selected one keeps that tab")
        << then({"select 2", "remove 0"}) << "B C | 1" << true;
    QTest::newRow("removing a tab after the selected one") << then({"remove 1"}) << "A C | 0" << false;
    QTest::newRow("removing the selected tab selects the one taking its place")
        << then({"select 1", "remove 1"}) << "A C | 1" << true;
    QTest::newRow("removing the selected last tab selects the new last one")
        << then({"select 2", "remove 2"}) << "A B | 1" << true;
    QTest::newRow("removing the selected first tab by the left rule selects the new first one")
        << then({"remove-left 0"}) << "B C | 0" << true;
    QTest::newRow("removing the selected tab by the left rule selects the one before")
        << then({"select 1", "remove-left 1"}) << "A C | 0" << true;
    QTest::newRow("removing the selected tab passes over a disabled one")
        << then({"disable 1", "remove 0"}) << "B C | 1" << true;
    QTest::newRow("removing the only tab selects nothing")
        << QStringList{QStringLiteral("append A"), QStringLiteral("remove 0")} << " | -1" << true;
    QTest::newRow("clearing selects nothing") << then({"clear"}) << " | -1" << true;
    QTest::newRow("clearing an empty model changes nothing")
        << QStringList{QStringLiteral("clear")} << " | -1" << false;
    QTest::newRow("the previous tab is found back after removing the selected one")
        << then({"select 1", "select 2", "remove-previous 2"}) << "A B | 1" << true;
    // The remembered selection follows its tab when a tab is inserted exactly at its place, so that the
    // new tab does not take its memory.
    QTest::newRow("inserting at a remembered tab's place shifts the memory")
        << then({"select 1", "select 2", "insert 1 X", "remove-previous 3"}) << "A X B | 2" << true;
    QTest::newRow("removing a remembered tab forgets it")
        << then({"select 1", "select 2", "remove 1", "remove-previous 1"}) << "A | 0" << true;
    QTest::newRow("a moved tab is remembered at its new place")
        << then({"select 1", "select 2", "move 1 0", "remove-previous 2"}) << "B A | 0" << true;
    QTest::newRow("the first tab after clearing is selected")
        << then({"select 2", "clear", "append D"}) << "D | 0" << true;
    QTest::newRow("moving the selected tab carries the selection")
        << then({"move 0 2"}) << "B C A | 2" << true;
    QTest::newRow("moving a tab over the selected one shifts it")
        << then({"select 1", "move 0 2"}) << "B C A | 0" << true;
    QTest::newRow("moving a tab back over the selected one shifts it")
        << then({"select 1", "move 2 0"}) << "C A B | 2" << true;
    QTest::newRow("moving tabs after the selected one") << then({"move 1 2"}) << "A C B | 0" << false;
    QTest::newRow("moving a tab onto its own place") << then({"move 1 1"}) << "A B C | 0" << false;
    QTest::newRow("disabling the selected tab hands the selection on")
        << then({"disable 0"}) << "A B C | 1" << true;
    QTest::newRow("hiding the selected last tab hands the selection back")
        << then({"select 2", "hide 2"}) << "A B C | 1" << true;
    QTest::newRow("disabling another tab keeps the selection") << then({"disable 1"}) << "A B C | 0" << false;
    QTest::newRow("with no other tab to take it the selection stays")
        << then({"disable 1", "hide 2", "disable 0"}) << "A B C | 0" << false;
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

void tst_TabModel::nextSelectablePassesOverTabsThatCannotBeSelected_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("expected");

    // Over "A B C D" with B disabled and D hidden: only A (0) and C (2) can be selected.
    QTest::newRow("first, from before the first tab") << -1 << +1 << false << 0;
    QTest::newRow("last, from after the last tab") << 4 << -1 << false << 2;
    QTest::newRow("forward passes over a disabled tab") << 0 << +1 << false << 2;
    QTest::newRow("back passes over a disabled tab") << 2 << -1 << false << 0;
    QTest::newRow("forward at the end") << 2 << +1 << false << -1;
    QTest::newRow("back at the start") << 0 << -1 << false << -1;
    QTest::newRow("forward wraps past a hidden last tab") << 2 << +1 << true << 0;
    QTest::newRow("back wraps to the last selectable tab") << 0 << -1 << true << 2;
    QTest::newRow("from a tab that cannot be selected") << 1 << +1 << false << 2;
}

void tst_TabModel::nextSelectablePassesOverTabsThatCannotBeSelected() {
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(bool, wrap);
    QFETCH(int, expected);

    TabModel model;
    for (const char *key : {"A", "B", "C", "D"}) {
        model.insert(model.count(), Tab{QLatin1String(key), 0, QLatin1String(key), 0});
    }
    model.setEnabled(1, false, SelectionOnRemove::SelectRightTab);
    model.setVisible(3, false, SelectionOnRemove::SelectRightTab);
    QCOMPARE(model.nextSelectable(from, step, wrap), expected);
}

QTEST_APPLESS_MAIN(tst_TabModel)
#include "tst_tabmodel.moc"
