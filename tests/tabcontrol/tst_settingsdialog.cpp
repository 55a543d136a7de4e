// The settings dialog example as a user narrows it: at every width and height the dialog can be given, the
// page on show keeps the room its form needs, the tabs' rows take only what is left, and the current tab
// stays in sight, whichever page is current.

#include "examples/settingswindow.h"
#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabwidget.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QTest>

using mervane::TabWidget;
using namespace Qt::StringLiterals;

namespace {

// Wide enough for the dozen tabs on one row; narrow enough for them to need two.
constexpr int WideWidth = 1100;
constexpr int MediumWidth = 600;

enum class Narrow { Wide, Medium, AtMinimum };
enum class Tall { AtHint, AtMinimum };

int widthOf(Narrow narrow, const QDialog &dialog) {
    switch (narrow) {
    case Narrow::Wide:
        return WideWidth;
    case Narrow::Medium:
        return MediumWidth;
    case Narrow::AtMinimum:
        break;
    }
    return dialog.minimumSizeHint().width();
}

int heightOf(Tall tall, const QDialog &dialog) {
    return tall == Tall::AtHint ? dialog.sizeHint().height() : dialog.minimumSizeHint().height();
}

QRect geometryIn(const QWidget &widget, const QWidget &ancestor) {
    return QRect(widget.mapTo(&ancestor, QPoint(0, 0)), widget.size());
}

} // namespace

class tst_SettingsDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void currentPageKeepsItsRoom_data();
    void currentPageKeepsItsRoom();
    void narrowingAddsRows();
};

void tst_SettingsDialog::currentPageKeepsItsRoom_data() {
    QTest::addColumn<Narrow>("narrow");
    QTest::addColumn<Tall>("tall");
    QTest::addColumn<QString>("page");
    const std::pair<Narrow, const char *> widths[] = {
        {Narrow::Wide, "wide"}, {Narrow::Medium, "medium"}, {Narrow::AtMinimum, "narrow"}};
    const std::pair<Tall, const char *> heights[] = {{Tall::AtHint, "its height"},
                                                     {Tall::AtMinimum, "short"}};
    // The first tab, the page of the tallest form, and the last tab, which stands in the last row.
    const QString pages[] = {u"General"_s, u"Editor"_s, u"Advanced"_s};
    for (const auto &[narrow, widthName] : widths) {
        for (const auto &[tall, heightName] : heights) {
            for (const QString &page : pages) {
                QTest::addRow("%s, %s, %s", widthName, heightName, qPrintable(page))
                    << narrow << tall << page;
            }
        }
    }
}

void tst_SettingsDialog::currentPageKeepsItsRoom() {
    QFETCH(Narrow, narrow);
    QFETCH(Tall, tall);
    QFETCH(QString, page);

    SettingsWindow dialog;
    auto *tabs = dialog.findChild<TabWidget *>();
    QVERIFY(tabs);
    dialog.resize(WideWidth, dialog.sizeHint().height());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    int index = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == page) {
            index = i;
        }
    }
    QVERIFY2(index >= 0, qPrintable(u"no tab reads "_s + page));
    tabs->setCurrentIndex(index);
    dialog.resize(widthOf(narrow, dialog), heightOf(tall, dialog));
    QApplication::processEvents();

    const QWidget *current = tabs->currentWidget();
    QCOMPARE(current, tabs->widget(index));
    QVERIFY(current->isVisible());
    const QSize room = current->size();
    const QSize needs = current->minimumSizeHint();
    QVERIFY2(room.width() >= needs.width() && room.height() >= needs.height(),
             qPrintable(u"the page is %1 x %2 and needs %3 x %4"_s.arg(room.width())
                            .arg(room.height())
                            .arg(needs.width())
                            .arg(needs.height())));
    // Nothing of the page or the buttons lies outside the dialog.
    QVERIFY(dialog.rect().contains(geometryIn(*current, dialog)));
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons && buttons->isVisible());
    QVERIFY(dialog.rect().contains(geometryIn(*buttons, dialog)));

    const mervane::TabBar *bar = tabs->tabBar();
    QVERIFY(bar->isVisible());
    const QRect tab = bar->tabRect(index);
    QVERIFY2(!tab.isEmpty() && bar->rect().contains(tab),
             qPrintable(u"the current tab stands at %1,%2 %3 x %4 on a bar of %5 x %6"_s.arg(tab.x())
                            .arg(tab.y())
                            .arg(tab.width())
                            .arg(tab.height())
                            .arg(bar->width())
                            .arg(bar->height())));
    // The bar's rows lie above the page, not over it.
    QVERIFY(geometryIn(*bar, dialog).bottom() < geometryIn(*current, dialog).top());
}

// The rows the dialog's tabs stand on at each width, at the dialog's own height: one when wide, more as it
// narrows, every tab then in sight.
void tst_SettingsDialog::narrowingAddsRows() {
    SettingsWindow dialog;
    auto *tabs = dialog.findChild<TabWidget *>();
    QVERIFY(tabs);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const mervane::TabBar *bar = tabs->tabBar();
    auto rowsAt = [&](int width) {
        dialog.resize(width, dialog.sizeHint().height());
        QApplication::processEvents();
        QSet<int> tops;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            if (!tab.isEmpty() && bar->rect().contains(tab)) {
                tops.insert(tab.top());
            }
        }
        return tops.size();
    };
    QCOMPARE(rowsAt(WideWidth), 1);
    const int medium = rowsAt(MediumWidth);
    QVERIFY2(medium > 1, qPrintable(u"%1 rows at %2 pixels"_s.arg(medium).arg(MediumWidth)));
    QVERIFY(rowsAt(dialog.minimumSizeHint().width()) >= medium);
}

QTEST_MAIN(tst_SettingsDialog)
#include "tst_settingsdialog.moc"
