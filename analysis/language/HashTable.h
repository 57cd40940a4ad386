#pragma once

#include "LanguageModel.h"

#include <cstddef>
#include <cstdint>

// A table by 64-bit hash, open addressing with linear probes, at most two
// thirds full (short probes, half the memory); key 0 is empty. The word
// models' tables, read at random on huge pages.
template <typename Value>
struct HashTable
{
    TableVector<std::uint64_t> keys;
    TableVector<Value> values;
    std::size_t mask = 0; // 0 for a table never reserved

    static std::size_t slotsFor(std::size_t count)
    {
        std::size_t size = 16;
        while (size < count + count / 2)
            size *= 2;
        return size;
    }

    void reserve(std::size_t count)
    {
        const std::size_t size = slotsFor(count);
        keys.assign(size, 0);
        values.assign(size, Value{});
        mask = size - 1;
    }

    Value &insert(std::uint64_t key)
    {
        std::size_t i = key & mask;
        while (keys[i] != 0 && keys[i] != key)
            i = (i + 1) & mask;
        keys[i] = key;
        return values[i];
    }

    const Value *find(std::uint64_t key) const
    {
        if (mask == 0)
            return nullptr;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            if (keys[i] == key)
                return &values[i];
            if (keys[i] == 0)
                return nullptr;
        }
    }
};
