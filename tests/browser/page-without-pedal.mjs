// The web updater in Debian's Chromium or Firefox ESR on this machine, where
// no pedal and usually no MIDI system are: the page loads under its
// Content-Security-Policy without a complaint, and says in words why it
// cannot update. Pictures of each state go to OUT_DIR.
//   node tests/browser/page-without-pedal.mjs WEB_DIR OUT_DIR [chromium|firefox]
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/server/serve.mjs';
import { BrowsersOfKind, browserKinds, openPage, textOf, isEnabled, waitFor, statusIs, takePicture } from './browsers.mjs';

const [webDir, outDir, kind = 'chromium'] = process.argv.slice(2);
if (!browserKinds.includes(kind))
    throw new Error(`no browser ${kind}: one of ${browserKinds.join(', ')}`);
const texts = await import(join(webDir, 'texts.js'));

// A name that is not localhost reaches the same server from an insecure origin.
const insecureHost = 'updater.zorvy.test';
const browsers = new BrowsersOfKind(kind, { localDomains: [insecureHost] });
let server, address;
const changedCopies = [];

// The page served from a copy of it with one file changed.
async function serveChangedCopy(fileName, change) {
    const dir = mkdtempSync(join(tmpdir(), 'zorvy-web-'));
    cpSync(webDir, dir, { recursive: true });
    writeFileSync(join(dir, fileName), change(readFileSync(join(webDir, fileName))));
    const copy = { dir, server: await serve(dir) };
    changedCopies.push(copy);
    return `http://localhost:${copy.server.address().port}/`;
}

before(async () => {
    mkdirSync(outDir, { recursive: true });
    server = await serve(webDir);
    address = `http://localhost:${server.address().port}/`;
});

after(async () => {
    await browsers.close();
    server?.close();
    for (const { dir, server: copyServer } of changedCopies) {
        copyServer.close();
        rmSync(dir, { recursive: true, force: true });
    }
});

// The page in the browser that answers the question of MIDI access so.
async function open(url, { allowMidi }) {
    return openPage(await browsers.for({ allowMidi }), url, { allowMidi });
}

// Chromium's pictures are the README's; the other browsers' are named so.
function pictureName(name) {
    return kind === 'chromium' ? name : `${kind}-${name}`;
}

async function connect(page) {
    await waitFor(page, 'Connect enabled', (p) => isEnabled(p, 'connect'), 60);
    await page.click('#connect');
}

test('loads under its policy and offers Connect, with the update button off', async () => {
    const { page, complaints } = await open(address, { allowMidi: false });
    await waitFor(page, 'the product line', async (p) => (await textOf(p, 'product')).includes('firmware to version'), 60);
    assert.equal(await isEnabled(page, 'connect'), true);
    assert.equal(await isEnabled(page, 'update'), false);
    assert.match(await textOf(page, 'product'), /^This software updater will update your .+ firmware to version .+ - R\d+/);
    assert.deepEqual(complaints, []);
    await takePicture(page, join(outDir, pictureName('web-start.png')));
});

test('says so when the browser refuses MIDI with SysEx', async () => {
    const { page } = await open(address, { allowMidi: false });
    await connect(page);
    await waitFor(page, 'the refusal', (p) => statusIs(p, texts.midiRefused), 60);
    assert.equal(await isEnabled(page, 'update'), false);
    assert.equal(await isEnabled(page, 'connect'), true, 'Connect is offered again');
    await takePicture(page, join(outDir, pictureName('web-refused.png')));
});

test('with MIDI allowed, tells of a missing MIDI system or looks for the pedal', async () => {
    const { page, complaints } = await open(address, { allowMidi: true });
    await connect(page);
    const systemMissing = (p) => statusIs(p, "could not open the computer's MIDI system");
    const noPedal = async (p) => (await textOf(p, 'device')) === 'Device: Not found';
    await waitFor(page, 'an answer to Connect', async (p) => (await systemMissing(p)) || (await noPedal(p)), 60);
    assert.equal(await isEnabled(page, 'update'), false);
    assert.deepEqual(complaints.filter((text) => text.startsWith('CSP')), []);
    await takePicture(page, join(outDir, pictureName('web-no-midi-system.png')));
});

test('an insecure page asks for a secure address before anything else', async () => {
    const { page } = await open(`http://${insecureHost}:${server.address().port}/`, { allowMidi: false });
    await connect(page);
    await waitFor(page, 'the insecure page text', (p) => statusIs(p, texts.insecurePage), 60);
});

const damagedFolders = [
    {
        what: 'a damaged image',
        fileName: 'firmware.syx',
        change: (image) => {
            image[9 + 100] ^= 0x01; // a byte in data frame 0's block
            return image;
        },
        reason: texts.standInNotWhole,
        picture: 'web-damaged-image.png',
    },
    {
        what: 'the stand-in beside the product information of a release',
        fileName: 'firmware.json',
        change: (info) => JSON.stringify({ ...JSON.parse(info), isStandIn: false }),
        reason: texts.standInBesideRelease,
        picture: 'web-mixed-build-folders.png',
    },
];

for (const { what, fileName, change, reason, picture } of damagedFolders) {
    test(`${what} is never offered: the page says why`, async () => {
        const { page } = await open(await serveChangedCopy(fileName, change), { allowMidi: true });
        await waitFor(page, 'the damaged image text', (p) => statusIs(p, texts.imageDamaged(reason)), 60);
        assert.equal(await isEnabled(page, 'connect'), false);
        assert.equal(await isEnabled(page, 'update'), false);
        await takePicture(page, join(outDir, pictureName(picture)));
    });
}
