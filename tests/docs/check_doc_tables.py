#!/usr/bin/python3
"""Checks that the API names the documents' tables list are declared by the classes the tables name:

    check_doc_tables.py --class NAME=HEADER[,HEADER...] ... DOCUMENT_OR_FOLDER...

A Markdown table's column whose header is a class given with --class ("QTabBar", "`TabControl`", or
"`TabBar` property" and the like) lists names of that class: each name in backticks in that column
(`count`, `tabMoved(int, int)`, `TabControl::SelectionOnRemove`) must be declared in the class's headers, as a
function, a Q_PROPERTY, an enum or enumerator, a type alias or a class. A name qualified by anything other than
the class (`Qt::ElideRight`, `strip::Failure`) is not the class's and is left alone. A folder stands for the
Markdown files in it. Fails naming every name not declared, with the document and line; fails too when the
documents hold no such column at all, so that a change of the tables' form cannot pass unseen.
"""

import argparse
import os
import re
import sys

IDENTIFIER = r"[A-Za-z_]\w*"
# A name as a table writes it: qualified or not, perhaps with its arguments, perhaps as a member pointer.
WRITTEN_NAME = re.compile(rf"^&?((?:{IDENTIFIER}::)*{IDENTIFIER})\s*(?:\(.*\))?$")
# What a column header may add to the class's name.
HEADER_WORDS = ("option", "options", "property", "properties", "signal", "signals", "function", "functions")
NAMESPACES_OF_CLASSES = ("mervane",)


def without_comments(source):
    source = re.sub(r"/\*.*?\*/", " ", source, flags=re.DOTALL)
    return re.sub(r"//[^\n]*", " ", source)


def without_inline_bodies(source):
    """Drops the bodies of functions defined in the header, so that a name only called there is not taken
    as declared. The innermost braces after a closing parenthesis go first, until none is left."""
    body = re.compile(r"\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?\{[^{}]*\}")
    while True:
        shorter = body.sub(");", source)
        if shorter == source:
            return source
        source = shorter


def declared_names(source):
    """The names a C++ header declares: functions, properties, enums and their values, aliases, classes."""
    source = without_inline_bodies(without_comments(source))
    names = set()
    for match in re.finditer(rf"\b({IDENTIFIER})\s*\(", source):
        name = match.group(1)
        # Macros (Q_PROPERTY, Q_ENUM, ...) and keywords are no declarations of the class.
        if not name.isupper() and name not in ("if", "for", "while", "switch", "return", "sizeof", "decltype"):
            names.add(name)
    for match in re.finditer(rf"Q_PROPERTY\(\s*[^)]*?\b({IDENTIFIER})\s+(?:READ|MEMBER)\b", source):
        names.add(match.group(1))
    enum = re.compile(rf"\benum\s+(?:class\s+|struct\s+)?({IDENTIFIER})\s*(?::\s*[\w:]+\s*)?\{{([^}}]*)\}}")
    for match in enum.finditer(source):
        names.add(match.group(1))
        for value in match.group(2).split(","):
            found = re.match(rf"\s*({IDENTIFIER})", value)
            if found:
                names.add(found.group(1))
    for match in re.finditer(rf"\busing\s+({IDENTIFIER})\s*=", source):
        names.add(match.group(1))
    for match in re.finditer(rf"\b(?:class|struct)\s+({IDENTIFIER})\b", source):
        names.add(match.group(1))
    return names


def cells(line):
    inner = line.strip()
    if inner.startswith("|"):
        inner = inner[1:]
    if inner.endswith("|"):
        inner = inner[:-1]
    return [cell.strip() for cell in inner.split("|")]


def is_separator(line):
    return bool(re.match(r"^\s*\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$", line))


def class_of_header(header, classes):
    words = header.replace("`", "").split()
    if not words or words[0] not in classes:
        return None
    if any(word.lower() not in HEADER_WORDS for word in words[1:]):
        return None
    return words[0]


def tables(lines):
    """Yields each table as (its header's cells, [(line number, body cells)])."""
    index = 0
    while index < len(lines):
        if lines[index].lstrip().startswith("|") and index + 1 < len(lines) and is_separator(lines[index + 1]):
            header = cells(lines[index])
            rows = []
            index += 2
            while index < len(lines) and lines[index].lstrip().startswith("|"):
                rows.append((index + 1, cells(lines[index])))
                index += 1
            yield header, rows
        else:
            index += 1


def member_parts(written, class_name):
    """The parts of a written name that the class must declare, or None for a name that is not the class's."""
    parts = written.split("::")
    while len(parts) > 1 and parts[0] in NAMESPACES_OF_CLASSES:
        parts = parts[1:]
    if len(parts) > 1:
        if parts[0] != class_name:
            return None
        parts = parts[1:]
    return parts


def check(documents, headers_of_class):
    """Returns (the number of names checked, the failures as text)."""
    declared = {}
    for class_name, headers in headers_of_class.items():
        names = set()
        for header in headers:
            with open(header, encoding="utf-8") as source:
                names |= declared_names(source.read())
        declared[class_name] = names
    checked = 0
    failures = []
    for document in documents:
        with open(document, encoding="utf-8") as text:
            lines = text.read().splitlines()
        for header, rows in tables(lines):
            columns = {at: class_of_header(cell, declared) for at, cell in enumerate(header)}
            for line_number, row in rows:
                for at, cell in enumerate(row):
                    class_name = columns.get(at)
                    if class_name is None:
                        continue
                    for written in re.findall(r"`([^`]+)`", cell):
                        name = WRITTEN_NAME.match(written.strip())
                        if not name:
                            continue
                        parts = member_parts(name.group(1), class_name)
                        if parts is None:
                            continue
                        checked += 1
                        for part in parts:
                            if part not in declared[class_name]:
                                failures.append(
                                    f"{document}:{line_number}: {class_name} declares no '{part}'"
                                    f" (the table's column \"{header[at]}\" lists `{written}`)"
                                )
    return checked, failures


def markdown_files(paths):
    found = []
    for path in paths:
        if os.path.isdir(path):
            found += sorted(os.path.join(path, name) for name in os.listdir(path) if name.endswith(".md"))
        else:
            found.append(path)
    return found


def parse_classes(values):
    classes = {}
    for value in values:
        name, separator, headers = value.partition("=")
        if not separator or not name or not headers:
            raise SystemExit(f"check_doc_tables.py: --class takes NAME=HEADER[,HEADER...], not {value!r}")
        classes[name] = headers.split(",")
    return classes


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--class", dest="classes", action="append", default=[], metavar="NAME=HEADERS")
    parser.add_argument("documents", nargs="+")
    arguments = parser.parse_args(argv)
    classes = parse_classes(arguments.classes)
    documents = markdown_files(arguments.documents)
    checked, failures = check(documents, classes)
    for failure in failures:
        print(failure)
    if checked == 0:
        print("no table column lists names of " + ", ".join(sorted(classes)) + " in " + ", ".join(documents))
        return 1
    if failures:
        return 1
    print(f"{checked} names in the tables of {len(documents)} documents, each declared by its class")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
