// Time that passes only when everything else waits: the page's clock seam
// ({ now(), wait(ms) }) for tests. run() lets the program's promises settle,
// then jumps to the earliest due timer and fires it, one at a time, so that a
// whole update takes a moment and its order of events is always the same.
export class FakeClock {
    #now = 0;
    #timers = [];
    #nextOrder = 0;
    waits = [];
    limits = [];

    now() {
        return this.#now;
    }

    // The program's waits, recorded so that tests can check them.
    wait(ms) {
        this.waits.push({ at: this.#now, ms });
        return new Promise((resolve) => this.schedule(ms, resolve));
    }

    // The program's limits on what usually ends sooner, recorded apart from
    // its waits.
    limit(ms) {
        this.limits.push({ at: this.#now, ms });
        return new Promise((resolve) => this.schedule(ms, resolve));
    }

    // What a device or the browser does `ms` from now; not a wait of the program.
    schedule(ms, action) {
        this.#timers.push({ at: this.#now + ms, order: this.#nextOrder++, action });
    }

    // Lets time pass until `condition` holds once all is settled, or until no
    // timer is due by `deadlineMs`. Resolves to whether the condition held.
    async runUntil(condition, deadlineMs) {
        for (;;) {
            await settle();
            if (condition())
                return true;

            const next = this.#takeNextTimer(deadlineMs);
            if (next === null)
                return false;

            this.#now = next.at;
            next.action();
        }
    }

    #takeNextTimer(deadlineMs) {
        if (this.#timers.length === 0)
            return null;

        const next = this.#timers.reduce((a, b) => (b.at < a.at || (b.at === a.at && b.order < a.order) ? b : a));
        if (next.at > deadlineMs)
            return null;

        this.#timers.splice(this.#timers.indexOf(next), 1);
        return next;
    }
}

// Every promise reaction that is queued runs before a macrotask does.
function settle() {
    return new Promise((resolve) => setImmediate(resolve));
}
