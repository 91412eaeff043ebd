import { readFileSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadProtocol } from '../../src/protocol.js';

// The built page's folder, which `scripts/build web` fills: protocol.wasm,
// firmware.syx and firmware.json. ZORVY_WEB_DIR names another, from the
// current folder.
export const webDir = process.env.ZORVY_WEB_DIR
    ? resolve(process.env.ZORVY_WEB_DIR)
    : fileURLToPath(new URL('../../../build/web/', import.meta.url));

const contentTypes = { '.wasm': 'application/wasm', '.json': 'application/json' };

export function readWebFile(name) {
    try {
        return readFileSync(join(webDir, name));
    } catch (error) {
        throw new Error(`${join(webDir, name)} cannot be read (${error.code}): build it with scripts/build web, or set ZORVY_WEB_DIR`);
    }
}

// As fetch() beside the page would answer; `replaced` gives some files other
// contents, or null for a file that is missing.
export function webFiles(replaced = {}) {
    return async (name) => {
        const body = name in replaced ? replaced[name] : readWebFile(name);
        if (body === null)
            return new Response('Not found\n', { status: 404, statusText: 'Not Found' });
        return new Response(body, { status: 200, headers: { 'Content-Type': contentTypes[extname(name)] ?? 'application/octet-stream' } });
    };
}

export function loadTestProtocol() {
    return loadProtocol(readWebFile('protocol.wasm'));
}

export function productInfo() {
    return JSON.parse(readWebFile('firmware.json').toString('utf8'));
}
