// make_ngram_tables OUTPUT SOURCES... (Command.h): see Outputs.h, writeNgramTables.
#include "Command.h"
#include "Outputs.h"

int main(int argc, char **argv)
{
    return languagetables::runCommand(argc, argv, "make_ngram_tables", true,
                                      languagetables::writeNgramTables);
}
