#!/usr/bin/python3
"""The checker of the documents' tables: what it takes as a class's declared names, which columns it reads,
and that it names the name missing with its document and line."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_doc_tables  # noqa: E402

HEADER = textwrap.dedent(
    """\
    #pragma once
    namespace mervane {
    /// A widget; oldName() was its name once.
    class Widget : public QWidget {
        Q_OBJECT
        Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
        Q_PROPERTY(QList<int> *stops READ stops)
    public:
        enum class Side : int { Near = 0, Far = 1 };
        using Place = tabcontrol::Edge;
        bool isShown() const;
        void setShown(bool on);
        QList<int> *stops() const;
        int count() const { return countInside(); }
        // hiddenHelper() is a comment, not a declaration.
    signals:
        void shownChanged(bool on);
    };
    } // namespace mervane
    """
)


class Checker(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.header = os.path.join(self.folder.name, "widget.h")
        with open(self.header, "w", encoding="utf-8") as file:
            file.write(HEADER)

    def tearDown(self):
        self.folder.cleanup()

    def document(self, text):
        path = os.path.join(self.folder.name, "doc.md")
        with open(path, "w", encoding="utf-8") as file:
            file.write(textwrap.dedent(text))
        return path

    def check(self, text):
        return check_doc_tables.check([self.document(text)], {"Widget": [self.header]})

    def test_declared_names_pass(self):
        cases = [
            ("a property", "`shown`"),
            ("a property of a pointer type", "`stops`"),
            ("a function with its arguments", "`setShown(bool on)`"),
            ("a signal as a member pointer", "`&Widget::shownChanged`"),
            ("an inline function", "`count()`"),
            ("an enum and its value, qualified by the class", "`Widget::Side::Far`"),
            ("an enumerator alone", "`Near`"),
            ("an alias", "`Place`"),
            ("the class in its namespace", "`mervane::Widget::isShown`"),
        ]
        for what, name in cases:
            with self.subTest(what):
                checked, failures = self.check(f"| Widget | what |\n|---|---|\n| {name} | x |\n")
                self.assertEqual(failures, [])
                self.assertEqual(checked, 1)

    def test_missing_names_fail_by_name_and_line(self):
        cases = [
            ("a name declared nowhere", "`setHidden()`", "setHidden"),
            ("a name only called in an inline body", "`countInside`", "countInside"),
            ("a name only in a comment", "`hiddenHelper()`", "hiddenHelper"),
            ("a name only in a doc comment", "`oldName`", "oldName"),
            ("a macro", "`Q_OBJECT`", "Q_OBJECT"),
            ("an enum value the enum lacks", "`Widget::Side::Middle`", "Middle"),
        ]
        for what, name, missing in cases:
            with self.subTest(what):
                table = f"| `Widget` option | what |\n|---|---|\n| `shown` | x |\n| {name} | x |\n"
                checked, failures = self.check("Text.\n\n" + table)
                self.assertEqual(checked, 2)
                self.assertEqual(len(failures), 1)
                self.assertIn(f"doc.md:6: Widget declares no '{missing}'", failures[0])

    def test_only_the_class_columns_are_read(self):
        cases = [
            ("a column of another heading", "| what | Widget |\n|---|---|\n| `noSuchName` | `shown` |\n", 1),
            ("a heading that mentions the class", "| the Widget's parts |\n|---|\n| `noSuchName` |\n", 0),
            ("a name of another namespace", "| Widget |\n|---|\n| `Qt::ElideRight`, `shown` |\n", 1),
            ("text that is not a name", "| Widget |\n|---|\n| `0`, `-1`, `16 x 16`, `shown` |\n", 1),
            ("lines outside a table", "`noSuchName`\n\n| Widget |\n|---|\n| `shown` |\n\n`noSuchName` |\n", 1),
        ]
        for what, text, expected in cases:
            with self.subTest(what):
                checked, failures = self.check(text)
                self.assertEqual(failures, [])
                self.assertEqual(checked, expected)

    def test_documents_without_class_tables_fail(self):
        path = self.document("| folder | holds |\n|---|---|\n| `docs/` | text |\n")
        self.assertEqual(check_doc_tables.main(["--class", f"Widget={self.header}", path]), 1)

    def test_a_folder_stands_for_its_markdown_files(self):
        self.document("| Widget |\n|---|\n| `shown` |\n")
        with open(os.path.join(self.folder.name, "notes.txt"), "w", encoding="utf-8") as file:
            file.write("| Widget |\n|---|\n| `noSuchName` |\n")
        self.assertEqual(check_doc_tables.main(["--class", f"Widget={self.header}", self.folder.name]), 0)


if __name__ == "__main__":
    unittest.main()
