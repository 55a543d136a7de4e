// A form with the tab widget in Qt Designer's own form editor, made without Designer's window: its core loads
// the built plugin from the plugin path, opens forms and saves them as Designer does. The pages are
// Designer's to add, remove and move through the container extension; each page's tab is edited through the
// current page's properties and saved as the page's attributes, where uic finds them.

#include <QBuffer>
#include <QDesignerComponents>
#include <QDesignerContainerExtension>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerMetaDataBaseInterface>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QDesignerWidgetDataBaseInterface>
#include <QDesignerWidgetFactoryInterface>
#include <QDomDocument>
#include <QExtensionManager>
#include <QMainWindow>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

// A form of one tab widget "tabs" with three pages: the second current, with a tooltip.
const QString threePages = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <widget class="mervane::TabWidget" name="tabs">
   <property name="currentIndex">
    <number>1</number>
   </property>
   <widget class="QWidget" name="general">
    <attribute name="title">
     <string>General</string>
    </attribute>
   </widget>
   <widget class="QWidget" name="colours">
    <attribute name="title">
     <string>Colours</string>
    </attribute>
    <attribute name="toolTip">
     <string>Colours of the rows</string>
    </attribute>
   </widget>
   <widget class="QWidget" name="fonts">
    <attribute name="title">
     <string>Fonts</string>
    </attribute>
   </widget>
  </widget>
 </widget>
 <customwidgets>
  <customwidget>
   <class>mervane::TabWidget</class>
   <extends>QTabWidget</extends>
   <header>mervane/tabs/tabwidget.h</header>
   <container>1</container>
  </customwidget>
 </customwidgets>
</ui>
)");

// A page of a saved form: its name and its attributes by name.
struct SavedPage {
    QString name;
    QMap<QString, QString> attributes;
};

// The pages of the widget `tabs` in a saved form, in order.
QList<SavedPage> savedPages(const QString &form) {
    QDomDocument document;
    if (!document.setContent(form)) {
        return {};
    }
    const QDomNodeList widgets = document.elementsByTagName(QStringLiteral("widget"));
    for (int i = 0; i < widgets.count(); ++i) {
        const QDomElement widget = widgets.at(i).toElement();
        if (widget.attribute(QStringLiteral("name")) != QStringLiteral("tabs")) {
            continue;
        }
        QList<SavedPage> pages;
        for (QDomElement page = widget.firstChildElement(QStringLiteral("widget")); !page.isNull();
             page = page.nextSiblingElement(QStringLiteral("widget"))) {
            SavedPage saved{page.attribute(QStringLiteral("name")), {}};
            for (QDomElement attribute = page.firstChildElement(QStringLiteral("attribute"));
                 !attribute.isNull(); attribute = attribute.nextSiblingElement(QStringLiteral("attribute"))) {
                saved.attributes.insert(attribute.attribute(QStringLiteral("name")), attribute.text());
            }
            pages.append(saved);
        }
        return pages;
    }
    return {};
}

QStringList savedTitles(const QString &form) {
    QStringList titles;
    for (const SavedPage &page : savedPages(form)) {
        titles << page.attributes.value(QStringLiteral("title"), QStringLiteral("<none>"));
    }
    return titles;
}

} // namespace

class tst_DesignerFormEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void offersTheTabWidgetAsAContainer();
    void opensTheFormWithItsPages();
    void savesTheTitlesAsThePagesAttributes();
    void widgetBoxEntryOpensWithTwoPages();
    void editingTheCurrentTab_data();
    void editingTheCurrentTab();
    void addedPageHasAnEmptyTitle();
    void movedPageKeepsItsTab();
    void iconIsSavedAsTheFormHadIt();
    void translatorsNotesStayWithTheText();
    void badPageIndexChangesNothing();
    void withoutPagesThePageProperties();
    void changingThePageChangesTheSelection();

