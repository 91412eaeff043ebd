import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, describe, test } from 'node:test';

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

    for (const c of table.cases) {
        test(c.what, async () => {
            const harness = await UpdaterHarness.open(loaded, 'absent');
            const updated = harness.plugIn('updated', { takesImage: c.updated.takesImage, keepsItsPlace: true });
            harness.plugIn('beside', { bootMode: false, revision: c.beside.revision });
            assert.ok(await harness.connect());
            assert.equal(harness.selectedPedal(), 'Zorvy boot (boot mode)');

            harness.element('update').click();
            if (c.pluggedInDuringRestart) {
                assert.ok(await harness.clock.runUntil(() => !updated.present, harness.clock.now() + updateDeadlineMs));
                harness.plugIn('third', { bootMode: false });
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
