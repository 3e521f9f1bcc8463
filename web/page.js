// The page before the program arrives: the static splash and its progress bar over every file, the
// one tab that owns the player's folder, the offline copy (service worker) and its update notice.
// The program (draughts.js, with pre.js inside) picks up the Module made here.
"use strict";

var Module = (function () {
    var module = {};
    var sizes = window.DRAUGHTS_FILE_SIZES || {};
    var loaded = {};
    var bar = document.getElementById("bar");
    var progressBar = document.getElementById("progress");
    var status = document.getElementById("status");

    // ---- progress over every file of the first visit ----------------------------------------

    function showProgress() {
        var total = 0;
        var done = 0;
        Object.keys(sizes).forEach(function (name) {
            total += sizes[name];
            done += Math.min(sizes[name], loaded[name] || 0);
        });
        // The text stays as it is: the bar counts. (A text that changed would also be taken
        // for the page's latest content, and its last change for when the page was ready.)
        var share = total > 0 ? done / total : 0;
        bar.style.width = (100 * share).toFixed(1) + "%";
        progressBar.setAttribute("aria-valuenow", String(Math.floor(100 * share)));
    }
    // `part` of the file `name` (0 to 1) is in.
    function progress(name, part) {
        loaded[name] = Math.max(loaded[name] || 0, part * (sizes[name] || 0));
        showProgress();
    }
    module.draughtsProgress = progress;

    // A response whose body counts into the file's progress as it streams through.
    function counted(name, response) {
        var length = Number(response.headers.get("Content-Length")) || 0;
        var identity = !response.headers.get("Content-Encoding");
        if (!response.body || !window.ReadableStream) {
            return response;
        }
        var reader = response.body.getReader();
        var got = 0;
        var body = new ReadableStream({
            pull: function (controller) {
                return reader.read().then(function (step) {
                    if (step.done) {
                        progress(name, 1);
                        controller.close();
                        return;
                    }
                    got += step.value.byteLength;
                    // Compressed transfers give the compressed length, streams the plain bytes.
                    var whole = identity && length > 0 ? length : sizes[name] || length;
                    progress(name, whole > 0 ? Math.min(0.99, got / whole) : 0);
                    controller.enqueue(step.value);
                });
            },
        });
        return new Response(body, { status: response.status, headers: response.headers });
    }

    // The program compiles while it downloads.
    module.instantiateWasm = function (imports, receive) {
        var request = fetch("draughts.wasm", { credentials: "same-origin" }).then(function (response) {
            if (!response.ok) {
                throw new Error("draughts.wasm: " + response.status);
            }
            return counted("draughts.wasm", response);
        });
        var instantiated = WebAssembly.instantiateStreaming
            ? WebAssembly.instantiateStreaming(request, imports)
            : request
                  .then(function (response) {
                      return response.arrayBuffer();
                  })
                  .then(function (bytes) {
                      return WebAssembly.instantiate(bytes, imports);
                  });
        instantiated.then(
            function (result) {
                progress("draughts.wasm", 1);
                receive(result.instance, result.module);
            },
            function (error) {
                module.onAbort("cannot load the program (" + error + ")");
            }
        );
        return {};
    };

    // The game's own icon is a file of the page (the manifest names it too): fetched once, it is
    // handed to the program's assets.
    module.draughtsIcon = fetch("icon.png")
        .then(function (response) {
            return response.ok ? response.arrayBuffer() : null;
        })
        .then(
            function (bytes) {
                progress("icon.png", 1);
                return bytes ? new Uint8Array(bytes) : null;
            },
            function () {
                progress("icon.png", 1);
                return null;
            }
        );

    // Emscripten's own status text carries the download of draughts.data as "(done/total)".
    module.setStatus = function (text) {
        var found = /\((\d+)\/(\d+)\)/.exec(text || "");
        if (found && Number(found[2]) > 0) {
            progress("draughts.data", Number(found[1]) / Number(found[2]));
        }
    };

    // The game's info lines are information, not warnings.
    module.printErr = function (text) {
        if (/^\[(info|debug)\]/.test(text)) {
            console.log(text);
        } else if (/^\[error\]/.test(text)) {
            console.error(text);
        } else {
            console.warn(text);
        }
    };

    module.onAbort = function (what) {
        var splash = document.getElementById("splash");
        splash.hidden = false;
        splash.classList.remove("gone");
        status.textContent = "The game stopped: " + what + ". Reload the page to play again.";
    };

    // ---- the browser's own slow steps, each in a task of its own --------------------------
    //
    // Making the canvas's WebGL context, turning its extensions on and making the sound's context
    // take the browser a long while (hundreds of ms with software drawing or a slow phone). Left
    // to the program, they all fall into its first task; done here, after the splash is on the
    // screen and while the program downloads, each is a task of its own. The program then takes
    // the context as it is (-sGL_PREINITIALIZED_CONTEXT) and SDL the sound's context
    // (Module.SDL2.audioContext); draughtsWarmedUp resolves once all is done.
    var warmedUp;
    module.draughtsWarmedUp = new Promise(function (resolve) {
        warmedUp = resolve;
    });
    // What the game's renderer asks for (SDL's EGL configuration, as emscripten turns it into
    // WebGL attributes).
    var contextAttributes = { alpha: false, depth: true, stencil: false, antialias: false };
    var steps = [
        function () {
            var context = null;
            try {
                context = document.getElementById("canvas").getContext("webgl", contextAttributes);
            } catch (error) {
                context = null;
            }
            if (!context) {
                return; // the program finds out for itself
            }
            module.preinitializedWebGLContext = context;
            // The extensions emscripten turns on when it takes the context over: those made
            // here, it only looks up.
            (context.getSupportedExtensions() || []).forEach(function (name) {
                if (!/lose_context|debug/.test(name)) {
                    steps.push(function () {
                        context.getExtension(name);
                    });
                }
            });
            steps.push(makeSoundContext);
        },
    ];
    function makeSoundContext() {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (Context) {
            try {
                module.SDL2 = { audioContext: new Context() };
            } catch (error) {
                module.SDL2 = undefined;
            }
        }
    }
    // A few quick steps share a task; a step that took long ends it.
    function runSteps() {
        var started = performance.now();
        while (steps.length > 0 && performance.now() - started < 30) {
            steps.shift()();
        }
        if (steps.length > 0) {
            setTimeout(runSteps, 0);
        } else {
            warmedUp();
        }
    }
    var stepsStarted = false;
    function startSteps() {
        if (!stepsStarted) {
            stepsStarted = true;
            setTimeout(runSteps, 0);
        }
    }
    if (document.visibilityState === "hidden") {
        startSteps(); // no frames come to a hidden page
    } else {
        requestAnimationFrame(startSteps); // the splash's first frame goes first
    }

    // The first frame of the program replaces the static splash.
    var firstFrame = false;
    module.postMainLoop = function () {
        if (!firstFrame) {
            firstFrame = true;
            var splash = document.getElementById("splash");
            splash.classList.add("gone");
            setTimeout(function () {
                splash.hidden = true;
            }, 600);
            console.log("draughts: first frame " + Math.round(performance.now()) + " ms after navigation");
        }
    };
    showProgress();
    return module;
})();