private:
    // Opens `contents` in a new form window; the tab widget "tabs" of it, or nullptr.
    QWidget *open(const QString &contents);
    QDesignerContainerExtension *container(QWidget *tabs) const;
    QDesignerPropertySheetExtension *sheet(QWidget *tabs) const;
    // The value of the property `name` as the property editor shows it.
    QVariant sheetValue(QWidget *tabs, const QString &name) const;

    QDesignerFormEditorInterface *m_core = nullptr;
    std::unique_ptr<QMainWindow> m_top;
    QDesignerFormWindowInterface *m_form = nullptr;
};

void tst_DesignerFormEditor::initTestCase() {
    QDesignerComponents::initializeResources();
    m_top = std::make_unique<QMainWindow>();
    m_core = QDesignerComponents::createFormEditor(nullptr);
    m_core->setTopLevel(m_top.get());
    // The form window asks the integration and the property editor what it may do.
    m_core->setPropertyEditor(QDesignerComponents::createPropertyEditor(m_core, m_top.get()));
    new QDesignerIntegration(m_core, m_top.get());
    QDesignerComponents::initializePlugins(m_core);
    QVERIFY2(m_core->widgetDataBase()->indexOfClassName(QStringLiteral("mervane::TabWidget")) >= 0,
             "Designer found no plugin with mervane::TabWidget on its plugin path");
}

void tst_DesignerFormEditor::cleanup() {
    delete m_form;
    m_form = nullptr;
}

void tst_DesignerFormEditor::cleanupTestCase() {
    // The property editor goes before the core it shows, and the core before the window it reports to.
    delete m_core->propertyEditor();
    delete m_core;
    m_core = nullptr;
    m_top.reset();
}

QWidget *tst_DesignerFormEditor::open(const QString &contents) {
    m_form = m_core->formWindowManager()->createFormWindow(m_top.get());
    QByteArray bytes = contents.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString errorMessage;
    if (!m_form->setContents(&buffer, &errorMessage)) {
        qWarning("Designer did not open the form: %s", qPrintable(errorMessage));
        return nullptr;
    }
    QWidget *tabs = m_form->mainContainer()->findChild<QWidget *>(QStringLiteral("tabs"));
    return tabs != nullptr && tabs->inherits("mervane::TabWidget") ? tabs : nullptr;
}

QDesignerContainerExtension *tst_DesignerFormEditor::container(QWidget *tabs) const {
    return qt_extension<QDesignerContainerExtension *>(m_core->extensionManager(), tabs);
}

QDesignerPropertySheetExtension *tst_DesignerFormEditor::sheet(QWidget *tabs) const {
    return qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), tabs);
}

QVariant tst_DesignerFormEditor::sheetValue(QWidget *tabs, const QString &name) const {
    QDesignerPropertySheetExtension *properties = sheet(tabs);
    const int index = properties->indexOf(name);
    return index >= 0 ? properties->property(index) : QVariant();
}

void tst_DesignerFormEditor::offersTheTabWidgetAsAContainer() {
    QDesignerWidgetDataBaseInterface *database = m_core->widgetDataBase();
    const QDesignerWidgetDataBaseItemInterface *item =
        database->item(database->indexOfClassName(QStringLiteral("mervane::TabWidget")));
    QVERIFY(item->isContainer());
    // uic adds the pages of what extends QTabWidget with their titles.
    QCOMPARE(item->extends(), QStringLiteral("QTabWidget"));
    QCOMPARE(item->includeFile(), QStringLiteral("mervane/tabs/tabwidget.h"));
    QVERIFY(database->indexOfClassName(QStringLiteral("mervane::TabBar")) >= 0);
    QVERIFY(database->indexOfClassName(QStringLiteral("mervane::TabControl")) >= 0);
}

