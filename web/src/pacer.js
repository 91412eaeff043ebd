// Sends frames no closer together than a gap, counted from the moment the
// previous frame actually went out: a frame that went out late is followed by
// a whole gap, never by what was left of the planned one, so the pedal always
// has its time to write what it received.
export class Pacer {
    #clock;
    #gapMs;
    #lastSentAt = null;

    // `clock`: { now(), wait(ms) }.
    constructor(clock, gapMs) {
        this.#clock = clock;
        this.#gapMs = gapMs;
    }

    // Waits out the gap after the previous frame, then calls `send`.
    async send(send) {
        await this.waitOutGap();
        const result = send();
        this.#lastSentAt = this.#clock.now();
        return result;
    }

    // Resolves once the gap after the last frame sent has passed. A timer
    // may end a little early (browsers count whole milliseconds): then the
    // rest is waited too.
    async waitOutGap() {
        if (this.#lastSentAt === null)
            return;

        for (;;) {
            const remainingMs = this.#lastSentAt + this.#gapMs - this.#clock.now();
            if (remainingMs <= 0)
                return;
            await this.#clock.wait(remainingMs);
        }
    }
}
