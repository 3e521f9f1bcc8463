// Processor time of the browser build while the player does nothing, in headless Chromium as the
// browser test runs it (a phone of 390 x 844 CSS pixels at pixel ratio 3, touch): the menu once its
// entry animation is over (the promotion answered), then an EASY game waiting for the first tap.
// For each it prints, over SECONDS, the page's main-thread busy time from the CDP Performance
// metrics (TaskDuration) and the processor time of the browser's GPU process, which draws the
// canvas, both as a share of one core.
//
// usage: node bench/scripts/idle-cpu-web.mjs [--site DIR] [--seconds S] [--chromium PATH]
//   (tests/web/run installs puppeteer-core under tests/web/node_modules, which this reuses)

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const puppeteer = createRequire(path.join(root, "tests/web/package.json"))("puppeteer-core");

function option(name, fallback) {
    const at = process.argv.indexOf(name);
    return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const site = path.resolve(option("--site", path.join(root, "build/web/site")));
const seconds = Number(option("--seconds", "10"));
const chromium = option("--chromium", "/usr/bin/chromium");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function serve() {
    return new Promise((resolve, reject) => {
        const server = spawn("python3", [path.join(root, "web/serve.py"), "--port", "0", site], {
            env: { ...process.env, DRAUGHTS_SERVE_QUIET: "1" },
            stdio: ["ignore", "pipe", "inherit"],
        });
        let output = "";
        server.stdout.on("data", (chunk) => {
            output += chunk;
            const found = output.match(/at (http:\/\/\S+)/);
            if (found) {
                resolve({ server, url: found[1] });
            }
        });
        server.on("exit", (code) => reject(new Error(`the static server ended (${code})`)));
    });
}

const query = async (page, request) =>
    JSON.parse(
        await page.evaluate(
            (text) =>
                typeof Module === "undefined" || !Module.calledRun
                    ? "null"
                    : Module.ccall("draughts_query", "string", ["string"], [text]),
            request,
        ),
    );

async function waitFor(probe, done = Boolean) {
    for (let tries = 0; tries < 600; ++tries) {
        const value = await probe();
        if (done(value)) {
            return value;
        }
        await sleep(100);
    }
    throw new Error("timed out");
}

// Processor seconds of a process and its threads so far.
function cpuSeconds(pid) {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
    return (Number(fields[11]) + Number(fields[12])) / 100;  // utime + stime in clock ticks
}

// The GPU process of this browser: the one whose command line names this run's profile.
function gpuProcess(profile) {
    for (const entry of fs.readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        try {
            const command = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8");
            if (command.includes("--type=gpu-process") && command.includes(profile)) {
                return Number(entry);
            }
        } catch {
            // gone meanwhile
        }
    }
    return null;
}

async function measure(page, session, gpu, what) {
    await sleep(3000);  // at rest
    const metric = (all, name) => all.metrics.find((m) => m.name === name).value;
    const before = await session.send("Performance.getMetrics");
    const gpuBefore = gpu ? cpuSeconds(gpu) : 0;
    await sleep(seconds * 1000);
    const after = await session.send("Performance.getMetrics");
    const gpuAfter = gpu ? cpuSeconds(gpu) : 0;
    const task = metric(after, "TaskDuration") - metric(before, "TaskDuration");
    const share = (s) => ((100 * s) / seconds).toFixed(1);
    console.log(`${what}: page main thread ${share(task)} % of one core, GPU process ` +
                `${gpu ? share(gpuAfter - gpuBefore) : "?"} % of one core, over ${seconds} s`);
}

const { server, url } = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "draughts-idle-"));
const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
           "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
           ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
try {
    const page = await browser.newPage();
    await page.emulate({
        viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
        userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile",
    });
    const session = await page.createCDPSession();
    await session.send("Performance.enable");
    await page.goto(url, { waitUntil: "load" });
    const gpu = gpuProcess(profile);
    await waitFor(() => query(page, "scene"), (s) => s === "MenuScene");
    await sleep(4000);  // the entry animation
    const notNow = await query(page, "widget Canvas/PromotionWindow/Popup/NotNow");
    if (notNow) {
        await page.touchscreen.tap(notNow.x, notNow.y);
    }
    await measure(page, session, gpu, "menu");
    const easy = await query(page, "widget Canvas/MainPage/EASY");
    await page.touchscreen.tap(easy.x, easy.y);
    await waitFor(() => query(page, "board"), (b) => b && b.acceptsTaps);
    await sleep(5000);  // the screen's fade-in
    await measure(page, session, gpu, "game");
} finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
}
