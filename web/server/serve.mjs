// Serves the page's folder on localhost, a secure context for Web MIDI, with
// the same headers a maker's static host should send: a Content-Security-
// Policy that allows nothing but the page's own origin (and the compilation
// of its WebAssembly module).
//   node web/server/serve.mjs FOLDER [PORT]     (PORT 0 or none: any free one)
// Prints "serving FOLDER at http://localhost:PORT/" once it listens.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

export const contentSecurityPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.syx': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
};

// The file a request names inside `root`, or nothing for a path that leaves it.
export function fileFor(root, url) {
    let path;
    try {
        path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
    } catch {
        return null;
    }
    if (path.endsWith('/'))
        path += 'index.html';
    const file = resolve(root, '.' + path);
    return file === root || file.startsWith(root + sep) ? file : null;
}

async function answer(root, request, response) {
    const headers = {
        'Content-Security-Policy': contentSecurityPolicy,
        'X-Content-Type-Options': 'nosniff',
        'Cache-Control': 'no-cache',
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
        return;
    }
    const file = fileFor(root, request.url);
    const info = file && (await stat(file).catch(() => null));
    if (!info || !info.isFile()) {
        response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
        return;
    }
    const body = await readFile(file);
    headers['Content-Type'] = contentTypes[extname(file)] ?? 'application/octet-stream';
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
}

export function serve(folder, port = 0) {
    const root = resolve(folder);
    const server = createServer((request, response) => {
        answer(root, request, response).catch(() => response.writeHead(500).end());
    });
    return new Promise((done, failed) => {
        server.once('error', failed);
        server.listen(port, '127.0.0.1', () => done(server));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error('usage: serve.mjs FOLDER [PORT]');
        process.exit(2);
    }
    const server = await serve(folder, Number(port ?? 0));
    console.log(`serving ${folder} at http://localhost:${server.address().port}/`);
}
