#pragma once

#include <cstdint>

// A 32-bit linear congruential generator. The same start number always
// gives the same sequence, which is what lets a user repeat an encoding.
class RandomGenerator
{
public:
    explicit RandomGenerator(std::int32_t startNumber)
        : m_state(static_cast<std::uint32_t>(startNumber))
    {
    }

    // One step, then the upper half of the 64-bit product state × range.
    std::uint32_t below(std::uint32_t range)
    {
        m_state = m_state * 134775813u + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{m_state} * range) >> 32);
    }

    std::uint32_t state() const { return m_state; }

private:
    std::uint32_t m_state;
};
