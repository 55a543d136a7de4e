// The settings dialog's pages: each a QFormLayout of the controls a desktop application's settings have.

#include "settingswindow.h"

#include "mervane/tabs/tabwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QComboBox *comboBox(const QStringList &choices, int current = 0) {
    auto *box = new QComboBox;
    box->addItems(choices);
    box->setCurrentIndex(current);
    return box;
}

QSpinBox *spinBox(int minimum, int maximum, int value, const QString &suffix = QString()) {
    auto *box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

QCheckBox *checkBox(const QString &text, bool checked) {
    auto *box = new QCheckBox(text);
    box->setChecked(checked);
    return box;
}

QLineEdit *lineEdit(const QString &text, const QString &placeholder = QString()) {
    auto *edit = new QLineEdit(text);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// A page whose form stretches its fields, as a settings page's are on every platform.
QFormLayout *formOn(QWidget *page) {
    auto *form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

} // namespace

SettingsWindow::SettingsWindow(QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(tr("Settings"));
    setSizeGripEnabled(true);

    auto *tabs = new mervane::TabWidget;
    tabs->setMultiRow(true);
    tabs->addTab(createGeneralPage(), tr("General"));
    tabs->addTab(createAppearancePage(), tr("Appearance"));
    tabs->addTab(createEditorPage(), tr("Editor"));
    tabs->addTab(createFontsPage(), tr("Fonts"));
    tabs->addTab(createKeyboardPage(), tr("Keyboard"));
    tabs->addTab(createFilesPage(), tr("Files"));
    tabs->addTab(createNetworkPage(), tr("Network"));
    tabs->addTab(createProxyPage(), tr("Proxy"));
    tabs->addTab(createUpdatesPage(), tr("Updates"));
    tabs->addTab(createPrivacyPage(), tr("Privacy"));
    tabs->addTab(createAccessibilityPage(), tr("Accessibility"));
    tabs->addTab(createAdvancedPage(), tr("Advanced"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addWidget(tabs);
    column->addWidget(buttons);
}

QWidget *SettingsWindow::createGeneralPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&User name:"), lineEdit(QStringLiteral("Ada Lovelace")));
    form->addRow(tr("&E-mail:"), lineEdit(QString(), QStringLiteral("name@example.org")));
    form->addRow(tr("&Language:"),
                 comboBox({tr("System language"), QStringLiteral("English"), QStringLiteral("Deutsch"),
                           QStringLiteral("Français"), QStringLiteral("Türkçe")}));
    form->addRow(tr("On start-up:"), comboBox({tr("Open the last session"), tr("Open an empty window"),
                                               tr("Show the welcome page")}));
    form->addRow(QString(), checkBox(tr("&Ask before quitting"), true));
    form->addRow(QString(), checkBox(tr("Show &tips at start-up"), false));
    return page;
}

QWidget *SettingsWindow::createAppearancePage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Theme:"),
                 comboBox({tr("Follow the system"), tr("Light"), tr("Dark"), tr("High contrast")}));
    form->addRow(tr("&Accent colour:"), comboBox({tr("Blue"), tr("Green"), tr("Orange"), tr("Purple")}));
    form->addRow(tr("Toolbar &icons:"), comboBox({tr("Small"), tr("Medium"), tr("Large")}, 1));
    form->addRow(tr("Interface &scale:"), spinBox(50, 300, 100, QStringLiteral(" %")));
    form->addRow(QString(), checkBox(tr("Show the &status bar"), true));
    form->addRow(QString(), checkBox(tr("Animate &menus"), true));
    return page;
}

QWidget *SettingsWindow::createEditorPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Tab width:"), spinBox(1, 16, 4, tr(" spaces")));
    form->addRow(tr("&Indent with:"), comboBox({tr("Spaces"), tr("Tabs")}));
    form->addRow(tr("&Wrap lines:"),
                 comboBox({tr("Never"), tr("At the window's edge"), tr("At a column")}, 1));
    form->addRow(tr("Wrap &column:"), spinBox(20, 400, 100));
    form->addRow(QString(), checkBox(tr("Show line &numbers"), true));
    form->addRow(QString(), checkBox(tr("&Highlight the current line"), true));
    form->addRow(QString(), checkBox(tr("Remove trailing &spaces on save"), false));
    return page;
}

QWidget *SettingsWindow::createFontsPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Interface font:"), new QFontComboBox);
    form->addRow(tr("Interface &size:"), spinBox(6, 72, 10, tr(" pt")));
    auto *editorFont = new QFontComboBox;
    editorFont->setFontFilters(QFontComboBox::MonospacedFonts);
    form->addRow(tr("&Editor font:"), editorFont);
    form->addRow(tr("Editor si&ze:"), spinBox(6, 72, 11, tr(" pt")));
    form->addRow(tr("&Line spacing:"), spinBox(80, 300, 100, QStringLiteral(" %")));
    form->addRow(QString(), checkBox(tr("&Antialias text"), true));
    return page;
}

