import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import { FakePedal, pedalSettings } from './support/fake-pedal.js';
import { loadImage, UpdaterHarness } from './support/updater-harness.js';
import { pingAnswer } from './support/wire-bytes.js';

// How the page finds the pedal, and finds it again when ports come and go.

let image;
before(async () => {
    image = await loadImage();
});

describe('finding the pedal', () => {
    test('finds a pedal plugged in later, when the browser reports its ports', async () => {
        const page = await UpdaterHarness.open(image, 'appears-later');
        assert.ok(await page.connect());
        assert.equal(page.text('device'), 'Device: Not found');

        assert.ok(await page.clock.runUntil(() => page.updateEnabled, 10_000));
        assert.equal(page.text('device'), 'Device: Zorvy boot');
        // Its input came first: the search it started saw no pair yet, and
        // the one after it, for the output that came meanwhile, found it.
        assert.deepEqual(page.sendSchedule(), ['0 ping ×2 every 3000 → through', '3300 ping → through', '3300 ping → pedal']);
    });

    test('follows the pedal unplugged and plugged in again, in either mode', async () => {
        const page = await UpdaterHarness.open(image, 'boot');
        assert.ok(await page.connect());
        const shows = async (device, status, updateEnabled) => {
            await page.clock.runUntil(() => false, page.clock.now() + 1000);
            assert.deepEqual([page.text('device'), page.text('status'), page.updateEnabled], [device, status, updateEnabled]);
        };
        const standIn = 'Status: stand-in firmware for testing: not for a real pedal';

        await shows('Device: Zorvy boot', standIn, true);
        page.pedal.unplug();
        await shows('Device: Not found', standIn, false);
        page.pedal.plugIn(false);
        await shows('Device: Zorvy', 'Status: Device is not in boot mode', false);
        page.pedal.unplug();
        page.pedal.plugIn(true);
        await shows('Device: Zorvy boot', 'Status: ', true);
    });

    test('offers a new update once the pedal is back in boot mode after a failed one', async () => {
        const page = await UpdaterHarness.open(image, 'never-returns');
        assert.ok(await page.connect());
        assert.ok(await page.pressUpdateAndWaitForVerdict());
        assert.equal(page.updateEnabled, false);

        page.pedal.plugIn(true);
        assert.ok(await page.clock.runUntil(() => page.updateEnabled, page.clock.now() + 1000));
        assert.equal(page.text('status'), 'Status: Firmware upgrade failed. Please try again');
    });

    test('does not search again when the browser only reports ports opened or closed', async () => {
        const page = await UpdaterHarness.open(image, 'boot');
        assert.ok(await page.connect());
        for (const port of [...page.access.inputs.values(), ...page.access.outputs.values()])
            page.access.announce(port);
        await page.clock.runUntil(() => false, page.clock.now() + 1000);
        assert.deepEqual(page.sendSchedule(), ['0 ping → through', '0 ping → pedal']);
    });

    // A pedal answers on its input whatever output it was pinged on.
    const pairings = [
        { what: 'pairs an input and an output of the same name', outputName: 'Zorvy boot', device: 'Device: Zorvy boot', sends: ['0 ping → pedal'] },
        { what: 'never pairs ports whose names differ, if only in case', outputName: 'zorvy boot', device: 'Device: Not found', sends: [] },
        // Firefox on Linux: "client:port address", two clients for the two
        // directions of the pedal emulator.
        {
            what: 'pairs ports by their device, whatever client and address a browser names them with',
            inputName: 'pedal-out:Zorvy boot 129:0',
            outputName: 'pedal-in:Zorvy boot 128:0',
            device: 'Device: Zorvy boot',
            sends: ['0 ping → pedal'],
        },
        {
            what: 'never takes a word of the client for the mode of the pedal',
            inputName: 'boot-tool:Zorvy 129:0',
            outputName: 'boot-tool:Zorvy 129:0',
            device: 'Device: Zorvy',
            sends: ['0 ping → pedal'],
        },
    ];
    for (const { what, inputName = 'Zorvy boot', outputName, device, sends } of pairings) {
        test(what, async () => {
            const page = await UpdaterHarness.open(image, null);
            const input = page.access.addInput(inputName);
            page.access.addOutput(outputName, { label: 'pedal', receive: () => page.clock.schedule(0, () => input.deliver(pingAnswer)) });
            assert.ok(await page.connect());
            assert.equal(page.text('device'), device);
            assert.deepEqual(page.sendSchedule(), sends);
        });
    }

    // The updated pedal comes back as "Zorvy", the name of a pedal in normal
    // mode that answered beside it all along: that one is never taken for it,
    // or its old revision would be read back.
    test('never takes a pedal that answered beside it for the pedal back from its restart', async () => {
        const page = await UpdaterHarness.open(image, 'boot');
        const bystander = new FakePedal({
            access: page.access,
            clock: page.clock,
            kinds: image.kinds,
            imageSvnNumber: image.info.svnNumber,
            dataFrameCount: image.image.frames.length - 2,
            settings: pedalSettings('normal'),
            label: 'bystander',
        });
        bystander.start();

        assert.ok(await page.connect());
        assert.equal(page.selectedPedal(), 'Zorvy boot (boot mode)');
        assert.ok(await page.pressUpdateAndWaitForVerdict());

        assert.equal(page.text('status'), 'Status: Firmware upgrade successful');
        assert.equal(page.selectedPedal(), 'Zorvy (2) (normal mode)');
        // The two pairs named "Zorvy" that share a port with the bystander's are not pinged.
        assert.deepEqual(page.sendSchedule().slice(-4), ['42140 ping → through', '42140 ping → bystander', '42440 ping → pedal', '42740 query → pedal']);
    });
});