void tst_DesignerFormEditor::opensTheFormWithItsPages() {
    QWidget *tabs = open(threePages);
    QVERIFY(tabs != nullptr);
    QDesignerContainerExtension *pages = container(tabs);
    QVERIFY2(pages != nullptr, "Designer has no container extension for the tab widget");
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->currentIndex(), 1);

    const QStringList names{QStringLiteral("general"), QStringLiteral("colours"), QStringLiteral("fonts")};
    const QStringList titles{QStringLiteral("General"), QStringLiteral("Colours"), QStringLiteral("Fonts")};
    const QStringList tips{QString(), QStringLiteral("Colours of the rows"), QString()};
    for (int i = 0; i < 3; ++i) {
        pages->setCurrentIndex(i);
        QCOMPARE(pages->widget(i)->objectName(), names.at(i));
        QCOMPARE(sheetValue(tabs, QStringLiteral("currentTabName")).toString(), names.at(i));
        QCOMPARE(sheetValue(tabs, QStringLiteral("currentTabText")).toString(), titles.at(i));
        QCOMPARE(sheetValue(tabs, QStringLiteral("currentTabToolTip")).toString(), tips.at(i));
    }
}

void tst_DesignerFormEditor::savesTheTitlesAsThePagesAttributes() {
    QVERIFY(open(threePages) != nullptr);
    const QString saved = m_form->contents();
    const QList<SavedPage> pages = savedPages(saved);
    QCOMPARE(pages.size(), 3);
    QCOMPARE(savedTitles(saved),
             QStringList({QStringLiteral("General"), QStringLiteral("Colours"), QStringLiteral("Fonts")}));
    QCOMPARE(pages.at(1).attributes.value(QStringLiteral("toolTip")), QStringLiteral("Colours of the rows"));
    QVERIFY(!pages.at(0).attributes.contains(QStringLiteral("toolTip")));
    // The current page's properties are the page's, not the widget's: none is saved as a property.
    QVERIFY2(!saved.contains(QStringLiteral("currentTab")), qPrintable(saved));
}

void tst_DesignerFormEditor::widgetBoxEntryOpensWithTwoPages() {
    // What the widget box drops on a form: the widget of the plugin's description, named "tabs" here.
    QPluginLoader loader(QStringLiteral(MERVANE_DESIGNER_PLUGIN));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY2(collection != nullptr, qPrintable(loader.errorString()));
    QString entry;
    for (const QDesignerCustomWidgetInterface *widget : collection->customWidgets()) {
        if (widget->name() == QStringLiteral("mervane::TabWidget")) {
            entry = widget->domXml();
        }
    }
    QDomDocument description;
    QVERIFY(description.setContent(entry));
    QDomElement widget = description.documentElement().firstChildElement(QStringLiteral("widget"));
    widget.setAttribute(QStringLiteral("name"), QStringLiteral("tabs"));
    QString dropped;
    QTextStream stream(&dropped);
    widget.save(stream, 1);
    const QString form =
        QStringLiteral(R"(<ui version="4.0"><class>Form</class><widget class="QWidget" name="Form">)") +
        dropped + QStringLiteral("</widget></ui>");

    QWidget *tabs = open(form);
    QVERIFY(tabs != nullptr);
    QCOMPARE(container(tabs)->count(), 2);
    QCOMPARE(savedTitles(m_form->contents()),
             QStringList({QStringLiteral("Tab 1"), QStringLiteral("Tab 2")}));
}

void tst_DesignerFormEditor::editingTheCurrentTab_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("attribute");

    QTest::newRow("title") << QStringLiteral("currentTabText") << QStringLiteral("title");
    QTest::newRow("tooltip") << QStringLiteral("currentTabToolTip") << QStringLiteral("toolTip");
    QTest::newRow("what's this") << QStringLiteral("currentTabWhatsThis") << QStringLiteral("whatsThis");
}

