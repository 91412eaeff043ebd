// Writes where the program's main window puts its controls, as shell
// assignments for the tests that drive the window with real X input: the
// window's title and size, and each control as "x y width height" in the
// window's own coordinates.
//   zorvy-window-layout <file>
#include "view/WindowLayout.h"

#include <fstream>
#include <iostream>

namespace
{
void writeRectangle (std::ostream& out, const char* name, juce::Rectangle<int> inPanel)
{
    const auto inWindow = inPanel + view::WindowLayout::panel().getPosition();
    out << name << "=(" << inWindow.getX() << ' ' << inWindow.getY() << ' '
        << inWindow.getWidth() << ' ' << inWindow.getHeight() << ")\n";
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: zorvy-window-layout <file>\n";
        return 2;
    }

    std::ofstream out (argv[1]);
    using view::WindowLayout;
    const WindowLayout layout (WindowLayout::panel().getWidth());

    out << "mainWindowTitle=\"" << WindowLayout::windowTitle << "\"\n"
        << "mainWindowSize=(" << WindowLayout::windowWidth << ' ' << WindowLayout::windowHeight << ")\n";
    writeRectangle (out, "productLine", layout.productLine);
    writeRectangle (out, "helpButton", layout.helpButton);
    writeRectangle (out, "deviceLine", layout.deviceLine);
    writeRectangle (out, "statusLine", layout.statusLine);
    writeRectangle (out, "updateButton", layout.updateButton);
    writeRectangle (out, "progressBar", layout.progressBar);
    out.close();

    if (! out)
    {
        std::cerr << "zorvy-window-layout: could not write " << argv[1] << '\n';
        return 1;
    }

    return 0;
}
