import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, describe, test } from 'node:test';

import { FakeBeforeUnloadEvent } from './support/fake-page.js';
import { loadImage, UpdaterHarness } from './support/updater-harness.js';

// Whole interactive updates on the fake pedal's scenarios, on fake time: the
// user presses Connect at 0 ms and the update button as soon as it is green.
// Each checks what the page ends up showing and the exact schedule of what
// it sent: ping answers are looked at 300 ms after the pings, the pause after
// the opening frame is 20 s, data frames start 52 ms apart (the 50 ms pause
// and the 2 ms that the program's send and wake-up add), a frame handed over at once goes 100 ms
// later, the reconnect attempts start 2,500 ms after the gap that follows
// the closing frame and come 2,800 ms apart (the wait and the look), the
// reply to the query is looked for every 10 ms for 200 ms: the fake pedal's
// reply, a task of its own as in the browser, is seen at the look 10 ms
// after the query.

const standInStatus = 'Status: stand-in firmware for testing: not for a real pedal';
const succeeded = 'Status: Firmware upgrade successful';
const failed = 'Status: Firmware upgrade failed. Please try again';

const upToTheRestart = [
    '0 ping → through',
    '0 ping → pedal',
    '400 opening → pedal',
    '20400 data 0-368 every 52 → pedal',
    '39588 closing → pedal',
];
const foundAfterTheRestart = [...upToTheRestart, '42140 ping → through', '42140 ping → pedal', '42440 query → pedal'];

const scenarios = [
    { scenario: 'boot', sends: foundAfterTheRestart, device: 'Device: Zorvy', status: succeeded, verdictAt: 42450, progress: '100%', revision: 1162 },
    { scenario: 'noisy', sends: foundAfterTheRestart, device: 'Device: Zorvy', status: succeeded, verdictAt: 42450, progress: '100%', revision: 1162 },
    { scenario: 'normal', sends: ['0 ping → through', '0 ping → pedal'], device: 'Device: Zorvy', status: 'Status: Device is not in boot mode', verdictAt: undefined, progress: '0%', revision: 1100 },
    { scenario: 'absent', sends: ['0 ping → through'], device: 'Device: Not found', status: standInStatus, verdictAt: undefined, progress: '0%', revision: undefined },
    // The answer comes after the one look.
    { scenario: 'late-ping', sends: ['0 ping → through', '0 ping → pedal'], device: 'Device: Not found', status: standInStatus, verdictAt: undefined, progress: '0%', revision: 1100 },
    // Two pairs named "Zorvy boot": each of the four pairings in a round of its own.
    {
        scenario: 'second-pair',
        sends: [
            '0 ping → through',
            '0 ping → silent pair',
            '300 ping → pedal',
            '600 ping → silent pair',
            '900 ping → pedal',
            '1300 opening → pedal',
            '21300 data 0-368 every 52 → pedal',
            '40488 closing → pedal',
            '43040 ping → through',
            '43040 ping → silent pair',
            '43040 ping → pedal',
            '43340 query → pedal',
        ],
        device: 'Device: Zorvy',
        status: succeeded,
        verdictAt: 43350,
        progress: '100%',
        revision: 1162,
    },
    // Eight attempts; the bar stays where the seventh left it.
    { scenario: 'never-returns', sends: [...upToTheRestart, '42140 ping ×8 every 2800 → through'], device: 'Device: Not found', status: failed, verdictAt: 62040, progress: '95%', revision: 1162 },
    // Back 9 s after the closing frame: found at the fourth attempt.
    { scenario: 'slow-restart', sends: [...upToTheRestart, '42140 ping ×4 every 2800 → through', '50540 ping → pedal', '50840 query → pedal'], device: 'Device: Zorvy', status: succeeded, verdictAt: 50850, progress: '100%', revision: 1162 },
    { scenario: 'no-svn-reply', sends: foundAfterTheRestart, device: 'Device: Zorvy', status: failed, verdictAt: 42640, progress: '60%', revision: 1162 },
    { scenario: 'short-reply', sends: foundAfterTheRestart, device: 'Device: Zorvy', status: failed, verdictAt: 42450, progress: '60%', revision: 1162 },
];

let image;
before(async () => {
    image = await loadImage();
});

describe('a whole update on each scenario', () => {
    for (const expected of scenarios) {
        test(expected.scenario, async () => {
            const page = await UpdaterHarness.open(image, expected.scenario);
            assert.ok(await page.connect(), 'the first search ends');
            await page.pressUpdateAndWaitForVerdict();

            assert.deepEqual(page.sendSchedule(), expected.sends);
            assert.equal(page.text('device'), expected.device);
            assert.equal(page.text('status'), expected.status);
            assert.equal(page.statusShownAt(succeeded) ?? page.statusShownAt(failed), expected.verdictAt);
            assert.equal(page.text('progress'), expected.progress);
            assert.equal(page.pedal?.revision, expected.revision);
            assert.equal(page.updateEnabled, false, 'no pedal in boot mode is left to update');
        });
    }
});

// The table of whole updates that the program's tests read too: the page
// must end each scenario that its fake pedal plays as the program does.
const sharedTable = JSON.parse(readFileSync(new URL('../../tests/cases/scenarios.json', import.meta.url)));
const playedHere = new Set(scenarios.map(({ scenario }) => scenario));

describe('each scenario as the program ends it', () => {
    for (const { scenario, interactive } of sharedTable.cases.filter(({ scenario }) => playedHere.has(scenario))) {
        test(scenario, async () => {
            const page = await UpdaterHarness.open(image, scenario);
            assert.ok(await page.connect(), 'the first search ends');
            if (page.updateEnabled)
                assert.ok(await page.pressUpdateAndWaitForVerdict());

            assert.equal(page.text('device'), `Device: ${interactive.device}`);
            if (interactive.verdict !== null)
                assert.equal(page.text('status'), `Status: ${interactive.verdict}`);
            else
                assert.doesNotMatch(page.text('status'), /Firmware upgrade/);
            assert.equal(page.text('progress'), `${interactive.progress}%`);
        });
    }

    test('covers every scenario that the page plays', () => {
        assert.deepEqual([...playedHere].filter((scenario) => !sharedTable.cases.some((c) => c.scenario === scenario)), []);
    });
});

// The pedal found after an update is the one just updated, in normal mode as
// it should be after its restart: that is no news to replace the verdict with.
describe('the verdict stays until the user starts something new', () => {
    const verdicts = [
        { scenario: 'boot', status: succeeded },
        { scenario: 'no-svn-reply', status: failed },
    ];
    for (const { scenario, status } of verdicts) {
        test(scenario, async () => {
            const page = await UpdaterHarness.open(image, scenario);
            assert.ok(await page.connect());
            assert.ok(await page.pressUpdateAndWaitForVerdict());
            const shows = async (device, updateEnabled) => {
                assert.ok(await page.clock.runUntil(() => page.text('device') === device && page.updateEnabled === updateEnabled, page.clock.now() + 1000), device);
                assert.equal(page.text('status'), status);
            };

            page.pedal.unplug();
            await shows('Device: Not found', false);
            page.pedal.plugIn(false);
            await shows('Device: Zorvy', false);
            page.pedal.unplug();
            page.pedal.plugIn(true);
            await shows('Device: Zorvy boot', true);

            page.element('update').click();
            assert.ok(await page.clock.runUntil(() => page.text('status') !== status, page.clock.now() + 1000));
        });
    }
});
