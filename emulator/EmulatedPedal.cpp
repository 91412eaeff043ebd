#include "emulator/EmulatedPedal.h"

#include "timing/RealClock.h"

namespace emulator
{
namespace
{
// The emulator stands for a pedal on real ports, in real time.
timing::Clock& realTime = timing::RealClock::instance();

pedal::PedalSettings pedalSettings (const EmulatorOptions& options)
{
    auto settings = pedal::PedalSettings::forScenario (options.scenario);
    settings.revision = options.revision.value_or (settings.revision);
    return settings;
}
} // namespace

EmulatedPedal::EmulatedPedal (const EmulatorOptions& options)
{
    const auto scenario = options.scenario;
    const auto priority = options.receivePriority;
    if (scenario == pedal::Scenario::absent)
        return;

    if (scenario == pedal::Scenario::secondPair)
        silentPorts = std::make_unique<JucePedalPorts> (priority);

    if (scenario == pedal::Scenario::twoPedals)
    {
        bystanderPorts = std::make_unique<JucePedalPorts> (priority);
        bystander = std::make_unique<pedal::VirtualPedal> (pedal::PedalSettings::forScenario (pedal::Scenario::normal), *bystanderPorts, realTime);
    }

    pedalPorts = std::make_unique<JucePedalPorts> (priority);
    pedal = std::make_unique<pedal::VirtualPedal> (pedalSettings (options), *pedalPorts, realTime, options.recordFile);
}

EmulatedPedal::~EmulatedPedal()
{
    // A pedal takes its ports away as it goes, so it goes before them.
    pedal.reset();
    bystander.reset();
}

bool EmulatedPedal::start()
{
    if (pedal == nullptr)
        return true;

    // Ports made first come first in the system's lists.
    if (silentPorts != nullptr)
    {
        silentPorts->appear (pedal->getPortName(), silentDevice);
        if (! silentPorts->areShown())
            return false;
    }

    if (bystander != nullptr)
    {
        bystander->start();
        if (! bystanderPorts->areShown())
            return false;
    }

    pedal->start();
    return pedalPorts->areShown();
}

juce::String EmulatedPedal::getPortName() const
{
    return pedal != nullptr ? pedal->getPortName() : juce::String();
}
} // namespace emulator
