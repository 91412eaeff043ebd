// What a browser's tabs share besides the MIDI ports, for tests that open
// the page in more than one tab: the Web Locks API's lock manager and
// BroadcastChannel, as far as the page uses them.

// A LockManager: exclusive and shared requests granted in the order they
// came, `ifAvailable`, and query(). A lock is let go when its callback's
// promise settles.
export class FakeLockManager {
    #held = [];
    #waiting = [];

    async request(name, options, callback) {
        const lock = { name, mode: options.mode ?? 'exclusive' };
        if (options.ifAvailable && !this.#grantable(lock, this.#waiting))
            return callback(null);

        await new Promise((grant) => {
            this.#waiting.push({ lock, grant });
            this.#grantWaiting();
        });
        try {
            return await callback(lock);
        } finally {
            this.#held.splice(this.#held.indexOf(lock), 1);
            this.#grantWaiting();
        }
    }

    async query() {
        return { held: this.#held.map((lock) => ({ ...lock })), pending: this.#waiting.map(({ lock }) => ({ ...lock })) };
    }

    // A lock conflicts with every lock of its name held or asked for before
    // it, unless both are shared.
    #grantable(lock, before) {
        const others = [...this.#held, ...before.map((request) => request.lock)].filter(({ name }) => name === lock.name);
        return others.every(({ mode }) => mode === 'shared' && lock.mode === 'shared');
    }

    #grantWaiting() {
        const stillWaiting = [];
        for (const request of this.#waiting) {
            if (this.#grantable(request.lock, stillWaiting)) {
                this.#held.push(request.lock);
                request.grant();
            } else {
                stillWaiting.push(request);
            }
        }
        this.#waiting = stillWaiting;
    }
}

// A BroadcastChannel class whose channels reach one another: a message goes,
// a moment later, to every other channel of its name.
export function fakeBroadcastChannelClass() {
    const open = new Set();
    return class FakeBroadcastChannel {
        onmessage = null;

        constructor(name) {
            this.name = name;
            open.add(this);
        }

        postMessage(data) {
            for (const channel of open)
                if (channel !== this && channel.name === this.name)
                    queueMicrotask(() => channel.onmessage?.({ data }));
        }

        close() {
            open.delete(this);
        }
    };
}
