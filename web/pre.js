// The page's side of the game, run inside the generated module before the program starts: where
// the player's files and the assets live, the storage sync, the loading status, the browser's back
// action and the closing screen.

Module.canvas = document.getElementById("canvas");
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    // The player's folder lives in the browser's storage (IndexedDB); the program starts once the
    // stored copy has been read back.
    ENV.DRAUGHTS_HOME = "/profile";
    ENV.DRAUGHTS_ASSETS = "/assets";
    FS.mkdir("/profile");
    FS.mount(IDBFS, {}, "/profile");
    addRunDependency("draughts-profile");
    FS.syncfs(true, function (error) {
        if (error) {
            console.warn("draughts: the browser's storage cannot be read (" + error + "); nothing of this visit will be kept");
        }
        removeRunDependency("draughts-profile");
    });
});

// Called by the program after every file it writes. One copy runs at a time; a write during a copy
// is followed by one more copy.
(function () {
    var copying = false;
    var again = false;
    // Copies finished, for whoever waits for a write to be kept (the browser test).
    Module.draughtsStorageCopies = 0;
    Module.draughtsSyncStorage = function () {
        if (copying) {
            again = true;
            return;
        }
        copying = true;
        FS.syncfs(false, function (error) {
            copying = false;
            if (error) {
                console.warn("draughts: cannot save to the browser's storage (" + error + ")");
            } else {
                Module.draughtsStorageCopies += 1;
            }
            if (again) {
                again = false;
                Module.draughtsSyncStorage();
            }
        });
    };
})();

(function () {
    var status = document.getElementById("status");
    Module.setStatus = function (text) {
        if (text) {
            status.textContent = text.replace(/\((\d+)\/(\d+)\)/, function (whole, done, total) {
                return Math.floor((100 * done) / Math.max(1, total)) + "%";
            });
        }
    };
    var firstFrame = false;
    Module.postMainLoop = function () {
        if (!firstFrame) {
            firstFrame = true;
            status.hidden = true;
            console.log("draughts: first frame " + Math.round(performance.now()) + " ms after navigation");
        }
    };
    Module.onAbort = function (what) {
        status.hidden = false;
        status.textContent = "The game stopped: " + what + ". Reload the page to play again.";
    };
})();

// The browser's back action is the game's back key. An entry of our own sits on top of the page's
// history; going back pops it, the game takes the back key, and the entry is put back. It is also
// put back on the next tap, for browsers that skip entries made without one.
(function () {
    var quit = false;
    var trapped = false;
    function trap() {
        if (!trapped && !quit) {
            history.pushState({ draughts: "back" }, "");
            trapped = true;
        }
    }
    window.addEventListener("popstate", function () {
        trapped = false;
        if (quit) {
            return;
        }
        if (Module._draughts_back) {
            Module._draughts_back();
        }
        trap();
    });
    ["pointerdown", "keydown"].forEach(function (type) {
        window.addEventListener(type, trap, true);
    });
    window.addEventListener("load", trap);

    // A page cannot close itself: the game's Quit leaves a closing screen.
    Module.draughtsQuit = function () {
        quit = true;
        document.getElementById("canvas").hidden = true;
        document.getElementById("closed").hidden = false;
    };
    document.getElementById("again").addEventListener("click", function () {
        location.reload();
    });
})();
