// Sends frames no closer together than a gap. Each frame is handed to the
// browser ahead of its time, with the time it is due: Web MIDI then sends it
// at that time from the browser's own MIDI thread, however late the page's
// timers and its thread run. A frame is due a gap after the last one, and
// never sooner than `leastLeadMs` after it is handed over: the way from the
// page to the browser's MIDI thread takes time, and a frame that got there
// after its time would go late and the next one close behind it. So a frame
// that the page can only hand over late is due a little later, and the next
// one a whole gap after it: the pedal always has its time to write what it
// received.
export class Pacer {
    // The way to the browser's MIDI thread once took 98 ms, and a timer can
    // end 20 ms late or more: a frame is due at least 100 ms after it is
    // handed over, and handed over early enough to keep that lead after a
    // timer 27 ms late. Frames handed over before the ones ahead of them
    // have gone keep their order, since each is due later than the last.
    static handOverAheadMs = 127;
    static leastLeadMs = 100;

    #clock;
    #gapMs;
    #lastDueAt = null;

    // `clock`: { now(), wait(ms) }, on the time base of Web MIDI's timestamps
    // (performance.now()).
    constructor(clock, gapMs) {
        this.#clock = clock;
        this.#gapMs = gapMs;
    }

    // The gap that the next frame keeps after the last one.
    keepGap(gapMs) {
        this.#gapMs = gapMs;
    }

    // Calls `send(timestamp)` with the time the frame is due.
    async send(send) {
        if (this.#lastDueAt !== null)
            await this.#waitUntil(this.#lastDueAt + this.#gapMs - Pacer.handOverAheadMs);

        const earliest = this.#clock.now() + Pacer.leastLeadMs;
        this.#lastDueAt = this.#lastDueAt === null ? earliest : Math.max(this.#lastDueAt + this.#gapMs, earliest);
        return send(this.#lastDueAt);
    }

    // Resolves once the gap after the last frame has passed.
    async waitOutGap() {
        if (this.#lastDueAt !== null)
            await this.#waitUntil(this.#lastDueAt + this.#gapMs);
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
