// The Designer plugin loaded as Designer loads it: found by QPluginLoader, it offers the strip in the widget
// box with a description a form can use, creates the strip as a form's code does, and every property of the
// strip's own that the property editor shows can be edited.

#include "mervane/tabs/tabcontrol.h"

#include <QDesignerCustomWidgetCollectionInterface>
#include <QDesignerCustomWidgetInterface>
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

private:
    QPluginLoader m_loader{QStringLiteral(MERVANE_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetInterface *m_strip = nullptr;
};

void tst_DesignerPlugin::initTestCase() {
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
    QVERIFY2(collection != nullptr, "the plugin is not a collection of Designer widgets");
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

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
