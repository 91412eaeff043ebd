// One update at a time among the page's tabs. Every tab of the page reaches
// the same MIDI ports, and a pedal in boot mode has the same port name
// whatever tab looks at it, so no tab tells one pedal from another: the
// lock covers every update of the page's origin. A second image interleaved
// with the first would leave the pedal with neither.
//
// The Web Locks API holds the lock, and lets it go when its tab closes; a
// BroadcastChannel tells the other tabs that an update has started, since
// the lock itself tells no one. A tab learns that the update has ended when
// it may take the lock too.
const lockName = 'zorvy-update';
const startedMessage = 'update started';

// `navigator`: the browser's (its `locks`, where there are any);
// `BroadcastChannel`: the browser's class, or undefined. Without Web Locks,
// each tab updates as if it were alone.
export function updateLockFor(navigator, BroadcastChannel) {
    if (!navigator?.locks)
        return aloneLock;
    return new UpdateLock(navigator.locks, BroadcastChannel ? new BroadcastChannel(lockName) : null);
}

const aloneLock = {
    heldElsewhere: false,
    watch() {},
    async runAlone(update) {
        await update();
        return true;
    },
};

// Its state is one of:
//   free           no update runs that this tab knows of
//   heldHere       this tab's update runs
//   heldElsewhere  another tab's update runs
class UpdateLock {
    #locks;
    #channel;
    #state = 'free';
    #changed = () => {};

    constructor(locks, channel) {
        this.#locks = locks;
        this.#channel = channel;
    }

    get heldElsewhere() {
        return this.#state === 'heldElsewhere';
    }

    // Calls `changed(updating)` when another tab's update starts or ends,
    // once at once if one runs already.
    async watch(changed) {
        this.#changed = changed;
        if (this.#channel !== null)
            this.#channel.onmessage = ({ data }) => {
                if (data === startedMessage)
                    this.#waitOutOtherTab();
            };

        const { held } = await this.#locks.query();
        if (held.some(({ name, mode }) => name === lockName && mode === 'exclusive'))
            this.#waitOutOtherTab();
    }

    // Runs `update` holding the lock. Resolves to false, without running it,
    // when another tab's update runs.
    runAlone(update) {
        return this.#locks.request(lockName, { ifAvailable: true }, async (lock) => {
            if (lock === null) {
                this.#waitOutOtherTab();
                return false;
            }

            this.#state = 'heldHere';
            this.#channel?.postMessage(startedMessage);
            try {
                await update();
            } finally {
                this.#state = 'free';
            }
            return true;
        });
    }

    // A shared request is granted once no tab holds the lock for an update.
    async #waitOutOtherTab() {
        if (this.#state !== 'free')
            return;

        this.#state = 'heldElsewhere';
        this.#changed(true);
        await this.#locks.request(lockName, { mode: 'shared' }, () => {});
        this.#state = 'free';
        this.#changed(false);
    }
}
