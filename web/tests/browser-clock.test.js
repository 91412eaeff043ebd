import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { BrowserClock } from '../src/browser-clock.js';

// A timer worker that keeps the requests it gets; the test answers them.
class FakeTimerWorker extends EventTarget {
    requests = [];

    postMessage(request) {
        this.requests.push(request);
    }

    answer(request) {
        this.dispatchEvent(Object.assign(new Event('message'), { data: { id: request.id } }));
    }

    fail() {
        this.dispatchEvent(new Event('error'));
    }
}

function state(promise) {
    let settled = false;
    promise.then(() => {
        settled = true;
    });
    return () => settled;
}

// Lets every reaction queued so far run.
const settle = () => new Promise((resolve) => setImmediate(resolve));

describe('the browser clock', () => {
    test('waits on the worker\'s timers, each wait on its own', async () => {
        const worker = new FakeTimerWorker();
        const clock = new BrowserClock(() => worker);
        const first = state(clock.wait(50));
        const second = state(clock.wait(500));

        assert.deepEqual(worker.requests.map(({ ms }) => ms), [50, 500]);
        worker.answer(worker.requests[1]);
        await settle();
        assert.deepEqual([first(), second()], [false, true]);
        worker.answer(worker.requests[0]);
        await settle();
        assert.equal(first(), true);
    });

    test('waits on the page\'s timers where no worker can start', async () => {
        const clock = new BrowserClock(() => {
            throw new Error('workers are not allowed here');
        });
        await clock.wait(5);
    });

    test('moves the waits under way to the page\'s timers when the worker fails', async () => {
        const worker = new FakeTimerWorker();
        const clock = new BrowserClock(() => worker);
        const waiting = clock.wait(5);
        worker.fail();
        await waiting;
        await clock.wait(1);
        assert.equal(worker.requests.length, 1, 'nothing more goes to the failed worker');
    });
});
