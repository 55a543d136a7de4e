#include "bench/logstore.h"

#include <QTest>

#include <vector>

namespace {

// A log line as the bench writes them: a tab's event with its description, 60 to 90 bytes of UTF-8.
QString realisticLine(int n) {
    static const char *const captions[] = {"Editor",  "Editor Format", "General",
                                           "Docking", "Environment",   "Advanced"};
    static const char *const keys[] = {"EDITOR", "FORMAT", "GENERAL", "DOCKING", "ENV", "ADVANCED"};
    const int tab = n % 6;
    const QString event = n % 2 == 0 ? QStringLiteral("Tab_BeforeClick:") : QStringLiteral("Tab_Click:");
    return event + QString::number(tab + 1) + QStringLiteral("  (Text: '") + QLatin1String(captions[tab]) +
           QStringLiteral("', Image: ") + QString::number(tab) + QStringLiteral(", Key: ") +
           QLatin1String(keys[tab]) + QStringLiteral(", ItemData: ") + QString::number(1000 + n) +
           QStringLiteral(")");
}

} // namespace

class tst_LogStore : public QObject {
    Q_OBJECT

private slots:
    void readsBackEachLineAsAppended_data();
    void readsBackEachLineAsAppended();
    void unpairedSurrogateStaysInItsLine();
    void lineLongerThanAChunkIsKeptWhole();
    void linesAcrossChunkBoundariesAreKeptWhole();
    void pagesOfLinesInChunksOfTheirOwnReadBack();
    void rowsOutOfRangeReadAsNothing();
    void memoryStaysWithinAFifthOverTheText();
    void textBytesOfRowsAddUpTheirLines_data();
    void textBytesOfRowsAddUpTheirLines();
    void longLogReadsBackAcrossSlabs();
};

void tst_LogStore::readsBackEachLineAsAppended_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ascii") << QStringLiteral("Tab_Click:2  (Text: 'Editor Format')")
                           << QStringLiteral("Tab_Click:2  (Text: 'Editor Format')");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("accented") << QStringLiteral("Caf\u00e9 \u00e9t\u00e9")
                              << QStringLiteral("Caf\u00e9 \u00e9t\u00e9");
    QTest::newRow("cjk") << QStringLiteral("\u7f16\u8f91\u5668 \u30bf\u30d6")
                         << QStringLiteral("\u7f16\u8f91\u5668 \u30bf\u30d6");
    QTest::newRow("emoji surrogate pairs") << QString::fromUtf8("tabs \xF0\x9F\x93\x91\xF0\x9F\x98\x80")
                                           << QString::fromUtf8("tabs \xF0\x9F\x93\x91\xF0\x9F\x98\x80");
    QTest::newRow("unpaired surrogate becomes the replacement character")
        << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << QStringLiteral("a\uFFFDb");
    QTest::newRow("unpaired low surrogate, then a pair")
        << QChar(0xDC00) + QString::fromUtf8("\xF0\x9F\x98\x80")
        << QStringLiteral("\uFFFD") + QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString nuls =
        QString(QChar(0)) + QStringLiteral("a") + QChar(0) + QChar(0) + QStringLiteral("b") + QChar(0);
    QTest::newRow("NULs at both ends and inside") << nuls << nuls;
    QTest::newRow("only a NUL") << QString(QChar(0)) << QString(QChar(0));
    // The longest line that may still share a chunk, and the shortest that gets one of its own.
    const qsizetype shared = qsizetype(LogStore::ChunkBytes) / 3;
    QTest::newRow("longest shared line") << QString(shared, u'x') << QString(shared, u'x');
    QTest::newRow("shortest line of its own")
        << QString(shared + 1, u'\u00e9') << QString(shared + 1, u'\u00e9');
}

void tst_LogStore::readsBackEachLineAsAppended() {
    QFETCH(QString, line);
    QFETCH(QString, expected);

    // Neighbours on both sides show that a line's bytes neither bleed into nor take from another.
    LogStore store;
    store.append(u"before");
    store.append(line);
    store.append(u"after");

    QCOMPARE(store.count(), 3);
    QCOMPARE(store.line(0), QStringLiteral("before"));
    QCOMPARE(store.line(1), expected);
    QCOMPARE(store.line(2), QStringLiteral("after"));
    QCOMPARE(store.utf8(1), expected.toUtf8());
    QCOMPARE(store.textBytes(), 6 + expected.toUtf8().size() + 5);
}

