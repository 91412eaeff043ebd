import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import { FakeBeforeUnloadEvent } from './support/fake-page.js';
import { loadImage, UpdaterHarness } from './support/updater-harness.js';

// One whole update on the pedal in boot mode, looked at closely: every wait
// the page made, the progress after each step of the plan, the time left it
// told, and the guard against closing the tab. Connect at 0 ms, the update
// button at 300 ms.

let image;
before(async () => {
    image = await loadImage();
});

async function updateWatchingProgress() {
    const page = await UpdaterHarness.open(image, 'boot');
    const progress = [];
    const showProgress = page.view.showProgress.bind(page.view);
    page.view.showProgress = (fraction) => {
        progress.push({ at: page.clock.now(), fraction });
        showProgress(fraction);
    };
    assert.ok(await page.connect());
    return { page, progress };
}

describe('an update, step by step', () => {
    test('waits exactly as the plan says, each after the last has ended', async () => {
        const { page } = await updateWatchingProgress();
        assert.ok(await page.pressUpdateAndWaitForVerdict());

        assert.deepEqual(page.waitSchedule(), [
            '0 wait 300', // the search's look
            '300 wait 500 ×40 every 500', // the pause after the opening frame
            // Data frame 0 is handed to the browser at once, due 100 ms later;
            // each frame after it 127 ms before it is due, 52 ms after the
            // last (the pause, and the 2 ms that the program's send and
            // wake-up add to it). Then the gap after the closing frame ends.
            '20300 wait 25',
            '20325 wait 52 ×368 every 52',
            '39461 wait 179',
            '39640 wait 2500', // the pedal's restart
            '42140 wait 300', // the reconnect's look
            '42440 wait 10', // the first look for the reply found nothing yet
        ]);
    });

    test('redraws the bar only when its whole percent changes', async () => {
        const { page } = await updateWatchingProgress();
        assert.ok(await page.pressUpdateAndWaitForVerdict());

        const shown = page.element('progress').history.map(({ text }) => text);
        const eachPercentOnce = [...Array.from({ length: 61 }, (_, percent) => `${percent}%`), '100%'];
        assert.deepEqual(shown, eachPercentOnce);
        assert.equal(page.element('progress').style.properties.get('--progress'), '100%');
    });

    test('shows the plan\'s progress after each pause step and each frame, and full only at the verdict', async () => {
        const { page, progress } = await updateWatchingProgress();
        assert.ok(await page.pressUpdateAndWaitForVerdict());

        const pauseSteps = progress.slice(1, 41);
        assert.deepEqual(progress[0], { at: 300, fraction: 0 }, 'the bar starts empty at the press');
        assert.deepEqual(pauseSteps.map(({ at }) => at), Array.from({ length: 40 }, (_, step) => 300 + 500 * step));
        assert.deepEqual(pauseSteps.map(({ fraction }) => fraction), Array.from({ length: 40 }, (_, step) => (step + 1) * 0.0025));

        const frames = progress.slice(41, 41 + 370);
        assert.equal(frames[0].at, 20300);
        assert.ok(Math.abs(frames[0].fraction - (60 - 369 * 50 / 371) / 100) < 1e-12, 'after data frame 0, 369 frames are left');
        assert.deepEqual(frames.at(-1), { at: 39461, fraction: 0.6 }, 'the closing frame, handed over, takes the bar to 60 %');
        assert.deepEqual(progress.slice(41 + 370), [{ at: 42450, fraction: 1 }]);
        assert.equal(page.text('progress'), '100%');
        assert.equal(page.element('progress').getAttribute('aria-valuenow'), '100');
    });

    test('tells the time left in grey, then the verdict in black', async () => {
        const { page } = await updateWatchingProgress();
        page.element('update').click();
        await page.runUntilTime(10000);
        assert.equal(page.text('status'), 'Status: Updating: keep the pedal connected. 32 s left');
        assert.ok(page.element('status').classList.contains('under-way'));

        assert.ok(await page.waitForVerdict());
        // Told again only when the seconds change: 3 s from data frame 366 on,
        // handed over 127 ms before it is due.
        const shown = page.element('status').history.filter(({ at }) => at >= 39305).map(({ at, text }) => `${at} ${text}`);
        assert.deepEqual(shown, [
            '39305 Status: Updating: keep the pedal connected. 3 s left',
            '39640 Status: The pedal is restarting: keep it connected. 3 s left',
            // The pedal back under its normal name at 42440 is the one being updated.
            '42450 Status: Firmware upgrade successful',
        ]);
        assert.ok(!page.element('status').classList.contains('under-way'));
    });

    test('asks before the tab closes while the update runs, and only then', async () => {
        const { page } = await updateWatchingProgress();
        const leave = () => {
            const event = new FakeBeforeUnloadEvent();
            page.window.dispatchEvent(event);
            return event.defaultPrevented && event.returnValue === true;
        };

        assert.equal(leave(), false, 'before the update');
        page.element('update').click();
        await page.runUntilTime(30000);
        assert.equal(leave(), true, 'during the update');
        assert.ok(await page.waitForVerdict());
        assert.equal(leave(), false, 'after the verdict');
    });
});
