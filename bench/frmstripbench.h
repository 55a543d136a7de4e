#pragma once

#include "bench/prompts.h"
#include "bench/uniformrandom.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class frmStripBench;
}

namespace strip {
class IconListRef;
class TabStrip;
} // namespace strip

// The bench window: the tab strip under test, its icon list, the log panel and the command panel. It talks to
// the strip only through strip::TabStrip. Every place where Qt calls into the window (the handlers of its
// controls, the strip's events, resizes) catches every failure: the layout skips a move that fails, Insert
// Tab and Remove Tab show the failure in a warning box, and every other handler shows it in an error box and
// returns, so no failure ends the program.
class frmStripBench : public QWidget {
    Q_OBJECT

public:
    // What a host may put in place of the window's own parts, for tests.
    struct Parts {
        // Who answers the input and message boxes; nullptr for Qt's dialogs. Must outlive the window.
        Prompts *prompts = nullptr;
        // Makes the control that takes the designed strip's place (same name, place, size, font and
        // stacking), parented to the window; empty for the designed strip.
        std::function<QWidget *(QWidget *window)> makeStrip;
    };

    explicit frmStripBench(QWidget *parent = nullptr);
    explicit frmStripBench(Parts parts, QWidget *parent = nullptr);
    ~frmStripBench() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void completeDesign();
    void replaceStrip(const std::function<QWidget *(QWidget *)> &makeStrip);
    void connectHandlers();

    // Runs a handler on behalf of Qt: a failure it lets out is shown in an error box, and the window goes on.
    template <typename Handler>
    void runHandler(Handler &&handler) noexcept;
    void showError(const QString &description) noexcept;
    void showWarning(const QString &description);

    void Form_Load();
    void SyncOptions();
    QString DescribeTab(int index);

    void Form_Resize();
    void picTab_Resize();

    void stripBench_TabBeforeClick(int index, bool *cancel);
    void stripBench_TabClick(int index);
    void stripBench_TabRightClick();
    void stripBench_TabFlagEvent(bool *drawDefault);
    void stripBench_GotFocus();
    void stripBench_LostFocus();

    void cmdAddTab_Click();
    void cmdInsertTab_Click();
    void cmdRemoveTab_Click();
    void cmdRemoveAll_Click();

    void chkButtons_Click();
    void optStyle_Click(int index);
    void cmdRebuild_Click();

    // The strip's control; throws strip::Failure once the control is gone (deleted by anyone, even from one
    // of its own event handlers), so that a layout pass skips the move and a handler reports the failure.
    QWidget &stripControl() const;

    QString newTabName();
    int selectedStyle() const;
    void appendLog(const QString &line);

    std::unique_ptr<Ui::frmStripBench> ui;
    // Cleared by Qt when the control is deleted, as the wrapper's own handle is.
    QPointer<QWidget> m_stripControl;
    std::unique_ptr<strip::TabStrip> m_strip;
    std::unique_ptr<strip::IconListRef> m_icons;
    DialogPrompts m_dialogs;
    Prompts *m_prompts;
    UniformRandom m_random;
};
