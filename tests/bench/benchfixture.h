#pragma once

#include "scriptedprompts.h"
#include "stripdouble.h"

#include "bench/frmstripbench.h"
#include "bench/loglistbox.h"

#include <QStringList>

#include <functional>
#include <memory>

// The bench window with the strip double in place of its strip and scripted prompts, not yet shown (so, as
// after the load step, before the first resize). prepare runs on the double before the load step does.
class DoubleBench {
public:
    using Prepare = std::function<void(StripDouble &)>;

    explicit DoubleBench(const Prepare &prepare = {});

    frmStripBench &window() { return *m_window; }
    StripDouble &strip() { return *m_strip; }

    template <typename Control>
    Control &control(const char *name) {
        auto *found = m_window->findChild<Control *>(QLatin1String(name));
        if (!found) {
            qFatal("the bench has no control %s of the expected kind", name);
        }
        return *found;
    }

    QStringList logLines();
    // Shows the window and waits until it is on screen, which delivers its first resize.
    bool show();

    ScriptedPrompts prompts;

private:
    StripDouble *m_strip = nullptr;
    std::unique_ptr<frmStripBench> m_window;
};

// The double's accepted invocations as readable lines: "Read TabText 2", "Write Buttons -1",
// "Call AddTab Editor 0 -1 EDITOR 1000".
QStringList trace(const StripDouble &strip);

// The lines one layout pass adds to the trace: the page area, read once for each panel.
QStringList layoutPassTrace();
