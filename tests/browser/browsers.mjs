// Debian's Chromium and Firefox ESR, driven through puppeteer-core (Firefox
// over WebDriver BiDi), for the web updater's browser tests.
import puppeteer from 'puppeteer-core';

export const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
export const firefoxPath = process.env.FIREFOX ?? '/usr/bin/firefox-esr';
export const browserKinds = ['chromium', 'firefox'];

// Which kind each browser started here is.
const kinds = new WeakMap();

// Puppeteer turns off the throttling of background tabs by default; a
// user's browser has it, and the update must hold under it.
const throttlingSwitches = [
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
];

// Chromium starts in 13 to 80 s in the emulated test machine; every step
// there is slow, so no call times out before the test's own deadline.
export async function startChromium(extraArguments = []) {
    const args = [...extraArguments];
    // The sandbox needs user namespaces that root in the test machine lacks.
    if (process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: chromiumPath,
        headless: true,
        pipe: true,
        ignoreDefaultArgs: throttlingSwitches,
        args,
        protocolTimeout: 0,
        timeout: 0,
    });
    kinds.set(browser, 'chromium');
    return browser;
}

// Firefox asks the user before a page may use MIDI with SysEx. Its own
// tests answer for the user: with `midi.prompt.testing` the question is
// answered at once, yes when `media.navigator.permission.disabled` is set
// and no otherwise; so a Firefox either allows every page or none.
// `localDomains`: names that reach this machine, as Chromium's host
// resolver rules.
export async function startFirefox({ allowMidi, localDomains = [] }) {
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: firefoxPath,
        headless: true,
        extraPrefsFirefox: {
            'midi.prompt.testing': true,
            'media.navigator.permission.disabled': allowMidi,
            // The system's ports, not Firefox's own test ports.
            'midi.testing': false,
            'network.dns.localDomains': localDomains.join(','),
        },
        protocolTimeout: 0,
        timeout: 0,
    });
    kinds.set(browser, 'firefox');
    return browser;
}

// The browsers of one kind that a test file uses, started when first asked
// for: Chromium answers the MIDI question page by page, Firefox once.
export class BrowsersOfKind {
    #kind;
    #localDomains;
    #started = new Map();

    constructor(kind, { localDomains = [] } = {}) {
        this.#kind = kind;
        this.#localDomains = localDomains;
    }

    async for({ allowMidi }) {
        const key = this.#kind === 'firefox' ? allowMidi : 'any';
        if (!this.#started.has(key))
            this.#started.set(key, this.#start(allowMidi));
        return this.#started.get(key);
    }

    async close() {
        for (const browser of this.#started.values())
            await (await browser).close();
    }

    #start(allowMidi) {
        if (this.#kind === 'firefox')
            return startFirefox({ allowMidi, localDomains: this.#localDomains });
        return startChromium(this.#localDomains.map((name) => `--host-resolver-rules=MAP ${name} 127.0.0.1`));
    }
}

// Opens `url` in the browser's first tab. With `allowMidi` the page may use
// MIDI with SysEx without the browser's question, as after a user allowed it
// (puppeteer's overridePermissions: CDP's Browser.grantPermissions).
// Collects what the page reports: console errors and CSP violations.
export async function openPage(browser, url, { allowMidi }) {
    if (kinds.get(browser) === 'chromium') {
        const context = browser.defaultBrowserContext();
        await context.clearPermissionOverrides();
        if (allowMidi)
            await context.overridePermissions(new URL(url).origin, ['midi', 'midi-sysex']);
    }
    const page = (await browser.pages())[0] ?? (await browser.newPage());
    page.setDefaultTimeout(0);
    const complaints = [];
    page.on('console', (message) => {
        if (message.type() === 'error')
            complaints.push(message.text());
    });
    page.on('pageerror', (error) => complaints.push(String(error)));
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('securitypolicyviolation', (event) =>
            console.error(`CSP violation: ${event.violatedDirective} ${event.blockedURI}`));
    });
    await page.setViewport({ width: 700, height: 340 });
    await page.goto(url, { waitUntil: 'load', timeout: 0 });
    return { page, complaints };
}

// Puts another tab in front, as a user who goes on with something else:
// the page is then hidden, and the browser throttles its timers.
export async function hideBehindAnotherTab(browser) {
    const other = await browser.newPage();
    await other.bringToFront();
    return other;
}

export const textOf = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);
export const isEnabled = (page, id) => page.$eval(`#${id}`, (element) => !element.disabled);

// Polls until `condition(page)` holds; fails with `what` at the deadline.
export async function waitFor(page, what, condition, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        if (await condition(page))
            return;
        if (Date.now() > deadline)
            throw new Error(`${what}: not within ${seconds} s (status: ${await textOf(page, 'status')}; device: ${await textOf(page, 'device')})`);
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
}

// Waits until the status line shows one of `texts`, and returns it. The page
// itself watches its status line for changes: nothing polls the browser
// while it sends the frames whose gaps the test measures.
export async function waitForStatus(page, what, texts, seconds) {
    try {
        const shown = await page.waitForFunction((wanted) => {
            const status = document.getElementById('status').textContent;
            return wanted.find((text) => status.includes(text)) ?? false;
        }, { polling: 'mutation', timeout: seconds * 1000 }, texts);
        return await shown.jsonValue();
    } catch (error) {
        throw new Error(`${what}: not within ${seconds} s (status: ${await textOf(page, 'status')}; device: ${await textOf(page, 'device')}; ${error.message})`);
    }
}

export async function statusIs(page, text) {
    return (await textOf(page, 'status')).includes(text);
}

// A picture of the updater's window alone.
export async function takePicture(page, file) {
    const window = await page.$('.window');
    await window.screenshot({ path: file });
}
