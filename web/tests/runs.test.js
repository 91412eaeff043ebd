import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, describe, test } from 'node:test';

import { loadTestProtocol } from './support/web-dir.js';

// The table of runs that the update core's tests read too: the page's rules
// of a run, through protocol.wasm, answer each step alike.
const table = JSON.parse(readFileSync(new URL('../../tests/cases/runs.json', import.meta.url)));

function answerTo(run, event) {
    const [word, ...rest] = event.split(' ');
    const argument = rest.join(' ');
    switch (word) {
    case 'found': return run.pedalFound(argument);
    case 'notFound': return run.pedalNotFound(argument === 'over');
    case 'update': return run.updateAsked();
    case 'verdict': return run.verdictGiven(argument);
    case 'close': return run.closeAsked(argument === 'answered');
    default: throw new Error(`no event ${event}`);
    }
}

describe('runs of the shared table', () => {
    let protocol;
    before(async () => {
        protocol = await loadTestProtocol();
    });

    for (const c of table.cases) {
        test(c.what, () => {
            const run = protocol.run({ automatic: c.run === 'automatic' });
            try {
                assert.equal(run.state, 'searching');
                for (const [event, answer, state] of c.steps) {
                    assert.equal(answerTo(run, event), answer, event);
                    assert.equal(run.state, state, `after ${event}`);
                }
                assert.equal(run.exitCode, c.exit);
            } finally {
                run.dispose();
            }
        });
    }
});
