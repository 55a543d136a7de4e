#pragma once

#include "perf/linelistmodel.h"

#include "bench/uniformrandom.h"

#include <QIcon>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QFrame;
class QListView;
class QTabBar;

// The bench window built from Qt's stock widgets, as a Qt developer would build the same window: the same
// controls at the same places, in the same fonts and styles, with the same six tabs and alignment names; a
// QTabBar stands where the bench has our strip, above the frame a QTabWidget draws around its pages, and a
// QListView over a list model where it has our log. It is the anchor for the bench window's start and for the
// bench driven as a person uses it, so it answers the inputs those measure as the bench does: Add Tab appends
// a tab with a name and an icon drawn as the bench draws them, and choosing a tab shows the log panel for an
// odd tab (counted from 1) and the command panel for an even one. Its other controls are connected to
// nothing.
class StockBenchWindow : public QWidget {
public:
    StockBenchWindow();

    QTabBar &tabs() const { return *m_tabs; }
    QAbstractButton &addTabButton() const { return *m_addTab; }
    QListView &log() const { return *m_log; }
    LineListModel &logModel() { return m_logModel; }

    // Appends a tab with one of the icon list's images (none for -1) and its text as its data, as the bench
    // gives a tab its text as its key.
    void appendTab(const QString &text, int icon);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildStrip();
    void buildLogPanel();
    void buildOptionsPanel();
    void layOut();
    void addTabClicked();
    void showPageOf(int index);

    QTabBar *m_tabs = nullptr;
    QWidget *m_pageFrame = nullptr;
    std::vector<QIcon> m_icons;
    QFrame *m_logPanel = nullptr;
    QListView *m_log = nullptr;
    LineListModel m_logModel;
    QFrame *m_optionsPanel = nullptr;
    QAbstractButton *m_addTab = nullptr;
    UniformRandom m_random;
};
