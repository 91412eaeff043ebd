import { Pacer } from './pacer.js';

// Web MIDI times the start of each frame, and the pedal's gap is its pause
// after a frame. The program waits its gap after its send has returned, and
// its timer wakes a little after: its frames reach the pedal 51.4 to 52.4 ms
// apart (median) for a 50 ms pause. The page adds those 2 ms to each gap,
// so that the pedal gets the same pace from both, and no gap falls under
// the pause for a little jitter.
const sendTimeMs = 2;

// One update of the pedal on its link, carried out as the update's rules
// (protocol.transfer(), from the program's C++) command it: the page sends,
// waits, searches and reads, and tells the rules what came of it. Nothing
// here decides which pedal, when a frame goes, or the verdict.
export class Transfer {
    #link;
    #shown;
    #answering;
    #frames;
    #clock;
    #finder;
    #protocol;
    #modelId;
    #report;
    #pacer;
    #lastWord = null;

    // `link`: { name, identity, pair } that the link holds, or null.
    // `shown`: the identity of the pedal that the page showed when the
    // update was asked for, the only one it may go to. `answering`: the
    // pedals ({ identity }) that answered the search that found the link.
    // `report`: { progress(fraction), underWay(part, seconds),
    // deviceFound(link, answering), deviceNotFound() }.
    constructor({ link, shown, answering, frames, clock, finder, protocol, modelId, report }) {
        this.#link = link;
        this.#shown = shown;
        this.#answering = answering;
        this.#frames = frames;
        this.#clock = clock;
        this.#finder = finder;
        this.#protocol = protocol;
        this.#modelId = modelId;
        this.#report = report;
        this.#pacer = new Pacer(clock, 0);
    }

    // Resolves to { link, answering, lastWord }: the pedal's link at the end
    // (null when it did not come back), the pedals that answered the last
    // search, and the transfer's last word: { kind: 'reportRevision',
    // revision } or { kind: 'fail', verdict }.
    async run() {
        const rules = this.#protocol.transfer({ frameCount: this.#frames.length, shown: this.#shown });
        try {
            let commands = rules.begin(this.#link, identitiesOf(this.#answering));
            while (commands.length > 0)
                commands = await this.#carryOut(rules, commands);
        } finally {
            rules.dispose();
        }
        return { link: this.#link, answering: this.#answering, lastWord: this.#lastWord };
    }

    // Does what the commands say, in order; the last one's answer is the
    // rules' next event. A frame's gap is kept by the pacer for the next
    // frame: a batch that does not start with a frame waits it out first,
    // since the pacer hands frames over ahead of their time.
    async #carryOut(rules, commands) {
        if (commands[0].kind !== 'sendFrame')
            await this.#pacer.waitOutGap();
        for (const command of commands) {
            switch (command.kind) {
            case 'sendFrame':
                await this.#pacer.send((timestamp) => this.#link.pair.send(this.#frames[command.frame], timestamp));
                break;
            case 'frameGap':
                this.#pacer.keepGap(command.milliseconds + sendTimeMs);
                return rules.waited();
            case 'wait':
                await this.#clock.wait(command.milliseconds);
                return rules.waited();
            case 'closeLink':
                this.#link?.pair.close();
                break;
            case 'search':
                return this.#search(rules, command.scope);
            case 'readRevision':
                return rules.revisionRead(await this.#readRevision(command));
            case 'showProgress':
                this.#report.progress(command.progress);
                break;
            case 'showUnderWay':
                this.#report.underWay(command.part, command.seconds);
                break;
            case 'showPedalFound':
                this.#report.deviceFound(this.#link, this.#answering);
                break;
            case 'showPedalNotFound':
            case 'showPedalGone':
                this.#report.deviceNotFound();
                break;
            case 'reportRevision':
            case 'fail':
                this.#lastWord = command;
                break;
            }
        }
        return [];
    }

    async #search(rules, scope) {
        const found = await this.#finder.search(scope);
        this.#link = found.link;
        this.#answering = found.answering;
        return rules.searched(found.outcome, found.link, identitiesOf(found.answering));
    }

    // The request goes out once, and the reply counts when it is seen at
    // one of the looks.
    async #readRevision({ looks, milliseconds }) {
        const pair = this.#link.pair;
        pair.clearReply();
        pair.send(this.#protocol.svnQueryFrame(this.#modelId));
        for (let look = 0; look < looks; ++look) {
            if (pair.reply !== null)
                return this.#protocol.readSvnNumber(pair.reply);
            await this.#clock.wait(milliseconds);
        }
        return null;
    }
}

function identitiesOf(pedals) {
    return pedals.map(({ identity }) => identity);
}
