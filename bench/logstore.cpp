#include "logstore.h"

#include <cstring>
#include <limits>
#include <stdexcept>

LogStore::LogStore()
    : m_encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless) {}

LogStore::~LogStore() = default;

void LogStore::append(QStringView line) {
    // Everything that can fail (allocation) happens before the line is counted, so a failure leaves the
    // store as it was: at most an empty page or chunk is kept for the next append.
    const std::size_t worstCase = static_cast<std::size_t>(m_encoder.requiredSpace(line.size()));
    if (worstCase <= ChunkBytes) {
        char *begin = reserveInLastChunk(worstCase);
        char *end = m_encoder.appendToBuffer(begin, line);
        const std::size_t bytes = static_cast<std::size_t>(end - begin);
        Chunk &chunk = m_chunks.back();
        appendEntry(static_cast<std::uint32_t>(m_chunks.size() - 1), static_cast<std::uint32_t>(chunk.used));
        chunk.used += bytes;
        m_textBytes += static_cast<qsizetype>(bytes);
        return;
    }

    // A line longer than a chunk gets a chunk of its own, of its exact size; no later line is put into it.
    const QByteArray bytes = line.toUtf8();
    Chunk own;
    own.capacity = static_cast<std::size_t>(bytes.size());
    own.used = own.capacity;
    own.data = std::make_unique<char[]>(own.capacity);
    std::memcpy(own.data.get(), bytes.constData(), own.capacity);
    if (m_chunks.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("LogStore: too many chunks");
    m_chunks.push_back(std::move(own));
    try {
        appendEntry(static_cast<std::uint32_t>(m_chunks.size() - 1), 0);
    } catch (...) {
        m_chunks.pop_back();
        throw;
    }
    m_textBytes += bytes.size();
}

char *LogStore::reserveInLastChunk(std::size_t bytes) {
    // Only regular chunks take further lines, so that offsets always fit in an entry.
    const bool fits = !m_chunks.empty() && m_chunks.back().capacity == ChunkBytes &&
                      ChunkBytes - m_chunks.back().used >= bytes;
    if (!fits) {
        if (m_chunks.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("LogStore: too many chunks");
        Chunk fresh;
        fresh.data = std::make_unique<char[]>(ChunkBytes);
        fresh.capacity = ChunkBytes;
        m_chunks.push_back(std::move(fresh));
    }
    Chunk &chunk = m_chunks.back();
    return chunk.data.get() + chunk.used;
}

void LogStore::appendEntry(std::uint32_t chunk, std::uint32_t offset) {
    const auto page = static_cast<std::size_t>(m_count) / EntriesPerPage;
    if (page == m_pages.size())
        m_pages.push_back(std::make_unique<Entry[]>(EntriesPerPage));
    m_pages[page][static_cast<std::size_t>(m_count) % EntriesPerPage] = Entry{chunk, offset};
    ++m_count;
}

const LogStore::Entry &LogStore::entry(qsizetype row) const {
    const auto index = static_cast<std::size_t>(row);
    return m_pages[index / EntriesPerPage][index % EntriesPerPage];
}

QByteArrayView LogStore::utf8(qsizetype row) const {
    if (row < 0 || row >= m_count)
        return {};
    const Entry &here = entry(row);
    const Chunk &chunk = m_chunks[here.chunk];
    // A line ends where the next line of the same chunk starts, or at the end of the chunk's text.
    std::size_t end = chunk.used;
    if (row + 1 < m_count) {
        const Entry &next = entry(row + 1);
        if (next.chunk == here.chunk)
            end = next.offset;
    }
    return QByteArrayView(chunk.data.get() + here.offset, static_cast<qsizetype>(end - here.offset));
}

QString LogStore::line(qsizetype row) const {
    if (row < 0 || row >= m_count)
        return {};
    return QString::fromUtf8(utf8(row));
}

qsizetype LogStore::allocatedBytes() const {
    std::size_t bytes = m_chunks.capacity() * sizeof(Chunk) + m_pages.capacity() * sizeof(m_pages[0]) +
                        m_pages.size() * EntriesPerPage * sizeof(Entry);
    for (const Chunk &chunk : m_chunks)
        bytes += chunk.capacity;
    return static_cast<qsizetype>(bytes);
}
