import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, describe, test } from 'node:test';

import { PageView } from '../src/page-view.js';
import * as texts from '../src/texts.js';
import { loadImage, UpdaterHarness } from './support/updater-harness.js';
import { readWebFile, webFiles } from './support/web-dir.js';

// The page before any update: what it says of its files, of the browser's
// MIDI access, and the controls it offers meanwhile.

let image;
before(async () => {
    image = await loadImage();
});

const beforeInfo = 'This software updater will update your Firmware';
const standInProduct = 'This software updater will update your Zorvy firmware to version 1.2.00 - R1162\n(stand-in firmware for testing: not for a real pedal)';

function imageWith(change) {
    const bytes = new Uint8Array(readWebFile('firmware.syx'));
    change(bytes);
    return bytes;
}

function productInfoWith(change) {
    return JSON.stringify({ ...JSON.parse(readWebFile('firmware.json')), ...change });
}

// A byte within data frame 0's block: the frames' layout still holds, and the
// firmware inside is no longer the stand-in.
const otherFirmware = () => imageWith((bytes) => (bytes[9 + 100] ^= 0x01));

describe('the files beside the page', () => {
    const cases = [
        { what: 'sound, with the stand-in', files: {}, product: standInProduct, status: 'Status: stand-in firmware for testing: not for a real pedal', connect: true },
        {
            what: 'sound, with the makers\' firmware',
            files: { 'firmware.json': productInfoWith({ isStandIn: false }), 'firmware.syx': otherFirmware() },
            product: 'This software updater will update your Zorvy firmware to version 1.2.00 - R1162',
            status: '',
            connect: true,
        },
        // Build folders mixed on a host: the image's bytes say what it is.
        {
            what: 'with the stand-in beside the product information of a release',
            files: { 'firmware.json': productInfoWith({ isStandIn: false }) },
            product: standInProduct,
            status: `Status: ${texts.imageDamaged(texts.standInBesideRelease)}`,
            connect: false,
        },
        {
            what: 'with the stand-in beside the product information of another stand-in',
            files: { 'firmware.json': productInfoWith({ svnNumber: 1163 }) },
            product: 'This software updater will update your Zorvy firmware to version 1.2.00 - R1163\n(stand-in firmware for testing: not for a real pedal)',
            status: `Status: ${texts.imageDamaged(texts.standInOfOtherRevision(1162, 1163))}`,
            connect: false,
        },
        { what: 'without the image', files: { 'firmware.syx': null }, product: standInProduct, status: `Status: ${texts.fileMissing('firmware.syx', '404 Not Found')}`, connect: false },
        {
            what: 'with an empty image',
            files: { 'firmware.syx': new Uint8Array() },
            product: standInProduct,
            status: `Status: ${texts.imageDamaged('frame 0, byte 0 (image offset 0): the image is empty')}`,
            connect: false,
        },
        {
            what: 'with an image of another maker',
            files: { 'firmware.syx': imageWith((bytes) => (bytes[1] = 0x01)) },
            product: standInProduct,
            status: `Status: ${texts.imageDamaged('frame 0, byte 1 (image offset 1): the manufacturer identifier byte is 01, expected 00')}`,
            connect: false,
        },
        {
            what: 'with the stand-in changed inside a block',
            files: { 'firmware.syx': otherFirmware() },
            product: standInProduct,
            status: `Status: ${texts.imageDamaged(texts.standInNotWhole)}`,
            connect: false,
        },
        { what: 'without the product information', files: { 'firmware.json': null }, product: beforeInfo, status: `Status: ${texts.fileMissing('firmware.json', '404 Not Found')}`, connect: false },
        { what: 'with product information that is not JSON', files: { 'firmware.json': '{ "productName": ' }, product: beforeInfo, status: `Status: ${texts.productInfoInvalid('it is not JSON')}`, connect: false },
        {
            what: 'with product information without a revision',
            files: { 'firmware.json': productInfoWith({ svnNumber: '1162' }) },
            product: beforeInfo,
            status: `Status: ${texts.productInfoInvalid('svnNumber is not a whole number')}`,
            connect: false,
        },
        // The program's texts come with its module: only the page's own are at hand.
        { what: 'without the wire format\'s module', files: { 'protocol.wasm': null }, product: '', device: '', status: texts.fileMissing('protocol.wasm', '404 Not Found'), connect: false },
    ];

    for (const { what, files, product, device = 'Device: Not connected', status, connect } of cases) {
        test(what, async () => {
            const page = await UpdaterHarness.open(image, 'boot', { fetchFile: webFiles(files) });
            assert.equal(page.text('product'), product);
            assert.equal(page.text('status'), status || '');
            assert.equal(page.text('device'), device);
            assert.equal(page.element('connect').disabled, !connect);
            assert.equal(page.updateEnabled, false);
        });
    }
});

