// make_pattern_words OUTPUT SOURCES... (Command.h): see Outputs.h, writePatternWords.
#include "Command.h"
#include "Outputs.h"

int main(int argc, char **argv)
{
    return languagetables::runCommand(argc, argv, "make_pattern_words", false,
                                      languagetables::writePatternWords);
}
