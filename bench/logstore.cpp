#include "logstore.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include <sys/mman.h>

namespace {

// Writes the line's code units narrowed to bytes and tells whether every one was ASCII, which is what almost
// every log line is: its UTF-8 is then exactly what was written, in one pass over the text that the compiler
// turns into a loop over many characters at a time (no early exit). Otherwise the caller encodes the line.
bool narrowedAscii(char *out, QStringView line) {
    const char16_t *in = line.utf16();
    const std::size_t size = static_cast<std::size_t>(line.size());
    char16_t any = 0;
    for (std::size_t i = 0; i < size; ++i) {
        any |= in[i];
        out[i] = static_cast<char>(in[i]);
    }
    return any < 0x80;
}

} // namespace

static_assert(LogStore::ChunkBytes <= LogStore::EntryOffsetMask, "a chunk's offsets must fit in an entry");
static_assert(LogStore::EntriesPerPage <= LogStore::EntryDistanceMax,
              "a page's chunk distances must fit in an entry");

LogStore::LogStore()
    : m_encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless) {}

LogStore::~LogStore() = default;

void LogStore::append(QStringView line) {
    // Everything that can fail (allocation) happens before the line is counted, so a failure leaves the
    // store as it was: at most an empty page or chunk is kept for the next append.
    // Text written beyond a chunk's used bytes is not part of it until `used` moves past it, so an ASCII
    // guess that fails costs only the pass that found out.
    const auto asciiSize = static_cast<std::size_t>(line.size());
    if (asciiSize <= ChunkBytes) {
        char *begin = reserveInLastChunk(asciiSize);
        if (narrowedAscii(begin, line)) {
            commitToLastChunk(asciiSize);
            return;
        }
    }
    const auto worstCase = static_cast<std::size_t>(m_encoder.requiredSpace(line.size()));
    if (worstCase <= ChunkBytes) {
        char *begin = reserveInLastChunk(worstCase);
        commitToLastChunk(static_cast<std::size_t>(m_encoder.appendToBuffer(begin, line) - begin));
        return;
    }

    // A line longer than a chunk gets a chunk of its own, of its exact size; no later line is put into it.
    const QByteArray bytes = line.toUtf8();
    Chunk own;
    own.capacity = static_cast<std::size_t>(bytes.size());
    own.used = own.capacity;
    own.own = std::make_unique_for_overwrite<char[]>(own.capacity);
    own.data = own.own.get();
    own.bytesBefore = m_textBytes;
    std::memcpy(own.data, bytes.constData(), own.capacity);
    m_chunks.push_back(std::move(own));
    try {
        appendEntry(m_chunks.size() - 1, 0);
    } catch (...) {
        m_chunks.pop_back();
        throw;
    }
    m_textBytes += bytes.size();
}

char *LogStore::reserveInLastChunk(std::size_t bytes) {
    // Only shared chunks take further lines, so that offsets always fit in an entry.
    const bool fits =
        !m_chunks.empty() && m_chunks.back().shared && ChunkBytes - m_chunks.back().used >= bytes;
    if (!fits) {
        const bool fromSlab = m_textBytes >= SlabThreshold;
        Chunk fresh;
        if (fromSlab) {
            fresh.data = sharedChunkMemory();
        } else {
            // Not zeroed: only the bytes that lines are written to are ever read.
            fresh.own = std::make_unique_for_overwrite<char[]>(ChunkBytes);
            fresh.data = fresh.own.get();
        }
        fresh.capacity = ChunkBytes;
        fresh.shared = true;
        fresh.bytesBefore = m_textBytes;
        m_chunks.push_back(std::move(fresh));
        // Taken from the slab only once the chunk is kept.
        if (fromSlab)
            m_slabUsed += ChunkBytes;
    }
    Chunk &chunk = m_chunks.back();
    return chunk.data + chunk.used;
}

char *LogStore::sharedChunkMemory() {
    if (m_slabs.empty() || SlabBytes - m_slabUsed < ChunkBytes) {
        void *memory = std::aligned_alloc(SlabBytes, SlabBytes);
        if (!memory)
            throw std::bad_alloc();
        Slab slab(static_cast<char *>(memory));
#ifdef MADV_HUGEPAGE
        // Only advice: where the system has no huge pages to give, the slab works all the same.
        madvise(memory, SlabBytes, MADV_HUGEPAGE);
#endif
        m_slabs.push_back(std::move(slab));
        m_slabUsed = 0;
    }
    return m_slabs.back().get() + m_slabUsed;
}

void LogStore::SlabFree::operator()(char *slab) const {
    std::free(slab);
}

void LogStore::commitToLastChunk(std::size_t bytes) {
    Chunk &chunk = m_chunks.back();
    appendEntry(m_chunks.size() - 1, chunk.used);
    chunk.used += bytes;
    m_textBytes += static_cast<qsizetype>(bytes);
}

void LogStore::appendEntry(std::size_t chunk, std::size_t offset) {
    const auto index = static_cast<std::size_t>(m_count);
    if (index / EntriesPerPage == m_pages.size())
        m_pages.push_back(Page{chunk, std::make_unique_for_overwrite<std::uint32_t[]>(EntriesPerPage)});
    Page &page = m_pages.back();
    // Each stored line opens at most one chunk (a chunk left empty by a failed append is reused), so this
    // holds; the check keeps a broken assumption from corrupting the index.
    const std::size_t distance = chunk - page.firstChunk;
    if (distance > EntryDistanceMax || offset > EntryOffsetMask)
        throw std::length_error("LogStore: a line's place does not fit in the index");
    page.entries[index % EntriesPerPage] = static_cast<std::uint32_t>(distance << EntryOffsetBits | offset);
    ++m_count;
}

QString LogStore::line(qsizetype row) const {
    if (row < 0 || row >= m_count)
        return {};
    return QString::fromUtf8(utf8(row));
}

qsizetype LogStore::textOffset(qsizetype row) const {
    if (row >= m_count)
        return m_textBytes;
    const Place here = place(row);
    return m_chunks[here.chunk].bytesBefore + static_cast<qsizetype>(here.offset);
}

qsizetype LogStore::textBytes(qsizetype first, qsizetype end) const {
    return textOffset(end) - textOffset(first);
}

LogStore::Run LogStore::run(qsizetype first, qsizetype end) const {
    const Place start = place(first);
    // The rows of a chunk follow each other: the run ends at the first row in a later chunk.
    qsizetype inChunk = first + 1;
    qsizetype beyond = end;
    while (inChunk < beyond) {
        const qsizetype middle = inChunk + (beyond - inChunk) / 2;
        if (place(middle).chunk == start.chunk)
            inChunk = middle + 1;
        else
            beyond = middle;
    }
    const Chunk &chunk = m_chunks[start.chunk];
    const std::size_t textEnd =
        inChunk < m_count && place(inChunk).chunk == start.chunk ? place(inChunk).offset : chunk.used;
    return Run{inChunk,
               QByteArrayView(chunk.data + start.offset, static_cast<qsizetype>(textEnd - start.offset))};
}

qsizetype LogStore::allocatedBytes() const {
    std::size_t bytes = m_chunks.capacity() * sizeof(Chunk) + m_pages.capacity() * sizeof(Page) +
                        m_pages.size() * EntriesPerPage * sizeof(std::uint32_t);
    for (const Chunk &chunk : m_chunks) {
        if (chunk.own)
            bytes += chunk.capacity;
    }
    bytes += m_slabs.capacity() * sizeof(Slab) + m_slabs.size() * SlabBytes;
    return static_cast<qsizetype>(bytes);
}
