#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace tabcontrol {

// A contiguous sequence with free room before its first element as well as after its last, so that
// inserting or removing at either end costs O(1) amortised: a strip that loses its first tab again and again
// moves nothing. An insertion or removal elsewhere moves the elements on the shorter side. The elements stay
// contiguous, so the sequence can be read as a span.
//
// Slots outside the elements hold default-constructed values: an element removed is replaced by T{}, so that
// what it owned (a string, an allocation) goes with it.
template <typename T>
class SlidingVector {
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    T &operator[](std::size_t index) { return m_buffer[m_head + index]; }
    const T &operator[](std::size_t index) const { return m_buffer[m_head + index]; }
    T &front() { return (*this)[0]; }
    T &back() { return (*this)[m_count - 1]; }
    const T &back() const { return (*this)[m_count - 1]; }

    T *begin() { return m_buffer.data() + m_head; }
    T *end() { return begin() + m_count; }
    const T *begin() const { return m_buffer.data() + m_head; }
    const T *end() const { return begin() + m_count; }

    std::span<T> span() { return {begin(), m_count}; }
    std::span<const T> span() const { return {begin(), m_count}; }
    operator std::span<const T>() const { return span(); }

    void insert(std::size_t at, T value) {
        if (at < m_count - at) {
            if (m_head == 0)
                grow(false);
            // Room before the first element: move the elements before `at` one place back.
            --m_head;
            std::move(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head + 1),
                      m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head + 1 + at),
                      m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head));
        } else {
            if (m_head + m_count == m_buffer.size())
                grow(true);
            const auto first = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head + at);
            std::move_backward(first, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head + m_count),
                               m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head + m_count + 1));
        }
        m_buffer[m_head + at] = std::move(value);
        ++m_count;
    }
    void push_back(T value) { insert(m_count, std::move(value)); }

    void erase(std::size_t at) {
        if (at < m_count - 1 - at) {
            const auto head = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head);
            std::move_backward(head, head + static_cast<std::ptrdiff_t>(at),
                               head + static_cast<std::ptrdiff_t>(at + 1));
            m_buffer[m_head] = T{};
            ++m_head;
        } else {
            const auto first = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head + at);
            std::move(first + 1, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head + m_count), first);
            m_buffer[m_head + m_count - 1] = T{};
        }
        --m_count;
        if (m_count == 0)
            m_head = m_buffer.size() / 2;
    }

    void assign(std::size_t count, const T &value) {
        clear();
        m_buffer.assign(count, value);
        m_count = count;
    }

    void clear() {
        m_buffer.clear();
        m_buffer.shrink_to_fit();
        m_head = 0;
        m_count = 0;
    }

private:
    // Twice the room, most of the new room on the side that ran out of it (an appending owner keeps
    // appending), a quarter of it on the other side.
    void grow(bool atBack) {
        std::vector<T> buffer(std::max<std::size_t>(8, 2 * m_count));
        const std::size_t slack = buffer.size() - m_count;
        const std::size_t head = atBack ? slack / 4 : slack - slack / 4;
        std::move(begin(), end(), buffer.begin() + static_cast<std::ptrdiff_t>(head));
        m_buffer = std::move(buffer);
        m_head = head;
    }

    std::vector<T> m_buffer;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

} // namespace tabcontrol
