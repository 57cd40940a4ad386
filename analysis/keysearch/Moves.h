#pragma once

#include "SearchProblem.h"

#include <array>
#include <utility>

// The changes the annealer tries on a key, each with its exact undo.

// Two positions trade their symbols.
struct Swap
{
    int a;
    int b;

    void apply(Slots &slots) const { exchange(slots, a, b); }
    void undo(Slots &slots) const { exchange(slots, a, b); }
    std::array<int, 2> positions() const { return {a, b}; }

    static void exchange(Slots &slots, int i, int j)
    {
        std::swap(slots[static_cast<std::size_t>(i)], slots[static_cast<std::size_t>(j)]);
    }
};

// Three positions move their symbols round: a's to c, c's to b, b's to a.
// Two wrong letters in a chain (w read as v, v read as x) are set right
// only so: each swap alone makes the text read worse.
struct Rotation
{
    int a;
    int b;
    int c;

    void apply(Slots &slots) const
    {
        Swap::exchange(slots, a, b);
        Swap::exchange(slots, b, c);
    }
    void undo(Slots &slots) const
    {
        Swap::exchange(slots, b, c);
        Swap::exchange(slots, a, b);
    }
    std::array<int, 3> positions() const { return {a, b, c}; }
};

// Two swaps at once: a rare word with two wrong letters, each of them
// nowhere else in the text ("pasquex" for "vasquez"), reads better only when
// both are set right, and worse after either swap alone.
struct TwoSwaps
{
    Swap first;
    Swap second;

    void apply(Slots &slots) const
    {
        first.apply(slots);
        second.apply(slots);
    }
    void undo(Slots &slots) const
    {
        second.undo(slots);
        first.undo(slots);
    }
    std::array<int, 4> positions() const { return {first.a, first.b, second.a, second.b}; }
};
