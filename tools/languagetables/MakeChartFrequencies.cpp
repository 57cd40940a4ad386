// make_chart_frequencies OUTPUT SOURCES... (Command.h): see Outputs.h, writeChartFrequencies.
#include "Command.h"
#include "Outputs.h"

int main(int argc, char **argv)
{
    return languagetables::runCommand(argc, argv, "make_chart_frequencies", false,
                                      languagetables::writeChartFrequencies);
}
