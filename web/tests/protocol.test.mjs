// The page's wire format and update plan: web/src/protocol.js on the
// protocol.wasm that `scripts/build web` makes, against bytes and numbers
// written out by hand. ZORVY_WEB_DIR names the built folder (default
// build/web; a relative path counts from the project root).
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadProtocol } from '../src/protocol.js';

const root = fileURLToPath(new URL('../../', import.meta.url));
const webDir = path.resolve(root, process.env.ZORVY_WEB_DIR ?? 'build/web');

const zorvy = 0x1b;
// Header of every Zorvy frame: manufacturer 00 7E 5A, device 00, model 1B.
const header = [0x00, 0x7e, 0x5a, 0x00, 0x1b];
const frame = (...data) => Uint8Array.from([0xf0, ...data, 0xf7]);
const ping = frame(...header, 0x00);
const svnQuery = frame(...header, 0x03);
const pingAnswer = frame(...header, 0x01);
// 1162 = 8A 04 00 00, packed: carrier 40 holds the high bit of 8A.
const reply1162 = frame(...header, 0x02, 0x40, 0x0a, 0x04, 0x00, 0x00);
const openingFrame = frame(...header, 0x51, 0x01);
const closingFrame = frame(...header, 0x52, 0x01);

const imageFrames = 371;
const dataFrameSize = 599;
// Frame 12, a data frame, starts here: the opening frame, then 11 data frames.
const frame12 = 9 + 11 * dataFrameSize;

let protocol;
let image;

before(async () => {
    protocol = await loadProtocol(await readFile(path.join(webDir, 'protocol.wasm')));
    image = new Uint8Array(await readFile(path.join(webDir, 'firmware.syx')));
});

describe('requests', () => {
    test('the ping and the SVN number query are whole frames for the model', () => {
        assert.deepEqual(protocol.pingFrame(zorvy), ping);
        assert.deepEqual(protocol.svnQueryFrame(zorvy), svnQuery);
        assert.deepEqual(protocol.pingFrame(0x2a), frame(0x00, 0x7e, 0x5a, 0x00, 0x2a, 0x00));
    });

    test('a model identifier that no frame can carry is refused', () => {
        for (const modelId of [0x80, -1, 1.5, NaN, '27', undefined])
            assert.throws(() => protocol.pingFrame(modelId), RangeError, String(modelId));
        assert.throws(() => protocol.classify(pingAnswer, 0x80), RangeError);
    });
});

describe('received messages', () => {
    const cases = [
        ['ping answer', pingAnswer, 'pingAnswer'],
        ['ping answer with payload', frame(...header, 0x01, 0x12, 0x34), 'pingAnswer'],
        ['SVN number reply', reply1162, 'reply'],
        ['an echoed ping is reply data', ping, 'reply'],
        ['another model', frame(0x00, 0x7e, 0x5a, 0x00, 0x1c, 0x01), 'ignored'],
        ['another maker', frame(0x00, 0x7e, 0x5b, 0x00, 0x1b, 0x01), 'ignored'],
        ['another device byte', frame(0x00, 0x7e, 0x5a, 0x01, 0x1b, 0x01), 'ignored'],
        ['cut short of its F7', pingAnswer.subarray(0, 7), 'ignored'],
        ['the rest of a SysEx, without F0', pingAnswer.subarray(1), 'ignored'],
        ['header without command byte', frame(...header), 'ignored'],
        ['F0 F7', frame(), 'ignored'],
        ['a lone F0', Uint8Array.of(0xf0), 'ignored'],
        ['note on', Uint8Array.of(0x90, 0x40, 0x7f), 'ignored'],
        ['empty', new Uint8Array(0), 'ignored'],
    ];
    for (const [what, message, kind] of cases)
        test(`classifies: ${what}`, () => assert.equal(protocol.classify(message, zorvy), kind));

    test('a ping answer counts only for its own model', () => {
        assert.equal(protocol.classify(pingAnswer, 0x2a), 'ignored');
        assert.equal(protocol.classify(frame(0x00, 0x7e, 0x5a, 0x00, 0x2a, 0x01), 0x2a), 'pingAnswer');
    });

    test('a message larger than the module\'s first memory is read whole', () => {
        // 20 MiB: the memory grows under the copy, and its old views die.
        const huge = new Uint8Array(20 * 1024 * 1024);
        huge.set(reply1162.subarray(0, 7));
        huge[huge.length - 1] = 0xf7;
        assert.equal(protocol.classify(huge, zorvy), 'reply');
        assert.equal(protocol.readSvnNumber(huge), 0);
        assert.equal(protocol.classify(huge.subarray(0, huge.length - 1), zorvy), 'ignored');
    });

    test('every buffer is freed: calls far beyond the memory\'s limit go through', () => {
        // 300 copies of 8 MiB would fill the module's 2 GiB if one stayed.
        const large = new Uint8Array(8 * 1024 * 1024);
        large.set(pingAnswer.subarray(0, 7));
        large[large.length - 1] = 0xf7;
        for (let i = 0; i < 300; ++i)
            assert.equal(protocol.classify(large, zorvy), 'pingAnswer');
    });

    test('only bytes are taken', () => {
        assert.throws(() => protocol.classify([0xf0, 0xf7], zorvy), TypeError);
        assert.throws(() => protocol.readSvnNumber('reply'), TypeError);
    });
});