void tst_DesignerFormEditor::editingTheCurrentTab() {
    QFETCH(QString, property);
    QFETCH(QString, attribute);

    QWidget *tabs = open(threePages);
    QVERIFY(tabs != nullptr);
    container(tabs)->setCurrentIndex(2);
    const QList<SavedPage> before = savedPages(m_form->contents());
    QDesignerPropertySheetExtension *properties = sheet(tabs);
    properties->setProperty(properties->indexOf(property), QStringLiteral("Typefaces"));
    QCOMPARE(sheetValue(tabs, property).toString(), QStringLiteral("Typefaces"));

    // Only the current page's tab changed, and the form says so.
    const QList<SavedPage> after = savedPages(m_form->contents());
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.at(2).attributes.value(attribute), QStringLiteral("Typefaces"));
    QCOMPARE(after.at(0).attributes, before.at(0).attributes);
    QCOMPARE(after.at(1).attributes, before.at(1).attributes);
}

void tst_DesignerFormEditor::addedPageHasAnEmptyTitle() {
    QWidget *tabs = open(threePages);
    QVERIFY(tabs != nullptr);
    QDesignerContainerExtension *pages = container(tabs);
    QVERIFY(pages->canAddWidget());
    QWidget *page = m_core->widgetFactory()->createWidget(QStringLiteral("QWidget"), tabs);
    page->setObjectName(QStringLiteral("added"));
    pages->insertWidget(1, page);
    // As Designer's own page command does: the page is the form's from now on.
    m_core->metaDataBase()->add(page);
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->widget(1), page);
    pages->setCurrentIndex(1);
    QCOMPARE(sheetValue(tabs, QStringLiteral("currentTabText")).toString(), QString());
    QCOMPARE(savedTitles(m_form->contents()),
             QStringList(
                 {QStringLiteral("General"), QString(), QStringLiteral("Colours"), QStringLiteral("Fonts")}));
}

void tst_DesignerFormEditor::movedPageKeepsItsTab() {
    // Designer moves a page, and undoes a page's deletion, by taking it out and putting it in again.
    QWidget *tabs = open(threePages);
    QVERIFY(tabs != nullptr);
    QDesignerContainerExtension *pages = container(tabs);
    QWidget *colours = pages->widget(1);
    QVERIFY(pages->canRemove(1));
    pages->remove(1);
    QCOMPARE(pages->count(), 2);
    pages->addWidget(colours);
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->widget(2), colours);

    const QList<SavedPage> saved = savedPages(m_form->contents());
    QCOMPARE(savedTitles(m_form->contents()),
             QStringList({QStringLiteral("General"), QStringLiteral("Fonts"), QStringLiteral("Colours")}));
    QCOMPARE(saved.at(2).attributes.value(QStringLiteral("toolTip")), QStringLiteral("Colours of the rows"));
}

void tst_DesignerFormEditor::iconIsSavedAsTheFormHadIt() {
    // Designer does not edit this widget's page icons; saving must not lose the ones the form has.
    QString form = threePages;
    form.replace(QStringLiteral(R"(<widget class="QWidget" name="fonts">)"),
                 QStringLiteral(R"(<widget class="QWidget" name="fonts"><attribute name="icon">)"
                                R"(<iconset theme="preferences-desktop-font"/></attribute>)"));
    QWidget *tabs = open(form);
    QVERIFY(tabs != nullptr);
    // Moved to the front, the page keeps its icon.
    QDesignerContainerExtension *pages = container(tabs);
    QWidget *fonts = pages->widget(2);
    pages->remove(2);
    pages->insertWidget(0, fonts);

    QDomDocument saved;
    QVERIFY(saved.setContent(m_form->contents()));
    const QDomNodeList icons = saved.elementsByTagName(QStringLiteral("iconset"));
    QCOMPARE(icons.count(), 1);
    const QDomElement iconset = icons.at(0).toElement();
    QCOMPARE(iconset.attribute(QStringLiteral("theme")), QStringLiteral("preferences-desktop-font"));
    const QDomElement page = iconset.parentNode().parentNode().toElement();
    QCOMPARE(page.attribute(QStringLiteral("name")), QStringLiteral("fonts"));
    QCOMPARE(iconset.parentNode().toElement().attribute(QStringLiteral("name")), QStringLiteral("icon"));
    QCOMPARE(savedTitles(m_form->contents()).first(), QStringLiteral("Fonts"));
}

