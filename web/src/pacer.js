// Sends frames no closer together than a gap. Each frame is handed to the
// browser `leadMs` before it is due, with the time it is due: Web MIDI then
// sends it at that time from the browser's own MIDI thread, however late the
// page's timers and its thread run. A frame that the page can only hand over
// after its time goes out at once, and the next one is due a whole gap after
// it: a late frame is never followed by a short gap, so the pedal always has
// its time to write what it received.
export class Pacer {
    static leadMs = 10;

    #clock;
    #gapMs;
    #lastDueAt = null;

    // `clock`: { now(), wait(ms) }, on the time base of Web MIDI's timestamps
    // (performance.now()).
    constructor(clock, gapMs) {
        this.#clock = clock;
        this.#gapMs = gapMs;
    }

    // Calls `send(timestamp)` when the frame is due: with the time it is due
    // while that is still ahead, with nothing for "at once".
    async send(send) {
        if (this.#lastDueAt === null)
            return this.#sendAtOnce(send);

        const dueAt = this.#lastDueAt + this.#gapMs;
        await this.#waitUntil(dueAt - Pacer.leadMs);
        if (this.#clock.now() >= dueAt)
            return this.#sendAtOnce(send);

        this.#lastDueAt = dueAt;
        return send(dueAt);
    }

    // Resolves once the gap after the last frame has passed.
    async waitOutGap() {
        if (this.#lastDueAt !== null)
            await this.#waitUntil(this.#lastDueAt + this.#gapMs);
    }

    #sendAtOnce(send) {
        this.#lastDueAt = this.#clock.now();
        return send(undefined);
    }

    // A timer may end a little early (browsers count whole milliseconds):
    // then the rest is waited too.
    async #waitUntil(time) {
        for (;;) {
            const remainingMs = time - this.#clock.now();
            if (remainingMs <= 0)
                return;
            await this.#clock.wait(remainingMs);
        }
    }
}
