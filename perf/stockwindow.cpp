#include "perf/stockwindow.h"

#include "bench/benchicon.h"
#include "bench/designfonts.h"
#include "bench/rounding.h"
#include "mervane/iconlist/iconlist.h"
#include "perf/manytabsbar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <array>

namespace {

// The bench window's inner area, 6525 x 5325 twips at 15 twips per pixel, and its controls' places.
constexpr QSize BenchInnerSize{435, 355};
constexpr int Margin = 4;

struct InitialTab {
    const char *text;
    int icon;
    int itemData;
};

constexpr std::array<InitialTab, 6> InitialTabs{{
    {"Editor", 0, 1000},
    {"Editor Format", 1, 2000},
    {"General", 2, 3000},
    {"Docking", 3, 4000},
    {"Environment", 4, 5000},
    {"Advanced", 5, 6000},
}};

template <typename Widget>
Widget *placed(QWidget *parent, const QRect &geometry, const QString &text = {}) {
    auto *widget = new Widget(parent);
    widget->setGeometry(geometry);
    if constexpr (requires { widget->setText(text); }) {
        widget->setText(text);
    }
    return widget;
}

// The frame a QTabWidget draws around its pages, drawn as QTabWidget draws it, behind the panels. The bench's
// strip frames its page, so a stock window without it would be spared a drawing the bench has to make.
class TabPageFrame : public QWidget {
public:
    TabPageFrame(QWidget *parent, const QTabBar &bar)
        : QWidget(parent)
        , m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        option.shape = QTabBar::RoundedNorth;
        option.tabBarSize = m_bar.sizeHint();
        option.tabBarRect = QRect(m_bar.pos() - pos(), m_bar.size());
        option.rect = rect();
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }

private:
    const QTabBar &m_bar;
};

} // namespace

StockBenchWindow::StockBenchWindow() {
    registerDesignFontSubstitutes();
    setWindowTitle(QStringLiteral("Mervane"));
    setWindowIcon(benchIcon());
    setFont(designFont(tahomaFamily()));
    resize(BenchInnerSize);
    buildStrip();
    m_pageFrame = new TabPageFrame(this, *m_tabs);
    // Under the bar, as in a QTabWidget, so that the current tab covers the frame's line where they overlap.
    m_pageFrame->lower();
    buildLogPanel();
    buildOptionsPanel();
}

void StockBenchWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layOut();
}

// The tab bar fills the window's width; both panels lie below it, as the bench puts them on the page, and
// the log fills its panel.
void StockBenchWindow::layOut() {
    const int barHeight = m_tabs->sizeHint().height();
    m_tabs->setGeometry(Margin, Margin, width() - 2 * Margin, barHeight);
    const QRect page(Margin, Margin + barHeight, width() - 2 * Margin, height() - 2 * Margin - barHeight);
    // The frame reaches under the bar by the overlap the style asks for, as a QTabWidget's does.
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, m_tabs);
    m_pageFrame->setGeometry(page.adjusted(0, -overlap, 0, 0));
    m_logPanel->setGeometry(page);
    m_optionsPanel->setGeometry(page);
    m_log->setGeometry(QRect(QPoint(), page.size()));
}

// Set up as the strip benchmarks set up their QTabBar for many tabs (manytabsbar.h). The icons are the icon
// list's images as pixmaps, since a QTabBar takes icons rather than an image source. Choosing a tab switches
// the panels, as a QTabWidget switches its pages on currentChanged.
void StockBenchWindow::buildStrip() {
    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Tabs under test"));
    setUpForManyTabs(*m_tabs);
    // The page frame below draws the line under the tabs, as in a QTabWidget, whose bar draws no base.
    m_tabs->setDrawBase(false);
    const mervane::IconList images;
    for (int image = 0; image < images.imageCount(); ++image)
        m_icons.emplace_back(images.pixmap(image, devicePixelRatioF()));
    for (const InitialTab &tab : InitialTabs) {
        const int index =
            m_tabs->addTab(m_icons[static_cast<std::size_t>(tab.icon)], QString::fromLatin1(tab.text));
        m_tabs->setTabData(index, tab.itemData);
    }
    connect(m_tabs, &QTabBar::currentChanged, this, &StockBenchWindow::showPageOf);
}

void StockBenchWindow::appendTab(const QString &text, int icon) {
    const int index =
        icon < 0 ? m_tabs->addTab(text) : m_tabs->addTab(m_icons[static_cast<std::size_t>(icon)], text);
    m_tabs->setTabData(index, text);
}