describe('MIDI access', () => {
    const refusal = (name, message = '') => ({ requestMIDIAccess: async () => { throw new DOMException(message, name); } });
    const cases = [
        { what: 'an insecure page', browser: { isSecureContext: false }, status: texts.insecurePage },
        { what: 'a browser without Web MIDI', browser: { navigator: {} }, status: texts.noWebMidi },
        { what: 'access refused', browser: { navigator: refusal('NotAllowedError') }, status: texts.midiRefused },
        { what: 'access refused by an older browser', browser: { navigator: refusal('SecurityError') }, status: texts.midiRefused },
        { what: 'a MIDI system that fails', browser: { navigator: refusal('NotSupportedError', 'Platform dependent initialization failed.') }, status: texts.midiUnavailable('Platform dependent initialization failed') },
    ];

    for (const { what, browser, status } of cases) {
        test(`says what is missing: ${what}`, async () => {
            const page = await UpdaterHarness.open(image, 'boot', browser);
            assert.equal(await page.connect(), false, 'no search starts');
            assert.equal(page.text('status'), `Status: ${status}`);
            assert.equal(page.text('device'), 'Device: Not connected');
            assert.equal(page.element('connect').disabled, false, 'Connect can be pressed again');
            assert.deepEqual(page.sendSchedule(), []);
        });
    }

    test('is asked for, with SysEx, only when Connect is pressed', async () => {
        const asked = [];
        const page = await UpdaterHarness.open(image, 'boot', {
            navigator: {
                requestMIDIAccess: async (options) => {
                    asked.push(options);
                    return page.access;
                },
            },
        });
        assert.deepEqual(asked, []);
        assert.ok(await page.connect());
        assert.deepEqual(asked, [{ sysex: true }]);
        assert.equal(page.element('connect').disabled, true);
        assert.equal(page.text('device'), 'Device: Zorvy boot');
    });
});

describe('the page itself', () => {
    test('shows the desktop program\'s help text in its own window', async () => {
        const page = await UpdaterHarness.open(image, 'boot');
        const dialog = page.element('help-dialog');
        assert.equal(dialog.open, false);
        page.element('help').click();
        assert.equal(dialog.open, true);
        assert.match(page.text('help-text'), /^Firmware Update Procedure\. \n/);
        assert.match(page.text('help-text'), /10\. \(STEP2\) Press the update button when it turns green\. \n/);
        page.element('help-close').click();
        assert.equal(dialog.open, false);
    });

    const html = readFileSync(new URL('../src/index.html', import.meta.url), 'utf8');

    test('has every element the page uses, by the ids the browser tests use', () => {
        for (const id of Object.values(PageView.elementIds))
            assert.match(html, new RegExp(`id="${id}"`), id);
    });

    // The page is served with a Content-Security-Policy of 'self' alone.
    test('has no inline script, style or event handler', () => {
        assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/);
        assert.doesNotMatch(html, /<style|\sstyle=|\son[a-z]+=/i);
    });
});
