// The page's side of the game, run inside the generated module before the program starts: where
// the player's files and the assets live, the storage copies, the browser's back action and the
// closing screen. page.js, before it, made the splash, the progress and the tab that owns the
// player's folder (Draughts).

Module.canvas = document.getElementById("canvas");
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    // The player's folder lives in the browser's storage (IndexedDB); the program starts once this
    // tab owns it and the stored copy has been read back.
    ENV.DRAUGHTS_HOME = "/profile";
    ENV.DRAUGHTS_ASSETS = "/assets";
    FS.mkdir("/profile");
    FS.mount(IDBFS, {}, "/profile");
    addRunDependency("draughts-profile");
    Draughts.whenOwner(function () {
        FS.syncfs(true, function (error) {
            if (error) {
                console.warn("draughts: the browser's storage cannot be read (" + error + "); nothing of this visit will be kept");
            }
            removeRunDependency("draughts-profile");
        });
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().then(
                function (granted) {
                    console.log("draughts: the browser's storage is " + (granted ? "persistent" : "kept as the browser sees fit"));
                },
                function () {}
            );
        }
    });

    // A removed file (a finished game's snapshot) is a change to copy like a write.
    var unlink = FS.unlink;
    FS.unlink = function (path) {
        var result = unlink.apply(FS, arguments);
        if (String(path).indexOf("/profile/") === 0) {
            Module.draughtsSyncStorage();
        }
        return result;
    };

    // The page made the WebGL and sound contexts in tasks of their own (page.js); the program
    // starts with them. SDL turns on the sound after the first tap only for a context it made.
    addRunDependency("draughts-warm-up");
    Module.draughtsWarmedUp.then(function () {
        if (Module.SDL2 && Module.SDL2.audioContext) {
            autoResumeAudioContext(Module.SDL2.audioContext);
        }
        removeRunDependency("draughts-warm-up");
    });

    // The game's icon is the page's own file (page.js fetched it).
    addRunDependency("draughts-icon");
    Module.draughtsIcon.then(function (bytes) {
        if (bytes) {
            FS.writeFile("/assets/icon.png", bytes);
        }
        removeRunDependency("draughts-icon");
    });
});
Module.preRun.push(function () {
    Module.draughtsProgress("draughts.js", 1);
});

// Called by the program after every file it writes, by the removal above and when the page is
// hidden. One copy runs at a time; a change during a copy is followed by one more copy. A tab that
// has let another take the folder over copies nothing.
(function () {
    var copying = false;
    var again = false;
    var stopped = false;
    var whenIdle = [];
    // Copies finished, for whoever waits for a write to be kept (the browser test).
    Module.draughtsStorageCopies = 0;
    var due = false;
    // A copy lists the folder when it starts and reads each file a moment later: it starts after
    // the program's current frame, when a change (a write, then a removal) is complete. A file
    // that a later change removed before its turn fails the copy; the next one sees the folder
    // as it is then.
    function copy(retried) {
        copying = true;
        FS.syncfs(false, function (error) {
            if (error && !retried && !stopped) {
                copy(true);
                return;
            }
            if (error) {
                console.warn("draughts: cannot save to the browser's storage (" + error + ")");
            } else {
                Module.draughtsStorageCopies += 1;
            }
            if (again && !stopped) {
                again = false;
                copy(false);
                return;
            }
            again = false;
            copying = false;
            whenIdle.splice(0).forEach(function (callback) {
                callback();
            });
        });
    }
    function copyNow() {
        if (stopped || !Draughts.owns()) {
            return;
        }
        if (copying) {
            again = true;
            return;
        }
        copy(false);
    }
    Module.draughtsSyncStorage = function () {
        if (!due) {
            due = true;
            setTimeout(function () {
                due = false;
                copyNow();
            }, 0);
        }
    };

    // Another tab takes the folder over: the game stops, its last changes are copied, and nothing
    // more is. Resolves once the last copy has ended.
    Module.draughtsStopWriting = function () {
        if (Module.pauseMainLoop && Module.calledRun) {
            Module.pauseMainLoop();
        }
        return new Promise(function (resolve) {
            function last() {
                FS.syncfs(false, function (error) {
                    if (error) {
                        console.warn("draughts: cannot save to the browser's storage (" + error + ")");
                    }
                    resolve();
                });
            }
            stopped = true;
            if (!Module.calledRun && !copying) {
                resolve(); // the program never ran here: nothing of this tab to keep
            } else if (copying) {
                whenIdle.push(last);
            } else {
                last();
            }
        });
    };

    // A page being hidden may be closed without another word: what is in memory is copied now.
    document.addEventListener("visibilitychange", function () {
        if (document.visibilityState === "hidden" && Module.calledRun) {
            copyNow();
        }
    });
    window.addEventListener("pagehide", function () {
        if (Module.calledRun) {
            copyNow();
        }
    });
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
    window.addEventListener("load", function () {
        // A reload keeps the entry it happened on; an entry of ours becomes this page's own, and
        // the entries under it belong to the page as it was before the reload.
        if (history.state && history.state.draughts === "back") {
            history.replaceState(null, "");
        }
        trap();
    });

    // A page cannot close itself: the game's Quit leaves a closing screen, and our entry leaves
    // the history, so that the next back action leaves the page.
    Module.draughtsQuit = function () {
        quit = true;
        document.getElementById("canvas").hidden = true;
        document.getElementById("closed").hidden = false;
        if (trapped) {
            trapped = false;
            history.back();
        }
    };
    document.getElementById("again").addEventListener("click", function () {
        location.reload();
    });
})();
