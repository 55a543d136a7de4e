// A Designer form with a tab widget of three pages, built by uic against the installed package: setting it up
// gives the tab widget its three pages in the form's order, with the titles, the tooltip, the "What's this?"
// text and the current page the form holds, and the first page's own widgets. Prints what it found; exits 1
// when anything differs from the form.

#include "ui_tabwidgetform.h"

#include <mervane/tabs/tabwidget.h>

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <cstdio>

namespace {

// Prints `what` as a failure when `found` is not `expected`; returns whether they agree.
bool agrees(const char *what, const QString &found, const QString &expected) {
    if (found == expected) {
        return true;
    }
    std::fprintf(stderr, "FAIL: %s is \"%s\", the form says \"%s\"\n", what, qPrintable(found),
                 qPrintable(expected));
    return false;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    Ui::TabWidgetForm form;
    form.setupUi(&window);
    window.show();

    const mervane::TabWidget *tabs = form.tabs;
    bool ok = agrees("the number of pages", QString::number(tabs->count()), QStringLiteral("3"));
    const QStringList titles{QStringLiteral("General"), QStringLiteral("Colours"), QStringLiteral("Fonts")};
    const QStringList pages{QStringLiteral("general"), QStringLiteral("colours"), QStringLiteral("fonts")};
    for (int i = 0; ok && i < titles.size(); ++i) {
        ok = agrees("a page's title", tabs->tabText(i), titles.at(i)) && ok;
        ok = agrees("a page's name", tabs->widget(i)->objectName(), pages.at(i)) && ok;
        std::printf("page %d: %s\n", i, qPrintable(tabs->tabText(i)));
    }
    ok =
        agrees("the second page's tooltip", tabs->tabToolTip(1), QStringLiteral("Colours of the rows")) && ok;
    ok = agrees("the third page's \"What's this?\"", tabs->tabWhatsThis(2),
                QStringLiteral("The typeface of every caption")) &&
         ok;
    ok = agrees("the current page", QString::number(tabs->currentIndex()), QStringLiteral("1")) && ok;
    ok = agrees("the rows", QVariant(tabs->multiRow()).toString(), QStringLiteral("true")) && ok;
    ok = agrees("the first page's check box", form.showToolbar->parentWidget()->objectName(),
                QStringLiteral("general")) &&
         ok;
    return ok ? 0 : 1;
}
