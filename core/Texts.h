#pragma once

#include "core/Verdict.h"

#include <string>

namespace core
{
// The texts of an update that a user reads, the same in the program's
// window, in its lines on standard error and on the web page. Texts that
// only one front end has (its command line, the browser's permission) stay
// with it.
class Texts
{
public:
    static std::string help();
    static std::string helpTitle();
    static std::string helpButton();
    static std::string helpButtonTip();
    static std::string updateButton();
    static std::string updateButtonTip();
    static std::string progressCaption();

    // The product line before the image is known, and with it.
    static std::string productLineBeforeInfo();
    static std::string productLine (const std::string& productName, const std::string& version, const std::string& svnNumber, bool standIn);
    static std::string standInNotice();

    static std::string device (const std::string& deviceName);
    static std::string deviceNotFound();
    static std::string deviceSearching();
    // "boot mode" or "normal mode".
    static std::string deviceMode (bool bootMode);
    // Where several pedals are offered: the device line's caption, and each
    // pedal by its name and mode.
    static std::string deviceChoiceCaption();
    static std::string pedalChoice (const std::string& deviceName);
    static std::string status (const std::string& text);
    // What the status line says of a pedal found that is not in boot mode.
    static std::string notInBootMode();
    // What the status line says while an update runs, by its part.
    static std::string underWay (bool restarting, int secondsLeft);
    static std::string verdict (Verdict verdict);
};
} // namespace core