// A QListView over a list model that announces a burst of lines in one insertion on the next turn of the
// event loop: the log as the log cases' QListView has it.
void StockBenchWindow::buildLogPanel() {
    m_logPanel = placed<QFrame>(this, {60, 260, 69, 49});
    m_logPanel->setFont(designFont(msSansSerifFamily()));
    m_logPanel->setFrameShape(QFrame::NoFrame);
    m_log = placed<QListView>(m_logPanel, {4, 4, 61, 30});
    m_log->setAccessibleName(QStringLiteral("Event log"));
    setUpLogView(*m_log, m_logModel);
}

void StockBenchWindow::buildOptionsPanel() {
    m_optionsPanel = placed<QFrame>(this, {68, 40, 265, 273});
    m_optionsPanel->setFrameShape(QFrame::NoFrame);
    m_optionsPanel->setVisible(false);
    placed<QPushButton>(m_optionsPanel, {80, 28, 73, 21}, QStringLiteral("Remove A&ll"));
    placed<QPushButton>(m_optionsPanel, {80, 4, 73, 21}, QStringLiteral("&Remove Tab"));
    m_addTab = placed<QPushButton>(m_optionsPanel, {4, 4, 73, 21}, QStringLiteral("&Add Tab"));
    connect(m_addTab, &QAbstractButton::clicked, this, &StockBenchWindow::addTabClicked);
    placed<QPushButton>(m_optionsPanel, {4, 28, 73, 21}, QStringLiteral("&Insert Tab"));

    auto *frame = placed<QGroupBox>(m_optionsPanel, {4, 52, 253, 213});
    frame->setTitle(QStringLiteral("&Style"));
    // The bench draws this frame in the Windows style, which puts the caption on the border.
    if (QStyle *frameStyle = QStyleFactory::create(QStringLiteral("Windows"))) {
        frameStyle->setParent(this);
        frame->setStyle(frameStyle);
    }
    auto *options = placed<QWidget>(frame, {4, 12, 245, 193});
    placed<QCheckBox>(options, {0, 4, 73, 17}, QStringLiteral("&Multi Line"));
    placed<QPushButton>(options, {156, 0, 81, 25}, QStringLiteral("&Rebuild it..."));
    placed<QCheckBox>(options, {0, 20, 77, 17}, QStringLiteral("&Buttons"));
    placed<QCheckBox>(options, {16, 36, 97, 17}, QStringLiteral("&Flat Separators"))->setEnabled(false);
    placed<QCheckBox>(options, {16, 52, 97, 17}, QStringLiteral("&Flat Buttons"))->setEnabled(false);
    placed<QCheckBox>(options, {0, 72, 197, 17}, QStringLiteral("&Hot Track"));
    placed<QCheckBox>(options, {0, 88, 81, 21}, QStringLiteral("&Owner Draw"));
    auto *styles = new QButtonGroup(this);
    const std::array<QString, 3> styleNames{QStringLiteral("&Standard"), QStringLiteral("&Flat"),
                                            QStringLiteral("&DevStudio")};
    for (int id = 0; id < static_cast<int>(styleNames.size()); ++id) {
        auto *button = placed<QRadioButton>(options, {16, 108 + 16 * id, 153, 17}, styleNames[id]);
        styles->addButton(button, id);
    }
    styles->button(0)->setChecked(true);
    auto *align = placed<QComboBox>(options, {36, 172, 105, 21});
    align->addItems(
        {QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Bottom"), QStringLiteral("Right")});
    align->setCurrentIndex(0);
    placed<QLabel>(options, {0, 176, 33, 13}, QStringLiteral("Align:"))->setBuddy(align);
}

// Draws the name and the icon as the bench's Add Tab does, from a generator with the same fixed start. The
// bar has one row, whose height the new tab leaves as it was, so only the first tab calls for a layout.
void StockBenchWindow::addTabClicked() {
    const QString name = QStringLiteral("Test") + QString::number(roundToInt32(m_random.next() * 100 + 1));
    const int imageCount = static_cast<int>(m_icons.size());
    const int icon = roundToInt32(m_random.next() * imageCount - 1);
    appendTab(name, icon);
    if (m_tabs->count() == 1)
        layOut();
}

// The panels follow the tab chosen as the bench's follow a click: an odd tab, counted from 1, shows the log.
void StockBenchWindow::showPageOf(int index) {
    const bool logShown = index >= 0 && (index + 1) % 2 == 1;
    m_logPanel->setVisible(logShown);
    m_optionsPanel->setVisible(!logShown);
}
