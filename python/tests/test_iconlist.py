"""mervane.tabs.IconList from Python: its images and its late-bound count, and who owns it once a TabControl
draws its icons from it. The strip holds no more than a pointer that it drops when the list goes, and its
Python object keeps a list set on it alive: a list dropped in Python, deleted, or taken with its parent
while a strip uses it costs the strip its icons, never the program."""

import gc
import unittest
import weakref

from PyQt6 import sip
from PyQt6.QtCore import QObject, QRectF, QSize
from PyQt6.QtGui import QColor, QImage, QPainter
from PyQt6.QtWidgets import QWidget

import qtapp
from mervane.tabs import Access, Failure, IconList, Member, TabControl


def control_with_icons(icons):
    control = TabControl()
    for number in range(3):
        control.appendTab("Tab %d" % number, number, "key%d" % number)
    control.setIconList(icons)
    control.resize(400, 120)
    return control


def blank(control):
    """The control's picture with no icon list, the same tabs and size."""
    twin = control_with_icons(None)
    return twin.grab().toImage()


class Images(unittest.TestCase):
    def test_six_images_told_by_both_apis(self):
        icons = IconList()
        self.assertEqual(icons.imageCount(), 6)
        self.assertEqual(icons.invoke(Member.ImageCount, Access.Read, []), 6)
        self.assertFalse(icons.imageSize().isEmpty())
        for index in range(6):
            self.assertFalse(icons.pixmap(index, 2.0).isNull(), index)

    def test_paint_image_paints_inside_its_target_and_nothing_outside_the_list(self):
        icons = IconList()
        for index, painted in ((0, True), (5, True), (6, False), (-1, False)):
            with self.subTest(index=index):
                image = QImage(QSize(32, 32), QImage.Format.Format_ARGB32)
                image.fill(QColor(0, 0, 0, 0))
                painter = QPainter(image)
                icons.paintImage(painter, index, QRectF(8, 8, 16, 16))
                painter.end()
                pixels = {(x, y) for x in range(32) for y in range(32) if image.pixelColor(x, y).alpha() > 0}
                self.assertEqual(bool(pixels), painted)
                self.assertTrue(all(8 <= x < 24 and 8 <= y < 24 for x, y in pixels))

    def test_refusals_raise_failure(self):
        icons = IconList()
        for member, access in ((Member.TabCount, Access.Read), (Member.ImageCount, Access.Write)):
            with self.subTest(member=member.name, access=access.name):
                with self.assertRaises(Failure):
                    icons.invoke(member, access, [6] if access == Access.Write else [])

    def test_never_shown(self):
        icons = IconList()
        icons.show()
        qtapp.application().processEvents()
        self.assertFalse(icons.isVisible())


class Ownership(unittest.TestCase):
    def test_the_strip_draws_the_lists_images(self):
        control = control_with_icons(IconList())
        self.assertNotEqual(control.grab().toImage(), blank(control))

    def test_a_list_dropped_in_python_stays_while_it_is_set(self):
        icons = IconList()
        watch = weakref.ref(icons)
        control = control_with_icons(icons)
        del icons
        gc.collect()
        self.assertIs(control.iconList(), watch())
        self.assertNotEqual(control.grab().toImage(), blank(control))
        control.setIconList(None)
        gc.collect()
        self.assertIsNone(watch())

    def test_a_list_deleted_while_set_is_dropped_by_the_strip(self):
        parent = QWidget()
        ways = {
            "sip.delete": lambda icons: sip.delete(icons),
            "its parent deleted": lambda icons: sip.delete(parent),
        }
        for way, delete in ways.items():
            with self.subTest(way=way):
                icons = IconList(parent if way == "its parent deleted" else None)
                control = control_with_icons(icons)
                control.grab()
                delete(icons)
                self.assertIsNone(control.iconList())
                self.assertEqual(control.grab().toImage(), blank(control))

    def test_an_object_without_images_is_refused(self):
        control = control_with_icons(IconList())
        before = control.iconList()
        with self.assertRaises(Failure) as raised:
            control.setIconList(QObject())
        self.assertIn("QObject", str(raised.exception))
        self.assertIs(control.iconList(), before)


if __name__ == "__main__":
    unittest.main()
