import { PageView } from '../../src/page-view.js';
import { loadProtocol } from '../../src/protocol.js';
import { UpdaterPage } from '../../src/updater-page.js';
import { FakeClock } from './fake-clock.js';
import { FakePedal, pedalSettings } from './fake-pedal.js';
import { fakeDocument } from './fake-page.js';
import { FakeMidiAccess } from './fake-midi.js';
import { FrameKinds } from './frame-kinds.js';
import { setUpScenario } from './scenario-devices.js';
import { describeSends, describeWaits } from './schedule.js';
import { loadTestProtocol, productInfo, readWebFile, webFiles } from './web-dir.js';

// Longer than any update can take by plan: 20 s of pause, 18.5 s of frames,
// eight reconnect attempts of 2.8 s each.
export const updateDeadlineMs = 120_000;

// The built image as the tests' fake pedal sees it: its frames named by kind.
export async function loadImage() {
    const protocol = await loadTestProtocol();
    const image = protocol.checkImage(new Uint8Array(readWebFile('firmware.syx')));
    if (!image.ok)
        throw new Error(`the built firmware.syx is damaged: ${image.error}`);
    const info = productInfo();
    return { protocol, image, info, kinds: new FrameKinds(protocol, image.modelId, image.frames) };
}

// The whole page on fake time, a fake MIDI system with a scenario's devices,
// and fake elements: what a user sees, and what the pedal was sent when.
export class UpdaterHarness {
    clock;
    access;
    document;
    window = new EventTarget();
    view;
    pedal = null;
    #loaded;
    #kinds;

    // `loaded`: from loadImage(). `browser`: what to change of the browser
    // the page gets (its files, navigator, isSecureContext,
    // BroadcastChannel), and `locks`, the lock manager of its navigator.
    static async open(loaded, scenario, browser = {}) {
        const harness = new UpdaterHarness(loaded, scenario);
        await harness.#startPage(browser);
        return harness;
    }

    // The page in another tab of the same browser: the same clock and MIDI
    // ports, elements of its own.
    async openAnotherTab(browser = {}) {
        const tab = new UpdaterHarness(this.#loaded, null, { clock: this.clock, access: this.access });
        await tab.#startPage(browser);
        return tab;
    }

    constructor(loaded, scenario, { clock = new FakeClock(), access = new FakeMidiAccess(clock) } = {}) {
        const { image, info, kinds } = loaded;
        this.clock = clock;
        this.access = access;
        this.document = fakeDocument(clock);
        this.#loaded = loaded;
        this.#kinds = kinds;
        this.view = new PageView(Object.fromEntries(
            Object.entries(PageView.elementIds).map(([key, id]) => [key, this.document.getElementById(id)])));
        if (scenario !== null) {
            this.pedal = setUpScenario(scenario, {
                access: this.access,
                clock: this.clock,
                kinds,
                imageSvnNumber: info.svnNumber,
                dataFrameCount: image.frames.length - 2,
            });
        }
    }

    // A pedal in boot mode, as the scenario "boot" has it but for
    // `changes` (pedalSettings()), plugged in beside any others.
    plugIn(label, changes = {}) {
        const { image, info } = this.#loaded;
        const pedal = new FakePedal({
            access: this.access,
            clock: this.clock,
            kinds: this.#kinds,
            imageSvnNumber: info.svnNumber,
            dataFrameCount: image.frames.length - 2,
            settings: { ...pedalSettings('boot'), ...changes },
            label,
        });
        pedal.start();
        return pedal;
    }

    element(id) {
        return this.document.getElementById(id);
    }

    text(id) {
        return this.element(id).textContent;
    }

    // Where several pedals are offered, the one selected, by name and mode;
    // null while the device line shows one pedal or none.
    selectedPedal() {
        const pedal = this.element('pedal');
        return pedal.hidden ? null : pedal.children.find((option) => option.selected)?.textContent ?? null;
    }

    get updateEnabled() {
        return !this.element('update').disabled;
    }

    // Presses Connect and lets the first search end.
    async connect() {
        this.element('connect').click();
        const searching = ['Device: Not connected', 'Device: Searching\u2026'];
        return this.clock.runUntil(() => !searching.includes(this.text('device')), this.clock.now() + updateDeadlineMs);
    }

    async pressUpdateAndWaitForVerdict() {
        this.element('update').click();
        return this.waitForVerdict();
    }

    async waitForVerdict() {
        return this.clock.runUntil(() => /^Status: Firmware upgrade/.test(this.text('status')), this.clock.now() + updateDeadlineMs);
    }

    // When the status line first read `text`.
    statusShownAt(text) {
        return this.element('status').history.find((entry) => entry.text === text)?.at;
    }

    sendSchedule() {
        return describeSends(this.access.sends, this.#kinds);
    }

    waitSchedule() {
        return describeWaits(this.clock.waits);
    }

    // Lets time pass until `ms` on the clock.
    async runUntilTime(ms) {
        await this.clock.runUntil(() => this.clock.now() >= ms, ms);
    }

    async #startPage({ locks, ...browser }) {
        const page = new UpdaterPage(this.view, {
            fetchFile: webFiles(),
            loadProtocol,
            navigator: {
                requestMIDIAccess: async () => {
                    this.access.asked();
                    return this.access;
                },
                locks,
            },
            isSecureContext: true,
            window: this.window,
            clock: this.clock,
            ...browser,
        });
        await page.start();
    }
}
