import { Pacer } from './pacer.js';

// The link's wait for the SVN number reply, as the desktop link's: a reply
// counts when it is seen at one of the looks made after 0 to 19 pauses of
// 10 ms; first seen after the last pause, it is too late.
const replyLookPauses = 20;
const replyLookIntervalMs = 10;

// Web MIDI times the start of each frame, and the plan's gap is the pedal's
// pause after a frame. The program waits its gap after its send has
// returned, and its timer wakes a little after: its frames reach the pedal
// 51.4 to 52.4 ms apart (median) for a 50 ms pause. The page adds those
// 2 ms to each gap, so that the pedal gets the same pace from both, and
// no gap falls under the pause for a little jitter.
const sendTimeMs = 2;

// One update of the pedal on its link, step by step as the plan has it: the
// opening frame; in an interactive update, the pause for the pedal to erase
// its flash; the data frames and the closing frame, each a gap after the
// last; the wait for the pedal's restart and the attempts to find it again;
// the read back of its revision. The progress and the time left that it
// reports are the plan's at each position, never worked out here.
export class Transfer {
    #link;
    #pedalsBeside;
    #frames;
    #plan;
    #clock;
    #finder;
    #protocol;
    #modelId;
    #report;
    #pacer;
    #position;
    #underWayShown = null;

    // `link`: { name, identity, pair } of a pedal in boot mode.
    // `pedalsBeside`: the identities of the pedals that answered beside it,
    // never taken for it after its restart. `report`: { progress(fraction), underWay(part, seconds),
    // deviceFound(name), deviceNotFound() }.
    constructor({ link, pedalsBeside, frames, plan, clock, finder, protocol, modelId, report }) {
        this.#link = link;
        this.#pedalsBeside = pedalsBeside;
        this.#frames = frames;
        this.#plan = plan;
        this.#clock = clock;
        this.#finder = finder;
        this.#protocol = protocol;
        this.#modelId = modelId;
        this.#report = report;
        this.#pacer = new Pacer(clock, plan.frameGapMs + sendTimeMs);
        this.#position = { step: 'openingFrame', pauseStepsDone: 0, framesLeft: frames.length, failedReconnects: 0 };
    }

    // Resolves to { link, answering, svnNumber, notIdentified }: the pedal's
    // link after its restart (null when it did not come back), the pedals
    // that answered the last search, the revision the pedal reported (null:
    // none), and whether more than one pedal might have been it.
    async run() {
        await this.#sendNextFrame();
        if (this.#plan.pausesAfterOpeningFrame)
            await this.#pause();
        await this.#sendDataFrames();

        const { link, answering, outcome } = await this.#reconnect();
        const svnNumber = link === null ? null : await this.#readSvnNumber(link);
        return { link, answering, svnNumber, notIdentified: outcome === 'notIdentified' };
    }

    async #pause() {
        this.#position.step = 'pause';
        while (this.#position.pauseStepsDone < this.#plan.pauseSteps) {
            this.#reportTimeLeft();
            ++this.#position.pauseStepsDone;
            this.#reportProgress();
            await this.#clock.wait(this.#plan.pauseStepMs);
        }
    }

    // The data frames and the closing frame; the gap after the last one is
    // part of the plan's time, as after each before it.
    async #sendDataFrames() {
        this.#position.step = 'dataFrames';
        while (this.#position.framesLeft > 0) {
            await this.#sendNextFrame();
            this.#reportTimeLeft();
            this.#reportProgress();
        }
        await this.#pacer.waitOutGap();
    }

    async #sendNextFrame() {
        const frame = this.#frames[this.#frames.length - this.#position.framesLeft];
        await this.#pacer.send((timestamp) => this.#link.pair.send(frame, timestamp));
        --this.#position.framesLeft;
    }

    // The pedal comes back from its restart under a name of its own choosing,
    // and names are given by position: only a pedal that did not answer
    // beside it may be it, and only if it is the one such pedal.
    async #reconnect() {
        this.#position.step = 'reconnect';
        this.#reportTimeLeft();
        this.#link.pair.close();

        for (;;) {
            await this.#clock.wait(this.#plan.restartWaitMs);
            const found = await this.#finder.search({ afterRestart: true, pedalsBeside: this.#pedalsBeside });
            if (found.link !== null) {
                this.#report.deviceFound(found.link.name);
                return found;
            }
            if (found.outcome === 'notIdentified') {
                this.#report.deviceNotFound();
                return found;
            }

            ++this.#position.failedReconnects;
            // Gone for good; the last attempt's progress would fill the bar
            // of an update that failed.
            if (this.#position.failedReconnects === this.#plan.reconnectAttempts) {
                this.#report.deviceNotFound();
                return found;
            }

            this.#reportProgress();
            this.#reportTimeLeft();
        }
    }

    async #readSvnNumber(link) {
        this.#position.step = 'readBack';
        link.pair.clearReply();
        link.pair.send(this.#protocol.svnQueryFrame(this.#modelId));

        for (let pauses = 0; pauses < replyLookPauses; ++pauses) {
            if (link.pair.reply !== null)
                return this.#protocol.readSvnNumber(link.pair.reply);
            await this.#clock.wait(replyLookIntervalMs);
        }
        return null;
    }

    #reportProgress() {
        this.#report.progress(this.#plan.progressAt({ ...this.#position }));
    }

    // Told only when the part or the whole seconds change: about once a second.
    #reportTimeLeft() {
        const part = this.#position.step === 'reconnect' ? 'restarting' : 'sending';
        const seconds = Math.ceil(this.#plan.millisecondsLeftAt({ ...this.#position }) / 1000);
        if (this.#underWayShown?.part === part && this.#underWayShown?.seconds === seconds)
            return;

        this.#underWayShown = { part, seconds };
        this.#report.underWay(part, seconds);
    }
}
