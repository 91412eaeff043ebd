import { FakePedal, pedalSettings } from './fake-pedal.js';

// The devices of a scenario on the fake ports, laid out as the virtual
// pedal's (pedal/ScenarioDevices.cpp): the system's MIDI through pair first
// (it echoes, and never answers a ping), an output named like the pedal in
// lower case, then the pedal's own pair; second-pair puts a silent pair of
// the pedal's name before it.
export function setUpScenario(scenario, { access, clock, kinds, imageSvnNumber, dataFrameCount }) {
    const settings = pedalSettings(scenario);
    const pedalName = settings.bootMode ? 'Zorvy boot' : 'Zorvy';

    const throughInput = access.addInput('Midi Through Port-0');
    access.addOutput('Midi Through Port-0', {
        label: 'through',
        receive: (bytes) => clock.schedule(0, () => throughInput.deliver(bytes)),
    });

    if (scenario === 'second-pair') {
        access.addInput(pedalName);
        access.addOutput(pedalName, silent('silent pair'));
    }
    access.addOutput(pedalName.toLowerCase(), silent('lower-case twin'));

    if (scenario === 'absent')
        return null;

    const pedal = new FakePedal({ access, clock, kinds, imageSvnNumber, dataFrameCount, settings });
    pedal.start();
    return pedal;
}

function silent(label) {
    return { label, receive: () => {} };
}
