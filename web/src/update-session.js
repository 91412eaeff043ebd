import { PedalFinder } from './pedal-finder.js';
import { Transfer } from './transfer.js';

// The updater once it may use the MIDI ports: finds the pedal, searches again
// whenever the browser reports ports coming or going (while no update runs),
// and runs an update when asked, to its verdict.
//
// The run's state and its rules are the update core's (protocol.run()):
// whether the pedal shown takes an update, when one begins, what follows its
// verdict. The page adds only what its ports need: while a search runs the
// link is closed, so the button is off. While another tab updates, this one
// does not search: its pings would go between the other tab's frames.
export class UpdateSession {
    #run;
    #searching = false;
    // The pedal the user chose among several, by identity: taken whenever it
    // answers.
    #preferred = '';
    #link = null;
    #answering = [];
    #access;
    #protocol;
    #image;
    #svnNumber;
    #clock;
    #view;
    #finder;
    #lock;

    // `image`: { modelId, frames } as checkImage gives them; `svnNumber`: the
    // revision the pedal reports once it runs the image. `clock`: { now(),
    // wait(ms), limit(ms) }. `view`: the page's PageView. `lock`: update-lock.js's.
    // `askAgain()`: asks the browser for MIDI access once more.
    constructor({ access, askAgain, protocol, image, svnNumber, clock, view, lock }) {
        this.#access = access;
        this.#protocol = protocol;
        this.#image = image;
        this.#svnNumber = svnNumber;
        this.#clock = clock;
        this.#view = view;
        this.#lock = lock;
        this.#run = protocol.run();
        this.#finder = new PedalFinder({
            access,
            askAgain,
            protocol,
            modelId: image.modelId,
            clock,
            pingAnswerWaitMs: protocol.plan(false, image.frames.length).pingAnswerWaitMs,
        });
    }

    get updating() {
        return this.#run.state === 'updating';
    }

    start() {
        this.#access.addEventListener('statechange', () => this.#portsChanged());
        this.#view.showDeviceSearching();
        this.#searchUntilSettled();
        this.#lock.watch((updating) => this.#otherTabUpdating(updating));
    }

    // The user chose another of the pedals offered: it is searched for at
    // once. Never during an update: its pedal stays its pedal.
    choose(identity) {
        if (this.#searching || this.updating)
            return;
        this.#preferred = identity;
        this.#searchUntilSettled();
    }

    async update() {
        if (this.#searching || this.#run.state !== 'ready')
            return;

        this.#view.enableUpdate(false);
        await this.#lock.runAlone(async () => {
            if (!this.#run.updateAsked())
                return;
            this.#showControls();
            await this.#runUpdate();
        });
        this.#showControls();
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
        this.#run.verdictGiven(verdict);
        this.#showControls();
        this.#view.showVerdict(this.#protocol.verdictText(verdict));

        if (this.#finder.portsChangedSinceLastSearch())
            await this.#searchUntilSettled();
    }

    #newTransfer() {
        return new Transfer({
            link: this.#link,
            shown: this.#link?.identity ?? '',
            answering: this.#answering,
            frames: this.#image.frames,
            clock: this.#clock,
            finder: this.#finder,
            protocol: this.#protocol,
            modelId: this.#image.modelId,
            report: {
                progress: (fraction) => this.#view.showProgress(fraction),
                underWay: (part, seconds) => this.#view.showUpdateUnderWay(part, seconds),
                deviceFound: (link, answering) => this.#showPedals(link, answering),
                deviceNotFound: () => this.#showNoDevice(),
            },
        });
    }

    // The browser reports every port that comes, goes, opens or closes; only
    // a change of the ports present calls for a search, and none while a
    // search or an update runs: each looks at the ports when it ends.
    #portsChanged() {
        if (this.#searching || this.updating || this.#lock.heldElsewhere)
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
            this.#searching = true;
            this.#showControls();
            this.#link?.pair.close();
            const { link, answering } = await this.#finder.search({ preferred: this.#preferred });
            this.#answering = answering;
            this.#link = link;
            if (link === null)
                this.#showNoDevice();
            else
                this.#showPedals(link, answering);
        } while (this.#finder.portsChangedSinceLastSearch());
        this.#searching = false;
        this.#showControls();
    }

    #showPedals(link, answering) {
        this.#view.showPedals(answering, link.identity);
        this.#showDevice(link.name);
    }

    #showDevice(name) {
        this.#run.pedalFound(name);
        this.#view.showDevice(name, this.#protocol.isBootModeName(name));
    }

    // The page's watch never ends: its search is never over.
    #showNoDevice() {
        this.#run.pedalNotFound(false);
        this.#view.showDeviceNotFound();
    }

    #showControls() {
        this.#view.enableUpdate(!this.#searching && this.#run.state === 'ready');
        this.#view.enablePedalChoice(!this.#searching && !this.updating);
    }
}