void tst_LogStore::unpairedSurrogateStaysInItsLine() {
    // A high surrogate that ends one line and a low one that starts the next must not join into one
    // character across the two lines.
    LogStore store;
    store.append(QStringLiteral("a") + QChar(0xD83D));
    store.append(QChar(0xDE00) + QStringLiteral("b"));

    QCOMPARE(store.line(0), QStringLiteral("a\uFFFD"));
    QCOMPARE(store.line(1), QStringLiteral("\uFFFDb"));
}

void tst_LogStore::lineLongerThanAChunkIsKeptWhole() {
    const QString longLine = QStringLiteral("\u00e9x").repeated(int(LogStore::ChunkBytes));
    QVERIFY(longLine.toUtf8().size() > qsizetype(LogStore::ChunkBytes));

    LogStore store;
    store.append(u"short");
    store.append(longLine);
    store.append(QString());
    store.append(u"after");

    QCOMPARE(store.count(), 4);
    QCOMPARE(store.line(0), QStringLiteral("short"));
    QCOMPARE(store.line(1), longLine);
    QCOMPARE(store.line(2), QString());
    QCOMPARE(store.line(3), QStringLiteral("after"));
}

void tst_LogStore::linesAcrossChunkBoundariesAreKeptWhole() {
    // Lines of every length from 0 to 300 characters, some multi-byte, fill many chunks and index pages, so
    // lines end right at, just before and just after chunk ends.
    auto lineFor = [](int n) {
        const QChar fill = n % 3 == 0 ? QChar(u'\u4e2d') : QChar(u'a' + n % 26);
        return QString::number(n) + QString(n % 301, fill);
    };
    const int lines = 3 * int(LogStore::EntriesPerPage) + 17;
    LogStore store;
    qsizetype expectedBytes = 0;
    for (int n = 0; n < lines; ++n) {
        const QString line = lineFor(n);
        store.append(line);
        expectedBytes += line.toUtf8().size();
    }
    QVERIFY(expectedBytes > 10 * qsizetype(LogStore::ChunkBytes));

    QCOMPARE(store.count(), lines);
    QCOMPARE(store.textBytes(), expectedBytes);
    for (int n = 0; n < lines; ++n) {
        if (store.line(n) != lineFor(n))
            QFAIL(qPrintable(
                QStringLiteral("line %1 reads back as \"%2\"").arg(n).arg(store.line(n).left(40))));
    }
}

void tst_LogStore::pagesOfLinesInChunksOfTheirOwnReadBack() {
    // Every other line is too long to share a chunk, so an index page's lines lie in thousands of chunks and
    // each page starts in a different one.
    auto lineFor = [](int n) {
        return n % 2 == 0 ? QString::number(n) + QString(qsizetype(LogStore::ChunkBytes) / 3 + n % 7, u'L')
                          : QStringLiteral("short %1").arg(n);
    };
    const int lines = 2 * int(LogStore::EntriesPerPage) + 3;
    LogStore store;
    for (int n = 0; n < lines; ++n)
        store.append(lineFor(n));

    QCOMPARE(store.count(), lines);
    for (int n = 0; n < lines; ++n) {
        if (store.line(n) != lineFor(n))
            QFAIL(qPrintable(
                QStringLiteral("line %1 reads back as \"%2\"").arg(n).arg(store.line(n).left(40))));
    }
}

void tst_LogStore::rowsOutOfRangeReadAsNothing() {
    LogStore store;
    QVERIFY(store.line(0).isNull());
    store.append(u"only");
    QVERIFY(store.line(-1).isNull());
    QVERIFY(store.line(1).isNull());
    QVERIFY(store.utf8(1).isEmpty());
    QCOMPARE(store.line(0), QStringLiteral("only"));
}

