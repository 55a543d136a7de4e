// Draws the tab strip in a few situations and saves each as a PNG in the folder given on the command line:
//   long-caption.png    a caption of ten thousand characters, on one line, in rows and in a narrow strip
//   right-to-left.png   a strip in a right-to-left layout, on one line and in rows
//   closable-rows.png   closable tabs in rows, one disabled and one in a colour of its own, standard and
//   DevStudio
// Run it on any Qt platform; scripts/screenshots runs it on the offscreen one.

#include "mervane/iconlist/iconlist.h"
#include "mervane/tabs/tabcontrol.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

struct Tab {
    QString text;
    int icon;
};

// A strip of the given size holding the tabs, the given one selected, in a column of the picture.
mervane::TabControl *addStrip(QWidget &column, mervane::IconList &icons, QSize size, const QList<Tab> &tabs,
                              int selected, bool multiLine) {
    auto *strip = new mervane::TabControl(&column);
    strip->setFixedSize(size);
    strip->setIconList(&icons);
    strip->setMultiLine(multiLine);
    for (const Tab &tab : tabs) {
        strip->appendTab(tab.text, tab.icon, QString());
    }
    strip->setSelectedTabIndex(selected);
    column.layout()->addWidget(strip);
    return strip;
}

bool save(QWidget &column, const QString &path) {
    column.adjustSize();
    column.show();
    QApplication::processEvents();
    const bool saved = column.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(QDir::toNativeSeparators(path)));
    return saved;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: stripgallery DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    mervane::IconList icons;

    const QString longCaption =
        QStringLiteral("A caption typed on and on ") + QString(10000 - 26, QLatin1Char('x'));
    QWidget longOnes;
    longOnes.setLayout(new QVBoxLayout);
    const QList<Tab> withLong{{QStringLiteral("Editor"), 0},
                              {longCaption, 1},
                              {QStringLiteral("General"), 2},
                              {QStringLiteral("Docking"), 3}};
    addStrip(longOnes, icons, QSize(421, 60), withLong, 2, false);
    addStrip(longOnes, icons, QSize(421, 60), withLong, 2, true);
    addStrip(longOnes, icons, QSize(120, 60),
             {{QStringLiteral("Editor"), 0}, {QStringLiteral("Environment"), 4}}, 2, false);
    bool saved = save(longOnes, folder.filePath(QStringLiteral("long-caption.png")));

    QWidget mirrored;
    mirrored.setLayout(new QVBoxLayout);
    mirrored.setLayoutDirection(Qt::RightToLeft);
    const QList<Tab> hebrew{{QStringLiteral("עורך"), 0},  {QStringLiteral("עיצוב העורך"), 1},
                            {QStringLiteral("כללי"), 2},  {QStringLiteral("עגינה"), 3},
                            {QStringLiteral("סביבה"), 4}, {QStringLiteral("מתקדם"), 5},
                            {QStringLiteral("&קובץ"), 0}, {QStringLiteral("עזרה"), 1}};
    addStrip(mirrored, icons, QSize(421, 60), hebrew, 2, false);
    addStrip(mirrored, icons, QSize(421, 200), hebrew, 5, true)->setButtons(true);
    saved = save(mirrored, folder.filePath(QStringLiteral("right-to-left-strip.png"))) && saved;

    QWidget closable;
    closable.setLayout(new QVBoxLayout);
    QList<Tab> documents;
    for (int i = 1; i <= 12; ++i) {
        documents.append(
            {QStringLiteral("Document %1%2").arg(i).arg(i % 4 == 0 ? QStringLiteral(" (draft)") : QString()),
             i % 6});
    }
    for (const auto style : {mervane::DrawStyle::Standard, mervane::DrawStyle::DevStudio}) {
        mervane::TabControl *strip = addStrip(closable, icons, QSize(521, 460), documents, 2, true);
        strip->setDrawStyle(style);
        strip->setTabsClosable(true);
        strip->setTabEnabled(3, false);
        strip->setTabTextColor(5, QColor(192, 32, 32));
    }
    saved = save(closable, folder.filePath(QStringLiteral("closable-rows.png"))) && saved;
    return saved ? 0 : 1;
}
