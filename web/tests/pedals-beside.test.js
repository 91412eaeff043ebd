import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, describe, test } from 'node:test';

import { FakePedal, pedalSettings } from './support/fake-pedal.js';
import { loadImage, updateDeadlineMs, UpdaterHarness } from './support/updater-harness.js';

// The table that the program's whole-update tests read too: pedals of one
// model, the updated one plugged in first and back from its restart listed
// first, under the bare name of the pedal beside it.
const table = JSON.parse(readFileSync(new URL('../../tests/cases/pedals-after-restart.json', import.meta.url)));

describe('pedals beside the updated one', () => {
    let loaded;
    before(async () => {
        loaded = await loadImage();
    });

    function plugIn(harness, label, settings) {
        const { image, info, kinds } = loaded;
        const pedal = new FakePedal({
            access: harness.access,
            clock: harness.clock,
            kinds,
            imageSvnNumber: info.svnNumber,
            dataFrameCount: image.frames.length - 2,
            settings: { ...pedalSettings('boot'), ...settings },
            label,
        });
        pedal.start();
        return pedal;
    }

    for (const c of table.cases) {
        test(c.what, async () => {
            const harness = await UpdaterHarness.open(loaded, 'absent');
            const updated = plugIn(harness, 'updated', { takesImage: c.updated.takesImage, keepsItsPlace: true });
            plugIn(harness, 'beside', { bootMode: false, revision: c.beside.revision });
            assert.ok(await harness.connect());
            assert.equal(harness.text('device'), 'Device: Zorvy boot');

            harness.element('update').click();
            if (c.pluggedInDuringRestart) {
                assert.ok(await harness.clock.runUntil(() => !updated.present, harness.clock.now() + updateDeadlineMs));
                plugIn(harness, 'third', { bootMode: false });
            }
            assert.ok(await harness.waitForVerdict());

            assert.equal(harness.text('status'), `Status: ${c.verdict}`);
            // Only the updated pedal is ever asked for its revision.
            assert.deepEqual(queriesTo(harness), c.pluggedInDuringRestart ? [] : ['updated']);
        });
    }

    function queriesTo(harness) {
        return harness.sendSchedule().filter((line) => / query → /.test(line)).map((line) => line.split(' → ')[1]);
    }
});