describe('SVN numbers', () => {
    const reply = (...payload) => frame(...header, 0x02, ...payload);
    const cases = [
        ['40 0A 04 00 00 unpacks to 8A 04 00 00', reply(0x40, 0x0a, 0x04, 0x00, 0x00), 1162],
        ['no high bits', reply(0x00, 0x4c, 0x04, 0x00, 0x00), 1100],
        ['a fifth byte is ignored', reply(0x40, 0x0a, 0x04, 0x00, 0x00, 0x7f), 1162],
        ['a second group is ignored', reply(0x40, 0x0a, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7f, 0x7f), 1162],
        ['spare carrier bits are not looked at', reply(0x43, 0x0a, 0x04, 0x00, 0x00), 1162],
        ['all bits set is -1', reply(0x78, 0x7f, 0x7f, 0x7f, 0x7f), -1],
        ['top bit alone is the lowest number', reply(0x08, 0x00, 0x00, 0x00, 0x00), -2147483648],
        ['three bytes', reply(0x40, 0x0a, 0x04, 0x00), null],
        ['carrier alone', reply(0x40), null],
        ['no payload', reply(), null],
        ['cut short of its F7', reply1162.subarray(0, reply1162.length - 1), null],
        ['without F0', reply1162.subarray(1), null],
        ['empty', new Uint8Array(0), null],
    ];
    for (const [what, message, number] of cases)
        test(`reads: ${what}`, () => assert.equal(protocol.readSvnNumber(message), number));
});

describe('boot mode', () => {
    const cases = [
        ['Zorvy boot', true],
        ['Zorvy boot 2', true],
        ['ZORVY BOOT', true],
        ['Zörvy bOoT', true],
        ['Zorvy', false],
        ['Zorvy 2', false],
        ['Zorvy boo', false],
        ['Zorvy bööt', false],
        ['', false],
    ];
    for (const [name, bootMode] of cases)
        test(`"${name}"`, () => assert.equal(protocol.isBootModeName(name), bootMode));

    test('a name is a string', () => assert.throws(() => protocol.isBootModeName(null), TypeError));
});

