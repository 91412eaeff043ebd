import * as texts from './texts.js';

// The page's controls, as the desktop window's panel: the product line, the
// device and status lines, the progress bar with its caption, the update and
// help buttons, and the page's own Connect button. It shows what it is told
// and hands on the buttons' clicks; it decides nothing about the update. The
// texts that the desktop program shows too are the program's, given with
// useTexts() once its module is loaded.
export class PageView {
    static elementIds = {
        product: 'product',
        device: 'device',
        pedal: 'pedal',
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
    #texts = null;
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
        elements.connect.textContent = texts.connectButton;
        elements.connect.title = texts.connectButtonTip;
        elements.helpClose.textContent = texts.closeHelp;
        elements.pedal.hidden = true;
        this.showProgress(0);
        this.enableUpdate(false);
        this.enableConnect(false);
        elements.help.addEventListener('click', () => elements.helpDialog.showModal());
        elements.helpClose.addEventListener('click', () => elements.helpDialog.close());
    }

    // `shared`: protocol.js's texts().
    useTexts(shared) {
        this.#texts = shared;
        const { update, help, progressCaption, helpTitle, helpText } = this.#elements;
        update.textContent = shared.updateButton;
        update.title = shared.updateButtonTip;
        help.textContent = shared.helpButton;
        help.title = shared.helpButtonTip;
        progressCaption.textContent = shared.progressCaption;
        helpTitle.textContent = shared.helpTitle;
        helpText.textContent = shared.help;
        this.showProductLine(shared.productLineBeforeInfo);
        this.showDeviceNotConnected();
    }

    onConnect(handler) {
        this.#elements.connect.addEventListener('click', handler);
    }

    onUpdate(handler) {
        this.#elements.update.addEventListener('click', handler);
    }

    // `handler(identity)`: the pedal the user chose.
    onPedalChosen(handler) {
        const pedal = this.#elements.pedal;
        pedal.addEventListener('change', () => handler(pedal.value));
    }

    showProductLine(text) {
        this.#elements.product.textContent = text;
    }

    showDeviceNotConnected() {
        this.#elements.device.textContent = this.#texts.device(texts.notConnected);
    }

    showDeviceSearching() {
        this.#elements.device.textContent = this.#texts.deviceSearching;
    }

    showDeviceNotFound() {
        this.#elements.device.textContent = this.#texts.deviceNotFound;
        this.#hidePedals();
    }

    // Several pedals are offered by name and mode, the one shown selected;
    // one alone is shown by name. `pedals`: [{ name, identity }].
    showPedals(pedals, shownIdentity) {
        const offerChoice = pedals.length > 1 && pedals.some(({ identity }) => identity === shownIdentity);
        if (!offerChoice) {
            this.#hidePedals();
            return;
        }

        const select = this.#elements.pedal;
        select.replaceChildren(...pedals.map(({ name, identity }) => {
            const option = select.ownerDocument.createElement('option');
            option.value = identity;
            option.textContent = this.#texts.pedalChoice(name);
            option.selected = identity === shownIdentity;
            return option;
        }));
        select.hidden = false;
        this.#elements.device.textContent = this.#texts.deviceChoiceCaption;
    }

    // No choice while an update runs: its pedal stays its pedal.
    enablePedalChoice(enabled) {
        this.#elements.pedal.disabled = !enabled;
    }

    // A pedal not in boot mode says so on the status line, unless that tells
    // of an update, under way or its verdict: the pedal found then is the one
    // updated. A pedal in boot mode leaves the status line as it was, unless
    // all it says is that the pedal shown before was not in boot mode.
    showDevice(name, inBootMode) {
        if (this.#elements.pedal.hidden)
            this.#elements.device.textContent = this.#texts.device(name);
        const { kind } = this.#status;
        if (kind === 'message' && !inBootMode)
            this.#setStatus('device', this.#texts.notInBootMode);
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
        this.#setStatus('underWay', this.#texts.underWay(part, secondsLeft));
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

    #hidePedals() {
        this.#elements.pedal.hidden = true;
        this.#elements.pedal.replaceChildren();
    }

    #setStatus(kind, text) {
        this.#status = { kind, text };
        this.#drawStatus();
    }

    #drawStatus() {
        const status = this.#elements.status;
        status.classList.toggle('under-way', this.#status.kind === 'underWay' && !this.#otherTabUpdating);
        const text = this.#otherTabUpdating ? texts.updateInAnotherTab : this.#status.text;
        // Without the program's module only the page's own words are at hand.
        status.textContent = this.#texts === null ? text : this.#texts.status(text);
    }

    #drawUpdateButton() {
        const enabled = this.#updateOffered && !this.#otherTabUpdating;
        this.#elements.update.disabled = !enabled;
        this.#elements.update.classList.toggle('ready', enabled);
    }
}
