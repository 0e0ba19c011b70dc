// Keeps one build of the site whole in the browser's cache, so that after one visit the game loads
// and plays with no server, and a deploy reaches the player whole or not at all. The sealing of
// the site (seal_site.cmake) fills in the build and every file's SHA-256.
'use strict';

const BUILD = '@SITE_BUILD@';
const FILES = @SITE_FILES@;
const PREFIX = 'quorvel-';
const cacheOf = (build) => `${PREFIX}build-${build}`;

// Once this worker has handed a navigation to the next build (see handOver), it answers from that
// build's cache until the next worker takes over, a moment later.
let servedBuild = BUILD;

const hex = (digest) => Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');

// A file of this build from the server itself, never the browser's HTTP cache (a static host's
// Last-Modified or max-age would let it hand back a file of the build before), checked against
// the sealed digest: a file of another build means a deploy still under way or cut short.
async function fetchSealed(name) {
  const response = await fetch(name, { cache: 'reload', credentials: 'same-origin' });
  if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== FILES[name]) {
    throw new Error(`${name} on the server is not this build's`);
  }
  // A fresh response, not a redirected one, which a navigation may not be answered with.
  return new Response(bytes, { status: 200, headers: response.headers });
}

// Every file in, or the install fails and the build before keeps serving; the browser tries
// again on a later visit.
async function storeBuild() {
  const cache = cacheOf(BUILD);
  await caches.delete(cache);  // what an earlier install cut short left
  try {
    const files = await Promise.all(Object.keys(FILES).map(async (name) => [name, await fetchSealed(name)]));
    const opened = await caches.open(cache);
    await Promise.all(files.map(([name, response]) => opened.put(name, response)));
  } catch (error) {
    await caches.delete(cache);
    throw error;
  }
}

// The workers from before builds were sealed switched at once and hand nothing over; their
// caches are named quorvel-<version>. After one of them this worker switches at once as well,
// or a player who only reloads would keep that build until every tab of the site was closed.
async function replaceUnsealedWorker() {
  if ((await caches.keys()).some((name) => /^quorvel-[0-9a-f]{16}$/.test(name))) await self.skipWaiting();
}

// Otherwise no skipWaiting: an open page of the build before may still ask for a file, and must
// get its own build's. The browser switches once no such page is open, and handOver once the only
// one is being left.
self.addEventListener('install', (event) => event.waitUntil(storeBuild().then(replaceUnsealedWorker)));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== cacheOf(BUILD))
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build before asks a waiting worker to take over: it says its build and stops waiting.
self.addEventListener('message', (event) => {
  if (event.data !== 'quorvel-take-over' || !event.ports[0]) return;
  event.ports[0].postMessage(BUILD);
  event.waitUntil(self.skipWaiting());
});

// A reload (or any visit) of the one open page would otherwise keep the build before for as long
// as the player reloads, since that page is still open while its next one is asked for. When a
// whole next build waits and the only page is the one being left, this navigation is answered
// from the next build, and the next worker takes over once this answer is out. A page in another
// tab keeps the build before until it closes.
async function handOver() {
  const waiting = self.registration.waiting;
  if (!waiting || servedBuild !== BUILD) return;
  const pages = await self.clients.matchAll({ type: 'window' });
  if (pages.length > 1 || pages.some((page) => page.visibilityState !== 'visible')) return;
  const build = await new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => resolve(event.data);
    setTimeout(() => resolve(null), 1000);  // a worker that does not answer keeps waiting
    waiting.postMessage('quorvel-take-over', [channel.port2]);
  });
  if (typeof build === 'string' && await caches.has(cacheOf(build))) servedBuild = build;
}

// The listed file a request asks for, by its path in the worker's scope; whatever query it
// carries (./?from=home), the same file. The scope itself is index.html.
function listedFile(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

async function answer(event, name) {
  if (event.request.mode === 'navigate') await handOver();
  const cached = await caches.open(cacheOf(servedBuild)).then((cache) => cache.match(name));
  return cached || fetch(event.request);
}

// The build's own files from its cache, everything else (sw.js, a path the site lacks, another
// origin) from the network as if there were no worker.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = listedFile(event.request);
  if (name !== null) event.respondWith(answer(event, name));
});