describe('firmware image', () => {
    test('the built image has 371 frames and 369 blocks, as views into its bytes', () => {
        const result = protocol.checkImage(image);
        assert.equal(result.ok, true, result.error);
        assert.equal(result.modelId, zorvy);
        assert.equal(result.blocks, 369);
        assert.equal(result.frames.length, imageFrames);
        assert.deepEqual(result.frames[0], openingFrame);
        assert.deepEqual(result.frames[imageFrames - 1], closingFrame);
        for (const [index, view] of result.frames.entries()) {
            assert.equal(view.buffer, image.buffer, `frame ${index} is a view`);
            if (index > 0 && index < imageFrames - 1)
                assert.equal(view.length, dataFrameSize, `frame ${index}`);
        }
        assert.equal(result.frames.reduce((sum, view) => sum + view.length, 0), image.length);
        assert.equal(result.frames[12].byteOffset, frame12);
        assert.equal(result.standInSvnNumber, 1162);
    });

    test('a stand-in with one byte changed in a block is no longer recognised', () => {
        const changed = image.slice();
        changed[frame12 + 100] ^= 0x01;
        const result = protocol.checkImage(changed);
        assert.equal(result.ok, true, 'the layout still holds');
        assert.equal(result.standInSvnNumber, null);
    });

    const changed = (offset, value) => {
        const copy = image.slice();
        copy[offset] = value;
        return copy;
    };
    const withoutByte = (offset) => Uint8Array.from([...image.subarray(0, offset), ...image.subarray(offset + 1)]);
    // The texts as `zorvy-image check` gives them.
    const cases = [
        ['a block byte of 80', () => changed(frame12 + 100, 0x80),
            'frame 12, byte 100 (image offset 6698): byte 80 inside the frame; only the F0 start byte and the F7 end byte may be 80 or above'],
        ['a changed block index', () => changed(frame12 + 9, 0x01),
            'frame 12, byte 9 (image offset 6607): block index 267, expected 11'],
        ['a frame without its F7', () => withoutByte(frame12 + dataFrameSize - 1),
            'frame 12, byte 598 (image offset 7196): byte F0 inside the frame; only the F0 start byte and the F7 end byte may be 80 or above'],
        ['cut inside a frame', () => image.slice(0, frame12 + 100),
            'frame 12, byte 100 (image offset 6698): the image ends inside the frame, before its F7 end byte'],
        ['no closing frame', () => image.slice(0, image.length - closingFrame.length),
            'frame 370, byte 0 (image offset 221040): the image ends without a closing frame (F0 00 7E 5A 00 mm 52 01 F7)'],
        ['an empty file', () => new Uint8Array(0),
            'frame 0, byte 0 (image offset 0): the image is empty'],
    ];
    for (const [what, broken, error] of cases)
        test(`refuses ${what}`, () => assert.deepEqual(protocol.checkImage(broken()), { ok: false, error }));

    test('firmware.json describes the image as the program does', async () => {
        const info = JSON.parse(await readFile(path.join(webDir, 'firmware.json'), 'utf8'));
        assert.deepEqual(Object.keys(info).sort(), ['isStandIn', 'productName', 'svnNumber', 'version']);
        assert.equal(typeof info.productName, 'string');
        assert.equal(typeof info.version, 'string');
        assert.ok(Number.isInteger(info.svnNumber));
        assert.equal(typeof info.isStandIn, 'boolean');
    });
});

describe('update plan', () => {
    test('its constants, and the pause and gaps of each kind of update', () => {
        const interactive = protocol.plan(false, imageFrames);
        const automatic = protocol.plan(true, imageFrames);
        const constants = {
            pauseSteps: 40, pauseStepMs: 500, restartWaitMs: 2500, reconnectAttempts: 8, pingAnswerWaitMs: 300,
        };
        for (const [name, value] of Object.entries(constants)) {
            assert.equal(interactive[name], value, name);
            assert.equal(automatic[name], value, name);
        }
        assert.equal(interactive.frameGapMs, 50);
        assert.equal(automatic.frameGapMs, 40);
        assert.equal(interactive.pausesAfterOpeningFrame, true);
        assert.equal(automatic.pausesAfterOpeningFrame, false);
    });

    // Restart by plan: the 2500 ms wait and the 300 ms look after the ping.
    const restart = 2800;
    const cases = [
        ['before anything is sent', false, { step: 'openingFrame', framesLeft: 370 }, 0, restart],
        ['interactive, first pause step', false, { step: 'pause', pauseStepsDone: 1, framesLeft: 370 }, 0.0025, 39 * 500 + 370 * 50 + restart],
        ['after the pause', false, { step: 'pause', pauseStepsDone: 40, framesLeft: 370 }, 0.1, 370 * 50 + restart],
        ['automatic, first data frame', true, { step: 'dataFrames', framesLeft: 369 }, 0.10269541778975742, 40 + 369 * 40 + restart],
        ['after the last frame', true, { step: 'dataFrames', framesLeft: 0 }, 0.6, 40 + restart],
        ['reconnecting, none failed', true, { step: 'reconnect' }, 0.6, restart],
        ['one failed reconnect', true, { step: 'reconnect', failedReconnects: 1 }, 0.65, 7 * restart],
        ['two failed', false, { step: 'reconnect', failedReconnects: 2 }, 0.7, 6 * restart],
        ['all eight failed: the bar is full', false, { step: 'reconnect', failedReconnects: 8 }, 1, 0],
        ['reading back', false, { step: 'readBack' }, 0, restart],
    ];
    for (const [what, automatic, position, progress, millisecondsLeft] of cases) {
        test(`at ${what}`, () => {
            const plan = protocol.plan(automatic, imageFrames);
            assert.ok(Math.abs(plan.progressAt(position) - progress) < 1e-12, `progress ${plan.progressAt(position)}`);
            assert.equal(plan.millisecondsLeftAt(position), millisecondsLeft);
        });
    }

    test('a position the update cannot reach is refused', () => {
        const plan = protocol.plan(false, imageFrames);
        const positions = [
            { step: 'waiting' },
            { step: 'pause', pauseStepsDone: 41 },
            { step: 'dataFrames', framesLeft: imageFrames + 1 },
            { step: 'dataFrames', framesLeft: 1.5 },
            { step: 'reconnect', failedReconnects: 9 },
            { step: 'reconnect', failedReconnects: -1 },
        ];
        for (const position of positions) {
            assert.throws(() => plan.progressAt(position), RangeError, JSON.stringify(position));
            assert.throws(() => plan.millisecondsLeftAt(position), RangeError, JSON.stringify(position));
        }
        assert.throws(() => protocol.plan(false, 0), RangeError);
        assert.throws(() => protocol.plan(false, 2 ** 32 + 371), RangeError);
    });
});

