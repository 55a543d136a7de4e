#pragma once

#include <QDialog>

// An application's settings dialog: a dozen pages of forms on tabs in rows, and OK and Cancel. It was written
// for QTabWidget and moved to mervane::TabWidget by its include and its class's name; setMultiRow(true) puts
// the tabs in rows, which leave the page on show the room its form needs as the dialog narrows.
class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget *parent = nullptr);

private:
    QWidget *createGeneralPage();
    QWidget *createAppearancePage();
    QWidget *createEditorPage();
    QWidget *createFontsPage();
    QWidget *createKeyboardPage();
    QWidget *createFilesPage();
    QWidget *createNetworkPage();
    QWidget *createProxyPage();
    QWidget *createUpdatesPage();
    QWidget *createPrivacyPage();
    QWidget *createAccessibilityPage();
    QWidget *createAdvancedPage();
};
