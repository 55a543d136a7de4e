#pragma once

#include <span>
#include <vector>

namespace perf {

// One of the tab counts the strip cases run at, and the name its cases carry ("small", "mid", "large").
struct TabTier {
    const char *name;
    int tabs;
};

// How large each benchmark's fixture is and how many times its step runs. The full sizes are the ones the
// targets are stated for; the smoke sizes only prove that every case still builds and runs.
struct CaseSizes {
    int logSmall = 1'000;     // lines in a short log
    int logMid = 10'000;      // lines where Qt's QListWidget is still bearable
    int logLarge = 1'000'000; // lines in a log left open for a long session
    int logHuge = 10'000'000; // lines filled in one go, to show what a line costs at the largest size
    int burstLines = 1'000;   // lines that arrive in one turn of the event loop
    int tabs = 5'000;         // tabs in a crowded strip, for the cases run at one size
    // The tab counts, smallest first, that the strip's growing cases run at, so that one run shows how each
    // operation's cost grows with the tabs.
    std::vector<TabTier> tabTiers{{"small", 1'000}, {"mid", 10'000}, {"large", 100'000}};
    // The largest count the anchor's quadratic cases run at (adding or removing tabs one by one on a visible
    // QTabBar lays every tab out again each time).
    int quadraticTabLimit = 10'000;
    int appendSteps = 100; // appends measured per run; few enough that the log stays near its size
    int scrollSteps = 200; // scroll-and-paint steps per run
    int burstSteps = 20;   // bursts measured per run, each into a log of its own
    int clickSteps = 200;  // clicks on a log's lines per run
    int copySteps = 10;    // copies of a whole log per run: each copies every line
    int stripSteps = 200;  // selections, mouse moves or rebuilds per run
    int hitSteps = 2'000;  // hit tests per run: each takes microseconds at most
    // The tab counts the whole bench window is driven at, beside the stock window: a handful, and the counts
    // where Qt's QTabBar can still be filled (filling it is quadratic).
    std::vector<TabTier> windowTabTiers{{"few", 10}, {"small", 1'000}, {"mid", 10'000}};
    int windowSteps = 20; // inputs per run on a whole window whose every input grows it (Add Tab) or moves it
    int repeats = 3;      // runs per case; the report takes their median
};

CaseSizes fullSizes();
CaseSizes smokeSizes();

// The first and the last of the tiers (one tier when there is only one), for the cases whose growth is read
// between the ends alone.
std::vector<TabTier> endTiers(std::span<const TabTier> tiers);

// Takes the "--smoke" and "--tabs=N" options out of the command line, so that the remaining arguments can go
// to Google Benchmark and Qt; returns the sizes they select ("--tabs=N" runs every strip case at N tabs
// alone, as the tier "n", to look at one size closely).
CaseSizes takeSizesOption(int &argc, char **argv);

} // namespace perf
