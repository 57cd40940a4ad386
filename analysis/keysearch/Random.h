#pragma once

#include <cmath>
#include <cstdint>

// A small mixing generator (the splitmix64 steps): the numbers a restart
// draws follow from its start value alone.
class Random
{
public:
    explicit Random(std::uint64_t start) : m_state(start) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t below(std::uint32_t range)
    {
        return static_cast<std::uint32_t>(((next() >> 32) * range) >> 32);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // Whether unit() < exp(logChance), drawing as unit() does. unit() is a
    // multiple of 2^-53, so below e^-37 (< 2^-53) only a draw of 0 passes:
    // the same answer without exp(), which most moves of an annealing's cool
    // end would cost.
    bool chance(double logChance) { return passes(unit(), logChance); }
    // Whether a draw of unit() passes against exp(logChance), as chance()
    // decides it; the higher logChance, the more draws pass.
    static bool passes(double draw, double logChance)
    {
        if (logChance < -37.0)
            return draw == 0.0 && std::exp(logChance) > 0.0;
        return draw < std::exp(logChance);
    }

private:
    std::uint64_t m_state;
};
