#include "support/TestRunner.h"

#include <X11/Xlib.h>

namespace
{
// JUCE installs handlers that let X errors pass (a window that the window
// manager has just destroyed, for instance) only when it runs an application.
// Without them Xlib's default handler ends the whole test program, so the
// tests install the same tolerance and meet X as the program does.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    XSetErrorHandler (ignoreXError);
    return testing_support::runAllTests (argc, argv);
}
