// The page's service worker: keeps every file of one build of the page in a
// cache named by that build, so that the page opens and flies with the
// network gone after one visit. Written by the build (cmake/PageWorker.cmake),
// which fills in the build's name and its files.
//
// The network comes first and the cache only when it fails: a page served
// is always the server's one build, and a page opened offline the cache's
// one build, never a mix of the two. A new build brings a new worker (this
// file changes with its name), which keeps the new files, takes over at
// once and drops every older build's cache; the next load is the new build.
"use strict";

const BUILD = "orvanth-@ORVANTH_BUILD_ID@";
const KEPT = [@ORVANTH_KEPT_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(BUILD)
      .then((cache) => cache.addAll(KEPT.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name.startsWith("orvanth-") && name !== BUILD).map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The page at any address of its own ("./?scaling=integer", a flight's
// "#f1." link) is the one kept as "./".
function keptAs(request) {
  return request.mode === "navigate" ? new Request(self.registration.scope) : request;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) {
    return;
  }
  event.respondWith(
    fetch(request).catch(() =>
      caches
        .open(BUILD)
        .then((cache) => cache.match(keptAs(request), { ignoreSearch: true }))
        .then((kept) => kept ?? Response.error()),
    ),
  );
});
