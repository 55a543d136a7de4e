#pragma once

#include <span>

namespace perf {

// How large each benchmark's fixture is and how many times its step runs. The full sizes are the ones the
// targets are stated for; the smoke sizes only prove that every case still builds and runs.
struct CaseSizes {
    int logSmall = 1'000;     // lines in a short log
    int logMid = 10'000;      // lines where Qt's QListWidget is still bearable
    int logLarge = 1'000'000; // lines in a log left open for a long session
    int logHuge = 10'000'000; // lines filled in one go, to show what a line costs at the largest size
    int burstLines = 1'000;   // lines that arrive in one turn of the event loop
    int tabs = 5'000;         // tabs in a crowded strip
    int appendSteps = 100;    // appends measured per run; few enough that the log stays near its size
    int scrollSteps = 200;    // scroll-and-paint steps per run
    int burstSteps = 20;      // bursts measured per run, each into a log of its own
    int stripSteps = 200;     // selections, mouse moves or rebuilds per run
    int repeats = 3;          // runs per case; the report takes their median
};

CaseSizes fullSizes();
CaseSizes smokeSizes();

// Takes the "--smoke" and "--tabs=N" options out of the command line, so that the remaining arguments can go
// to Google Benchmark and Qt; returns the sizes they select ("--tabs=N" sets the strips' tab count, to
// measure how a case grows).
CaseSizes takeSizesOption(int &argc, char **argv);

} // namespace perf
