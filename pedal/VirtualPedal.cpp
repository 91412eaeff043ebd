/*
 * Plays the pedal's side of the SysEx exchange on top of a PedalPorts. Host messages come in
 * through receive or receiveAt, are filtered by header and presence, and are dispatched by command
 * byte to answer pings and SVN queries or to feed update frames into the BlockAssembler. A closing
 * frame checks the assembled firmware and may take its revision. It then drops the ports and, if
 * the settings allow, powers up again in normal mode from the ActionTimer. stateLock guards boot
 * mode, presence, revision and the update counters, which host calls and timer actions share;
 * accepted, ignored, rejected and lost steps go to the PedalRecord with their times.
 */
#include "pedal/VirtualPedal.h"

#include "pedal/FirmwareCheck.h"
#include "protocol/SevenBit.h"
#include "protocol/SvnNumber.h"

namespace pedal
{
namespace
{
// A byte in the packed block of the changed data frame: past the block index
// and count, so that only the firmware's CRC-32 can tell.
constexpr size_t changedBlockByte = 3 * (protocol::groupSize + 1) + 2;

// Two hex digits padded with a zero, e.g. 5 becomes "05", for naming unknown commands in the
// record.
juce::String hexByte (juce::uint8 byte)
{
    return juce::String::toHexString (static_cast<int> (byte)).paddedLeft ('0', 2);
}
} // namespace

// present starts false, so receiveAt ignores frames until powerUp has run.
VirtualPedal::VirtualPedal (const PedalSettings& pedalSettings, PedalPorts& pedalPorts, timing::Clock& clockToUse, juce::File recordFile)
    : settings (pedalSettings),
      clock (clockToUse),
      ports (pedalPorts),
      record (std::move (recordFile)),
      bootMode (pedalSettings.bootMode),
      revision (pedalSettings.revision),
      noise (pedalSettings.modelId),
      timer (clockToUse)
{
    record.setRevision (revision);
}

VirtualPedal::~VirtualPedal()
{
    // The timer is stopped before the ports go, since its actions use this pedal and its ports.
    timer.stop();
    ports.disappear();
}

void VirtualPedal::start()
{
    // With a delay, the pedal appears later through plugIn, which also records the event;
    // otherwise powerUp shows it at once with no record entry.
    if (settings.appearAfterMs > 0.0)
        timer.schedule (settings.appearAfterMs, [this] { plugIn (settings.bootMode); });
    else
        powerUp (settings.bootMode);

    // scheduleNoise re-arms itself, so one call keeps the noise going.
    if (settings.noiseIntervalMs > 0.0)
        scheduleNoise();
}

void VirtualPedal::unplug()
{
    {
        const juce::ScopedLock sl (stateLock);
        // present is cleared before the ports go, so a frame arriving in between is ignored as
        // "frame while restarting" rather than handled.
        present = false;
    }
    ports.disappear();
    record.addEvent (clock.now(), PedalRecord::Verdict::accepted, "unplugged");
}

void VirtualPedal::plugIn (bool inBootMode)
{
    powerUp (inBootMode);
    record.addEvent (clock.now(), PedalRecord::Verdict::accepted, "plugged in as " + getPortName());
}

void VirtualPedal::powerUp (bool inBootMode)
{
    {
        const juce::ScopedLock sl (stateLock);
        // Boot mode is set before getPortName runs, so the ports appear under the boot or normal
        // name that matches.
        bootMode = inBootMode;
        present = true;
    }
    ports.appear (getPortName(), *this);
}

void VirtualPedal::receive (const juce::MidiMessage& message)
{
    receiveAt (message, clock.now());
}

void VirtualPedal::receiveAt (const juce::MidiMessage& message, double arrivalMs)
{
    // Every message is recorded first, including ones ignored below.
    record.addFrame (arrivalMs, message);

    const auto* data = message.getSysExData();
    // Clamped at zero so the cast to size_t cannot wrap.
    const auto size = static_cast<size_t> (juce::jmax (0, message.getSysExDataSize()));
    // isPedalFrame requires at least minimumDataSize bytes, so reading the command byte below
    // stays in range.
    if (! protocol::isPedalFrame (data, size, settings.modelId))
    {
        record.addEvent (arrivalMs, PedalRecord::Verdict::ignored, "not a frame for this pedal");
        return;
    }

    {
        const juce::ScopedLock sl (stateLock);
        if (! present)
        {
            record.addEvent (arrivalMs, PedalRecord::Verdict::ignored, "frame while restarting");
            return;
        }
    }

    // The command byte picks the handler; update frames of both kinds share one path that tells
    // them apart by the flag byte.
    switch (const auto command = data[protocol::commandOffset])
    {
        case protocol::pingCommand:
            answerPing (arrivalMs);
            break;
        case protocol::svnNumberCommand:
            answerSvnQuery (arrivalMs);
            break;
        case protocol::beginCommand:
        case protocol::blockCommand:
            takeUpdateFrame (data, size, arrivalMs);
            break;
        default:
            record.addEvent (arrivalMs, PedalRecord::Verdict::ignored, "unknown command " + hexByte (command));
            break;
    }
}

const PedalRecord& VirtualPedal::getRecord() const
{
    return record;
}

juce::String VirtualPedal::getPortName() const
{
    const juce::ScopedLock sl (stateLock);
    // For example, a suffix " 2" in boot mode gives "Zorvy boot 2".
    return (bootMode ? bootPortName : normalPortName) + settings.portNameSuffix;
}

void VirtualPedal::answerPing (double timeMs)
{
    // A delayed answer is sent from the timer's thread, but the event is recorded at the ping's
    // arrival time either way.
    if (settings.pingAnswerDelayMs > 0.0)
    {
        timer.schedule (settings.pingAnswerDelayMs, [this] { sendFrame (protocol::pingAnswerCommand); });
        record.addEvent (timeMs, PedalRecord::Verdict::accepted, "ping, answer in " + juce::String (settings.pingAnswerDelayMs, 0) + " ms");
    }
    else
    {
        sendFrame (protocol::pingAnswerCommand);
        record.addEvent (timeMs, PedalRecord::Verdict::accepted, "ping answered");
    }
}

void VirtualPedal::answerSvnQuery (double timeMs)
{
    if (! settings.answersSvnQuery)
    {
        record.addEvent (timeMs, PedalRecord::Verdict::ignored, "SVN number query left unanswered");
        return;
    }

    // Read under the lock because finishUpdate may change the revision.
    juce::int32 current;
    {
        const juce::ScopedLock sl (stateLock);
        current = revision;
    }
    // svnReplyBytes sets how many bytes the reply payload holds.
    sendFrame (protocol::svnReplyCommand, protocol::svnReplyPayload (current, static_cast<size_t> (settings.svnReplyBytes)));
    record.addEvent (timeMs, PedalRecord::Verdict::accepted, "SVN number query answered with " + juce::String (settings.svnReplyBytes) + " bytes of " + juce::String (current));
}

void VirtualPedal::takeUpdateFrame (const juce::uint8* data, size_t size, double arrivalMs)
{
    const auto command = data[protocol::commandOffset];
    // -1 marks a frame too short for a flag byte; it matches neither flag, so such a frame ends up
    // rejected.
    const auto flag = size > protocol::flagOffset ? data[protocol::flagOffset] : -1;
    bool closing = false;
    {
        const juce::ScopedLock sl (stateLock);
        if (! bootMode)
        {
            record.addEvent (arrivalMs, PedalRecord::Verdict::ignored, "update frame outside boot mode");
            return;
        }

        // An opening frame resets the assembler and the per-update counters; updatesBegun is never
        // reset and counts updates over the pedal's life.
        if (command == protocol::beginCommand && flag == protocol::noBlockFlag)
        {
            assembler.begin();
            ++updatesBegun;
            dataFramesSeen = 0;
            lastDataFrameMs.reset();
            record.addEvent (arrivalMs, PedalRecord::Verdict::accepted, "opening frame");
        }
        else if (command == protocol::blockCommand && flag == protocol::blockFollowsFlag)
        {
            takeDataFrame (data, size, arrivalMs);
        }
        else if (command == protocol::blockCommand && flag == protocol::noBlockFlag)
        {
            // finishUpdate runs under the lock, but restart runs after it is released; restart
            // takes the lock itself to clear present and then removes the ports.
            finishUpdate (arrivalMs);
            closing = true;
        }
        else
        {
            record.addEvent (arrivalMs, PedalRecord::Verdict::rejected, "update frame without a known flag byte");
        }
    }

    if (closing)
        restart (arrivalMs);
}

void VirtualPedal::takeDataFrame (const juce::uint8* data, size_t size, double arrivalMs)
{
    // Numbers count from 0 within each update and include frames that are then lost.
    const auto frameNumber = dataFramesSeen++;
    const auto hasGap = lastDataFrameMs.has_value();
    // The first data frame of an update has no gap. Example: frames at 100 and 103 ms with
    // flashBusyMs 5 give a gap of 3, so the second is lost.
    const auto gap = arrivalMs - lastDataFrameMs.value_or (arrivalMs);
    // Updated even for frames lost below, so the next gap is measured from the lost frame.
    lastDataFrameMs = arrivalMs;
    if (hasGap)
        record.addDataFrameGap (gap);

    const auto frameName = "data frame " + juce::String (frameNumber);
    if (settings.flashBusyMs > 0.0 && hasGap && gap < settings.flashBusyMs)
    {
        record.addEvent (arrivalMs, PedalRecord::Verdict::lost, frameName + ": flash still busy " + juce::String (gap, 1) + " ms after the previous one");
        return;
    }

    // A frame lost on the way is a passing fault: the next update gets through.
    if (frameNumber == settings.lostDataFrame && updatesBegun == 1)
    {
        record.addEvent (arrivalMs, PedalRecord::Verdict::lost, frameName + ": lost on the way");
        return;
    }

    // A matched data-frame flag means size is at least 7, so this range is valid, though it may be
    // empty.
    protocol::Bytes packed (data + protocol::blockOffset, data + size);
    if (frameNumber == settings.changedDataFrame && packed.size() > changedBlockByte)
    {
        // Flipping the lowest bit keeps the byte within seven bits, so unpacking still succeeds.
        packed[changedBlockByte] ^= 0x01;
        record.addEvent (arrivalMs, PedalRecord::Verdict::accepted, frameName + ": one byte changed on the way");
    }

    // Called with stateLock held; an error from the assembler is recorded with its message.
    const auto result = assembler.add (protocol::unpack7 (packed.data(), packed.size()));
    if (result.wasOk())
        record.addEvent (arrivalMs, PedalRecord::Verdict::accepted, frameName);
    else
        record.addEvent (arrivalMs, PedalRecord::Verdict::rejected, frameName + ": " + result.getErrorMessage());
}

void VirtualPedal::finishUpdate (double timeMs)
{
    // Called with stateLock held. The revision changes only when both assembly and FirmwareCheck
    // succeed; otherwise the old one is kept and reported.
    auto result = assembler.finish();
    if (result.wasOk())
    {
        const auto firmware = FirmwareCheck::check (assembler.getFirmware());
        result = firmware.result;
        if (result.wasOk())
        {
            revision = firmware.revision;
            record.setRevision (revision);
        }
    }

    if (result.wasOk())
        record.addEvent (timeMs, PedalRecord::Verdict::accepted, "closing frame: firmware sound, revision " + juce::String (revision));
    else
        record.addEvent (timeMs, PedalRecord::Verdict::rejected, "closing frame: " + result.getErrorMessage() + "; revision stays " + juce::String (revision));
}

void VirtualPedal::restart (double timeMs)
{
    {
        const juce::ScopedLock sl (stateLock);
        present = false;
    }
    ports.disappear();

    // Without a return, the pedal stays absent until plugIn is called.
    if (settings.returnsAfterRestart)
    {
        record.addEvent (timeMs, PedalRecord::Verdict::accepted, "restart, back in " + juce::String (settings.restartMs, 0) + " ms");
        timer.schedule (settings.restartMs, [this] { comeBack(); });
    }
    else
    {
        record.addEvent (timeMs, PedalRecord::Verdict::accepted, "restart, not coming back");
    }
}

void VirtualPedal::comeBack()
{
    // Always comes back in normal mode, whatever mode the update ran in.
    powerUp (false);
    record.addEvent (clock.now(), PedalRecord::Verdict::accepted, "back as " + getPortName());
}

void VirtualPedal::scheduleNoise()
{
    timer.schedule (settings.noiseIntervalMs, [this] {
        ports.sendToHost (noise.next());
        scheduleNoise();
    });
}

void VirtualPedal::sendFrame (juce::uint8 command, const protocol::Bytes& payload)
{
    // buildFrameData has no F0 or F7; createSysExMessage wraps the data in them.
    const auto data = protocol::buildFrameData (settings.modelId, command, payload);
    ports.sendToHost (juce::MidiMessage::createSysExMessage (data.data(), static_cast<int> (data.size())));
}
} // namespace pedal
