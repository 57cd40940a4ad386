/*
 * Maps anonymous memory aligned to 2 MB and asks the kernel for huge pages. Freeing recomputes the
 * mapped size, so it needs the byte count given at allocation.
 */
#include "LargeBlockAllocator.h"

#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

std::size_t mappedSize(std::size_t bytes)
{
    // Rounds up to whole huge pages: 3 MB becomes 4 MB.
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

} // namespace

void *allocateLargeBlock(std::size_t bytes)
{
    const std::size_t size = mappedSize(bytes);
    // Map one huge page more than needed and trim both ends to alignment.
    void *mapped = ::mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // A start 0.5 MB past a boundary loses 1.5 MB in front and 0.5 MB behind.
    const std::uintptr_t aligned = (start + hugePage - 1) & ~(hugePage - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + size + hugePage - (aligned + size); tail > 0)
        ::munmap(reinterpret_cast<void *>(aligned + size), tail);
    ::madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
}

void freeLargeBlock(void *block, std::size_t bytes) noexcept
{
    ::munmap(block, mappedSize(bytes));
}
