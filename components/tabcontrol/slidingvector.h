#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace tabcontrol {

// A contiguous sequence with free room before its first element as well as after its last, so that
// inserting or removing at either end costs O(1) amortised: a strip that loses its first tab again and again
// moves nothing. An insertion or removal elsewhere moves the elements on the shorter side. The elements stay
// contiguous, so the sequence can be read as a span.
//
// Only the elements are alive: the free room holds no objects, so that growing moves the elements alone and
// clearing destroys only them, and an element removed is destroyed at once, with what it owned.
template <typename T>
class SlidingVector {
public:
    SlidingVector() = default;
    SlidingVector(const SlidingVector &other) requires std::copy_constructible<T> {
        reserveExactly(other.m_count, 0);
        std::uninitialized_copy(other.begin(), other.end(), m_storage);
        m_count = other.m_count;
    }
    SlidingVector(SlidingVector &&other) noexcept
        : m_storage(std::exchange(other.m_storage, nullptr))
        , m_capacity(std::exchange(other.m_capacity, 0))
        , m_head(std::exchange(other.m_head, 0))
        , m_count(std::exchange(other.m_count, 0)) {}
    SlidingVector &operator=(const SlidingVector &other) requires std::copy_constructible<T> {
        if (this != &other) {
            SlidingVector copy(other);
            swap(copy);
        }
        return *this;
    }
    SlidingVector &operator=(SlidingVector &&other) noexcept {
        if (this != &other) {
            release();
            swap(other);
        }
        return *this;
    }
    ~SlidingVector() { release(); }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    T &operator[](std::size_t index) { return begin()[index]; }
    const T &operator[](std::size_t index) const { return begin()[index]; }
    T &front() { return (*this)[0]; }
    T &back() { return (*this)[m_count - 1]; }
    const T &back() const { return (*this)[m_count - 1]; }

    T *begin() { return m_storage + m_head; }
    T *end() { return begin() + m_count; }
    const T *begin() const { return m_storage + m_head; }
    const T *end() const { return begin() + m_count; }

    std::span<T> span() { return {begin(), m_count}; }
    std::span<const T> span() const { return {begin(), m_count}; }
    operator std::span<const T>() const { return span(); }

    void insert(std::size_t at, const T &value) { insert(at, T(value)); }
    void insert(std::size_t at, T &&value) {
        if (at < m_count - at) {
            if (m_head == 0)
                grow(false);
            // Room before the first element: the elements before `at` move one place back.
            T *first = begin();
            if (at == 0) {
                std::construct_at(first - 1, std::move(value));
            } else {
                std::construct_at(first - 1, std::move(first[0]));
                std::move(first + 1, first + at, first);
                first[at - 1] = std::move(value);
            }
            --m_head;
        } else {
            if (m_head + m_count == m_capacity)
                grow(true);
            T *first = begin();
            if (at == m_count) {
                std::construct_at(first + m_count, std::move(value));
            } else {
                std::construct_at(first + m_count, std::move(first[m_count - 1]));
                std::move_backward(first + at, first + m_count - 1, first + m_count);
                first[at] = std::move(value);
            }
        }
        ++m_count;
    }
    void push_back(T &&value) { insert(m_count, std::move(value)); }
    void push_back(const T &value) { insert(m_count, value); }

    void erase(std::size_t at) {
        T *first = begin();
        if (at < m_count - 1 - at) {
            std::move_backward(first, first + at, first + at + 1);
            std::destroy_at(first);
            ++m_head;
        } else {
            std::move(first + at + 1, first + m_count, first + at);
            std::destroy_at(first + m_count - 1);
        }
        --m_count;
        if (m_count == 0)
            m_head = m_capacity / 2;
    }

    void assign(std::size_t count, const T &value) {
        release();
        reserveExactly(count, 0);
        std::uninitialized_fill_n(m_storage, count, value);
        m_count = count;
    }

    // Removes every element and keeps the room, as std::vector's clear() does: a sequence filled again
    // allocates nothing, and emptying a long one costs its elements' destruction alone (giving a large block
    // back to the system costs as much again). The room goes with the sequence.
    void clear() {
        std::destroy(begin(), end());
        m_count = 0;
        m_head = m_capacity / 2;
    }

private:
    // Removes every element and gives the room back.
    void release() {
        std::destroy(begin(), end());
        if (m_storage)
            std::allocator<T>().deallocate(m_storage, m_capacity);
        m_storage = nullptr;
        m_capacity = 0;
        m_head = 0;
        m_count = 0;
    }

    void swap(SlidingVector &other) noexcept {
        std::swap(m_storage, other.m_storage);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_head, other.m_head);
        std::swap(m_count, other.m_count);
    }

    // Room for `capacity` elements, the first at `head`; only for an empty sequence.
    void reserveExactly(std::size_t capacity, std::size_t head) {
        m_storage = capacity > 0 ? std::allocator<T>().allocate(capacity) : nullptr;
        m_capacity = capacity;
        m_head = head;
    }

    // Twice the room, most of the new room on the side that ran out of it (an appending owner keeps
    // appending), a quarter of it on the other side. Only the elements move.
    void grow(bool atBack) {
        const std::size_t capacity = std::max<std::size_t>(8, 2 * m_count);
        const std::size_t slack = capacity - m_count;
        const std::size_t head = atBack ? slack / 4 : slack - slack / 4;
        T *storage = std::allocator<T>().allocate(capacity);
        std::uninitialized_move(begin(), end(), storage + head);
        std::destroy(begin(), end());
        if (m_storage)
            std::allocator<T>().deallocate(m_storage, m_capacity);
        m_storage = storage;
        m_capacity = capacity;
        m_head = head;
    }

    T *m_storage = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

} // namespace tabcontrol
