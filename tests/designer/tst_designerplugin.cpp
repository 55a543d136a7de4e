// The Designer plugin loaded as Designer loads it: found by QPluginLoader, it offers the strip, the tab
// widget and the tab bar in the widget box with descriptions a form can use, creates each as a form's code
// does, and every property of the strip's own that the property editor shows can be edited.

#include "mervane/tabs/tabcontrol.h"

#include <QDesignerCustomWidgetCollectionInterface>
#include <QDesignerCustomWidgetInterface>
#include <QDomDocument>
#include <QFileInfo>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QSize>
#include <QTest>
#include <QXmlStreamReader>

#include <exception>
#include <memory>

namespace {

// A value of the property's type other than `current`, as the property editor would set it; invalid when the
// type is none of those the strip's properties use.
QVariant anotherValue(const QMetaProperty &property, const QVariant &current) {
    if (property.isEnumType()) {
        const QMetaEnum enumeration = property.enumerator();
        for (int i = 0; i < enumeration.keyCount(); ++i) {
            if (enumeration.value(i) != current.toInt()) {
                return enumeration.value(i);
            }
        }
        return {};
    }
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        return !current.toBool();
    case QMetaType::Int:
        return current.toInt() + 1;
    case QMetaType::QString:
        return current.toString() + QStringLiteral("x");
    case QMetaType::QSize:
        return current.toSize() + QSize(1, 1);
    default:
        return {};
    }
}

} // namespace

class tst_DesignerPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void describesTheStrip();
    void domXmlIsAFormWithTheStrip();
    void createsTheStripAsAFormDoes();
    void ownPropertiesAreEditable_data();
    void ownPropertiesAreEditable();
    void offersEachWidget_data();
    void offersEachWidget();
    void tabWidgetEntryHasTitledPages();

private:
    // The collection's widget named `name`, or nullptr.
    QDesignerCustomWidgetInterface *widgetNamed(const QString &name) const;

    QPluginLoader m_loader{QStringLiteral(MERVANE_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetCollectionInterface *m_collection = nullptr;
    QDesignerCustomWidgetInterface *m_strip = nullptr;
};

void tst_DesignerPlugin::initTestCase() {
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
    QVERIFY2(collection != nullptr, "the plugin is not a collection of Designer widgets");
    m_collection = collection;
    QStringList names;
    for (QDesignerCustomWidgetInterface *widget : collection->customWidgets()) {
        names << widget->name();
        if (widget->name() == QStringLiteral("mervane::TabControl")) {
            m_strip = widget;
        }
    }
    QVERIFY2(m_strip != nullptr,
             qPrintable(QStringLiteral("mervane::TabControl is not among %1").arg(names.join(u' '))));
    m_strip->initialize(nullptr);
    QVERIFY(m_strip->isInitialized());
}

void tst_DesignerPlugin::describesTheStrip() {
    QCOMPARE(m_strip->group(), QStringLiteral("Mervane"));
    QVERIFY(!m_strip->toolTip().isEmpty());
    QVERIFY(!m_strip->whatsThis().isEmpty());
    QVERIFY(!m_strip->icon().isNull());
    QVERIFY(!m_strip->isContainer());
    // A form's generated code includes this; it must be one of the public headers.
    const QFileInfo header(QStringLiteral(MERVANE_TABS_INCLUDE_DIR "/") + m_strip->includeFile());
    QVERIFY2(header.isFile(), qPrintable(header.filePath()));
}

void tst_DesignerPlugin::domXmlIsAFormWithTheStrip() {
    QXmlStreamReader xml(m_strip->domXml());
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("ui"));
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("widget"));
    QCOMPARE(xml.attributes().value(QStringLiteral("class")), m_strip->name());
    const QString objectName = xml.attributes().value(QStringLiteral("name")).toString();
    QVERIFY2(!objectName.isEmpty() && !objectName.front().isDigit(), qPrintable(objectName));
    while (!xml.atEnd()) {
        xml.readNext();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

void tst_DesignerPlugin::createsTheStripAsAFormDoes() {
    QWidget form;
    std::unique_ptr<QWidget> created(m_strip->createWidget(&form));
    QVERIFY(created != nullptr);
    QCOMPARE(created->parentWidget(), &form);
#ifdef MERVANE_TABS_SHARED
    // One class, from the one shared library: the plugin's strip is the program's TabControl.
    QCOMPARE(created->metaObject(), &mervane::TabControl::staticMetaObject);
#else
    QCOMPARE(QByteArray(created->metaObject()->className()),
             QByteArray(mervane::TabControl::staticMetaObject.className()));
#endif

    // What Designer shows is what the form's code will make: every property starts as a new strip's does.
    mervane::TabControl direct(&form);
    const QMetaObject &meta = mervane::TabControl::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (!property.isReadable() || !property.metaType().isEqualityComparable()) {
            continue;
        }
        QVERIFY2(property.read(created.get()) == property.read(&direct), property.name());
    }
}

void tst_DesignerPlugin::ownPropertiesAreEditable_data() {
    QTest::addColumn<int>("index");
    const QMetaObject &meta = mervane::TabControl::staticMetaObject;
    int rows = 0;
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
        // A property without a setter is only shown; the others must take what the person enters.
        if (meta.property(i).isDesignable() && meta.property(i).isWritable()) {
            QTest::newRow(meta.property(i).name()) << i;
            ++rows;
        }
    }
    if (rows == 0) {
        QSKIP("TabControl declares no writable properties of its own");
    }
}

