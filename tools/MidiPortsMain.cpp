// Prints the MIDI ports that JUCE sees, one per line, as the program would
// see them: "input <name> <identifier>" and "output <name> <identifier>",
// in system order. The test machine uses it to show which ports stand
// beside the pedal.
#include <juce_audio_devices/juce_audio_devices.h>

#include <iostream>

namespace
{
void print (const char* direction, const juce::Array<juce::MidiDeviceInfo>& devices)
{
    for (const auto& device : devices)
        std::cout << direction << '\t' << device.name << '\t' << device.identifier << '\n';
}
} // namespace

int main()
{
    print ("input", juce::MidiInput::getAvailableDevices());
    print ("output", juce::MidiOutput::getAvailableDevices());
    return 0;
}