QWidget *SettingsWindow::createKeyboardPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Scheme:"), comboBox({tr("Default"), tr("Emacs"), tr("Vim"), tr("Custom")}));
    form->addRow(tr("&Find:"), new QKeySequenceEdit(QKeySequence::Find));
    form->addRow(tr("&Replace:"), new QKeySequenceEdit(QKeySequence::Replace));
    form->addRow(tr("&Go to line:"), new QKeySequenceEdit(QKeySequence(tr("Ctrl+L"))));
    form->addRow(tr("&Command palette:"), new QKeySequenceEdit(QKeySequence(tr("Ctrl+Shift+P"))));
    form->addRow(QString(), checkBox(tr("&Warn of a shortcut used twice"), true));
    return page;
}

QWidget *SettingsWindow::createFilesPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Default folder:"), lineEdit(QStringLiteral("~/Documents")));
    form->addRow(tr("&Encoding:"), comboBox({QStringLiteral("UTF-8"), QStringLiteral("UTF-16"),
                                             QStringLiteral("ISO 8859-1"), QStringLiteral("Windows-1252")}));
    form->addRow(tr("Line &endings:"),
                 comboBox({tr("Unix (LF)"), tr("Windows (CR LF)"), tr("Classic Mac (CR)")}));
    form->addRow(tr("&Recent files:"), spinBox(0, 50, 10));
    form->addRow(tr("Save a &backup every:"), spinBox(1, 120, 5, tr(" minutes")));
    form->addRow(QString(), checkBox(tr("Reload files &changed outside"), true));
    return page;
}

QWidget *SettingsWindow::createNetworkPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Connection:"), comboBox({tr("Automatic"), tr("Always online"), tr("Offline")}));
    form->addRow(tr("&Timeout:"), spinBox(1, 600, 30, tr(" s")));
    form->addRow(tr("&Retries:"), spinBox(0, 10, 3));
    form->addRow(tr("&Download limit:"), spinBox(0, 100000, 0, tr(" KiB/s")));
    form->addRow(QString(), checkBox(tr("Use &IPv6 where it is offered"), true));
    form->addRow(QString(), checkBox(tr("Work &offline on a metered connection"), false));
    return page;
}

QWidget *SettingsWindow::createProxyPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Proxy:"), comboBox({tr("None"), tr("The system's"), tr("HTTP"), tr("SOCKS 5")}, 1));
    form->addRow(tr("&Host:"), lineEdit(QString(), QStringLiteral("proxy.example.org")));
    form->addRow(tr("P&ort:"), spinBox(1, 65535, 8080));
    form->addRow(tr("&User name:"), new QLineEdit);
    auto *password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Pass&word:"), password);
    form->addRow(tr("&No proxy for:"), lineEdit(QStringLiteral("localhost, 127.0.0.1")));
    return page;
}

QWidget *SettingsWindow::createUpdatesPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Check for updates:"),
                 comboBox({tr("Daily"), tr("Weekly"), tr("Monthly"), tr("Never")}, 1));
    form->addRow(tr("&Channel:"), comboBox({tr("Stable"), tr("Beta"), tr("Nightly")}));
    form->addRow(tr("&Keep old versions:"), spinBox(0, 10, 1));
    form->addRow(QString(), checkBox(tr("&Install updates on their own"), false));
    form->addRow(QString(), checkBox(tr("Show the &release notes after an update"), true));
    return page;
}

QWidget *SettingsWindow::createPrivacyPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Keep history for:"), spinBox(0, 365, 90, tr(" days")));
    form->addRow(tr("&Crash reports:"), comboBox({tr("Ask each time"), tr("Always send"), tr("Never send")}));
    form->addRow(QString(), checkBox(tr("Send anonymous &usage figures"), false));
    form->addRow(QString(), checkBox(tr("Clear the history on &quitting"), false));
    form->addRow(QString(), checkBox(tr("Remember &passwords"), true));
    return page;
}

QWidget *SettingsWindow::createAccessibilityPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Cursor width:"), spinBox(1, 10, 1, tr(" px")));
    form->addRow(tr("Cursor &blink:"), comboBox({tr("As the system"), tr("Always"), tr("Never")}));
    form->addRow(tr("&Minimum text size:"), spinBox(6, 48, 9, tr(" pt")));
    form->addRow(QString(), checkBox(tr("Move the focus with the &arrow keys"), true));
    form->addRow(QString(), checkBox(tr("&Read captions aloud on hovering"), false));
    form->addRow(QString(), checkBox(tr("Reduce &motion"), false));
    return page;
}

QWidget *SettingsWindow::createAdvancedPage() {
    auto *page = new QWidget;
    QFormLayout *form = formOn(page);
    form->addRow(tr("&Worker threads:"), spinBox(1, 64, 4));
    form->addRow(tr("&Cache size:"), spinBox(16, 16384, 512, tr(" MiB")));
    form->addRow(tr("&Log level:"),
                 comboBox({tr("Errors"), tr("Warnings"), tr("Information"), tr("Debug")}, 1));
    form->addRow(tr("Log &folder:"), lineEdit(QStringLiteral("~/.local/state/app/logs")));
    form->addRow(QString(), checkBox(tr("Use &hardware acceleration"), true));
    form->addRow(QString(), checkBox(tr("Enable &experimental features"), false));
    return page;
}
