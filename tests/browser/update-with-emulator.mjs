// A whole update in Debian's Chromium or Firefox ESR (ZORVY_BROWSER, default
// chromium) over the real ALSA sequencer, against
// the pedal emulator: for each scenario it starts the emulator, connects the
// page, presses update, puts another tab in front for the rest of the update
// (the browser throttles the page's timers then, as a user's does) and waits
// for the verdict. Prints one line per scenario:
//   verdict SCENARIO hidden|visible TEXT
// The scenario "two-pedals" (one emulator, a pedal in normal mode and one in
// boot mode) is a choice instead of an update: the page must offer both,
// the first found selected, and take the one in boot mode when chosen:
//   choice two-pedals OFFERED... -> CHOSEN; update enabled|disabled
// and leaves the emulator's record in RECORD_DIR/browser-SCENARIO.record
// (firefox-SCENARIO.record for Firefox) and pictures of the page in
// PICTURE_DIR.
//   node update-with-emulator.mjs BIN_DIR WEB_DIR RECORD_DIR PICTURE_DIR SCENARIO...
import { spawn, execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { serve } from '../../web/server/serve.mjs';
import { startChromium, startFirefox, openPage, hideBehindAnotherTab, isEnabled, waitFor, waitForStatus, takePicture } from './browsers.mjs';

const [binDir, webDir, recordDir, pictureDir, ...scenarios] = process.argv.slice(2);
const kind = process.env.ZORVY_BROWSER ?? 'chromium';
// Chromium's records and pictures keep the names they always had.
const prefix = kind === 'chromium' ? '' : `${kind}-`;
const pedalPort = 'Zorvy boot';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startEmulator(scenario, port = pedalPort) {
    const emulator = spawn(join(binDir, 'zorvy-pedal-emulator'),
        ['--realtime', '--scenario', scenario, '--record', join(recordDir, `${prefix || 'browser-'}${scenario}.record`)], { stdio: 'ignore' });
    const ended = new Promise((resolve) => emulator.once('exit', resolve));
    const deadline = Date.now() + 30000;
    while (!execFileSync(join(binDir, 'zorvy-midi-ports')).toString().includes(`\t${port}\t`)) {
        if (Date.now() > deadline)
            throw new Error(`the emulator's ports "${port}" did not show within 30 s`);
        await sleep(200);
    }
    return { stop: async () => { emulator.kill('SIGTERM'); await ended; } };
}

// The verdicts as the update core words them.
const verdicts = ['Firmware upgrade successful', 'Firmware upgrade failed. Please try again'];

async function update(browser, address, scenario, first) {
    const emulator = await startEmulator(scenario);
    try {
        const { page, complaints } = await openPage(browser, address, { allowMidi: true });
        await waitFor(page, 'Connect enabled', (p) => isEnabled(p, 'connect'), 120);
        await page.click('#connect');
        await waitFor(page, 'the pedal in boot mode', (p) => isEnabled(p, 'update'), 120);
        if (first)
            await takePicture(page, join(pictureDir, `${prefix}web-ready.png`));
        await page.click('#update');
        await waitForStatus(page, 'the update under way', ['Updating: keep the pedal connected.'], 60);
        if (first)
            await takePicture(page, join(pictureDir, `${prefix}web-updating.png`));

        const other = await hideBehindAnotherTab(browser);
        const visibility = await page.evaluate(() => document.visibilityState);
        const verdict = await waitForStatus(page, 'the verdict', verdicts, 400);
        await other.close();
        await page.bringToFront();
        await takePicture(page, join(pictureDir, `${prefix}web-${scenario}.png`));
        if (complaints.length > 0)
            console.log(`complaints ${scenario}: ${complaints.join(' | ')}`);
        console.log(`verdict ${scenario} ${visibility} ${verdict}`);
    } finally {
        await emulator.stop();
    }
}

const offered = (page) => page.$$eval('#pedal:not([hidden]) option', (options) =>
    options.map((option) => `${option.selected ? '*' : ''}${option.textContent}`));

async function choose(browser, address, scenario) {
    const emulator = await startEmulator(scenario, 'Zorvy boot 2');
    try {
        const { page, complaints } = await openPage(browser, address, { allowMidi: true });
        await waitFor(page, 'Connect enabled', (p) => isEnabled(p, 'connect'), 120);
        await page.click('#connect');
        await waitFor(page, 'two pedals offered', async (p) => (await offered(p)).length === 2, 120);
        const before = await offered(page);
        const bootMode = await page.$$eval('#pedal option', (options) => options.find((option) => option.textContent.includes('(boot mode)'))?.value ?? '');
        await page.select('#pedal', bootMode);
        await waitFor(page, 'the pedal in boot mode taken', async (p) => (await offered(p)).some((text) => text.startsWith('*') && text.includes('(boot mode)')) && isEnabled(p, 'update'), 60);
        const chosen = (await offered(page)).find((text) => text.startsWith('*'));
        await takePicture(page, join(pictureDir, `${prefix}web-${scenario}.png`));
        if (complaints.length > 0)
            console.log(`complaints ${scenario}: ${complaints.join(' | ')}`);
        console.log(`choice ${scenario} ${before.join(' | ')} -> ${chosen}; update ${(await isEnabled(page, 'update')) ? 'enabled' : 'disabled'}`);
    } finally {
        await emulator.stop();
    }
}

const server = await serve(webDir);
const address = `http://localhost:${server.address().port}/`;
const started = Date.now();
const browser = kind === 'firefox' ? await startFirefox({ allowMidi: true }) : await startChromium();
console.log(`${kind} started in ${((Date.now() - started) / 1000).toFixed(1)} s`);
try {
    for (const [index, scenario] of scenarios.entries())
        await (scenario === 'two-pedals' ? choose(browser, address, scenario) : update(browser, address, scenario, index === 0));
} finally {
    await browser.close();
    server.close();
}
