// A window with a tab strip in rows along its top, the icon list's images on the tabs, a mark of the
// program's own drawing on the selected tab, and a page that tells which tab is selected: the strip as any Qt
// program uses it, through its installed package, placed on a Qt Designer form.
//
//   stripconsumer                 opens the window
//   stripconsumer --check [PNG]   shows the window, checks that the strip shows its tabs and answers as it
//                                 should, saves a picture of the window when given a path, and exits 0 only
//                                 when every check holds; each failed check is printed

#include <mervane/iconlist/iconlist.h>
#include <mervane/strip/failure.h>
#include <mervane/tabs/tabcontrol.h>
#include <mervane/tabs/tabdelegate.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMetaEnum>
#include <QPainter>
#include <QSet>
#include <QStringList>

#include "ui_stripwindow.h"

#include <cstdio>

namespace {

// The colour of the mark on the selected tab.
const QColor MarkColour(208, 48, 48);

// Draws each tab the strip's way, then a mark along the selected tab's outer edge: a delegate of the
// program's own, in the manner of QStyledItemDelegate.
class MarkedTabs : public mervane::TabDelegate {
public:
    using mervane::TabDelegate::TabDelegate;

    void paint(QPainter *painter, const mervane::TabDrawInfo &tab) const override {
        drawDefault(painter, tab, mervane::TabDrawPart::All);
        if (tab.selected) {
            painter->fillRect(markOf(tab.rect), MarkColour);
        }
        ++painted;
    }

    // Where the mark of a tab along the top goes.
    static QRect markOf(const QRect &tab) { return {tab.left() + 4, tab.top() + 2, tab.width() - 8, 3}; }

    mutable int painted = 0;
};

// The window is a Qt Designer form (stripwindow.ui): the strip, set to wrap its tabs into rows, and a label
// for the page. The code gives the strip its tabs and icons and keeps the page over the strip's page area.
class StripWindow : public QWidget {
public:
    StripWindow() {
        ui.setupUi(this);
        ui.strip->setIconList(&icons);
        ui.strip->setTabDelegate(&marks);
        const QStringList captions = {QStringLiteral("&General"), QStringLiteral("Appearance"),
                                      QStringLiteral("Keyboard"), QStringLiteral("Network"),
                                      QStringLiteral("Printing"), QStringLiteral("Advanced")};
        for (int i = 0; i < captions.size(); ++i) {
            ui.strip->appendTab(captions[i], i, QStringLiteral("page%1").arg(i + 1));
        }
        // The strip tells where its page is; the program puts its own widgets there.
        connect(ui.strip, &mervane::TabControl::selectionChanged, this, &StripWindow::showPage);
        connect(ui.strip, &mervane::TabControl::tabsChanged, this, &StripWindow::placePage);
        showPage(ui.strip->selectedTabIndex());
    }

    Ui::StripWindow ui;
    MarkedTabs marks{this};

protected:
    void resizeEvent(QResizeEvent *) override {
        ui.strip->setGeometry(rect());
        placePage();
    }

private:
    void placePage() {
        ui.page->setGeometry(ui.strip->pageRect().translated(ui.strip->pos()).adjusted(8, 8, -8, -8));
    }

    void showPage(int index) {
        ui.page->setText(index == 0 ? QString() : QStringLiteral("Page of %1").arg(ui.strip->tabKey(index)));
    }

    mervane::IconList icons{this};
};

// Collects what does not hold and prints it.
struct Checks {
    int failed = 0;
    void expect(bool holds, const char *what) {
        if (!holds) {
            std::fprintf(stderr, "FAIL: %s\n", what);
            ++failed;
        }
    }
};

int distinctColours(const QImage &image, const QRect &area) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return int(colours.size());
}

int check(StripWindow &window, const char *picture) {
    Checks checks;
    mervane::TabControl &strip = *window.ui.strip;
    checks.expect(strip.tabCount() == 6, "the strip holds the six tabs appended");
    checks.expect(strip.selectedTabIndex() == 1, "the first tab appended is selected");
    checks.expect(strip.multiLine(), "the form's setting reaches the strip");
    checks.expect(strip.selectionBehaviorOnRemove() == mervane::SelectionOnRemove::SelectLeftTab,
                  "the form's option by name reaches the strip");

    const QImage shot = window.grab().toImage();
    const QImage image = shot.scaled(window.size());
    for (int index = 1; index <= strip.tabCount(); ++index) {
        const QRect shown = strip.visibleTabRect(index);
        checks.expect(!shown.isEmpty() && strip.rect().contains(shown), "every tab is in sight in rows");
        checks.expect(strip.tabAt(shown.center()) == index, "the tab at a tab's centre is that tab");
        // Background, outline, caption and icon: a drawn tab has several colours, an undrawn one a single
        // one.
        checks.expect(distinctColours(image, shown.adjusted(1, 1, -1, -1)) >= 3, "every tab is drawn");
    }
    checks.expect(strip.tabRect(1).bottom() < strip.pageRect().top(), "the page lies below the tabs");
    checks.expect(window.marks.painted >= strip.tabCount(), "the program's delegate paints every tab");
    const QRect mark = MarkedTabs::markOf(strip.tabRect(strip.selectedTabIndex()));
    checks.expect(image.pixel(mark.center()) == MarkColour.rgb(),
                  "the delegate's mark shows on the selected tab");

    // The options' names, through the library's meta-objects as a property editor reads them.
    checks.expect(QMetaEnum::fromType<mervane::Edge>().valueToKey(int(mervane::Edge::Left)) ==
                      QByteArray("Left"),
                  "the edges are known by name");
    checks.expect(strip.setProperty("alignment", QVariant::fromValue(mervane::Edge::Bottom)) &&
                      strip.property("alignment").value<mervane::Edge>() == mervane::Edge::Bottom,
                  "the alignment property takes an edge");
    strip.setAlignment(mervane::Edge::Top);

    strip.setSelectedTabIndex(3);
    checks.expect(window.ui.page->text() == QStringLiteral("Page of page3"),
                  "the page follows the selection");

    bool refused = false;
    try {
        strip.removeTab(QStringLiteral("no such tab"));
    } catch (const strip::Failure &failure) {
        refused = !failure.description().isEmpty();
    }
    checks.expect(refused, "a reference that names no tab is refused with a description");
    checks.expect(strip.tabCount() == 6, "a refused removal keeps every tab");

    if (picture != nullptr && !shot.save(QString::fromLocal8Bit(picture))) {
        checks.expect(false, "the picture is saved");
    }
    std::printf("%s\n", checks.failed == 0 ? "the strip shows its tabs" : "the strip does not show its tabs");
    return checks.failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    StripWindow window;
    window.show();
    if (argc >= 2 && QByteArray(argv[1]) == "--check") {
        QApplication::processEvents();
        return check(window, argc >= 3 ? argv[2] : nullptr);
    }
    return QApplication::exec();
}
