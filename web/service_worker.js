// The site's service worker: it keeps the files of one version of the page and answers the
// page's requests from them, so that a pupil opens and reloads the page without the network
// once it has been opened with it. A new version on the server is a new worker (this file
// changes with every file it keeps): it fetches all of that version's files, each checked
// against its hash, into a cache of its own, and the browser lets it take over only when
// that cache is whole; then it deletes the caches of the versions before it. So a page is
// never answered from two versions at once.
// offline_site.mjs writes `version` and `kept` (each kept file's name and SHA-256) above.

const scope = self.registration.scope;
// Named by the scope too: two copies of the page in two folders of one server keep apart.
const cachePrefix = `hakohige ${scope} `;
const cacheName = cachePrefix + version;
const urlOf = (name) => new URL(name, scope).href;

const hex = (bytes) => [...new Uint8Array(bytes)].map((b) => b.toString(16).padStart(2, '0')).join('');

// Every kept file as this version has it: past the HTTP cache, and checked against its hash,
// so that a server half-way through copying a new version in fails the whole install.
const fetchVersion = () =>
  Promise.all(Object.entries(kept).map(async ([name, hash]) => {
    const response = await fetch(urlOf(name), { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== hash) {
      throw new Error(`${name} is not of version ${version}`);
    }
    return [name, new Response(bytes, { headers: response.headers })];
  }));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const files = await fetchVersion();
    // What an install that failed half-way left under this name goes first.
    await caches.delete(cacheName);
    const cache = await caches.open(cacheName);
    try {
      for (const [name, response] of files) await cache.put(urlOf(name), response);
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
    }
  })());
});

// A page on which nothing has been done yet takes a new version at once (web/page/offline.js).
self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

// The kept files from the cache, the page itself for its folder's address; anything else
// (another page in the folder, another site) as the network gives it.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  let name = new URL(request.url).pathname.slice(new URL(scope).pathname.length);
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  if (!Object.prototype.hasOwnProperty.call(kept, name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(urlOf(name))) ?? fetch(request);
  })());
});
