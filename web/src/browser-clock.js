// The page's clock: every wait of the search and of the update goes through
// it, so that the schedule lives behind one seam ({ now(), wait(ms),
// limit(ms) }) that tests replace with simulated time.
//
// Its timers run in a dedicated worker (timer-worker.js), whose timers the
// browser does not throttle when the tab is hidden. Where no worker can
// start, the page's own setTimeout stands in, throttled as it may be.
export class BrowserClock {
    #worker = null;
    #pending = new Map();
    #nextId = 0;

    // `makeWorker`: returns the timer worker, or throws where none can start.
    constructor(makeWorker = () => new Worker(new URL('./timer-worker.js', import.meta.url))) {
        try {
            this.#worker = makeWorker();
            this.#worker.addEventListener('message', (event) => this.#finish(event.data.id));
            this.#worker.addEventListener('error', () => this.#fallBackToPageTimers());
        } catch {
            this.#worker = null;
        }
    }

    now() {
        return performance.now();
    }

    wait(ms) {
        return new Promise((resolve) => {
            const id = this.#nextId++;
            this.#pending.set(id, { resolve, dueAt: this.now() + ms });
            this.#start(id, ms);
        });
    }

    // A limit on something that usually ends well before it: the same timer
    // as a wait, which tests tell apart from the schedule's waits.
    limit(ms) {
        return this.wait(ms);
    }

    // Timers take whole milliseconds and drop the fraction: rounded up, a
    // wait never ends before its time for that.
    #start(id, ms) {
        ms = Math.ceil(ms);
        if (this.#worker !== null)
            this.#worker.postMessage({ id, ms });
        else
            setTimeout(() => this.#finish(id), ms);
    }

    #finish(id) {
        const timer = this.#pending.get(id);
        if (timer === undefined)
            return;

        this.#pending.delete(id);
        timer.resolve();
    }

    // A worker that failed to load drops the waits it was given: they start
    // again on the page's timers, for what is left of them.
    #fallBackToPageTimers() {
        this.#worker = null;
        for (const [id, timer] of this.#pending)
            this.#start(id, Math.max(0, timer.dueAt - this.now()));
    }
}
