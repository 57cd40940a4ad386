// make_word_model OUTPUT SOURCES... (Command.h): see Outputs.h, writeWordModel.
#include "Command.h"
#include "Outputs.h"

int main(int argc, char **argv)
{
    return languagetables::runCommand(argc, argv, "make_word_model", true,
                                      languagetables::writeWordModel);
}
