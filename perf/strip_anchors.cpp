// The strip cases on Qt's own QTabBar, with the same captions and icons as ours.
#include "mervane/iconlist/iconlist.h"
#include "perf/caseregistry.h"
#include "perf/stripcases.h"

#include <QIcon>
#include <QTabBar>

#include <vector>

namespace {

struct QTabBarStrip {
    QTabBar bar;
    std::vector<QIcon> icons;

    // QTabBar has one row only; it is measured the same way for both row modes.
    explicit QTabBarStrip(perf::Rows) {
        const IconList iconList;
        for (int image = 0; image < iconList.imageCount(); ++image)
            icons.emplace_back(iconList.pixmap(image, bar.devicePixelRatioF()));
    }
    QWidget &widget() { return bar; }
    // A visible QTabBar lays itself out on every insert.
    void appendAndLayOut(const QString &text, int icon) {
        if (icon < 0)
            bar.addTab(text);
        else
            bar.addTab(icons[static_cast<std::size_t>(icon)], text);
    }
    void select(int index) { bar.setCurrentIndex(index); }
    QPoint tabCentre(int index) const { return bar.tabRect(index).center(); }
    // Hover events are what QTabBar's hover highlight runs on; styles differ in whether they ask for them.
    void trackHover() { bar.setAttribute(Qt::WA_Hover); }
};

void registerStripAnchors(const perf::CaseSizes &sizes) {
    using namespace perf;
    // Adding thousands of tabs to a QTabBar takes seconds: one run.
    registerCase("strip_add/QTabBar", 1, 1, measureAddTabs<QTabBarStrip, Rows::Single>, sizes.tabs);
    registerCase("strip_select/QTabBar", sizes.stripSteps, sizes.repeats,
                 measureSelect<QTabBarStrip, Rows::Single>, sizes.tabs);
    registerCase("strip_hover/QTabBar", sizes.stripSteps, sizes.repeats,
                 measureHover<QTabBarStrip, Rows::Single>, sizes.tabs);
}

const perf::CaseRegistrar registrar(registerStripAnchors);

} // namespace
