import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, describe, test } from 'node:test';

import { Transfer } from '../src/transfer.js';
import { FakeClock } from './support/fake-clock.js';
import { loadTestProtocol } from './support/web-dir.js';

// The table of whole transfers that the update core's tests and the
// program's read too: the page must carry out the same commands, in the same
// order, for each.
const table = JSON.parse(readFileSync(new URL('../../tests/cases/transfers.json', import.meta.url)));
const modelId = 0x1b;
// Reply data whose payload 40 0A 04 00 00 unpacks to revision 1162.
const reply1162 = Uint8Array.from([0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02, 0x40, 0x0a, 0x04, 0x00, 0x00, 0xf7]);
// What the page adds to each gap for the way to the pedal.
const sendTimeMs = 2;

function expanded(trace) {
    return trace.flatMap((line) => {
        const [, what, times] = /^(.*?)(?: x(\d+))?$/.exec(line);
        return Array(Number(times ?? 1)).fill(what);
    });
}

// The lines of the table for what the rules commanded.
function lineOf(command) {
    switch (command.kind) {
    case 'sendFrame': return `send ${command.frame}`;
    case 'frameGap': return `gap ${command.milliseconds}`;
    case 'wait': return `wait ${command.milliseconds}`;
    case 'closeLink': return 'close';
    case 'search':
        return command.scope.afterRestart
            ? ['search restart beside', ...command.scope.pedalsBeside].join(' ')
            : `search only ${command.scope.only}`;
    case 'readRevision': return `read ${command.looks}`;
    case 'showPedalFound': return 'found';
    case 'showPedalNotFound': return 'notFound';
    case 'showPedalGone': return 'gone';
    case 'reportRevision': return `revision ${command.revision}`;
    case 'fail': return `fail ${command.verdict}`;
    default: return null;
    }
}

// The rules as the page gets them, with every command they give written down.
function recordingRules(protocol, commanded) {
    return {
        ...protocol,
        svnQueryFrame: (id) => protocol.svnQueryFrame(id),
        readSvnNumber: (message) => protocol.readSvnNumber(message),
        transfer: (options) => {
            const rules = protocol.transfer(options);
            const noted = (commands) => {
                commanded.push(...commands);
                return commands;
            };
            return {
                begin: (...event) => noted(rules.begin(...event)),
                waited: () => noted(rules.waited()),
                searched: (...event) => noted(rules.searched(...event)),
                revisionRead: (revision) => noted(rules.revisionRead(revision)),
                dispose: () => rules.dispose(),
            };
        },
    };
}

describe('whole transfers of the shared table', () => {
    let protocol;
    before(async () => {
        protocol = await loadTestProtocol();
    });

    // The page runs interactive updates only.
    for (const c of table.cases.filter(({ run }) => run === 'interactive')) {
        test(c.name, async () => {
            const clock = new FakeClock();
            const frames = Array.from({ length: table.frames }, (_, index) => Uint8Array.of(0xf0, index, 0xf7));
            const sent = [];
            const pair = {
                reply: null,
                send(bytes, timestamp) {
                    const frame = frames.indexOf(bytes);
                    sent.push({ frame, timestamp });
                    if (frame < 0 && c.revision !== null)
                        this.reply = reply1162;
                },
                clearReply() {
                    this.reply = null;
                },
                close() {},
            };
            const pedal = { name: c.pedalName, identity: table.pedal.identity, pair };
            const answering = [table.pedal.identity, ...table.pedal.beside].map((identity) => ({ identity }));
            const searches = [...c.searches];
            const finder = {
                search: async () => {
                    const outcome = searches.shift() ?? 'noneAnswered';
                    const taken = outcome === 'taken';
                    return { outcome, link: taken ? pedal : null, answering: taken ? answering : [] };
                },
            };
            const commanded = [];
            const report = { progress() {}, underWay() {}, deviceFound() {}, deviceNotFound() {} };
            const transfer = new Transfer({
                link: c.linked ? pedal : null,
                shown: c.shown,
                answering: c.shown === '' ? [] : answering,
                frames,
                clock,
                finder,
                protocol: recordingRules(protocol, commanded),
                modelId,
                report,
            });

            let result = null;
            transfer.run().then((ended) => { result = ended; });
            assert.ok(await clock.runUntil(() => result !== null, 600_000));

            assert.deepEqual(commanded.map(lineOf).filter((line) => line !== null), expanded(c.trace));
            // The frames went in the order commanded, each due a gap after
            // the one before it.
            const framesSent = sent.filter(({ frame }) => frame >= 0);
            assert.deepEqual(framesSent.map(({ frame }) => frame), commanded.filter(({ kind }) => kind === 'sendFrame').map(({ frame }) => frame));
            const gaps = commanded.filter(({ kind }) => kind === 'frameGap').map(({ milliseconds }) => milliseconds);
            for (let index = 2; index < framesSent.length; ++index)
                assert.ok(framesSent[index].timestamp - framesSent[index - 1].timestamp >= gaps[index - 2] + sendTimeMs);
        });
    }
});
