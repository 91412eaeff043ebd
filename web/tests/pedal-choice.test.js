import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import { loadImage, UpdaterHarness } from './support/updater-harness.js';

// Several pedals: offered by name and mode, the first found selected, as the
// program offers them; the pedal chosen is the one shown, and the one updated.
describe('the choice of pedal', () => {
    let loaded;
    before(async () => {
        loaded = await loadImage();
    });

    // The pedals offered, the selected one marked with a star.
    function offered(harness) {
        const pedal = harness.element('pedal');
        return pedal.hidden ? [] : pedal.children.map((option) => `${option.selected ? '*' : ''}${option.textContent}`);
    }

    async function settle(harness) {
        await harness.clock.runUntil(() => false, harness.clock.now() + 1000);
    }

    test('offers every pedal by name and mode, the first found selected, and one alone by name', async () => {
        const harness = await UpdaterHarness.open(loaded, null);
        harness.plugIn('first');
        const second = harness.plugIn('second', { bootMode: false });
        assert.ok(await harness.connect());

        assert.deepEqual(offered(harness), ['*Zorvy boot (boot mode)', 'Zorvy (normal mode)']);
        assert.equal(harness.text('device'), 'Device:');
        assert.ok(harness.updateEnabled);

        second.unplug();
        await settle(harness);
        assert.deepEqual(offered(harness), []);
        assert.equal(harness.text('device'), 'Device: Zorvy boot');
    });

    test('takes the pedal chosen, and updates it alone', async () => {
        const harness = await UpdaterHarness.open(loaded, null);
        harness.plugIn('first');
        harness.plugIn('second');
        assert.ok(await harness.connect());
        assert.deepEqual(offered(harness), ['*Zorvy boot (boot mode)', 'Zorvy boot (2) (boot mode)']);

        const [, secondOption] = harness.element('pedal').children;
        harness.element('pedal').choose(secondOption.value);
        await settle(harness);
        assert.deepEqual(offered(harness), ['Zorvy boot (boot mode)', '*Zorvy boot (2) (boot mode)']);

        assert.ok(await harness.pressUpdateAndWaitForVerdict());
        assert.equal(harness.text('status'), 'Status: Firmware upgrade successful');
        const framesTo = new Set(harness.sendSchedule().filter((line) => /(opening|data|closing)/.test(line)).map((line) => line.split(' → ')[1]));
        assert.deepEqual([...framesTo], ['second']);
    });

    test('takes no choice while an update runs', async () => {
        const harness = await UpdaterHarness.open(loaded, null);
        harness.plugIn('first');
        harness.plugIn('second');
        assert.ok(await harness.connect());

        harness.element('update').click();
        await settle(harness);
        assert.equal(harness.element('pedal').disabled, true);
        assert.ok(await harness.waitForVerdict());
        assert.equal(harness.element('pedal').disabled, false);
    });
});
