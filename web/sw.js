// The offline copy of the game: every file of the build, kept under a version made from their
// content (written in by site.py). A new build installs beside the old one, takes over at once and
// removes the old copy; the page offers a reload. Files are served from the copy first, the
// network only for what the copy lacks.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "draughts-" + VERSION;

self.addEventListener("install", (event) => {
    // Asked again of the server (not of the HTTP cache), so that the copy is this build's files.
    event.waitUntil(
        caches
            .open(CACHE)
            .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" }))))
            .then(() => self.skipWaiting())
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter((name) => name.startsWith("draughts-") && name !== CACHE).map((name) => caches.delete(name))))
            .then(() => self.clients.claim())
    );
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(
        caches.open(CACHE).then((cache) =>
            cache.match(request, { ignoreSearch: true }).then((found) => {
                if (found) {
                    return found;
                }
                // The folder's own address (or any page of it) is the game.
                if (request.mode === "navigate") {
                    return fetch(request).catch(() => cache.match("draughts.html"));
                }
                return fetch(request);
            })
        )
    );
});
