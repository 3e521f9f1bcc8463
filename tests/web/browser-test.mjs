// Plays the browser build in headless Chromium as a phone would: 390 x 844 CSS pixels at pixel
// ratio 3, touch. Serves build/web/site on 127.0.0.1 (a free port), then checks the splash and the
// menu, a game opened with a tap on Easy, a move by two taps and the computer's reply, a reload that
// resumes the game at the same position, and the browser's back action closing the settings page.
// Screenshots of the menu and the game go to the folder named by --screenshots.
//
// usage: node browser-test.mjs [--site DIR] [--screenshots DIR] [--chromium PATH]

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");

function option(name, fallback) {
    const at = process.argv.indexOf(name);
    return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const site = path.resolve(option("--site", path.join(root, "build/web/site")));
const screenshots = option("--screenshots", "");
const chromium = option("--chromium", "/usr/bin/chromium");

const phone = {
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent:
        "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36",
};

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

// ---- the server --------------------------------------------------------------------------------

function serve() {
    return new Promise((resolve, reject) => {
        const server = spawn("python3", [path.join(root, "web/serve.py"), "--port", "0", site], {
            env: { ...process.env, DRAUGHTS_SERVE_QUIET: "1" },
            stdio: ["ignore", "pipe", "inherit"],
        });
        let output = "";
        const timer = setTimeout(() => reject(new Error("the static server did not start in 20 s")), 20000);
        server.stdout.on("data", (chunk) => {
            output += chunk;
            const found = output.match(/at (http:\/\/\S+)/);
            if (found) {
                clearTimeout(timer);
                resolve({ server, url: found[1] });
            }
        });
        server.on("exit", (code) => {
            clearTimeout(timer);
            reject(new Error(`the static server ended (${code}): ${output.trim()}`));
        });
    });
}

// ---- the page ----------------------------------------------------------------------------------

const consoleLines = [];
const waiters = [];

function watchConsole(page) {
    page.on("console", (message) => {
        const line = message.text();
        consoleLines.push(line);
        for (const waiter of waiters.slice()) {
            if (waiter.pattern.test(line)) {
                waiters.splice(waiters.indexOf(waiter), 1);
                waiter.resolve(line);
            }
        }
    });
    page.on("pageerror", (error) => {
        consoleLines.push(`page error: ${error.message}`);
        log(`page error: ${error.message}`);
    });
}

// The next console line matching `pattern` (from now on).
function nextConsoleLine(pattern, seconds, what) {
    return new Promise((resolve, reject) => {
        const waiter = { pattern, resolve };
        waiters.push(waiter);
        setTimeout(() => {
            const index = waiters.indexOf(waiter);
            if (index >= 0) {
                waiters.splice(index, 1);
                reject(new Error(`no console line for ${what} within ${seconds} s`));
            }
        }, seconds * 1000);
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

// A widget's centre once it is on the screen and has stayed put for half a second (entry
// animations slide widgets in from beside the screen), in CSS pixels.
async function settledWidget(page, widgetPath, seconds = 20) {
    const inside = (w) => w && w.x > 0 && w.y > 0 && w.x < phone.viewport.width && w.y < phone.viewport.height;
    let anchor = null;
    let since = 0;
    return waitFor(`${widgetPath} to appear on the screen and settle`, seconds, async () => {
        const now = await query(page, `widget ${widgetPath}`);
        if (!inside(now)) {
            anchor = null;
            return null;
        }
        if (!anchor || Math.abs(now.x - anchor.x) > 0.5 || Math.abs(now.y - anchor.y) > 0.5) {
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

async function run() {
    check(fs.existsSync(path.join(site, "draughts.html")), `no build at ${site}: run scripts/web --no-serve first`);
    const { server, url } = await serve();
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "draughts-chromium-"));
    const args = [
        "--enable-unsafe-swiftshader",
        "--use-angle=swiftshader",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--autoplay-policy=user-gesture-required",
        // Nothing but the local server is ever looked up: the promotion's page opens in a new
        // tab that must not reach out of the machine.
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    ];
    if (process.getuid && process.getuid() === 0) {
        args.push("--no-sandbox");
    }
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args,
        protocolTimeout: 120000,
    });
    let page;
    try {
        page = await browser.newPage();
        page.setDefaultTimeout(60000);
        await page.emulate(phone);
        watchConsole(page);

        begin("the splash's first frame");
        const firstFrame = nextConsoleLine(/draughts: first frame (\d+) ms/, 60, "the first frame");
        await page.goto(url, { waitUntil: "load", timeout: 60000 });
        const line = await firstFrame;
        figures.firstFrameMs = Number(line.match(/(\d+) ms/)[1]);
        log(`first frame ${figures.firstFrameMs} ms after navigation`);
        const splash = await query(page, "scene");
        check(splash === "Splash", `the first scene is ${splash}, not the splash`);
        const size = await page.evaluate(() => {
            const canvas = document.getElementById("canvas");
            return { width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight };
        });
        check(size.cssWidth === 390 && size.cssHeight === 844, `the canvas is ${size.cssWidth} x ${size.cssHeight} CSS pixels, not the viewport's 390 x 844`);
        check(size.width === 1170 && size.height === 2532, `the canvas draws ${size.width} x ${size.height} pixels, not 1170 x 2532 (pixel ratio 3)`);
        check((await canvasColours(page)) > 3, "the splash draws nothing");

        begin("the menu, and its promotion's web page in a new tab");
        const newTab = new Promise((resolve) => {
            browser.on("targetcreated", (target) => resolve(target.url()));
            setTimeout(() => resolve(null), 30000);
        });
        check(await reachMenu(page, "Open"), "a first run offered no promotion");
        const opened = await newTab;
        check(opened && /^https:\/\//.test(opened), `the promotion's "Take a look" opened no new tab (${opened})`);
        log(`new tab: ${opened}`);
        await page.bringToFront();
        check((await query(page, "scene")) === "MenuScene", "the game left its menu for the web page");
        check((await canvasColours(page)) > 8, "the menu looks blank");
        await screenshot(page, "web-menu.png");

        begin("a tap on Easy opens a game");
        let board = await openEasyGame(page);
        const opening = cellsText(board);
        check(board.legal.length > 0, "the player has no legal move at the start");

        begin("two taps make a move and the computer replies");
        const [fromX, fromY, toX, toY] = board.legal[0];
        const copiesBefore = await page.evaluate(() => Module.draughtsStorageCopies);
        await tap(page, board.centres[fromY][fromX]);
        await waitFor("the tapped piece to be selected", 10, () => query(page, "board"), (b) => b && b.selected[0] === fromX && b.selected[1] === fromY);
        await tap(page, board.centres[toY][toX]);
        await waitFor("the board to leave the player's turn", 10, () => query(page, "board"), (b) => b && !b.acceptsTaps);
        board = await waitFor("the computer's reply", 30, () => query(page, "board"), (b) => b && b.acceptsTaps);
        const moveCount = await query(page, "label Canvas/GamePage/MoveCountAI");
        check(moveCount === "Move: 1", `the computer's move counter shows ${JSON.stringify(moveCount)}, not "Move: 1"`);
        const afterReply = cellsText(board);
        check(afterReply !== opening, "the board did not change");
        check(board.cells[fromY][fromX] === 0, "the moved piece is still on its first cell");
        await screenshot(page, "web-game.png");

        begin("the stored game reaches the browser's storage");
        await waitFor("the storage copy after the move", 20, () => page.evaluate(() => Module.draughtsStorageCopies), (n) => n > copiesBefore);

        begin("a reload resumes the game at the same position");
        const reloadedFrame = nextConsoleLine(/draughts: first frame (\d+) ms/, 60, "the first frame after the reload");
        await page.reload({ waitUntil: "load", timeout: 60000 });
        figures.reloadFirstFrameMs = Number((await reloadedFrame).match(/(\d+) ms/)[1]);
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

        // The game logs nothing worse than information in this flow: a warning is a missing picture,
        // a sound that cannot play, a file that cannot be kept.
        const errors = consoleLines.filter((l) => /page error|\[error\]|\[warning\]|draughts: cannot|Aborted|exception/i.test(l));
        check(errors.length === 0, `the console reported problems:\n  ${errors.join("\n  ")}`);
    } catch (error) {
        if (page) {
            const file = path.join(screenshots || os.tmpdir(), "web-failure.png");
            await page.screenshot({ path: file }).catch(() => null);
            error.message += `\n(the page at the failure: ${file})`;
        }
        throw error;
    } finally {
        await browser.close();
        server.kill();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

try {
    await run();
    log(`browser test passed (the splash's first frame ${figures.firstFrameMs} ms after the first navigation, ${figures.reloadFirstFrameMs} ms after the reload)`);
} catch (error) {
    console.error(`browser test FAILED at "${step}": ${error.message}`);
    console.error("last console lines:\n  " + consoleLines.slice(-25).join("\n  "));
    process.exit(1);
}
