// Plays the browser build in headless Chromium as a phone would: 390 x 844 CSS pixels at pixel
// ratio 3, touch. Serves build/web/site on 127.0.0.1 (a free port), then checks the static splash
// before the program arrives, the program's splash and the menu, a game opened with a tap on Easy,
// a move by two taps and the computer's reply, a reload that resumes the game at the same position,
// the browser's back action closing the settings page, the page's installability, a reload with
// the network off that starts the game from the offline copy and plays a move, the landscape
// layout of an 844 x 390 phone, two tabs (the second one waits, takes over with "Play here", and
// a settings change and reload there keep the first one's game), a finished game that stays
// finished after a reload, a new build's notice on the menu, and the back action on the menu leaving the page within two presses.
// Screenshots go to the folder named by --screenshots.
//
// usage: node browser-test.mjs [--site DIR] [--screenshots DIR] [--chromium PATH]

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, option, phone, serve, site } from "./common.mjs";

const screenshots = option("--screenshots", "");

// ---- reporting ---------------------------------------------------------------------------------

const started = Date.now();
let step = "start";
const figures = {};

function log(text) {
    const seconds = ((Date.now() - started) / 1000).toFixed(1).padStart(5);
    console.log(`[${seconds} s] ${text}`);
}

function begin(name) {
    step = name;
    log(name);
}

function check(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

// ---- the page ----------------------------------------------------------------------------------

const consoleLines = [];
const waiters = [];

// Every console line of `page` is kept, marked with `name` when there are two tabs.
function watchConsole(page, name = "") {
    const mark = name ? `${name}: ` : "";
    page.on("console", (message) => {
        const line = message.text();
        consoleLines.push(mark + line);
        if (message.type() === "warn" && /^\[info\]/.test(line)) {
            consoleLines.push(`${mark}page error: an info line arrived as a warning`);
        }
        for (const waiter of waiters.slice()) {
            if (waiter.page === page && waiter.pattern.test(line)) {
                waiters.splice(waiters.indexOf(waiter), 1);
                waiter.resolve(line);
            }
        }
    });
    page.on("pageerror", (error) => {
        consoleLines.push(`${mark}page error: ${error.message}`);
        log(`${mark}page error: ${error.message}`);
    });
}

// The next console line of `page` matching `pattern` (from now on).
function nextConsoleLine(page, pattern, seconds, what) {
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
            const index = waiters.indexOf(waiter);
            if (index >= 0) {
                waiters.splice(index, 1);
                reject(new Error(`no console line for ${what} within ${seconds} s`));
            }
        }, seconds * 1000);
        const waiter = {
            page,
            pattern,
            resolve: (line) => {
                clearTimeout(timer);
                resolve(line);
            },
        };
        waiters.push(waiter);
    });
}

async function query(page, request) {
    const answer = await page.evaluate((text) => {
        if (typeof Module === "undefined" || !Module.calledRun || !Module.ccall) {
            return "null";
        }
        return Module.ccall("draughts_query", "string", ["string"], [text]);
    }, request);
    return JSON.parse(answer);
}

