#!/usr/bin/python3
"""A settings dialog of a dozen pages, written for PyQt6's QTabWidget and moved to MervaneTabs' TabWidget by
its import, so that its tabs wrap into rows instead of scrolling.

    settings_dialog.py                   opens the dialog
    settings_dialog.py --smoke           builds it, goes through its pages and checks them, then exits
    settings_dialog.py --screenshot FILE saves a picture of it
    settings_dialog.py --first-frame     opens the dialog and exits once it has painted (for timing its start)

Run it with PYTHONPATH naming the folder that holds the package mervane (BUILD/site-packages in a build
tree)."""

import sys

from PyQt6.QtCore import QEvent, QObject, QTimer
from PyQt6.QtWidgets import (QApplication, QCheckBox, QComboBox, QDialog, QDialogButtonBox, QFormLayout,
                             QLineEdit, QSpinBox, QVBoxLayout, QWidget)

# The port: this line was `from PyQt6.QtWidgets import QTabWidget`.
from mervane.tabs import TabWidget as QTabWidget

PAGES = {
    "General": [("Name", QLineEdit), ("Start with the system", QCheckBox), ("Language", QComboBox)],
    "Appearance": [("Theme", QComboBox), ("Show the toolbar", QCheckBox)],
    "Fonts": [("Family", QComboBox), ("Size", QSpinBox)],
    "Editor": [("Tab width", QSpinBox), ("Wrap long lines", QCheckBox)],
    "Keyboard": [("Layout", QComboBox), ("Repeat delay", QSpinBox)],
    "Mouse": [("Double-click interval", QSpinBox), ("Swap the buttons", QCheckBox)],
    "Network": [("Host", QLineEdit), ("Port", QSpinBox)],
    "Proxy": [("Proxy host", QLineEdit), ("Use a proxy", QCheckBox)],
    "Privacy": [("Send usage figures", QCheckBox), ("Forget history after", QSpinBox)],
    "Updates": [("Check for updates", QCheckBox), ("Channel", QComboBox)],
    "Plug-ins": [("Load plug-ins", QCheckBox), ("Folder", QLineEdit)],
    "Advanced": [("Log level", QComboBox), ("Cache size", QSpinBox)],
}


def settings_page(fields):
    page = QWidget()
    form = QFormLayout(page)
    for label, field_class in fields:
        form.addRow(label, field_class())
    return page


class SettingsDialog(QDialog):
    def __init__(self, parent=None):
        super().__init__(parent)
        self.setWindowTitle("Settings")
        self.tabs = QTabWidget()
        # The one call QTabWidget does not have: the tabs wrap into rows.
        self.tabs.setMultiRow(True)
        for title, fields in PAGES.items():
            self.tabs.addTab(settings_page(fields), title)
        self.tabs.currentChanged.connect(self.show_page_title)
        buttons = QDialogButtonBox(QDialogButtonBox.StandardButton.Ok | QDialogButtonBox.StandardButton.Cancel)
        buttons.accepted.connect(self.accept)
        buttons.rejected.connect(self.reject)
        layout = QVBoxLayout(self)
        layout.addWidget(self.tabs)
        layout.addWidget(buttons)
        self.resize(420, 320)
        self.show_page_title(self.tabs.currentIndex())

    def show_page_title(self, index):
        self.setWindowTitle("Settings: " + self.tabs.tabText(index))


def smoke_test(dialog, application):
    """Goes through every page as a person would and returns the faults found."""
    dialog.show()
    application.processEvents()
    faults = []
    tabs = dialog.tabs
    if tabs.count() != len(PAGES):
        faults.append("%d pages instead of %d" % (tabs.count(), len(PAGES)))
    bar = tabs.tabBar()
    rows = {bar.tabRect(index).top() for index in range(bar.count())}
    if len(rows) < 2:
        faults.append("the tabs stand in one row")
    for index, title in enumerate(PAGES):
        tabs.setCurrentIndex(index)
        application.processEvents()
        if dialog.windowTitle() != "Settings: " + title:
            faults.append("page %d shows the title %r" % (index, dialog.windowTitle()))
        if not tabs.currentWidget().isVisible():
            faults.append("page %r is not shown" % title)
    dialog.accept()
    return faults


class FirstFrame(QObject):
    """Ends the application once a window has painted for the first time, so that a start can be timed as a
    whole process."""

    def eventFilter(self, watched, event):
        if event.type() == QEvent.Type.Paint and watched.isWidgetType() and watched.isWindow():
            QApplication.instance().removeEventFilter(self)
            QTimer.singleShot(0, lambda: QApplication.exit(0))
        return False


def main(arguments):
    application = QApplication(arguments)
    dialog = SettingsDialog()
    if "--smoke" in arguments:
        faults = smoke_test(dialog, application)
        for fault in faults:
            print("settings_dialog: " + fault, file=sys.stderr)
        return 1 if faults else 0
    if "--screenshot" in arguments:
        dialog.show()
        application.processEvents()
        return 0 if dialog.grab().save(arguments[arguments.index("--screenshot") + 1]) else 1
    if "--first-frame" in arguments:
        watcher = FirstFrame()
        application.installEventFilter(watcher)
        dialog.exec()
        return 0
    return dialog.exec()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