// Firefox on Linux reads the system's ports again only when a page asks for
// access again, and an open() of a port may never settle: the page asks
// before each search and gives up on a port at the search's look.
describe('a browser that lists ports only when asked', () => {
    const readings = [
        {
            what: 'while it answers: the search after the restart finds it at once',
            afterMs: 0,
            reconnect: ['39640 wait 2500', '42140 wait 300', '42440 wait 10'],
        },
        {
            what: 'after it answers: the search after the restart, its list changed meanwhile, looks again and finds it',
            afterMs: 5,
            reconnect: ['39640 wait 2500', '42140 wait 300 ×2 every 300', '42740 wait 10'],
        },
    ];
    for (const { what, afterMs, reconnect } of readings) {
        test(`updates the pedal, its ports read ${what}`, async () => {
            const page = await UpdaterHarness.open(image, 'boot');
            page.access.readPortsOnlyWhenAsked(afterMs);
            assert.ok(await page.connect());
            assert.equal(page.text('device'), 'Device: Zorvy boot');

            assert.ok(await page.pressUpdateAndWaitForVerdict());
            assert.equal(page.text('status'), 'Status: Firmware upgrade successful');
            assert.equal(page.text('device'), 'Device: Zorvy');
            assert.deepEqual(page.waitSchedule().slice(-reconnect.length), reconnect);
        });
    }

    test('takes no port whose open() never settles, and looks once the limit on opening has passed', async () => {
        const page = await UpdaterHarness.open(image, 'boot');
        const through = [...page.access.inputs.values()].find((port) => port.name === 'Midi Through Port-0');
        through.opensNever = true;
        assert.ok(await page.connect());
        assert.equal(page.text('device'), 'Device: Zorvy boot');
        assert.deepEqual(page.clock.limits, [{ at: 0, ms: 1000 }]);
        assert.deepEqual(page.waitSchedule(), ['1000 wait 300']);
        assert.deepEqual(page.sendSchedule(), ['0 ping → pedal']);
    });
});
