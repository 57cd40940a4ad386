#pragma once

#include "LanguageResources.h"

#include "analysis/LanguageDescription.h"

#include <span>

// The languages a window offers and reads: their descriptions, in the
// menu's order, and each one's resources. The program's are LinkedLanguages;
// a window test may hand in a small set of its own.
class Languages
{
public:
    virtual ~Languages() = default;

    virtual std::span<const LanguageDescription> list() const = 0;
    // Starts building the language in the background, unless it is built
    // or being built.
    virtual void prepare(Language language) = 0;
    // Whether get() would return at once.
    virtual bool ready(Language language) = 0;
    // The language, once built; waits for it. A build that failed (out of
    // memory) raises its failure here, and the next call tries again.
    virtual const LanguageResources &get(Language language) = 0;

    const LanguageDescription &description(Language language) const
    {
        return list()[language.index];
    }
};
