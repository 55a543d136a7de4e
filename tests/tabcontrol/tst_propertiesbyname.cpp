// Properties written by name, as a property editor or QObject::setProperty() writes them. A value of another
// type than the property's is converted by Qt's meta-object system before any code of the widget runs, so the
// library's widgets must take such a write exactly as Qt's own QTabBar and QTabWidget take it: the same
// writes go to both and what each makes of them is compared. What the writers do see, a number that is none
// of an enum's values, they refuse with a warning naming the property and the number, and keep what they had.

#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabcontrol.h"
#include "mervane/tabs/tabwidget.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSize>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// One of the library's widgets, by its class name, and the Qt widget it is measured against: TabBar and
// TabWidget against QTabBar and QTabWidget, TabControl against QTabBar for the properties the two share.
struct WidgetPair {
    std::unique_ptr<QWidget> qt;
    std::unique_ptr<QWidget> ours;
};

WidgetPair makePair(const QByteArray &ours) {
    if (ours == "TabWidget") {
        return {std::make_unique<QTabWidget>(), std::make_unique<mervane::TabWidget>()};
    }
    if (ours == "TabControl") {
        return {std::make_unique<QTabBar>(), std::make_unique<mervane::TabControl>()};
    }
    return {std::make_unique<QTabBar>(), std::make_unique<mervane::TabBar>()};
}

std::unique_ptr<QWidget> makeOurs(const QByteArray &ours) {
    return std::move(makePair(ours).ours);
}

// A property's value in a form that compares across classes: QTabBar::Shape and TabBar::Shape are other types
// with the same numbers, so an enum is compared as its number.
QVariant comparable(const QVariant &value) {
    if (value.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
        return QVariant(value.toInt());
    }
    return value;
}

} // namespace

class tst_PropertiesByName : public QObject {
    Q_OBJECT

private slots:
    void convertedAsQtConvertsIt_data();
    void convertedAsQtConvertsIt();
    void numberOutsideTheEnumRefused_data();
    void numberOutsideTheEnumRefused();
};

void tst_PropertiesByName::convertedAsQtConvertsIt_data() {
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("written");
    // What Qt's widget makes of the write: whether setProperty() takes it, and the value read after it.
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QVariant>("after");

    // A bool property takes every string as true but "", "0" and "false", every number as true but zero (NaN
    // too), and an invalid QVariant as false (no RESET function): the writer is handed a plain bool.
    struct BoolWrite {
        const char *name;
        QVariant written;
        bool after;
    };
    const BoolWrite boolWrites[] = {
        {"\"garbage\"", u"garbage"_s, true},
        {"\"true\"", u"true"_s, true},
        {"\"1\"", u"1"_s, true},
        {"\"false\"", u"false"_s, false},
        {"\"FALSE\"", u"FALSE"_s, false},
        {"\"0\"", u"0"_s, false},
        {"\"\"", u""_s, false},
        {"bytes \"garbage\"", QByteArray("garbage"), true},
        {"42", 42, true},
        {"NaN", NaN, true},
        {"2.7", 2.7, true},
        {"0.0", 0.0, false},
        {"invalid", QVariant(), false},
    };
    for (const char *ours : {"TabBar", "TabWidget", "TabControl"}) {
        for (const char *property : {"tabsClosable", "movable", "usesScrollButtons"}) {
            for (const BoolWrite &write : boolWrites) {
                // Started at the other value, so that the write shows.
                QTest::addRow("%s %s %s", ours, property, write.name)
                    << QByteArray(ours) << QByteArray(property) << QVariant(!write.after) << write.written
                    << true << QVariant(write.after);
            }
        }
        QTest::addRow("%s tabsClosable a size", ours)
            << QByteArray(ours) << QByteArray("tabsClosable") << QVariant(false) << QVariant(QSize(1, 1))
            << false << QVariant(false);
    }

    // An enum property takes a key or a string of a whole number, and refuses any other string before the
    // widget sees it (setProperty() gives false, nothing warns). A number is rounded to the nearest whole
    // one, NaN and the infinities become 0, a number beyond int keeps its low 32 bits, true is 1, and an
    // invalid QVariant is 0 (no RESET function).
    struct EnumWrite {
        const char *name;
        QVariant written;
        bool taken;
        int after; // the property starts at 2, a value none of the writes gives but by the key or "2"
    };
    const EnumWrite numberWrites[] = {
        {"\"garbage\"", u"garbage"_s, false, 2},
        {"\"true\"", u"true"_s, false, 2},
        {"\"2.7\"", u"2.7"_s, false, 2},
        {"\"\"", u""_s, false, 2},
        {"\"1\"", u"1"_s, true, 1},
        {"\" 3 \"", u" 3 "_s, true, 3},
        {"NaN", NaN, true, 0},
        {"infinity", Infinity, true, 0},
        {"2.7", 2.7, true, 3},
        {"0.4", 0.4, true, 0},
        {"true", true, true, 1},
        {"2^32 + 1", qlonglong(4294967297LL), true, 1},
        {"invalid", QVariant(), true, 0},
        {"a size", QSize(1, 1), false, 2},
    };
    const auto addEnumRows = [&](const char *ours, const char *property, const char *keyOfOne,
                                 const char *keyOfThree) {
        for (const EnumWrite &write : numberWrites) {
            QTest::addRow("%s %s %s", ours, property, write.name)
                << QByteArray(ours) << QByteArray(property) << QVariant(2) << write.written << write.taken
                << QVariant(write.after);
        }
        QTest::addRow("%s %s key %s", ours, property, keyOfOne)
            << QByteArray(ours) << QByteArray(property) << QVariant(2)
            << QVariant(QString::fromUtf8(keyOfOne)) << true << QVariant(1);
        QTest::addRow("%s %s key %s", ours, property, keyOfThree)
            << QByteArray(ours) << QByteArray(property) << QVariant(2)
            << QVariant(QString::fromUtf8(keyOfThree)) << true << QVariant(3);
    };
    addEnumRows("TabBar", "shape", "RoundedSouth", "RoundedEast");
    addEnumRows("TabBar", "elideMode", "ElideRight", "ElideNone");
    addEnumRows("TabWidget", "tabPosition", "South", "East");
    addEnumRows("TabWidget", "elideMode", "ElideRight", "ElideNone");
    addEnumRows("TabControl", "elideMode", "ElideRight", "ElideNone");
    // Two values only, so started at 0 and written 1 by a fraction, a key and a string of a number.
    for (const auto &[name, written] :
         {std::pair{"0.6", QVariant(0.6)}, std::pair{"key Triangular", QVariant(u"Triangular"_s)},
          std::pair{"\"1\"", QVariant(u"1"_s)}}) {
        QTest::addRow("TabWidget tabShape %s", name) << QByteArray("TabWidget") << QByteArray("tabShape")
                                                     << QVariant(0) << written << true << QVariant(1);
    }
    // QTabBar's SelectionBehavior is not registered with the meta-object system: no string is taken, not
    // even a key or a number's digits; numbers are.
    QTest::addRow("TabBar selectionBehaviorOnRemove key SelectLeftTab")
        << QByteArray("TabBar") << QByteArray("selectionBehaviorOnRemove") << QVariant(1)
        << QVariant(u"SelectLeftTab"_s) << false << QVariant(1);
    QTest::addRow("TabBar selectionBehaviorOnRemove \"2\"")
        << QByteArray("TabBar") << QByteArray("selectionBehaviorOnRemove") << QVariant(1) << QVariant(u"2"_s)
        << false << QVariant(1);
    QTest::addRow("TabBar selectionBehaviorOnRemove 2.2")
        << QByteArray("TabBar") << QByteArray("selectionBehaviorOnRemove") << QVariant(1) << QVariant(2.2)
        << true << QVariant(2);
}

