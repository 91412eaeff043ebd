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
// the time each was handed over to go out at, and how long the pacer waited.
async function sendAt(requests, lateness) {
    const late = lateClock(lateness);
    const pacer = new Pacer(late, 50);
    const sent = [];
    const asked = async () => {
        for (const askedAt of requests) {
            await new Promise((resolve) => late.clock.schedule(askedAt - late.clock.now(), resolve));
            await pacer.send((timestamp) => sent.push(timestamp));
        }
    };
    asked();
    assert.ok(await late.clock.runUntil(() => sent.length === requests.length, 60_000));
    return { sent, waits: late.clock.waits.map(({ ms }) => ms) };
}

describe('the pacer', () => {
    const cases = [
        { what: 'sends the first frame a least lead ahead and the next a gap later', requests: [0, 0, 0], lateness: [], sent: [100, 150, 200] },
        // The wait before the second frame ended 900 ms late, at 923: it
        // goes a least lead later, and the third a whole gap after it, not
        // at the planned 200 ms.
        { what: 'leaves a whole gap after a frame that was handed over late', requests: [0, 0, 0], lateness: [900], sent: [100, 1023, 1073] },
        // Handed over at 83 ms, 67 ms before its time: the browser's way to
        // its MIDI thread may take longer, and the frame would go late and
        // the next one close behind it. It is due a least lead ahead.
        { what: 'keeps the least lead for a frame handed over shortly before its time', requests: [0, 0, 0], lateness: [60], sent: [100, 183, 233] },
        // Handed over at 38 ms, 15 ms late: still early enough for its time.
        { what: 'keeps the time of a frame handed over late but a least lead ahead', requests: [0, 0], lateness: [15], sent: [100, 150] },
        { what: 'sends a least lead ahead when the gap has passed by itself', requests: [0, 500, 520], lateness: [], sent: [100, 600, 650] },
        { what: 'waits again for the rest when a wait ended early', requests: [0, 0], lateness: [-0.5], sent: [100, 150] },
    ];

    for (const { what, requests, lateness, sent } of cases) {
        test(what, async () => {
            const result = await sendAt(requests, lateness);
            assert.deepEqual(result.sent, sent);
        });
    }

    test('hands each frame over ahead of its time, and not at all later when the gap is over', async () => {
        // The first frame is due at 100 ms, the second 50 ms later: handed
        // over 127 ms before, at 23 ms, 3 ms after it was asked for.
        const { waits } = await sendAt([0, 20, 200], []);
        assert.deepEqual(waits, [3]);
    });
});