void tst_DesignerPlugin::ownPropertiesAreEditable() {
    QFETCH(int, index);
    const QMetaProperty property = mervane::TabControl::staticMetaObject.property(index);
    std::unique_ptr<QWidget> strip(m_strip->createWidget(nullptr));
    const QVariant before = property.read(strip.get());
    const QVariant after = anotherValue(property, before);
    if (!after.isValid()) {
        QSKIP(qPrintable(QStringLiteral("no other value is tried for the type %1")
                             .arg(QString::fromLatin1(property.metaType().name()))));
    }
    // The property editor writes whatever the person enters; a refusal must not escape into Designer.
    try {
        QVERIFY(property.write(strip.get(), after));
    } catch (const std::exception &failure) {
        QFAIL(qPrintable(QStringLiteral("writing threw: %1").arg(QString::fromUtf8(failure.what()))));
    }
    const QVariant read = property.read(strip.get());
    QCOMPARE(property.isEnumType() ? QVariant(read.toInt()) : read, after);
}

QDesignerCustomWidgetInterface *tst_DesignerPlugin::widgetNamed(const QString &name) const {
    for (QDesignerCustomWidgetInterface *widget : m_collection->customWidgets()) {
        if (widget->name() == name) {
            return widget;
        }
    }
    return nullptr;
}

void tst_DesignerPlugin::offersEachWidget_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("container");
    QTest::addColumn<QString>("extends");

    // What the form's <customwidget> says the class extends: uic gives a QTabWidget's pages their titles.
    QTest::newRow("strip") << QStringLiteral("mervane::TabControl") << false << QString();
    QTest::newRow("tab widget") << QStringLiteral("mervane::TabWidget") << true
                                << QStringLiteral("QTabWidget");
    QTest::newRow("tab bar") << QStringLiteral("mervane::TabBar") << false << QStringLiteral("QWidget");
}

void tst_DesignerPlugin::offersEachWidget() {
    QFETCH(QString, name);
    QFETCH(bool, container);
    QFETCH(QString, extends);

    QDesignerCustomWidgetInterface *widget = widgetNamed(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    widget->initialize(nullptr);
    QVERIFY(widget->isInitialized());
    QCOMPARE(widget->group(), QStringLiteral("Mervane"));
    QVERIFY(!widget->toolTip().isEmpty());
    QVERIFY(!widget->whatsThis().isEmpty());
    QVERIFY(!widget->icon().isNull());
    QCOMPARE(widget->isContainer(), container);
    const QFileInfo header(QStringLiteral(MERVANE_TABS_INCLUDE_DIR "/") + widget->includeFile());
    QVERIFY2(header.isFile(), qPrintable(header.filePath()));

    // The widget box's entry is the widget of that class; its declaration, where it has one, agrees with
    // the plugin, as Designer writes it into every form that uses the class.
    QDomDocument entry;
    QVERIFY(entry.setContent(widget->domXml()));
    QCOMPARE(entry.documentElement()
                 .firstChildElement(QStringLiteral("widget"))
                 .attribute(QStringLiteral("class")),
             name);
    const QDomElement declaration = entry.documentElement()
                                        .firstChildElement(QStringLiteral("customwidgets"))
                                        .firstChildElement(QStringLiteral("customwidget"));
    if (!extends.isEmpty()) {
        QCOMPARE(declaration.firstChildElement(QStringLiteral("class")).text(), name);
        QCOMPARE(declaration.firstChildElement(QStringLiteral("extends")).text(), extends);
        QCOMPARE(declaration.firstChildElement(QStringLiteral("header")).text(), widget->includeFile());
        QCOMPARE(declaration.firstChildElement(QStringLiteral("container")).text() == QStringLiteral("1"),
                 container);
    }

    QWidget form;
    std::unique_ptr<QWidget> created(widget->createWidget(&form));
    QVERIFY(created != nullptr);
    QCOMPARE(created->parentWidget(), &form);
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), name);
}

void tst_DesignerPlugin::tabWidgetEntryHasTitledPages() {
    QDesignerCustomWidgetInterface *widget = widgetNamed(QStringLiteral("mervane::TabWidget"));
    QVERIFY(widget != nullptr);
    QDomDocument entry;
    QVERIFY(entry.setContent(widget->domXml()));
    const QDomElement tabs = entry.documentElement().firstChildElement(QStringLiteral("widget"));
    QStringList titles;
    for (QDomElement page = tabs.firstChildElement(QStringLiteral("widget")); !page.isNull();
         page = page.nextSiblingElement(QStringLiteral("widget"))) {
        QCOMPARE(page.attribute(QStringLiteral("class")), QStringLiteral("QWidget"));
        titles << page.firstChildElement(QStringLiteral("attribute")).text();
    }
    QCOMPARE(titles, QStringList({QStringLiteral("Tab 1"), QStringLiteral("Tab 2")}));
    // With an add-page method, uic would add each page by it alone, losing the titles.
    QVERIFY(entry.documentElement().elementsByTagName(QStringLiteral("addpagemethod")).isEmpty());
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
