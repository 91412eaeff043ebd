import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import * as texts from '../src/texts.js';
import { updateLockFor } from '../src/update-lock.js';
import { fakeBroadcastChannelClass, FakeLockManager } from './support/fake-tabs.js';
import { loadImage, UpdaterHarness } from './support/updater-harness.js';

// The page open in more than one tab of a browser: one update at a time,
// and every other tab says so while it runs.

let image;
before(async () => {
    image = await loadImage();
});

const standIn = 'Status: stand-in firmware for testing: not for a real pedal';
const otherTabUpdating = `Status: ${texts.updateInAnotherTab}`;
const succeeded = 'Status: Firmware upgrade successful';

function browserTabs({ told = true } = {}) {
    return { locks: new FakeLockManager(), BroadcastChannel: told ? fakeBroadcastChannelClass() : undefined };
}

async function twoTabsReady(tabs) {
    const first = await UpdaterHarness.open(image, 'boot', tabs);
    const second = await first.openAnotherTab(tabs);
    assert.ok(await first.connect());
    assert.ok(await second.connect());
    assert.ok(first.updateEnabled && second.updateEnabled, 'both tabs offer the update');
    return { first, second };
}

function openingFramesSent(tab) {
    return tab.sendSchedule().filter((line) => / opening → /.test(line)).length;
}

// Lets time pass until `condition` holds, for at most a second.
function shortly(tab, condition) {
    return tab.clock.runUntil(condition, tab.clock.now() + 1000);
}

describe('updates in more than one tab', () => {
    test('a second tab keeps its button off and says why while the first updates', async () => {
        const { first, second } = await twoTabsReady(browserTabs());

        first.element('update').click();
        assert.ok(await shortly(first, () => !second.updateEnabled));
        assert.equal(second.text('status'), otherTabUpdating);
        second.element('update').click();

        assert.ok(await first.waitForVerdict());
        assert.equal(first.text('status'), succeeded);
        assert.equal(openingFramesSent(first), 1);
        // The pedal just updated is back in normal mode.
        assert.ok(await shortly(second, () => second.text('device') === 'Device: Zorvy'));
        assert.equal(second.text('status'), 'Status: Device is not in boot mode');

        first.pedal.unplug();
        first.pedal.plugIn(true);
        assert.ok(await shortly(second, () => second.updateEnabled), 'the second tab offers the update again');
    });

    test('a press in a tab that was not told is refused, and the tab says why', async () => {
        const { first, second } = await twoTabsReady(browserTabs({ told: false }));

        first.element('update').click();
        await first.runUntilTime(first.clock.now() + 1000);
        second.element('update').click();
        assert.ok(await shortly(second, () => !second.updateEnabled));
        assert.equal(second.text('status'), otherTabUpdating);

        assert.ok(await first.waitForVerdict());
        assert.equal(openingFramesSent(first), 1);
        assert.ok(await shortly(second, () => second.text('status') !== otherTabUpdating));
    });

    // The other tab's update: the lock of a page that holds it until `end()`.
    function otherTabUpdate({ locks, BroadcastChannel }) {
        let end;
        const running = new Promise((resolve) => (end = resolve));
        const ended = updateLockFor({ locks }, BroadcastChannel).runAlone(() => running);
        return { end, ended };
    }

    const orders = [
        { what: 'starts after this tab found the pedal', otherTabFirst: false },
        { what: 'runs already when this tab is connected', otherTabFirst: true },
    ];
    for (const { what, otherTabFirst } of orders) {
        test(`when another tab's update ${what}, this one waits for its end without a search, then shows the pedal again`, async () => {
            const tabs = browserTabs();
            const tab = await UpdaterHarness.open(image, 'boot', tabs);
            const other = otherTabFirst ? otherTabUpdate(tabs) : null;
            assert.ok(await tab.connect());
            const update = other ?? otherTabUpdate(tabs);

            assert.ok(await shortly(tab, () => tab.text('status') === otherTabUpdating));
            assert.equal(tab.updateEnabled, false);
            tab.pedal.unplug();
            tab.pedal.plugIn(true);
            await tab.runUntilTime(tab.clock.now() + 1000);
            assert.deepEqual(tab.sendSchedule(), ['0 ping → through', '0 ping → pedal'], 'no search while the other tab updates');

            update.end();
            assert.equal(await update.ended, true);
            assert.ok(await shortly(tab, () => tab.updateEnabled));
            assert.equal(tab.text('status'), standIn);
            assert.equal(tab.text('device'), 'Device: Zorvy boot');
        });
    }

    test('without Web Locks, each tab updates as if it were alone', async () => {
        const { first, second } = await twoTabsReady({ BroadcastChannel: fakeBroadcastChannelClass() });
        first.element('update').click();
        await first.runUntilTime(first.clock.now() + 1000);
        assert.equal(second.updateEnabled, true);
        assert.equal(second.text('status'), standIn);
    });
});
