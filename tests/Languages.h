#pragma once

#include "analysis/language/LinkedLanguages.h"

// The program's own languages, built once for all the tests of a test
// program, as the program builds them once.
namespace testsupport {

inline LinkedLanguages &linkedLanguages()
{
    static LinkedLanguages linked;
    return linked;
}

inline const LanguageResources &language(Language language)
{
    return linkedLanguages().get(language);
}

} // namespace testsupport
