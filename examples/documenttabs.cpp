// A small multi-document viewer: a tab bar above a stack of text views, one tab for each open document. The
// tabs close and move; File > New opens another document. It was written for QTabBar and moved to
// mervane::TabBar by changing the include and the class's name; setMultiRow(true) is the one line added, and
// the layout gives the bar as many rows as its tabs need at the window's width.
//   documenttabs [--documents N] [--screenshot FILE.png]
//   --documents N          opens N documents at the start (default 3)
//   --screenshot FILE.png  saves a picture of the window once it is laid out, and quits

#include "mervane/tabs/tabbar.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The most documents --documents opens.
constexpr int MostDocuments = 1000;

const QStringList sampleNames{
    QStringLiteral("README.md"),  QStringLiteral("main.cpp"), QStringLiteral("CMakeLists.txt"),
    QStringLiteral("notes.txt"),  QStringLiteral("viewer.h"), QStringLiteral("release-checklist.md"),
    QStringLiteral("changelog"),  QStringLiteral("todo.txt"), QStringLiteral("meeting-minutes.txt"),
    QStringLiteral("config.ini"), QStringLiteral("LICENSE"),  QStringLiteral("build.log"),
};

class Viewer : public QMainWindow {
public:
    Viewer() {
        auto *central = new QWidget;
        auto *column = new QVBoxLayout(central);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_tabs->setTabsClosable(true);
        m_tabs->setMovable(true);
        m_tabs->setDocumentMode(true);
        m_tabs->setExpanding(false);
        m_tabs->setMultiRow(true);
        column->addWidget(m_tabs);
        column->addWidget(m_pages);
        setCentralWidget(central);

        auto *newDocument = new QAction(tr("&New"), this);
        newDocument->setShortcut(QKeySequence::New);
        menuBar()->addMenu(tr("&File"))->addAction(newDocument);
        addToolBar(tr("File"))->addAction(newDocument);
        connect(newDocument, &QAction::triggered, this, [this] {
            open(tr("Untitled %1").arg(++m_untitled), QString());
            m_tabs->setCurrentIndex(m_tabs->count() - 1);
        });

        connect(m_tabs, &mervane::TabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
        connect(m_tabs, &mervane::TabBar::tabCloseRequested, this, &Viewer::closeDocument);
        connect(m_tabs, &mervane::TabBar::tabMoved, this, [this](int from, int to) {
            QWidget *page = m_pages->widget(from);
            m_pages->removeWidget(page);
            m_pages->insertWidget(to, page);
            m_pages->setCurrentIndex(m_tabs->currentIndex());
        });
    }

    // Adds a document at the end: its page first, so that the stack holds it when the bar makes it current.
    void open(const QString &name, const QString &text) {
        auto *view = new QPlainTextEdit(text);
        view->setReadOnly(true);
        m_pages->addWidget(view);
        const int index = m_tabs->addTab(name);
        m_tabs->setTabToolTip(index, QDir::home().filePath(name));
    }

private:
    // Closes a document: its page first, so that the stack and the bar count the same pages when the bar
    // names the tab that is current after it.
    void closeDocument(int index) {
        QWidget *page = m_pages->widget(index);
        m_pages->removeWidget(page);
        delete page;
        m_tabs->removeTab(index);
    }

    mervane::TabBar *m_tabs = new mervane::TabBar;
    QStackedWidget *m_pages = new QStackedWidget;
    int m_untitled = 0;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("A multi-document viewer on a tab bar in rows."));
    options.addHelpOption();
    const QCommandLineOption documentsOption(QStringLiteral("documents"),
                                             QStringLiteral("Opens <count> documents at the start."),
                                             QStringLiteral("count"), QStringLiteral("3"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Saves a picture of the window to <file>, and quits."),
        QStringLiteral("file"));
    options.addOption(documentsOption);
    options.addOption(screenshotOption);
    options.process(application);

    bool isNumber = false;
    const int documents = options.value(documentsOption).toInt(&isNumber);
    if (!isNumber || documents < 0 || documents > MostDocuments) {
        std::fprintf(stderr, "documenttabs: --documents takes a whole number from 0 to %d, not \"%s\"\n",
                     MostDocuments, qPrintable(options.value(documentsOption)));
        return 2;
    }

    Viewer viewer;
    viewer.setWindowTitle(QStringLiteral("Documents"));
    viewer.resize(640, 420);
    for (int number = 1; number <= documents; ++number) {
        const QString &sample = sampleNames.at((number - 1) % sampleNames.size());
        const QString name =
            number <= sampleNames.size() ? sample : QStringLiteral("%1 (%2)").arg(sample).arg(number);
        viewer.open(name, QStringLiteral("%1\n\nDocument %2 of %3.\n").arg(name).arg(number).arg(documents));
    }
    viewer.show();

    if (options.isSet(screenshotOption)) {
        const QString path = options.value(screenshotOption);
        int status = 1;
        // Once the events of the show (the layout's among them) are done.
        QTimer::singleShot(0, &viewer, [&] {
            const bool saved = viewer.grab().save(path);
            std::printf("%s %s\n", saved ? "saved" : "could not save",
                        qPrintable(QDir::toNativeSeparators(path)));
            status = saved ? 0 : 1;
            QApplication::quit();
        });
        QApplication::exec();
        return status;
    }
    return QApplication::exec();
}
