/*
 * Starts the engine tests by passing the arguments to runAllTests.
 */
#include "support/TestRunner.h"

int main (int argc, char** argv)
{
    return testing_support::runAllTests (argc, argv);
}