void tst_PropertiesByName::convertedAsQtConvertsIt() {
    QFETCH(QByteArray, ours);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, start);
    QFETCH(QVariant, written);
    QFETCH(bool, taken);
    QFETCH(QVariant, after);
    const WidgetPair pair = makePair(ours);
    QVERIFY(pair.qt->setProperty(property.constData(), start));
    QVERIFY(pair.ours->setProperty(property.constData(), start));
    QCOMPARE(comparable(pair.ours->property(property.constData())), comparable(start));
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    const bool qtTook = pair.qt->setProperty(property.constData(), written);
    const bool oursTook = pair.ours->setProperty(property.constData(), written);

    QCOMPARE(qtTook, taken);
    QCOMPARE(comparable(pair.qt->property(property.constData())), after);
    QCOMPARE(oursTook, qtTook);
    QCOMPARE(comparable(pair.ours->property(property.constData())), after);
}

void tst_PropertiesByName::numberOutsideTheEnumRefused_data() {
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("written");
    // The number the writer is handed once Qt has converted the value, which the warning names.
    QTest::addColumn<int>("seen");

    struct OutOfRange {
        const char *name;
        QVariant written;
        int seen;
    };
    const OutOfRange writes[] = {
        {"42", 42, 42},
        {"-1", -1, -1},
        {"INT_MIN", std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {"\"42\"", u"42"_s, 42},
        {"-0.6", -0.6, -1},
        {"9.5", 9.5, 10},
        // 10,000,000,000 keeps its low 32 bits.
        {"1e10", 1e10, 1410065408},
        {"2^32 - 1", qlonglong(4294967295LL), -1},
    };
    const char *const properties[][2] = {
        {"TabBar", "shape"},
        {"TabBar", "elideMode"},
        {"TabBar", "selectionBehaviorOnRemove"},
        {"TabWidget", "tabPosition"},
        {"TabWidget", "tabShape"},
        {"TabWidget", "elideMode"},
        {"TabControl", "alignment"},
        {"TabControl", "drawStyle"},
        {"TabControl", "elideMode"},
        {"TabControl", "selectionBehaviorOnRemove"},
    };
    for (const auto &[ours, property] : properties) {
        for (const OutOfRange &write : writes) {
            if (QByteArray(ours) == "TabBar" && QByteArray(property) == "selectionBehaviorOnRemove" &&
                write.written.metaType() == QMetaType::fromType<QString>()) {
                continue; // no string reaches this writer (see convertedAsQtConvertsIt)
            }
            QTest::addRow("%s %s %s", ours, property, write.name)
                << QByteArray(ours) << QByteArray(property) << write.written << write.seen;
        }
    }
}

// Refused with a warning that names the property and the number, the property as it was. Under the
// sanitizers, no value outside the enum is ever formed on the way.
void tst_PropertiesByName::numberOutsideTheEnumRefused() {
    QFETCH(QByteArray, ours);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, written);
    QFETCH(int, seen);
    const std::unique_ptr<QWidget> widget = makeOurs(ours);
    const QVariant before = widget->property(property.constData());
    const QString warning = QRegularExpression::escape(QString::fromLatin1(property)) + u".*[^0-9]"_s +
                            QString::number(seen) + u"\\b"_s;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    widget->setProperty(property.constData(), written);

    QCOMPARE(widget->property(property.constData()), before);
}

QTEST_MAIN(tst_PropertiesByName)
#include "tst_propertiesbyname.moc"
