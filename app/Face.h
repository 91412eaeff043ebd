#pragma once

// How the program shows a run: in its window wherever there is a display, or
// only in lines on standard error, as the Windows console companion does for
// the scripts that wait for it.
enum class Face
{
    window,
    lines
};