// Polls `probe` until it gives a value that `done` accepts; fails after `seconds` with `what`.
async function waitFor(what, seconds, probe, done = (value) => Boolean(value)) {
    const deadline = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < deadline) {
        last = await probe();
        if (done(last)) {
            return last;
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what} (last seen: ${JSON.stringify(last)})`);
}

const scene = (page, name) => waitFor(`the ${name}`, 30, () => query(page, "scene"), (s) => s === name);

// A widget's centre once it is on the screen and has stayed put at the same size for half a
// second (entry animations slide widgets in from beside the screen or grow them), in CSS pixels.
async function settledWidget(page, widgetPath, seconds = 20) {
    const { width, height } = page.viewport();
    const inside = (w) => w && w.x > 0 && w.y > 0 && w.x < width && w.y < height && w.w > 0 && w.h > 0;
    const moved = (a, b) => ["x", "y", "w", "h"].some((key) => Math.abs(a[key] - b[key]) > 0.5);
    let anchor = null;
    let since = 0;
    return waitFor(`${widgetPath} to appear on the screen and settle`, seconds, async () => {
        const now = await query(page, `widget ${widgetPath}`);
        if (!inside(now)) {
            anchor = null;
            return null;
        }
        if (!anchor || moved(now, anchor)) {
            anchor = now;
            since = Date.now();
            return null;
        }
        return Date.now() - since >= 500 ? now : null;
    });
}

async function tap(page, at) {
    await page.touchscreen.tap(at.x, at.y);
}

// Distinct colours in a grid of samples over the canvas: a blank or single-colour canvas has one.
async function canvasColours(page) {
    const shot = await page.screenshot({ encoding: "binary", type: "png" });
    const colours = await page.evaluate(async (bytes) => {
        const blob = new Blob([new Uint8Array(bytes)], { type: "image/png" });
        const bitmap = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        const seen = new Set();
        for (let y = 0.05; y < 1; y += 0.1) {
            for (let x = 0.05; x < 1; x += 0.1) {
                const [r, g, b] = context.getImageData(Math.floor(x * bitmap.width), Math.floor(y * bitmap.height), 1, 1).data;
                seen.add(`${r >> 4},${g >> 4},${b >> 4}`);
            }
        }
        return seen.size;
    }, Array.from(shot));
    return colours;
}

async function screenshot(page, name) {
    if (screenshots) {
        fs.mkdirSync(screenshots, { recursive: true });
        const file = path.join(screenshots, name);
        await page.screenshot({ path: file });
        log(`screenshot ${file}`);
    }
}

const cellsText = (board) => board.cells.map((row) => row.join("")).join("/");

// ---- the run -----------------------------------------------------------------------------------

// The menu, with its entry animation over. A first run offers the promotion once the menu is in;
// `answer` is the button that answers it ("Open" or "NotNow"). Returns whether it was offered.
// Records the gap between every two animation frames until frameGaps() returns them.
async function watchFrames(page) {
    await page.evaluate(() => {
        window.draughtsFrameGaps = [];
        window.draughtsFrameWatch = true;
        let last = performance.now();
        const tick = (now) => {
            window.draughtsFrameGaps.push(now - last);
            last = now;
            if (window.draughtsFrameWatch) {
                requestAnimationFrame(tick);
            }
        };
        requestAnimationFrame(tick);
    });
}

// "longest L ms, 95th percentile P ms, N of M over 25 ms": one outlier of a shared machine does not
// hide how the frames went.
function describeGaps(gaps) {
    const sorted = [...gaps].sort((a, b) => a - b);
    const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
    const over = gaps.filter((gap) => gap > 25).length;
    return `longest ${Math.round(sorted[sorted.length - 1])} ms, 95th percentile ${Math.round(at(0.95))} ms, ` +
        `${over} of ${gaps.length} over 25 ms`;
}

async function frameGaps(page) {
    return page.evaluate(() => {
        window.draughtsFrameWatch = false;
        return window.draughtsFrameGaps;
    });
}

async function reachMenu(page, answer = "NotNow") {
    await scene(page, "MenuScene");
    await settledWidget(page, "Canvas/MainPage/EASY");
    await waitFor("the menu's bottom buttons", 10, () => query(page, "widget Canvas/MainPage/Quit"));
    const button = `Canvas/PromotionWindow/Popup/${answer}`;
    if (!(await query(page, `widget ${button}`))) {
        return false;
    }
    await tap(page, await settledWidget(page, button));
    await waitFor("the promotion to close", 10, () => query(page, `widget ${button}`), (w) => w === null);
    return true;
}

async function openEasyGame(page) {
    await tap(page, await settledWidget(page, "Canvas/MainPage/EASY"));
    await scene(page, "GameScene");
    return waitFor("the board to take taps", 30, () => query(page, "board"), (b) => b && b.acceptsTaps);
}

// Plays `board.legal[choice]` by two taps and waits for the computer's reply (or the game's end).
async function playMove(page, board, choice = 0) {
    const [fromX, fromY, toX, toY] = board.legal[choice % board.legal.length];
    await tap(page, board.centres[fromY][fromX]);
    await waitFor("the tapped piece to be selected", 10, () => query(page, "board"), (b) => b && b.selected[0] === fromX && b.selected[1] === fromY);
    await tap(page, board.centres[toY][toX]);
    await waitFor("the board to leave the player's turn", 10, () => query(page, "board"), (b) => b && !b.acceptsTaps);
    return waitFor("the computer's reply", 30, () => query(page, "board"), (b) => b && (b.acceptsTaps || !b.playing));
}

// A page load's first frame of the program, in ms after its navigation.
async function loadAndTime(page, load, what) {
    const line = nextConsoleLine(page, /draughts: first frame (\d+) ms/, 90, `the first frame ${what}`);
    await load();
    return Number((await line).match(/(\d+) ms/)[1]);
}

// The names of the files in the browser's copy of the player's folder (IndexedDB).
function storedFiles(page) {
    return page.evaluate(
        () =>
            new Promise((resolve, reject) => {
                const opened = indexedDB.open("/profile");
                opened.onerror = () => reject(opened.error);
                opened.onsuccess = () => {
                    const db = opened.result;
                    if (!db.objectStoreNames.contains("FILE_DATA")) {
                        db.close();
                        resolve([]);
                        return;
                    }
                    const keys = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").getAllKeys();
                    keys.onsuccess = () => {
                        db.close();
                        resolve(keys.result.map((key) => String(key).replace(/^\/profile\//, "")));
                    };
                    keys.onerror = () => reject(keys.error);
                };
            })
    );
}

const snapshotFile = "datasnapshot0.dat"; // Easy's unfinished game
const shown = (page, id) => page.evaluate((name) => !document.getElementById(name).hidden, id);

async function newPhonePage(browser, name, context = browser) {
    const page = await context.newPage();
    page.setDefaultTimeout(60000);
    await page.emulate(phone);
    watchConsole(page, name);
    return page;
}

async function run() {
    check(fs.existsSync(path.join(site, "draughts.html")), `no build at ${site}: run scripts/web --no-serve first`);
    // A copy of the site is served, so that a new build can be published during the test.
    const served = fs.mkdtempSync(path.join(os.tmpdir(), "draughts-site-"));
    fs.cpSync(site, served, { recursive: true });
    const { server, url } = await serve(served);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "draughts-chromium-"));
    const browser = await launch(profile);
    let page;
    try {
        begin("the static splash before the program arrives");
        {
            // A context of its own (no offline copy), whose program is held back at the server.
            const context = await browser.createBrowserContext();
            const early = await newPhonePage(browser, "splash", context);
            await early.setRequestInterception(true);
            let held = null;
            const heldBack = new Promise((resolve) => {
                early.on("request", (request) => {
                    if (/draughts\.(wasm|data)$/.test(request.url())) {
                        held = held || [];
                        held.push(request);
                        resolve();
                    } else {
                        request.continue();
                    }
                });
            });
            await early.goto(url, { waitUntil: "load", timeout: 60000 });
            await heldBack;
            const splash = await waitFor("the splash's picture and bar", 20, () =>
                early.evaluate(() => {
                    const picture = document.querySelector("#splash .picture");
                    const box = picture.getBoundingClientRect();
                    const paint = performance.getEntriesByName("first-contentful-paint")[0];
                    const image = new Image();
                    image.src = "splash.jpg";
                    return image.complete && paint
                        ? { width: box.width, height: box.height, status: document.getElementById("status").textContent, paint: paint.startTime }
                        : null;
                })
            );
            check(splash.width === 390 && splash.height === 844, `the static splash is ${splash.width} x ${splash.height}, not the viewport`);
            check(/Loading/.test(splash.status), `the static splash says ${JSON.stringify(splash.status)}`);
            check((await canvasColours(early)) > 3, "the static splash shows no picture");
            figures.staticSplashMs = Math.round(splash.paint);
            log(`static splash painted ${figures.staticSplashMs} ms after navigation (${splash.status})`);
            await screenshot(early, "web-splash.png");
            await context.close(); // the held requests end with it
        }

        page = await newPhonePage(browser, "");

        begin("the splash's first frame");
        figures.firstFrameMs = await loadAndTime(page, () => page.goto(url, { waitUntil: "load", timeout: 60000 }), "of the first visit");
        log(`first frame ${figures.firstFrameMs} ms after navigation`);
        const splash = await query(page, "scene");
        check(splash === "Splash", `the first scene is ${splash}, not the splash`);
        const size = await page.evaluate(() => {
            const canvas = document.getElementById("canvas");
            return { width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight };
        });
        check(size.cssWidth === 390 && size.cssHeight === 844, `the canvas is ${size.cssWidth} x ${size.cssHeight} CSS pixels, not the viewport's 390 x 844`);
        check(size.width === 1170 && size.height === 2532, `the canvas draws ${size.width} x ${size.height} pixels, not 1170 x 2532 (pixel ratio 3)`);
        // The program's splash fades in from black while the static one fades out.
        await waitFor("the program's splash to show its picture", 10, () => canvasColours(page), (n) => n > 3);

        begin("the menu, and its promotion's web page in a new tab");
        let tabTimer;
        const newTab = new Promise((resolve) => {
            browser.once("targetcreated", (target) => resolve(target.url()));
            tabTimer = setTimeout(() => resolve(null), 30000);
        });
        check(await reachMenu(page, "Open"), "a first run offered no promotion");
        const opened = await newTab;
        clearTimeout(tabTimer);
        check(opened && /^https:\/\//.test(opened), `the promotion's "Take a look" opened no new tab (${opened})`);
        log(`new tab: ${opened}`);
        for (const other of await browser.pages()) {
            if (other !== page && /^https:/.test(other.url())) {
                await other.close();
            }
        }
        await page.bringToFront();
        check((await query(page, "scene")) === "MenuScene", "the game left its menu for the web page");
        check((await canvasColours(page)) > 8, "the menu looks blank");
        await screenshot(page, "web-menu.png");

        begin("a tap on Easy opens a game");
        let board = await openEasyGame(page);
        const opening = cellsText(board);
        check(board.legal.length > 0, "the player has no legal move at the start");

        begin("two taps make a move and the computer replies");
        const [fromX, fromY] = board.legal[0];
        const copiesBefore = await page.evaluate(() => Module.draughtsStorageCopies);
        board = await playMove(page, board);
        const moveCount = await query(page, "label Canvas/GamePage/MoveCountAI");
        check(moveCount === "Move: 1", `the computer's move counter shows ${JSON.stringify(moveCount)}, not "Move: 1"`);
        let afterReply = cellsText(board);
        check(afterReply !== opening, "the board did not change");
        check(board.cells[fromY][fromX] === 0, "the moved piece is still on its first cell");
        await screenshot(page, "web-game.png");

        begin("the sound plays through an AudioWorklet");
        const blocks = () =>
            page.evaluate(() => {
                const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
                return node && !(node instanceof AudioNode) ? node.blocks : -1;
            });
        await waitFor("the game's sound to be asked for blocks", 20, blocks, (n) => n > 0);

        begin("the stored game reaches the browser's storage");
        await waitFor("the storage copy after the move", 20, () => page.evaluate(() => Module.draughtsStorageCopies), (n) => n > copiesBefore);
        check((await storedFiles(page)).includes(snapshotFile), `${snapshotFile} is not in the browser's storage`);

        begin("a reload resumes the game at the same position");
        figures.reloadFirstFrameMs = await loadAndTime(page, () => page.reload({ waitUntil: "load", timeout: 60000 }), "after the reload");
        log(`first frame ${figures.reloadFirstFrameMs} ms after the reload's navigation`);
        await reachMenu(page);
        board = await openEasyGame(page);
        check(cellsText(board) === afterReply, `the reloaded game is at another position:\n  before ${afterReply}\n  after  ${cellsText(board)}`);

        begin("the browser's back action closes the settings page");
        await tap(page, await settledWidget(page, "Canvas/GamePage/SettingsBtn"));
        await waitFor("the settings page", 10, () => query(page, "widget Canvas/SettingsPage"));
        await page.goBack({ timeout: 10000 }).catch(() => null);
        await waitFor("the settings page to close", 10, () => query(page, "widget Canvas/SettingsPage"), (w) => w === null);
        const after = await query(page, "scene");
        check(after === "GameScene", `back from the settings page led to ${after}, not the game`);
        const stillHere = await page.evaluate(() => location.pathname);
        check(stillHere.endsWith("draughts.html"), `the back action left the page (${stillHere})`);

        begin("a game against MASTER: its search runs in the worker while the frames go on");
        await tap(page, await settledWidget(page, "Canvas/GamePage/BackToMenu"));
        await reachMenu(page);
        await tap(page, await settledWidget(page, "Canvas/MainPage/MASTER"));
        await scene(page, "GameScene");
        board = await waitFor("the MASTER board to take taps", 30, () => query(page, "board"), (b) => b && b.acceptsTaps);
        const workerAnswer = nextConsoleLine(page, /the search worker answered: depth (\d+)/, 60, "the search worker's answer");
        // Every gap between two animation frames from the move until MASTER's reply.
        await watchFrames(page);
        {
            const [mFromX, mFromY, mToX, mToY] = board.legal[0];
            await tap(page, board.centres[mFromY][mFromX]);
            await waitFor("the tapped piece to be selected", 10, () => query(page, "board"), (b) => b && b.selected[0] === mFromX && b.selected[1] === mFromY);
            await tap(page, board.centres[mToY][mToX]);
        }
        await waitFor("the board to leave the player's turn", 10, () => query(page, "board"), (b) => b && !b.acceptsTaps);
        await waitFor("MASTER's reply", 60, () => query(page, "board"), (b) => b && b.acceptsTaps);
        const depth = Number((await workerAnswer).match(/depth (\d+)/)[1]);
        const gaps = await frameGaps(page);
        figures.masterLongestFrameMs = Math.round(Math.max(...gaps));
        log(`MASTER answered from the worker at depth ${depth}; the frames from the move to the reply: ${describeGaps(gaps)}`);
        // The same measure over as many frames while the board waits for a tap, for comparison
        // on this machine.
        await watchFrames(page);
        await waitFor("as many frames of the board waiting", 60, () => page.evaluate(() => window.draughtsFrameGaps.length), (n) => n >= gaps.length);
        const idle = await frameGaps(page);
        log(`the frames while the board waits for a tap: ${describeGaps(idle)}`);
        const masterCount = await query(page, "label Canvas/GamePage/MoveCountAI");
        check(masterCount === "Move: 1", `MASTER's move counter shows ${JSON.stringify(masterCount)}, not "Move: 1"`);
        await screenshot(page, "web-master.png");
        begin("the page installs as an app");
        await waitFor("the offline copy to control the page", 60, () => page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
        const cdp = await page.createCDPSession();
        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
        const manifest = await cdp.send("Page.getAppManifest");
        check(manifest.errors.length === 0, `manifest errors: ${JSON.stringify(manifest.errors)}`);

        begin("offline, a reload starts the game and plays a move");
        await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
        await page.setOfflineMode(true);
        figures.offlineFirstFrameMs = await loadAndTime(page, () => page.reload({ waitUntil: "load", timeout: 60000 }), "of the offline reload");
        await reachMenu(page);
        board = await openEasyGame(page);
        check(cellsText(board) === afterReply, "the offline reload resumed another position");
        board = await playMove(page, board);
        check(board.acceptsTaps && cellsText(board) !== afterReply, "offline, the move or the computer's reply did not happen");
        afterReply = cellsText(board);
        await waitFor("the offline game's copy", 20, () => page.evaluate(() => Module.draughtsStorageCopies), (n) => n > 0);
        await page.setOfflineMode(false);
        await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });

        begin("a landscape phone (844 x 390) gets the game's landscape layout");
        await page.setViewport({ ...phone.viewport, width: 844, height: 390 });
        const landscape = await waitFor("the landscape layout", 20, () => query(page, "layout"), (l) => l && l.landscape && Math.round(l.width) === 844 && Math.round(l.height) === 390);
        check(landscape.board.w > 300, `the landscape board is ${landscape.board.w} CSS pixels wide`);
        check(landscape.board.x + landscape.board.w < 844 - 150, "the landscape layout has no column beside the board");
        board = await waitFor("the board in its landscape place", 10, () => query(page, "board"), (b) => b && b.centres[0][0].x > 0 && b.centres[0][0].y < 390);
        await screenshot(page, "web-landscape.png");
        await page.setViewport(phone.viewport);
        await waitFor("the upright layout again", 20, () => query(page, "layout"), (l) => l && !l.landscape);

        begin("a second tab waits while the first one plays");
        const second = await newPhonePage(browser, "second");
        await second.goto(url, { waitUntil: "load", timeout: 60000 });
        await waitFor("the notice of the other tab", 30, () => shown(second, "elsewhere"));
        const notice = await second.evaluate(() => document.getElementById("elsewhere").innerText);
        check(/The game is open in another tab/.test(notice) && /Play here/.test(notice), `the second tab says ${JSON.stringify(notice)}`);
        check(!(await second.evaluate(() => Module.calledRun)), "the second tab started its game beside the first one");
        await screenshot(second, "web-another-tab.png");

        begin("\"Play here\" moves the game to the second tab, with the first one's game");
        await second.tap("#play-here");
        await waitFor("the first tab to step aside", 20, () => shown(page, "elsewhere"));
        await reachMenu(second);
        await tap(second, await settledWidget(second, "Canvas/MainPage/SettingBtn"));
        const hints = await settledWidget(second, "Canvas/SettingsPage/Panel/ShowHint");
        const copiesAtSettings = await second.evaluate(() => Module.draughtsStorageCopies);
        await tap(second, hints);
        await tap(second, await settledWidget(second, "Canvas/SettingsPage/Panel/Done"));
        await waitFor("the settings' copy", 20, () => second.evaluate(() => Module.draughtsStorageCopies), (n) => n > copiesAtSettings);
        await loadAndTime(second, () => second.reload({ waitUntil: "load", timeout: 60000 }), "of the second tab's reload");
        await reachMenu(second);
        check((await storedFiles(second)).includes(snapshotFile), "the first tab's game left the browser's storage");
        board = await openEasyGame(second);
        check(cellsText(board) === afterReply, `the second tab resumed another position than the first tab's game:\n  first  ${afterReply}\n  second ${cellsText(board)}`);

        begin("\"Play here\" in the first tab takes the game back");
        await page.bringToFront();
        await loadAndTime(page, () => page.tap("#play-here"), "of the first tab taking over");
        await waitFor("the second tab to step aside", 20, () => shown(second, "elsewhere"));
        await second.close();
        await reachMenu(page);

        begin("a finished game stays finished after a reload");
        board = await openEasyGame(page);
        for (let moves = 0; board.playing && moves < 200; ++moves) {
            board = await playMove(page, board, moves * 7);
        }
        check(!board.playing, "the game against Easy did not end in 200 moves");
        await waitFor(`${snapshotFile} to leave the browser's storage`, 20, async () => !(await storedFiles(page)).includes(snapshotFile));
        await loadAndTime(page, () => page.reload({ waitUntil: "load", timeout: 60000 }), "after the finished game");
        await reachMenu(page);
        board = await openEasyGame(page);
        check(cellsText(board) === opening, `after a reload the finished game came back:\n  ${cellsText(board)}`);
        check((await query(page, "label Canvas/GamePage/MoveCountAI")) === "Move: 0", "the new game's counter is not at 0");

        begin("the menu's Games page lists the finished game and closes with the back action");
        await tap(page, await settledWidget(page, "Canvas/GamePage/BackToMenu"));
        await reachMenu(page);
        // The bottom buttons grow in after the mode buttons: the button is tapped once grown.
        await tap(page, await settledWidget(page, "Canvas/MainPage/Games"));
        await waitFor("the Games page", 10, () => query(page, "widget Canvas/GamesPage"));
        const newest = await query(page, "label Canvas/GamesPage/Panel/List/Row1/Top");
        check(newest && newest.includes("Computer (EASY)"), `the Games page's newest game reads ${JSON.stringify(newest)}`);
        await page.goBack({ timeout: 10000 }).catch(() => null);
        await waitFor("the Games page to close", 10, () => query(page, "widget Canvas/GamesPage"), (w) => w === null);
        board = await openEasyGame(page);

        begin("a new build published: the menu offers \"Updated - tap to reload\"");
        await tap(page, await settledWidget(page, "Canvas/GamePage/BackToMenu"));
        await scene(page, "MenuScene");
        check(!(await shown(page, "updated")), "an update is offered before there is one");
        fs.appendFileSync(path.join(served, "sw.js"), "\n// a new build\n");
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
        await waitFor("the update notice", 30, () => shown(page, "updated"));
        const offer = await page.evaluate(() => document.getElementById("updated").textContent);
        check(offer === "Updated - tap to reload", `the update notice says ${JSON.stringify(offer)}`);
        check((await query(page, "scene")) === "MenuScene", "the update reloaded the page by itself");
        await loadAndTime(page, () => page.tap("#updated"), "after the update");
        await reachMenu(page);

        begin("the back action on the menu leaves the page within two presses");
        // In a tab of its own, whose history is the page after a blank one (the entries of
        // earlier reloads lead back to the page itself).
        await page.close();
        page = await newPhonePage(browser, "last");
        await page.goto(url, { waitUntil: "load", timeout: 60000 });
        await reachMenu(page);
        let presses = 0;
        while (presses < 2 && new URL(page.url()).pathname.endsWith("draughts.html")) {
            presses += 1;
            await page.goBack({ timeout: 10000 }).catch(() => null);
            if (presses === 1) {
                // The closing screen takes the page's own entry off the history before the
                // next press.
                await waitFor("the closing screen off the history", 10, () =>
                    page.evaluate(() => !document.getElementById("closed").hidden && !(history.state && history.state.draughts)).catch(() => true)
                );
            }
        }
        check(!new URL(page.url()).pathname.endsWith("draughts.html"), `two back actions on the menu left the page at ${page.url()}`);
        log(`left the page after ${presses} back actions`);

        // The game logs nothing worse than information in this flow: a warning is a missing picture,
        // a sound that cannot play, a file that cannot be kept; nor does the browser warn of a
        // deprecated interface.
        const errors = consoleLines.filter((l) => /page error|\[error\]|\[warning\]|draughts: cannot|draughts: no sound|Aborted|exception|deprecated/i.test(l));
        check(errors.length === 0, `the console reported problems:\n  ${errors.join("\n  ")}`);
    } catch (error) {
        if (page && !page.isClosed()) {
            const file = path.join(screenshots || os.tmpdir(), "web-failure.png");
            await page.screenshot({ path: file }).catch(() => null);
            error.message += `\n(the page at the failure: ${file})`;
        }
        throw error;
    } finally {
        await browser.close();
        server.kill();
        fs.rmSync(profile, { recursive: true, force: true });
        fs.rmSync(served, { recursive: true, force: true });
    }
}

try {
    await run();
    log(
        `browser test passed (static splash ${figures.staticSplashMs} ms; the program's first frame ${figures.firstFrameMs} ms after the first navigation, ` +
            `${figures.reloadFirstFrameMs} ms after the reload, ${figures.offlineFirstFrameMs} ms offline)`
    );
} catch (error) {
    console.error(`browser test FAILED at "${step}": ${error.message}`);
    console.error("last console lines:\n  " + consoleLines.slice(-25).join("\n  "));
    process.exit(1);
}