void tst_LogStore::memoryStaysWithinAFifthOverTheText() {
    const int lines = 100000;
    LogStore store;
    qsizetype expectedBytes = 0;
    for (int n = 0; n < lines; ++n) {
        const QString line = realisticLine(n);
        store.append(line);
        expectedBytes += line.toUtf8().size();
    }
    // The fixture's lines must be of the realistic size the budget is stated for.
    const double averageLine = double(expectedBytes) / lines;
    QVERIFY2(averageLine >= 60 && averageLine <= 90, qPrintable(QString::number(averageLine)));

    QCOMPARE(store.textBytes(), expectedBytes);
    const double ratio = double(store.allocatedBytes()) / double(store.textBytes());
    QVERIFY2(ratio <= 1.2, qPrintable(QStringLiteral("the store holds %1 x its text").arg(ratio)));
}

void tst_LogStore::textBytesOfRowsAddUpTheirLines_data() {
    QTest::addColumn<QStringList>("lines");

    QStringList realistic;
    for (int n = 0; n < 2000; ++n)
        realistic << realisticLine(n);
    QTest::newRow("lines across many chunks") << realistic;
    // Lines longer than a chunk sit in chunks of their own, between the shared ones.
    const QString longLine = QString(static_cast<qsizetype>(LogStore::ChunkBytes) + 7, u'x');
    QTest::newRow("chunks of their own between shared ones")
        << QStringList{QStringLiteral("a"), longLine,           QStringLiteral("\u00e9b"), longLine, longLine,
                       QString(),           QStringLiteral("c")};
    QTest::newRow("empty lines") << QStringList{QString(), QString(), QString()};
}

// The size of any run of rows is the sum of its lines' sizes, however the lines lie in the chunks.
void tst_LogStore::textBytesOfRowsAddUpTheirLines() {
    QFETCH(QStringList, lines);
    LogStore store;
    for (const QString &line : lines)
        store.append(line);

    // bytesBefore[row]: the sizes of the lines before the row, added up one by one.
    std::vector<qsizetype> bytesBefore{0};
    for (qsizetype row = 0; row < store.count(); ++row)
        bytesBefore.push_back(bytesBefore.back() + store.utf8(row).size());
    QCOMPARE(store.textBytes(0, store.count()), store.textBytes());
    QCOMPARE(store.textBytes(store.count(), store.count()), 0);
    const qsizetype step = std::max<qsizetype>(1, store.count() / 40);
    for (qsizetype first = 0; first <= store.count(); first += step) {
        for (qsizetype end = first; end <= store.count(); end += step)
            QCOMPARE(store.textBytes(first, end), bytesBefore[end] - bytesBefore[first]);
    }
}

// A long log's chunks come from large slabs rather than one by one: every line still reads back, sizes add
// up across slabs, and the slabs' unused tail keeps memory within a fifth over the text.
void tst_LogStore::longLogReadsBackAcrossSlabs() {
    LogStore store;
    qsizetype expectedBytes = 0;
    int lines = 0;
    // Well past where slabs are used (a few MiB of text), into several slabs.
    while (expectedBytes < 24 * 1024 * 1024) {
        const QString line = realisticLine(lines++);
        expectedBytes += line.toUtf8().size();
        store.append(line);
    }
    // Lines of a chunk of their own among the slabs' chunks.
    const QString longLine = QString(static_cast<qsizetype>(LogStore::ChunkBytes) * 2, u'y');
    store.append(longLine);
    store.append(QStringLiteral("after"));

    QCOMPARE(store.count(), lines + 2);
    for (int row = 0; row < lines; ++row) {
        if (store.line(row) != realisticLine(row))
            QFAIL(qPrintable(QStringLiteral("row %1 reads back as \"%2\"").arg(row).arg(store.line(row))));
    }
    QCOMPARE(store.line(lines), longLine);
    QCOMPARE(store.line(lines + 1), QStringLiteral("after"));
    QCOMPARE(store.textBytes(), expectedBytes + longLine.size() + 5);
    QCOMPARE(store.textBytes(0, lines), expectedBytes);
    QCOMPARE(store.textBytes(lines, lines + 2), longLine.size() + 5);
    const double ratio = double(store.allocatedBytes()) / double(store.textBytes());
    QVERIFY2(ratio <= 1.2, qPrintable(QStringLiteral("the store holds %1 x its text").arg(ratio)));
}

QTEST_APPLESS_MAIN(tst_LogStore)
#include "tst_logstore.moc"
