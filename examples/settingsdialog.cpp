// An application's settings dialog on a TabWidget with its tabs in rows: a dozen pages of forms, OK and
// Cancel, resizable. Narrowed, the tabs take more rows, but never the room the page on show needs; the rows
// beyond that scroll.
//   settingsdialog [--width N] [--screenshot FILE.png]
//   --width N              makes the dialog N pixels wide (no narrower than its contents allow)
//   --screenshot FILE.png  saves a picture of the dialog once it is laid out, and quits

#include "settingswindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

// The widest dialog --width makes.
constexpr int WidestDialog = 10000;

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("A settings dialog on a tab widget in rows."));
    options.addHelpOption();
    const QCommandLineOption widthOption(
        QStringLiteral("width"), QStringLiteral("Makes the dialog <pixels> wide."), QStringLiteral("pixels"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Saves a picture of the dialog to <file>, and quits."),
        QStringLiteral("file"));
    options.addOption(widthOption);
    options.addOption(screenshotOption);
    options.process(application);

    SettingsWindow dialog;
    if (options.isSet(widthOption)) {
        bool isNumber = false;
        const int width = options.value(widthOption).toInt(&isNumber);
        if (!isNumber || width < 1 || width > WidestDialog) {
            std::fprintf(stderr, "settingsdialog: --width takes a whole number from 1 to %d, not \"%s\"\n",
                         WidestDialog, qPrintable(options.value(widthOption)));
            return 2;
        }
        dialog.resize(width, dialog.sizeHint().height());
    }
    dialog.show();

    if (options.isSet(screenshotOption)) {
        const QString path = options.value(screenshotOption);
        int status = 1;
        // Once the events of the show (the layout's among them) are done.
        QTimer::singleShot(0, &dialog, [&] {
            const bool saved = dialog.grab().save(path);
            std::printf("%s %s\n", saved ? "saved" : "could not save",
                        qPrintable(QDir::toNativeSeparators(path)));
            status = saved ? 0 : 1;
            QApplication::quit();
        });
        QApplication::exec();
        return status;
    }
    return dialog.exec();
}
