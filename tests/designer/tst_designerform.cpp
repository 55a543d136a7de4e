// A form that holds the strip with options of the strip's enumerations, read by Qt's form builder with the
// Designer plugin, as Designer reads a saved form: every spelling of a value that a form may hold (the whole
// name uic needs, the scope and key a property editor writes, the key alone) reaches the strip, and a value
// the strip does not know is a warning that leaves the option as it was.

#include "mervane/tabs/tabcontrol.h"
#include "tests/support/capturedwarnings.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFormBuilder>
#include <QTest>

#include <memory>

namespace {

// A form of one strip named "strip" whose property `name` holds the enumeration value `value`.
QByteArray formWith(const QByteArray &name, const QByteArray &value) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <widget class="mervane::TabControl" name="strip">
   <property name=")" +
           name + R"(">
    <enum>)" +
           value + R"(</enum>
   </property>
  </widget>
 </widget>
</ui>
)";
}

} // namespace

class tst_DesignerForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void enumerationValuesReachTheStrip_data();
    void enumerationValuesReachTheStrip();
    void unknownValueKeepsTheOption_data();
    void unknownValueKeepsTheOption();

private:
    // The strip of the form, made by the plugin; the form itself is kept in m_form.
    QWidget *load(const QByteArray &name, const QByteArray &value);

    QFormBuilder m_builder;
    std::unique_ptr<QWidget> m_form;
};

void tst_DesignerForm::initTestCase() {
    m_builder.setPluginPath({QFileInfo(QStringLiteral(MERVANE_DESIGNER_PLUGIN)).absolutePath()});
    QVERIFY2(!m_builder.customWidgets().isEmpty(), "the form builder finds no Designer plugin");
}

QWidget *tst_DesignerForm::load(const QByteArray &name, const QByteArray &value) {
    QByteArray form = formWith(name, value);
    QBuffer buffer(&form);
    buffer.open(QIODevice::ReadOnly);
    m_form.reset(m_builder.load(&buffer));
    if (m_form == nullptr) {
        return nullptr;
    }
    QWidget *strip = m_form->findChild<QWidget *>(QStringLiteral("strip"));
    return strip != nullptr && strip->inherits("mervane::TabControl") ? strip : nullptr;
}

void tst_DesignerForm::enumerationValuesReachTheStrip_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("alignment, whole name")
        << QByteArray("alignment") << QByteArray("mervane::Edge::Left") << int(mervane::Edge::Left);
    QTest::newRow("alignment, scope and key")
        << QByteArray("alignment") << QByteArray("mervane::Bottom") << int(mervane::Edge::Bottom);
    QTest::newRow("alignment, key alone")
        << QByteArray("alignment") << QByteArray("Right") << int(mervane::Edge::Right);
    QTest::newRow("drawStyle") << QByteArray("drawStyle") << QByteArray("mervane::DrawStyle::DevStudio")
                               << int(mervane::DrawStyle::DevStudio);
    QTest::newRow("selectionBehaviorOnRemove") << QByteArray("selectionBehaviorOnRemove")
                                               << QByteArray("mervane::SelectionOnRemove::SelectPreviousTab")
                                               << int(mervane::SelectionOnRemove::SelectPreviousTab);
}

void tst_DesignerForm::enumerationValuesReachTheStrip() {
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, value);
    QFETCH(int, expected);

    QWidget *strip = load(property, value);
    QVERIFY2(strip != nullptr, qPrintable(m_builder.errorString()));
    QCOMPARE(strip->property(property.constData()).toInt(), expected);
}

void tst_DesignerForm::unknownValueKeepsTheOption_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("unchanged");

    QTest::newRow("alignment") << QByteArray("alignment") << QByteArray("mervane::Edge::Nowhere")
                               << int(mervane::Edge::Top);
    QTest::newRow("drawStyle") << QByteArray("drawStyle") << QByteArray("mervane::DrawStyle::Embossed")
                               << int(mervane::DrawStyle::Standard);
}

void tst_DesignerForm::unknownValueKeepsTheOption() {
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, value);
    QFETCH(int, unchanged);

    CapturedWarnings warnings;
    QWidget *strip = load(property, value);
    QVERIFY2(strip != nullptr, qPrintable(m_builder.errorString()));
    QCOMPARE(strip->property(property.constData()).toInt(), unchanged);
    QVERIFY2(!warnings.containing(QString::fromLatin1(property)).isEmpty(),
             qPrintable(QStringLiteral("no warning names %1; got: %2")
                            .arg(QString::fromLatin1(property), warnings.messages().join(u'|'))));
}

QTEST_MAIN(tst_DesignerForm)
#include "tst_designerform.moc"
