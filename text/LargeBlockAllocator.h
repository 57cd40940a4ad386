#pragma once

#include <cstddef>
#include <new>

// Large blocks come straight from the kernel in 2 MiB-aligned mappings marked
// for transparent huge pages. A fresh 200 MB text otherwise costs tens of
// thousands of page faults before the first character is written, which
// dominates decoding a large text (scripts/bench: ten times slower at 100 MB).
// Below 32 MiB the heap keeps freed blocks mapped and hands them out again
// without faults, which is faster still, so smaller blocks stay with it.
// Tables that are built once and then read at random (the key search's
// language model) take huge pages from 2 MiB up instead: with small pages
// a random lookup would also miss the address cache (TLB).
void *allocateLargeBlock(std::size_t bytes);
void freeLargeBlock(void *block, std::size_t bytes) noexcept;
inline constexpr std::size_t largeBlockThreshold = std::size_t{32} << 20;
inline constexpr std::size_t hugePageSize = std::size_t{2} << 20;

template <typename T, std::size_t Threshold = largeBlockThreshold>
class LargeBlockAllocator
{
public:
    using value_type = T;
    template <typename U>
    struct rebind
    {
        using other = LargeBlockAllocator<U, Threshold>;
    };

    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U, Threshold> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < Threshold)
            return static_cast<T *>(::operator new(bytes));
        return static_cast<T *>(allocateLargeBlock(bytes));
    }

    void deallocate(T *block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < Threshold)
            ::operator delete(block);
        else
            freeLargeBlock(block, bytes);
    }

    friend bool operator==(const LargeBlockAllocator &, const LargeBlockAllocator &) noexcept
    {
        return true;
    }
};
