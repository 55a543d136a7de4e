// The whole bench driven as a person drives it: mouse clicks and keys on the real window with its real strip,
// answering Qt's real input and message boxes.

#include "bench/frmstripbench.h"
#include "bench/loglistbox.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a dialog showed before it was answered.
struct Seen {
    bool input = false;
    QString title;
    QString text; // the prompt, or the message
    QString offered;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

using Answer = std::function<void(QWidget *dialog)>;

Seen describe(QWidget *dialog) {
    Seen seen;
    seen.title = dialog->windowTitle();
    if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
        seen.input = true;
        seen.text = input->labelText();
        seen.offered = input->textValue();
    } else if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
    }
    return seen;
}

// Answers the next modal dialog from inside the event loop it runs, once it is up, and notes what it showed.
void whenDialogOpens(QList<Seen> *seen, Answer answer, int attempts = 500) {
    QTimer::singleShot(10, qApp, [seen, answer, attempts] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            seen->append(describe(dialog));
            answer(dialog);
        } else if (attempts > 0) {
            whenDialogOpens(seen, answer, attempts - 1);
        }
    });
}

// Types the text over the offered answer and presses OK.
Answer typeAndConfirm(const QString &text) {
    return [text](QWidget *dialog) {
        auto *line = dialog->findChild<QLineEdit *>();
        line->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(line, Qt::Key_Delete);
        } else {
            QTest::keyClicks(line, text);
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    };
}

Answer pressKey(Qt::Key key) {
    return [key](QWidget *dialog) {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
    };
}

Answer clickMessageButton(QMessageBox::StandardButton which) {
    return [which](QWidget *dialog) {
        QTest::mouseClick(qobject_cast<QMessageBox *>(dialog)->button(which), Qt::LeftButton);
    };
}

class Person {
public:
    explicit Person(frmStripBench &window)
        : m_window(window) {}

    template <typename Control>
    Control &control(const char *name) {
        return *m_window.findChild<Control *>(QLatin1String(name));
    }
    mervane::TabControl &strip() { return control<mervane::TabControl>("stripBench"); }

    void clickTab(int index, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&strip(), button, {}, strip().tabRect(index).center());
    }
    void click(const char *name) { QTest::mouseClick(&control<QWidget>(name), Qt::LeftButton); }

    QStringList events() {
        auto &log = control<LogListBox>("lstInfo");
        QStringList lines;
        for (qsizetype row = 0; row < log.count(); ++row) {
            const QString line = log.line(row);
            if (line != QLatin1String("GotFocus") && line != QLatin1String("LostFocus")) {
                lines.append(line);
            }
        }
        return lines;
    }

    QRect page() { return strip().pageRect().translated(strip().pos()); }
    bool panelsOnPage() {
        return control<QFrame>("picTab").geometry() == page() &&
               control<QFrame>("picTestCtrl").geometry() == page();
    }

private:
    frmStripBench &m_window;
};

} // namespace

class tst_BenchEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void aSessionAtTheBench();
};

