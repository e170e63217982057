#pragma once

#include "VbError.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

// An array with the bounds of the original platform: each dimension runs from its own lower to
// its own upper bound, both included. An index outside the bounds raises error 9 "Subscript out
// of range", as it did there, so a bad channel number in a file becomes a reported error and
// never a write outside the table.
template <typename T, std::size_t Rank = 1> class VbArray
{
    static_assert(Rank >= 1 && Rank <= 3, "one to three dimensions");

public:
    VbArray() = default;
    // An array of fixed bounds from the start (a lower and an upper bound per dimension).
    template <typename... Bounds>
    requires(sizeof...(Bounds) == 2 * Rank) explicit VbArray(Bounds... bounds) { ReDim(bounds...); }

    // Re-dimensions the array and sets every element to its empty value (ReDim).
    template <typename... Bounds> void ReDim(Bounds... bounds)
    {
        static_assert(sizeof...(Bounds) == 2 * Rank, "a lower and an upper bound per dimension");
        const int list[] = { static_cast<int>(bounds)... };
        std::size_t total = 1;
        for (std::size_t d = 0; d < Rank; ++d) {
            m_lower[d] = list[2 * d];
            m_count[d] = list[2 * d + 1] >= list[2 * d] ? list[2 * d + 1] - list[2 * d] + 1 : 0;
            total *= static_cast<std::size_t>(m_count[d]);
        }
        m_data.assign(total, Slot {});
    }

    // Re-dimensions the array keeping the elements whose indexes lie within both the old and the
    // new bounds (ReDim Preserve); new elements are empty.
    template <typename... Bounds> void ReDimPreserve(Bounds... bounds)
    {
        // Growing the last dimension's upper bound alone, as a reader does that extends a table
        // line by line, keeps every element in place (the first index runs fastest, as in the
        // original's arrays) and costs amortised constant time per new element.
        static_assert(sizeof...(Bounds) == 2 * Rank, "a lower and an upper bound per dimension");
        const int list[] = { static_cast<int>(bounds)... };
        constexpr std::size_t last = Rank - 1;
        bool onlyLastGrows = !m_data.empty() && list[2 * last] == m_lower[last]
            && list[2 * last + 1] - list[2 * last] + 1 >= m_count[last];
        for (std::size_t d = 0; d < last; ++d)
            onlyLastGrows = onlyLastGrows && list[2 * d] == m_lower[d]
                && list[2 * d + 1] - list[2 * d] + 1 == m_count[d];
        if (onlyLastGrows) {
            m_count[last] = list[2 * last + 1] - list[2 * last] + 1;
            std::size_t total = 1;
            for (std::size_t d = 0; d < Rank; ++d)
                total *= static_cast<std::size_t>(m_count[d]);
            m_data.resize(total);
            return;
        }
        VbArray old = std::move(*this);
        ReDim(bounds...);
        if (old.m_data.empty())
            return;
        std::array<int, Rank> index {};
        for (std::size_t d = 0; d < Rank; ++d)
            index[d] = std::max(m_lower[d], old.m_lower[d]);
        copyFrom(old, index, 0);
    }

    // Sets every element to its empty value, keeping the bounds.
    void Clear() { m_data.assign(m_data.size(), Slot {}); }
    // Removes the elements and the bounds (Erase).
    void Erase()
    {
        m_data.clear();
        m_lower.fill(0);
        m_count.fill(0);
    }

    bool empty() const { return m_data.empty(); }
    int LBound(int dimension = 1) const { return m_lower[dimension - 1]; }
    int UBound(int dimension = 1) const
    {
        return m_lower[dimension - 1] + m_count[dimension - 1] - 1;
    }

    template <typename... Index> T &operator()(Index... index)
    {
        return m_data[offset({ static_cast<int>(index)... })].value;
    }
    template <typename... Index> const T &operator()(Index... index) const
    {
        return m_data[offset({ static_cast<int>(index)... })].value;
    }

private:
    bool within(const std::array<int, Rank> &index) const
    {
        for (std::size_t d = 0; d < Rank; ++d)
            if (index[d] < m_lower[d] || index[d] >= m_lower[d] + m_count[d])
                return false;
        return true;
    }

    // Copies the elements of the other array, dimension by dimension from the given one.
    void copyFrom(VbArray &old, std::array<int, Rank> &index, std::size_t dimension)
    {
        const int first = std::max(m_lower[dimension], old.m_lower[dimension]);
        const int last = std::min(m_lower[dimension] + m_count[dimension],
            old.m_lower[dimension] + old.m_count[dimension]);
        for (int i = first; i < last; ++i) {
            index[dimension] = i;
            if (dimension + 1 < Rank)
                copyFrom(old, index, dimension + 1);
            else if (within(index) && old.within(index))
                m_data[offset(index)].value = std::move(old.m_data[old.offset(index)].value);
        }
    }

    // The element's place, the first index running fastest.
    std::size_t offset(std::array<int, Rank> index) const
    {
        std::size_t at = 0;
        std::size_t stride = 1;
        for (std::size_t d = 0; d < Rank; ++d) {
            const int i = index[d] - m_lower[d];
            if (i < 0 || i >= m_count[d])
                vb::Raise(vb::errors::SubscriptOutOfRange);
            at += stride * static_cast<std::size_t>(i);
            stride *= static_cast<std::size_t>(m_count[d]);
        }
        return at;
    }

    // A wrapper, so that an array of Booleans hands out real references.
    struct Slot
    {
        T value {};
    };

    std::array<int, Rank> m_lower {};
    std::array<int, Rank> m_count {};
    std::vector<Slot> m_data;
};
