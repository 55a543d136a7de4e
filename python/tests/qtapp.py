"""The one QApplication the tests of a process share."""

from PyQt6.QtWidgets import QApplication

_application = QApplication.instance() or QApplication(["mervane-python-tests"])


def application():
    """The application, for processEvents() and the like."""
    return _application
