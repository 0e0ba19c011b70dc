// A static file server on 127.0.0.1 for the tests and the figures, with the types a browser
// needs (.wasm as application/wasm); stop() closes it and every open connection, and asked(path)
// says how many times a path was requested, whatever the browser's own tools show of it.
// By default every file is sent with Cache-Control: no-cache. As a common static
// host serves a folder (serve(root, { dated: true, maxAge: 600 })), every request reads the file
// as it is on disk now, so that a deploy into the folder shows at once, and sends its date as
// Last-Modified, answering If-Modified-Since with 304, with Cache-Control: max-age where given
// and none otherwise (the browser then keeps a file by its age alone).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.woff2': 'font/woff2', '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

const typeOf = (file) => TYPES[extname(file)] || 'application/octet-stream';

// A file with its date: HTTP dates have whole seconds, so a file no newer than the browser's copy
// is answered 304.
async function sendDated(request, response, file, maxAge) {
  const { mtime } = await stat(file);
  const body = await readFile(file);
  const modified = Math.floor(mtime.getTime() / 1000) * 1000;
  const headers = { 'Last-Modified': new Date(modified).toUTCString() };
  if (maxAge !== null) headers['Cache-Control'] = `max-age=${maxAge}`;
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  if (!Number.isNaN(since) && modified <= since) {
    response.writeHead(304, headers).end();
    return;
  }
  response.writeHead(200, { ...headers, 'Content-Type': typeOf(file) });
  response.end(body);
}

// By default files are read once and kept, as a static server keeps them in memory or the
// system's cache.
export async function serve(root, { dated = false, maxAge = null } = {}) {
  const kept = new Map();
  const asked = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    asked.set(path, (asked.get(path) || 0) + 1);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(normalize(root))) { response.writeHead(403).end(); return; }
    try {
      if (dated) {
        await sendDated(request, response, file, maxAge);
        return;
      }
      let body = kept.get(file);
      if (body === undefined) {
        body = await readFile(file);
        kept.set(file, body);
      }
      response.writeHead(200, { 'Content-Type': typeOf(file), 'Cache-Control': 'no-cache' });
      response.end(body);
    } catch {
      if (!response.headersSent) response.writeHead(404).end();
    }
  });
  const sockets = new Set();
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    asked: (path) => asked.get(path) || 0,
    stop: () => new Promise((resolve) => { for (const s of sockets) s.destroy(); server.close(resolve); }),
  };
}
