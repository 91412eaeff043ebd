import * as texts from './texts.js';

// The page's controls, as the desktop window's panel: the product line, the
// device and status lines, the progress bar with its caption, the update and
// help buttons, and the page's own Connect button. It shows what it is told
// and hands on the buttons' clicks; it decides nothing about the update.
export class PageView {
    static elementIds = {
        product: 'product',
        device: 'device',
        status: 'status',
        progress: 'progress',
        progressCaption: 'progress-caption',
        update: 'update',
        help: 'help',
        connect: 'connect',
        helpDialog: 'help-dialog',
        helpTitle: 'help-title',
        helpText: 'help-text',
        helpClose: 'help-close',
    };

    #elements;
    // What the status line says, which decides whether a pedal found changes it:
    //   message   a text of its own, or none: a pedal not in boot mode replaces it
    //   device    only that the pedal shown is not in boot mode
    //   underWay  the running update's part and time left, in grey
    //   verdict   the last update's verdict, which stays until something new is
    //             told: the pedal found after it is the one just updated, back
    //             in normal mode as it should be
    #status = { kind: 'message', text: '' };
    #otherTabUpdating = false;
    #updateOffered = false;
    #shownPercent = null;

    static fromDocument(document) {
        const elements = {};
        for (const [key, id] of Object.entries(PageView.elementIds))
            elements[key] = document.getElementById(id);
        return new PageView(elements);
    }

    constructor(elements) {
        this.#elements = elements;
        this.#label();
        this.showProductLine(texts.productLineBeforeInfo);
        this.showDeviceNotConnected();
        this.showProgress(0);
        this.enableUpdate(false);
        this.enableConnect(false);
        elements.help.addEventListener('click', () => elements.helpDialog.showModal());
        elements.helpClose.addEventListener('click', () => elements.helpDialog.close());
    }

    onConnect(handler) {
        this.#elements.connect.addEventListener('click', handler);
    }

    onUpdate(handler) {
        this.#elements.update.addEventListener('click', handler);
    }

    showProductLine(text) {
        this.#elements.product.textContent = text;
    }

    showDeviceNotConnected() {
        this.#elements.device.textContent = texts.deviceNotConnected;
    }

    showDeviceSearching() {
        this.#elements.device.textContent = texts.deviceSearching;
    }

    showDeviceNotFound() {
        this.#elements.device.textContent = texts.deviceNotFound;
    }

    // A pedal not in boot mode says so on the status line, unless that tells
    // of an update, under way or its verdict: the pedal found then is the one
    // updated. A pedal in boot mode leaves the status line as it was, unless
    // all it says is that the pedal shown before was not in boot mode.
    showDevice(name, inBootMode) {
        this.#elements.device.textContent = texts.device(name);
        const { kind } = this.#status;
        if (kind === 'message' && !inBootMode)
            this.#setStatus('device', texts.notInBootMode);
        else if (kind === 'device' && inBootMode)
            this.showStatus('');
    }

    showStatus(text) {
        this.#setStatus('message', text);
    }

    showVerdict(text) {
        this.#setStatus('verdict', text);
    }

    // Grey, so that the running update does not read as its verdict.
    showUpdateUnderWay(part, secondsLeft) {
        this.#setStatus('underWay', texts.underWay(part, secondsLeft));
    }

    // While another tab updates, the status line says so and the update
    // button is off; what this tab would show comes back when it ends.
    showOtherTabUpdating(updating) {
        this.#otherTabUpdating = updating;
        this.#drawStatus();
        this.#drawUpdateButton();
    }

    // The bar moves in whole percents, as its text says: a data frame moves
    // it by a fraction of a pixel, and the browser need not draw the page
    // again for each of the 371 frames while it sends them.
    showProgress(fraction) {
        const percent = Math.round(fraction * 100);
        if (percent === this.#shownPercent)
            return;

        this.#shownPercent = percent;
        const progress = this.#elements.progress;
        progress.style.setProperty('--progress', `${percent}%`);
        progress.setAttribute('aria-valuenow', String(percent));
        progress.textContent = texts.percent(fraction);
    }

    // Green while it can be pressed: the help text tells the user to press
    // it "when it turns green".
    enableUpdate(enabled) {
        this.#updateOffered = enabled;
        this.#drawUpdateButton();
    }

    enableConnect(enabled) {
        this.#elements.connect.disabled = !enabled;
    }

    #setStatus(kind, text) {
        this.#status = { kind, text };
        this.#drawStatus();
    }

    #drawStatus() {
        const status = this.#elements.status;
        status.classList.toggle('under-way', this.#status.kind === 'underWay' && !this.#otherTabUpdating);
        status.textContent = texts.status(this.#otherTabUpdating ? texts.updateInAnotherTab : this.#status.text);
    }

    #drawUpdateButton() {
        const enabled = this.#updateOffered && !this.#otherTabUpdating;
        this.#elements.update.disabled = !enabled;
        this.#elements.update.classList.toggle('ready', enabled);
    }

    #label() {
        const { update, help, connect, progressCaption, helpTitle, helpText, helpClose } = this.#elements;
        update.textContent = texts.updateButton;
        update.title = texts.updateButtonTip;
        help.textContent = texts.helpButton;
        help.title = texts.helpButtonTip;
        connect.textContent = texts.connectButton;
        connect.title = texts.connectButtonTip;
        progressCaption.textContent = texts.progressCaption;
        helpTitle.textContent = texts.helpTitle;
        helpText.textContent = texts.helpText;
        helpClose.textContent = texts.closeHelp;
    }
}