void tst_BenchEndToEnd::aSessionAtTheBench() {
    frmStripBench window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Person person(window);
    QList<Seen> seen;
    QVERIFY(person.panelsOnPage());

    // Clicking tabs: odd positions show the log, even ones the commands.
    person.clickTab(2);
    QVERIFY(person.control<QFrame>("picTestCtrl").isVisible());
    person.clickTab(3);
    QVERIFY(person.control<QFrame>("picTab").isVisible());
    person.clickTab(4, Qt::RightButton);
    person.clickTab(4);
    QVERIFY(person.control<QFrame>("picTestCtrl").isVisible());
    QCOMPARE(
        person.events(),
        (QStringList{
            QStringLiteral(
                "Tab_BeforeClick:2  (Text: 'Editor Format', Image: 1, Key: FORMAT, ItemData: 2000)"),
            QStringLiteral("Tab_Click:2  (Text: 'Editor Format', Image: 1, Key: FORMAT, ItemData: 2000)"),
            QStringLiteral("Tab_BeforeClick:3  (Text: 'General', Image: 2, Key: GENERAL, ItemData: 3000)"),
            QStringLiteral("Tab_Click:3  (Text: 'General', Image: 2, Key: GENERAL, ItemData: 3000)"),
            QStringLiteral("TabRightClick"),
            QStringLiteral("Tab_BeforeClick:4  (Text: 'Docking', Image: 3, Key: DOCKING, ItemData: 4000)"),
            QStringLiteral("Tab_Click:4  (Text: 'Docking', Image: 3, Key: DOCKING, ItemData: 4000)"),
        }));
    const qsizetype clickLines = person.events().size();

    // Add Tab appends a tab named after the first draw.
    person.click("cmdAddTab");
    QCOMPARE(person.strip().tabCount(), 7);
    QCOMPARE(person.strip().tabKey(7), person.strip().tabText(7));

    // Insert Tab before the second tab, typed into the real input box.
    whenDialogOpens(&seen, typeAndConfirm(QStringLiteral("2")));
    person.click("cmdInsertTab");
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].input);
    QCOMPARE(seen[0].title, QStringLiteral("Mervane"));
    QCOMPARE(seen[0].text, QStringLiteral("Insert Before Which Tab? (Enter 1 based index or key)"));
    QCOMPARE(seen[0].offered, QStringLiteral("DOCKING"));
    QCOMPARE(person.strip().tabCount(), 8);
    QVERIFY(person.strip().tabKey(2).startsWith(QStringLiteral("Test")));
    QCOMPARE(person.strip().tabKey(3), QStringLiteral("FORMAT"));

    // Remove Tab, confirming the offered key (the selected Docking tab) with Enter.
    whenDialogOpens(&seen, pressKey(Qt::Key_Return));
    person.click("cmdRemoveTab");
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[1].text, QStringLiteral("Which Tab?"));
    QCOMPARE(seen[1].offered, QStringLiteral("DOCKING"));
    QCOMPARE(person.strip().tabCount(), 7);
    QCOMPARE(person.strip().findTab(QStringLiteral("GENERAL")), 4);
    QVERIFY_THROWS_EXCEPTION(strip::Failure, person.strip().findTab(QStringLiteral("DOCKING")));

    // A key that names no tab: the strip's description in a warning box, and nothing changes.
    whenDialogOpens(&seen, [&seen](QWidget *dialog) {
        whenDialogOpens(&seen, clickMessageButton(QMessageBox::Ok));
        typeAndConfirm(QStringLiteral("abc"))(dialog);
    });
    person.click("cmdRemoveTab");
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[3].title, QStringLiteral("Mervane"));
    QCOMPARE(seen[3].icon, QMessageBox::Warning);
    QCOMPARE(seen[3].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(seen[3].text.contains(QStringLiteral("abc")), qPrintable(seen[3].text));
    QCOMPARE(person.strip().tabCount(), 7);

    // Clearing the answer in the box changes nothing and shows nothing more.
    whenDialogOpens(&seen, typeAndConfirm(QString()));
    person.click("cmdInsertTab");
    QCOMPARE(seen.size(), 5);
    QCOMPARE(person.strip().tabCount(), 7);

    // Remove All: No keeps every tab, Yes removes them all, and both panels follow the empty strip's page.
    whenDialogOpens(&seen, clickMessageButton(QMessageBox::No));
    person.click("cmdRemoveAll");
    QCOMPARE(seen.size(), 6);
    QCOMPARE(seen[5].text, QStringLiteral("Are you sure you want to remove all tabs?"));
    QCOMPARE(seen[5].icon, QMessageBox::Question);
    QCOMPARE(seen[5].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(person.strip().tabCount(), 7);
    whenDialogOpens(&seen, clickMessageButton(QMessageBox::Yes));
    person.click("cmdRemoveAll");
    QCOMPARE(seen.size(), 7);
    QCOMPARE(person.strip().tabCount(), 0);
    QVERIFY(person.panelsOnPage());

    person.click("cmdAddTab");
    QCOMPARE(person.strip().tabCount(), 1);
    QVERIFY(person.panelsOnPage());

    // Rebuild with each alignment, chosen with the keyboard in the list; the panels follow every time.
    auto &align = person.control<QComboBox>("cboAlign");
    person.click("chkMultiLine");
    for (int expected : {1, 2, 3}) {
        align.setFocus();
        QTest::keyClick(&align, Qt::Key_Down);
        person.click("cmdRebuild");
        QCOMPARE(static_cast<int>(person.strip().alignment()), expected);
        QCOMPARE(align.currentIndex(), expected);
        QVERIFY(person.strip().multiLine());
        QVERIFY(person.panelsOnPage());
        QVERIFY(person.control<QFrame>("picTestCtrl").isVisible());
    }
    align.setFocus();
    QTest::keyClick(&align, Qt::Key_Home);
    person.click("cmdRebuild");
    QCOMPARE(static_cast<int>(person.strip().alignment()), 0);
    QVERIFY(person.panelsOnPage());

    // The commands logged nothing: the log holds the strip's events only.
    QCOMPARE(person.events().size(), clickLines);
    QCOMPARE(seen.size(), 7);
}

QTEST_MAIN(tst_BenchEndToEnd)
#include "tst_benchendtoend.moc"
