// Start-up: Main opens the bench window and returns; closing the window ends the program.

#include "bench/frmstripbench.h"
#include "mervane/tabs/tabcontrol.h"
#include "startup/mmain.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

QList<frmStripBench *> openBenches() {
    QList<frmStripBench *> benches;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *bench = qobject_cast<frmStripBench *>(widget); bench && bench->isVisible()) {
            benches.append(bench);
        }
    }
    return benches;
}

} // namespace

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    void theApplicationIsKnownByItsLauncherEntry();
    void mainOpensTheBenchModelessWithoutOwner();
    void twoStartsGiveTwoIndependentWindows();
    // Last: it runs the application's event loop to its end.
    void closingTheWindowEndsTheProgram();
};

// Desktop shells match the program's windows to its launcher entry by the desktop file name: it must be the
// entry's file name, without ".desktop".
void tst_Startup::theApplicationIsKnownByItsLauncherEntry() {
    mMain::describeApplication();
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QFileInfo(QStringLiteral(MERVANE_DESKTOP_ENTRY)).fileName());
    QVERIFY(QFileInfo::exists(QStringLiteral(MERVANE_DESKTOP_ENTRY)));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Mervane"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Mervane"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void tst_Startup::mainOpensTheBenchModelessWithoutOwner() {
    mMain::Main();
    const auto benches = openBenches();
    QCOMPARE(benches.size(), 1);
    frmStripBench *bench = benches[0];
    QVERIFY(QTest::qWaitForWindowExposed(bench));

    QCOMPARE(bench->parentWidget(), nullptr);
    QVERIFY(!bench->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(bench->windowTitle(), QStringLiteral("Mervane"));
    QVERIFY(!bench->windowIcon().isNull());
    QCOMPARE(bench->findChild<mervane::TabControl *>()->tabCount(), 6);
    delete bench;
}

void tst_Startup::twoStartsGiveTwoIndependentWindows() {
    mMain::Main();
    mMain::Main();
    const auto benches = openBenches();
    QCOMPARE(benches.size(), 2);
    benches[0]->findChild<mervane::TabControl *>()->removeAllTabs();
    QCOMPARE(benches[1]->findChild<mervane::TabControl *>()->tabCount(), 6);
    qDeleteAll(benches);
}

void tst_Startup::closingTheWindowEndsTheProgram() {
    mMain::Main();
    QPointer<frmStripBench> bench = openBenches().value(0);
    QVERIFY(bench);
    QVERIFY(bench->testAttribute(Qt::WA_DeleteOnClose));

    // The event loop runs the program until the window, the only one, is closed.
    QTimer::singleShot(0, bench, [bench] { bench->close(); });
    // Should closing not end the loop, this ends it with a failure code instead of hanging the suite.
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QTRY_VERIFY(bench.isNull());
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
