import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Pacer } from '../src/pacer.js';
import { FakeClock } from './support/fake-clock.js';

// A clock whose waits end late by the amounts given, one per wait, as a
// throttled timer's would (or early, for a negative amount, as a timer that
// drops a fraction of a millisecond): the pacer must count each gap from the
// moment the previous frame really went out.
function lateClock(lateness) {
    const clock = new FakeClock();
    return {
        clock,
        now: () => clock.now(),
        wait: (ms) => clock.wait(ms + (lateness.shift() ?? 0)),
    };
}

// Asks the pacer to send a frame at each of the times `requests`; resolves to
// when each goes out (the time it was handed over with, or at once), and
// how long the pacer waited.
async function sendAt(requests, lateness) {
    const late = lateClock(lateness);
    const pacer = new Pacer(late, 50);
    const sent = [];
    const asked = async () => {
        for (const askedAt of requests) {
            await new Promise((resolve) => late.clock.schedule(askedAt - late.clock.now(), resolve));
            await pacer.send((timestamp) => sent.push(timestamp ?? late.clock.now()));
        }
    };
    asked();
    assert.ok(await late.clock.runUntil(() => sent.length === requests.length, 60_000));
    return { sent, waits: late.clock.waits.map(({ ms }) => ms) };
}

describe('the pacer', () => {
    const cases = [
        { what: 'sends the first frame at once and the next a gap later', requests: [0, 0, 0], lateness: [], sent: [0, 50, 100] },
        // The wait before the second frame ended 900 ms late: it goes at
        // once, and the third a whole gap after it, not at the planned 100 ms.
        { what: 'leaves a whole gap after a frame that went out late', requests: [0, 0, 0], lateness: [900], sent: [0, 940, 990] },
        { what: 'sends at once when the gap has passed by itself', requests: [0, 500, 520], lateness: [], sent: [0, 500, 550] },
        { what: 'waits again for the rest when a wait ended early', requests: [0, 0], lateness: [-0.5], sent: [0, 50] },
    ];

    for (const { what, requests, lateness, sent } of cases) {
        test(what, async () => {
            const result = await sendAt(requests, lateness);
            assert.deepEqual(result.sent, sent);
        });
    }

    test('hands each frame over a lead ahead of its time, and not at all later when the gap is over', async () => {
        const { waits } = await sendAt([0, 20, 200], []);
        assert.deepEqual(waits, [50 - Pacer.leadMs - 20]);
    });
});
