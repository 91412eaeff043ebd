import { PedalFinder } from './pedal-finder.js';
import { Transfer } from './transfer.js';

// The updater once it may use the MIDI ports: finds the pedal, searches again
// whenever the browser reports ports coming or going (while no update runs),
// and runs an update when asked, to its verdict.
//
// Its state is one of:
//   searching    a search runs; the link is closed
//   notFound     no pedal answered
//   normalMode   the pedal found is not in boot mode and takes no update
//   ready        the pedal found is in boot mode: the update button is live
//   updating     from the press of the button to the verdict; the update
//                alone uses the ports
//
// While another tab updates, this one does not search: its pings would go
// between the other tab's frames.
export class UpdateSession {
    #state = 'searching';
    #link = null;
    #answering = [];
    #access;
    #protocol;
    #image;
    #svnNumber;
    #clock;
    #view;
    #plan;
    #finder;
    #lock;

    // `image`: { modelId, frames } as checkImage gives them; `svnNumber`: the
    // revision the pedal reports once it runs the image. `clock`: { now(),
    // wait(ms) }. `view`: the page's PageView. `lock`: update-lock.js's.
    constructor({ access, protocol, image, svnNumber, clock, view, lock }) {
        this.#access = access;
        this.#protocol = protocol;
        this.#image = image;
        this.#svnNumber = svnNumber;
        this.#clock = clock;
        this.#view = view;
        this.#lock = lock;
        this.#plan = protocol.plan(false, image.frames.length);
        this.#finder = new PedalFinder({
            access,
            protocol,
            modelId: image.modelId,
            clock,
            pingAnswerWaitMs: this.#plan.pingAnswerWaitMs,
        });
    }

    get updating() {
        return this.#state === 'updating';
    }

    start() {
        this.#access.addEventListener('statechange', () => this.#portsChanged());
        this.#view.showDeviceSearching();
        this.#searchUntilSettled();
        this.#lock.watch((updating) => this.#otherTabUpdating(updating));
    }

    async update() {
        if (this.#state !== 'ready')
            return;

        this.#enter('updating');
        if (!(await this.#lock.runAlone(() => this.#runUpdate())))
            this.#enter('ready');
    }

    async #runUpdate() {
        this.#view.showProgress(0);
        this.#view.showStatus('');

        const { link, answering, lastWord } = await this.#newTransfer().run();
        const verdict = lastWord.kind === 'fail' ? lastWord.verdict : this.#protocol.verdictOfRevisions(lastWord.revision, this.#svnNumber);
        if (verdict === 'succeeded')
            this.#view.showProgress(1);

        // The device line already shows what the reconnect found.
        this.#link = link;
        this.#answering = answering;
        this.#enter(this.#stateOf(link));
        this.#view.showVerdict(this.#protocol.verdictText(verdict));

        if (this.#finder.portsChangedSinceLastSearch())
            await this.#searchUntilSettled();
    }

    #newTransfer() {
        return new Transfer({
            link: this.#link,
            shown: this.#link.identity,
            answering: this.#answering,
            frames: this.#image.frames,
            clock: this.#clock,
            finder: this.#finder,
            protocol: this.#protocol,
            modelId: this.#image.modelId,
            report: {
                progress: (fraction) => this.#view.showProgress(fraction),
                underWay: (part, seconds) => this.#view.showUpdateUnderWay(part, seconds),
                deviceFound: (name) => this.#showDevice(name),
                deviceNotFound: () => this.#view.showDeviceNotFound(),
            },
        });
    }

    // The browser reports every port that comes, goes, opens or closes; only
    // a change of the ports present calls for a search, and none while a
    // search or an update runs: each looks at the ports when it ends.
    #portsChanged() {
        if (this.#state === 'searching' || this.#state === 'updating' || this.#lock.heldElsewhere)
            return;
        if (this.#finder.portsChangedSinceLastSearch())
            this.#searchUntilSettled();
    }

    #otherTabUpdating(updating) {
        this.#view.showOtherTabUpdating(updating);
        if (!updating)
            this.#portsChanged();
    }

    async #searchUntilSettled() {
        do {
            this.#enter('searching');
            this.#link?.pair.close();
            const { link, answering } = await this.#finder.search();
            this.#answering = answering;
            this.#takeLink(link);
        } while (this.#finder.portsChangedSinceLastSearch());
    }

    #takeLink(link) {
        this.#link = link;
        if (link === null)
            this.#view.showDeviceNotFound();
        else
            this.#showDevice(link.name);
        this.#enter(this.#stateOf(link));
    }

    #stateOf(link) {
        if (link === null)
            return 'notFound';
        return this.#protocol.isBootModeName(link.name) ? 'ready' : 'normalMode';
    }

    #showDevice(name) {
        this.#view.showDevice(name, this.#protocol.isBootModeName(name));
    }

    #enter(state) {
        this.#state = state;
        this.#view.enableUpdate(state === 'ready');
    }
}