void tst_DesignerFormEditor::translatorsNotesStayWithTheText() {
    // A title edited in Designer keeps the form's comment for translators; a tooltip marked not to be
    // translated stays marked.
    QString form = threePages;
    form.replace(QStringLiteral("<string>Colours</string>"),
                 QStringLiteral("<string comment=\"the rows\u2019 colours\">Colours</string>"));
    form.replace(QStringLiteral("<string>Colours of the rows</string>"),
                 QStringLiteral("<string notr=\"true\">Colours of the rows</string>"));
    QWidget *tabs = open(form);
    QVERIFY(tabs != nullptr);
    QDesignerPropertySheetExtension *properties = sheet(tabs);
    properties->setProperty(properties->indexOf(QStringLiteral("currentTabText")), QStringLiteral("Palette"));

    QDomDocument saved;
    QVERIFY(saved.setContent(m_form->contents()));
    QDomElement title;
    QDomElement toolTip;
    const QDomNodeList attributes = saved.elementsByTagName(QStringLiteral("attribute"));
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomElement attribute = attributes.at(i).toElement();
        if (attribute.parentNode().toElement().attribute(QStringLiteral("name")) !=
            QStringLiteral("colours")) {
            continue;
        }
        const QDomElement text = attribute.firstChildElement(QStringLiteral("string"));
        (attribute.attribute(QStringLiteral("name")) == QStringLiteral("title") ? title : toolTip) = text;
    }
    QCOMPARE(title.text(), QStringLiteral("Palette"));
    QCOMPARE(title.attribute(QStringLiteral("comment")), QStringLiteral("the rows\u2019 colours"));
    QCOMPARE(toolTip.text(), QStringLiteral("Colours of the rows"));
    QCOMPARE(toolTip.attribute(QStringLiteral("notr")), QStringLiteral("true"));
    // The other pages' titles were not marked and are not now.
    QCOMPARE(m_form->contents().count(QStringLiteral("comment=")), 1);
}

void tst_DesignerFormEditor::badPageIndexChangesNothing() {
    QWidget *tabs = open(threePages);
    QVERIFY(tabs != nullptr);
    QDesignerContainerExtension *pages = container(tabs);
    for (int index : {-1, 3}) {
        QVERIFY(!pages->canRemove(index));
        pages->remove(index);
        QCOMPARE(pages->count(), 3);
        pages->setCurrentIndex(index);
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(pages->widget(index), nullptr);
    }
}

void tst_DesignerFormEditor::withoutPagesThePageProperties() {
    QWidget *tabs = open(threePages);
    QVERIFY(tabs != nullptr);
    QDesignerContainerExtension *pages = container(tabs);
    QList<QWidget *> removed;
    while (pages->count() > 0) {
        removed << pages->widget(0);
        pages->remove(0);
    }
    QDesignerPropertySheetExtension *properties = sheet(tabs);
    const int text = properties->indexOf(QStringLiteral("currentTabText"));
    QVERIFY(!properties->isEnabled(text));
    QCOMPARE(properties->property(text).toString(), QString());
    qDeleteAll(removed);
}

void tst_DesignerFormEditor::changingThePageChangesTheSelection() {
    // The property editor follows the form's selection: a page made current must show its own tab there.
    QWidget *tabs = open(threePages);
    QVERIFY(tabs != nullptr);
    // The form tells of its selection when the events of opening it are handled; those are past here.
    QCoreApplication::processEvents();
    QSignalSpy selection(m_form, &QDesignerFormWindowInterface::selectionChanged);
    container(tabs)->setCurrentIndex(2);
    QVERIFY(selection.count() > 0 || selection.wait());
}

QTEST_MAIN(tst_DesignerFormEditor)
#include "tst_designerformeditor.moc"