// ---- one tab owns the player's folder ----------------------------------------------------------
//
// Each tab keeps the folder in memory and copies all of it to IndexedDB; two tabs doing so would
// erase each other's files. The tab that holds the lock "draughts-save-folder" is the only one that
// reads the folder at its start and writes it back. Another tab shows "The game is open in another
// tab"; its "Play here" asks the owner (over a BroadcastChannel) to let go: the owner finishes its
// copies, stops its game and writes no more, then releases the lock, and the new owner reads the
// folder as the old one left it.
var Draughts = (function () {
    var LOCK = "draughts-save-folder";
    var TAKE_OVER = "draughts-take-over";
    var channel = window.BroadcastChannel ? new BroadcastChannel("draughts") : null;
    var notice = document.getElementById("elsewhere");
    var owning = false;
    var release = null;
    var ownerWaiters = [];

    function becomeOwner() {
        owning = true;
        notice.hidden = true;
        ownerWaiters.splice(0).forEach(function (callback) {
            callback();
        });
    }

    function claim(wait) {
        if (!navigator.locks || !channel) {
            becomeOwner(); // nothing to share the folder with: this tab is the game
            return;
        }
        navigator.locks.request(LOCK, wait ? {} : { ifAvailable: true }, function (lock) {
            if (!lock) {
                notice.hidden = false;
                console.log("draughts: the game is open in another tab");
                return null;
            }
            becomeOwner();
            return new Promise(function (resolve) {
                release = resolve;
            });
        });
        if (wait && channel) {
            channel.postMessage(TAKE_OVER);
        }
    }

    function letGo() {
        if (!owning) {
            return;
        }
        owning = false;
        notice.hidden = false;
        var stopped = Module.draughtsStopWriting ? Module.draughtsStopWriting() : Promise.resolve();
        stopped.then(function () {
            console.log("draughts: another tab took the game over");
            if (release) {
                release();
                release = null;
            }
        });
    }

    if (channel) {
        channel.onmessage = function (event) {
            if (event.data === TAKE_OVER) {
                letGo();
            }
        };
    }

    document.getElementById("play-here").addEventListener("click", function () {
        if (Module.calledRun) {
            // This tab's program ran on a copy of the folder that is now old: it starts afresh.
            sessionStorage.setItem(TAKE_OVER, "1");
            location.reload();
            return;
        }
        claim(true);
    });

    if (sessionStorage.getItem(TAKE_OVER)) {
        sessionStorage.removeItem(TAKE_OVER);
        claim(true);
    } else {
        claim(false);
    }

    return {
        // `callback` runs once this tab owns the folder (at once when it does).
        whenOwner: function (callback) {
            if (owning) {
                callback();
            } else {
                ownerWaiters.push(callback);
            }
        },
        owns: function () {
            return owning;
        },
    };
})();

// ---- the offline copy and its updates ----------------------------------------------------------
//
// sw.js keeps every file of the build under a version made from their content. A new build's
// worker takes over at once; the page then offers "Updated - tap to reload" while the menu shows,
// and never reloads by itself.
(function () {
    if (!("serviceWorker" in navigator)) {
        return;
    }
    var updated = document.getElementById("updated");
    var controlled = Boolean(navigator.serviceWorker.controller);
    var timer = 0;
    function onMenu() {
        if (!Module.calledRun || !Module.ccall) {
            return false;
        }
        return Module.ccall("draughts_query", "string", ["string"], ["scene"]) === '"MenuScene"';
    }
    function offerReload() {
        if (timer) {
            return;
        }
        console.log("draughts: an update is ready");
        timer = setInterval(function () {
            updated.hidden = !onMenu() || !document.getElementById("closed").hidden;
        }, 500);
    }
    navigator.serviceWorker.addEventListener("controllerchange", function () {
        // The first worker of a first visit changes nothing.
        if (controlled) {
            offerReload();
        }
        controlled = true;
    });
    updated.addEventListener("click", function () {
        location.reload();
    });
    window.addEventListener("load", function () {
        navigator.serviceWorker.register("sw.js").then(
            function (registration) {
                Module.draughtsOffline = registration;
            },
            function (error) {
                console.log("draughts: no offline copy (" + error + ")");
            }
        );
    });
})();