describe('texts', () => {
    test('the program\'s texts, with their parts, cross whole', () => {
        const texts = protocol.texts();
        assert.match(texts.help, /^Firmware Update Procedure\. \n/);
        assert.equal(texts.deviceSearching, 'Device: Searching\u2026');
        assert.equal(texts.device('Zorvy (2)'), 'Device: Zorvy (2)');
        assert.equal(texts.device('Zörvy'), 'Device: Zörvy', 'names cross as UTF-8');
        assert.equal(texts.status(''), 'Status: ');
        assert.equal(texts.underWay('restarting', 3), 'The pedal is restarting: keep it connected. 3 s left');
        assert.equal(texts.underWay('sending', 18), 'Updating: keep the pedal connected. 18 s left');
        const info = { productName: 'Zorvy', version: '1.2.00', svnNumber: '1162' };
        assert.equal(texts.productLine(info, false), 'This software updater will update your Zorvy firmware to version 1.2.00 - R1162');
        assert.equal(texts.productLine(info, true),
            'This software updater will update your Zorvy firmware to version 1.2.00 - R1162\n(stand-in firmware for testing: not for a real pedal)');
    });

    test('each verdict', () => {
        const failed = 'Firmware upgrade failed. Please try again';
        assert.deepEqual(['succeeded', 'failed', 'notInBootMode', 'pedalGone', 'pedalNotIdentified'].map((verdict) => protocol.verdictText(verdict)), [
            'Firmware upgrade successful',
            failed,
            `${failed} (Device is not in boot mode)`,
            `${failed} (Device is no longer connected)`,
            `${failed} (Several pedals answered after the restart: unplug the others)`,
        ]);
        assert.throws(() => protocol.verdictText('maybe'), RangeError);
    });
});

describe('pedal search', () => {
    test('pairs of one name share no round, and answers are named and known by their ports', () => {
        const ports = (names, kind) => names.map((name, index) => ({ name, id: `${kind}-${index}` }));
        const search = protocol.pedalSearch(ports(['Zorvy', 'Zorvy'], 'input'), ports(['Zorvy', 'Zorvy'], 'output'));
        try {
            assert.equal(search.roundCount, 4);
            assert.deepEqual(search.pairsToPing(0), [{ order: 0, input: 0, output: 0 }]);
            search.noteAnswer({ order: 0, input: 0, output: 0 });
            search.noteAnswer({ order: 3, input: 1, output: 1 });
            search.noteAnswer({ order: 1, input: 1, output: 0 }); // not the pair dealt as order 1
            assert.deepEqual(search.pairsToPing(1), [], 'the pair shares input 0 with an answer');
            const pedals = search.pedals();
            assert.deepEqual(pedals.map(({ name }) => name), ['Zorvy', 'Zorvy (2)']);
            assert.notEqual(pedals[0].identity, pedals[1].identity);
            assert.deepEqual(search.choose({ afterRestart: true, pedalsBeside: [pedals[0].identity] }), { outcome: 'taken', pedal: 1 });
        } finally {
            search.dispose();
        }
    });

    test('after a restart, two pedals that were not beside are not told apart', () => {
        const search = protocol.pedalSearch([{ name: 'A', id: 'a' }, { name: 'B', id: 'b' }], [{ name: 'A', id: 'a' }, { name: 'B', id: 'b' }]);
        try {
            for (const pair of search.pairsToPing(0))
                search.noteAnswer(pair);
            assert.deepEqual(search.choose({ afterRestart: true }), { outcome: 'notIdentified', pedal: -1 });
        } finally {
            search.dispose();
        }
    });
});
