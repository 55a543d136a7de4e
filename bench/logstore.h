#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// An append-only store of text lines, compact enough for a log of millions of lines. The text is kept as
// UTF-8 in fixed-size chunks that are never moved or grown, so appending never copies what is already stored;
// a line never spans two chunks, and a line longer than a chunk gets a chunk of its own. Where each line
// starts is kept in fixed-size pages of 4-byte entries, so the index never reallocates either: a page notes
// the chunk its first line is in, and each entry the line's chunk counted from there and its offset in that
// chunk. No line has a heap allocation of its own, and line(i) is O(1).
class LogStore {
public:
    // Bytes of UTF-8 text per chunk: large enough that the tail left unused when a line does not fit is small
    // against the chunk, small enough that the last, partly filled chunk is small against a short log. An
    // offset in a chunk must fit in an entry's 16 bits.
    static constexpr std::size_t ChunkBytes = 16 * 1024;
    // Line entries per index page. Each line opens at most one chunk, so a page's lines lie in fewer than
    // EntriesPerPage + 1 chunks, which an entry's other 16 bits count.
    static constexpr std::size_t EntriesPerPage = 4096;
    // An entry's low bits hold the line's offset in its chunk, its high bits the chunk's distance from the
    // page's first chunk.
    static constexpr int EntryOffsetBits = 16;
    static constexpr std::uint32_t EntryOffsetMask = (std::uint32_t{1} << EntryOffsetBits) - 1;
    static constexpr std::size_t EntryDistanceMax = (std::size_t{1} << (32 - EntryOffsetBits)) - 1;

    LogStore();
    ~LogStore();
    LogStore(const LogStore &) = delete;
    LogStore &operator=(const LogStore &) = delete;

    // Stores the line as UTF-8. An unpaired surrogate is stored as U+FFFD, the replacement character, and
    // affects no other line. Either the line is stored whole or (when memory runs out) the store is
    // unchanged.
    void append(QStringView line);

    qsizetype count() const { return m_count; }

    // The line's UTF-8 bytes. The view stays valid for the store's lifetime: chunks never move. The row must
    // be in 0 .. count() - 1.
    QByteArrayView utf8(qsizetype row) const;
    // The line as text; a null string when the row is out of range.
    QString line(qsizetype row) const;

    // The UTF-8 size of all lines' text, and everything the store holds on the heap for it (chunks, index
    // pages and the tables of both), so that the overhead can be checked.
    qsizetype textBytes() const { return m_textBytes; }
    // The UTF-8 size of the lines first .. end - 1 in O(1), so that a copy of many lines can size its
    // buffer once. The rows must be in 0 .. count(), first <= end.
    qsizetype textBytes(qsizetype first, qsizetype end) const;
    // The longest run of the rows first .. end - 1 that starts at `first` and lies in one chunk (at least
    // that row), and the run's text: its lines follow each other there without gaps, so that a copy of many
    // lines can look at their text a run at a time. The rows must be in 0 .. count() - 1, first < end.
    struct Run {
        qsizetype end;
        QByteArrayView text;
    };
    Run run(qsizetype first, qsizetype end) const;
    qsizetype allocatedBytes() const;

private:
    struct Chunk {
        // The chunk's text: its own allocation (`own`) or a part of a slab.
        char *data = nullptr;
        std::unique_ptr<char[]> own;
        std::size_t capacity = 0;
        std::size_t used = 0;
        // Whether later lines may go into the chunk: not for a line's chunk of its own.
        bool shared = false;
        // The text bytes of all earlier chunks: lines fill a chunk from its start without gaps and a chunk
        // takes no more lines once a later one is opened, so a line's offset in the whole text is this plus
        // its offset in the chunk.
        qsizetype bytesBefore = 0;
    };
    // Memory for many chunks at once, aligned so that the system may back it with huge pages.
    struct SlabFree {
        void operator()(char *slab) const;
    };
    using Slab = std::unique_ptr<char, SlabFree>;

    // A line's start: its chunk, and its offset in that chunk.
    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };
    // One page of the index: the chunk of its first line, and per line the chunk's distance from that one
    // (high 16 bits) and the offset in it (low 16 bits).
    struct Page {
        std::size_t firstChunk;
        std::unique_ptr<std::uint32_t[]> entries;
    };

    // Room for `bytes` more bytes at the end of the last chunk, opening a new chunk when they do not fit.
    char *reserveInLastChunk(std::size_t bytes);
    // Counts the `bytes` just written at the end of the last chunk as a new line.
    void commitToLastChunk(std::size_t bytes);
    char *sharedChunkMemory();
    void appendEntry(std::size_t chunk, std::size_t offset);
    Place place(qsizetype row) const;
    // Where the line starts in the text of all lines; the whole text's size for row == count().
    qsizetype textOffset(qsizetype row) const;

    std::vector<Chunk> m_chunks;
    // A short log's chunks are allocated one by one. Once its text passes SlabThreshold they are cut from
    // slabs of SlabBytes instead: writing a long log's text into fresh memory costs a page fault per page
    // touched, most of what filling it costs, and a slab backed by huge pages takes one fault for hundreds
    // of chunks. The threshold keeps a short log from holding a slab it barely uses.
    static constexpr std::size_t SlabBytes = 2 * 1024 * 1024;
    static constexpr qsizetype SlabThreshold = 8 * 1024 * 1024;
    std::vector<Slab> m_slabs;
    std::size_t m_slabUsed = 0;
    std::vector<Page> m_pages;
    qsizetype m_count = 0;
    qsizetype m_textBytes = 0;
    // Stateless, so that an unpaired surrogate at the end of one line cannot carry over into the next.
    QStringEncoder m_encoder;
};

// Defined here so that a copy of many lines, which asks for each, pays no call for it.
inline LogStore::Place LogStore::place(qsizetype row) const {
    const auto index = static_cast<std::size_t>(row);
    const Page &page = m_pages[index / EntriesPerPage];
    const std::uint32_t entry = page.entries[index % EntriesPerPage];
    return Place{page.firstChunk + (entry >> EntryOffsetBits), entry & EntryOffsetMask};
}

inline QByteArrayView LogStore::utf8(qsizetype row) const {
    if (row < 0 || row >= m_count)
        return {};
    const Place here = place(row);
    const Chunk &chunk = m_chunks[here.chunk];
    // A line ends where the next line of the same chunk starts, or at the end of the chunk's text.
    std::size_t end = chunk.used;
    if (row + 1 < m_count) {
        const Place next = place(row + 1);
        if (next.chunk == here.chunk)
            end = next.offset;
    }
    return QByteArrayView(chunk.data + here.offset, static_cast<qsizetype>(end - here.offset));
}
