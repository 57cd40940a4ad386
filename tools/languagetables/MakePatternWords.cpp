// make_pattern_words OUTPUT CORPUS... [--words LIST...]: see Outputs.h, writePatternWords.
#include "Command.h"
#include "Outputs.h"

int main(int argc, char **argv)
{
    return languagetables::runCommand(argc, argv, "make_pattern_words", false,
                                      languagetables::writePatternWords);
}
