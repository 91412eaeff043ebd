/*
 * Gives an update's verdict as the sentence a user reads: success has its own, and every failure
 * shares one sentence, to which notInBootMode, pedalGone and pedalNotIdentified add their reason
 * in parentheses.
 */
#include "core/Verdict.h"

namespace core
{
std::string verdictText (Verdict verdict)
{
    if (verdict == Verdict::succeeded)
        return "Firmware upgrade successful";

    std::string failure ("Firmware upgrade failed. Please try again");
    switch (verdict)
    {
        case Verdict::notInBootMode: return failure + " (Device is not in boot mode)";
        case Verdict::pedalGone: return failure + " (Device is no longer connected)";
        case Verdict::pedalNotIdentified: return failure + " (Several pedals answered after the restart: unplug the others)";
        case Verdict::succeeded:
        case Verdict::failed: break;
    }
    return failure;
}
} // namespace core
