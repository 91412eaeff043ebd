/*
 * Builds each text a user reads as a fresh string from a static function, with no state kept
 * between calls. Composite texts are assembled from simpler ones: deviceNotFound and
 * deviceSearching wrap their words with device, pedalChoice takes its mode from deviceMode through
 * isBootModeName, verdict gives its first reason through notInBootMode, and productLine appends
 * standInNotice. A wording changed in one place therefore reaches every text built on it.
 */
#include "core/Texts.h"

#include "core/BootMode.h"

namespace core
{
std::string Texts::help()
{
    return "Firmware Update Procedure. \n"
           "The procedure requires a PC or Mac with a standard USB Interface and a 9V/100mA DC power supply. \n"
           "\n"
           "Do following steps before you start the firmware update application on your PC or Mac: \n"
           " 1. Unplug all cables from the pedal. \n"
           " 2. Remove the battery. \n"
           " 3. Connect the pedal to a PC or Mac with the USB cable. \n"
           " 4. Press and hold the footswitch on the pedal. \n"
           " 5. Insert a DC plug with 9V/100mA power supply. \n"
           " 6. Check that the LED on the pedal turns on with green light. \n"
           " 7. Release the footswitch. \n"
           "\n"
           "Now your PC or Mac will recognize the pedal which is ready to receive a new firmware: \n"
           " 8. Launch the firmware update application. \n"
           " 9. (STEP1) Select the pedal in the combo box (see note). \n"
           "10. (STEP2) Press the update button when it turns green. \n"
           "11. Wait for the progress bar to reach 100% and for the pedal to automatically restart. \n"
           "\n"
           "Note: You should select \"USB Audio Device\", if you use Windows XP.\n"
           "\n"
           "\n"
           "Trouble Shooting:\n"
           " - Please quit any MIDI related application on your PC or Mac.\n";
}

std::string Texts::helpTitle()
{
    return "Firmware Update Help";
}

std::string Texts::helpButton()
{
    return "Help";
}

std::string Texts::helpButtonTip()
{
    return "click here to get help";
}

std::string Texts::updateButton()
{
    return "update";
}

std::string Texts::updateButtonTip()
{
    return "click here to update the product";
}

std::string Texts::progressCaption()
{
    return "Update progress:";
}

std::string Texts::productLineBeforeInfo()
{
    return "This software updater will update your Firmware";
}

// For productName P, version V, svnNumber N and standIn false the result is "This software updater
// will update your P firmware to version V - RN". With standIn true, the notice follows on a
// second line in parentheses.
std::string Texts::productLine (const std::string& productName, const std::string& version, const std::string& svnNumber, bool standIn)
{
    const auto line = "This software updater will update your " + productName + " firmware to version " + version + " - R" + svnNumber;
    // On a line of its own, so that the product line is not squeezed.
    return standIn ? line + "\n(" + standInNotice() + ")" : line;
}

std::string Texts::standInNotice()
{
    return "stand-in firmware for testing: not for a real pedal";
}

std::string Texts::device (const std::string& deviceName)
{
    return "Device: " + deviceName;
}

std::string Texts::deviceNotFound()
{
    return device ("Not found");
}

std::string Texts::deviceSearching()
{
    return device ("Searching\xe2\x80\xa6");
}

std::string Texts::deviceMode (bool bootMode)
{
    return bootMode ? "boot mode" : "normal mode";
}

std::string Texts::deviceChoiceCaption()
{
    return "Device:";
}

// The mode is judged from the name alone, through isBootModeName: a name N that it takes for boot
// mode gives "N (boot mode)", and any other gives "N (normal mode)".
std::string Texts::pedalChoice (const std::string& deviceName)
{
    return deviceName + " (" + deviceMode (isBootModeName (deviceName)) + ")";
}

std::string Texts::status (const std::string& text)
{
    return "Status: " + text;
}

std::string Texts::notInBootMode()
{
    return "Device is not in boot mode";
}

// secondsLeft is written as given, with no rounding or lower limit: restarting true with 7 gives
// "The pedal is restarting: keep it connected. 7 s left".
std::string Texts::underWay (bool restarting, int secondsLeft)
{
    const auto timeLeft = std::to_string (secondsLeft) + " s left";
    if (restarting)
        return "The pedal is restarting: keep it connected. " + timeLeft;

    return "Updating: keep the pedal connected. " + timeLeft;
}

// Success returns early with its own sentence. Each failure starts from one shared sentence;
// notInBootMode, pedalGone and pedalNotIdentified add their reason in parentheses, while failed
// falls through to the bare sentence.
std::string Texts::verdict (Verdict verdict)
{
    if (verdict == Verdict::succeeded)
        return "Firmware upgrade successful";

    std::string failure ("Firmware upgrade failed. Please try again");
    switch (verdict)
    {
        case Verdict::notInBootMode:      return failure + " (" + notInBootMode() + ")";
        case Verdict::pedalGone:          return failure + " (Device is no longer connected)";
        case Verdict::pedalNotIdentified: return failure + " (Several pedals answered after the restart: unplug the others)";
        case Verdict::succeeded:
        case Verdict::failed:             break;
    }
    return failure;
}
} // namespace core
