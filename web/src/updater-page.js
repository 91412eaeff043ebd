import { loadFirmwareFiles } from './firmware-files.js';
import { askAgain, requestMidiAccess } from './midi-access.js';
import { updateLockFor } from './update-lock.js';
import { UpdateSession } from './update-session.js';

// The page from its loading to the update: shows the product, offers Connect
// once the files beside the page are sound, asks for MIDI access only when
// Connect is pressed, then hands over to the update session. Closing or
// reloading the tab during an update asks first.
//
// `browser`: { fetchFile(name), loadProtocol(source), navigator,
// isSecureContext, window, clock, BroadcastChannel }: what the page takes
// from its browser, so that tests can give it their own.
export class UpdaterPage {
    #view;
    #browser;
    #files = null;
    #session = null;

    constructor(view, browser) {
        this.#view = view;
        this.#browser = browser;
    }

    async start() {
        this.#browser.window.addEventListener('beforeunload', (event) => this.#askBeforeLeaving(event));
        this.#files = await loadFirmwareFiles(this.#browser.fetchFile, this.#browser.loadProtocol);
        const { protocol, info, standIn, problem } = this.#files;

        const shared = protocol?.texts() ?? null;
        if (shared !== null)
            this.#view.useTexts(shared);
        if (shared !== null && info !== null)
            this.#view.showProductLine(shared.productLine(info, standIn));
        if (problem !== null) {
            this.#view.showStatus(problem);
            return;
        }

        // A stand-in says so on the status line too, before anyone can update.
        if (standIn)
            this.#view.showStatus(shared.standInNotice);
        this.#view.onConnect(() => this.#connect());
        this.#view.onUpdate(() => this.#session?.update());
        this.#view.onPedalChosen((identity) => this.#session?.choose(identity));
        this.#view.enableConnect(true);
    }

    async #connect() {
        this.#view.enableConnect(false);
        const { access, problem } = await requestMidiAccess(this.#browser);
        if (problem) {
            this.#view.showStatus(problem);
            this.#view.enableConnect(true);
            return;
        }

        const { protocol, image, info } = this.#files;
        const { clock, navigator, BroadcastChannel } = this.#browser;
        const lock = updateLockFor(navigator, BroadcastChannel);
        this.#session = new UpdateSession({ access, askAgain: () => askAgain(this.#browser), protocol, image, svnNumber: info.svnNumber, clock, view: this.#view, lock });
        this.#session.start();
    }

    // Leaving in the middle of an update leaves the pedal half written, in
    // boot mode, needing the update again.
    #askBeforeLeaving(event) {
        if (!this.#session?.updating)
            return;

        event.preventDefault();
        event.returnValue = true;
    }
}
