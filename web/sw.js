// The page's files kept by the browser so that a second visit plays without the network. The build writes the
// list and a version that changes with any file's contents: a new version caches the new files whole, then drops
// the old cache, so the page never mixes files of two builds.
"use strict";
const VERSION = "@MARVOLET_WEB_VERSION@";
const CACHE = "poker-marvolet-" + VERSION;
const FILES = [
@MARVOLET_WEB_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(["./"].concat(FILES))));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("poker-marvolet-") && name !== CACHE).map((name) => caches.delete(name))
  )).then(() => self.clients.claim()));
});

// The cache first, the network for anything not in it (and then not kept: only the build's files are).
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET")
    return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
