// Processor time of the browser build while the player does nothing, in headless Chromium as the
// browser test runs it (a phone of 390 x 844 CSS pixels at pixel ratio 3, touch): the menu once its
// entry animation is over (the promotion answered), then an EASY game waiting for the first tap.
// For each it prints, over SECONDS, the page's main-thread busy time from the CDP Performance
// metrics (TaskDuration) and the processor time of the browser's GPU process, which draws the
// canvas, both as a share of one core.
//
// usage: node bench/scripts/idle-cpu-web.mjs [--site DIR] [--seconds S] [--chromium PATH]
//   (it shares the browser test's server, phone and browser, and the puppeteer-core that
//   tests/web/run installs)

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, option, phone, serve } from "../../tests/web/common.mjs";

const seconds = Number(option("--seconds", "10"));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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
const browser = await launch(profile);
try {
    const page = await browser.newPage();
    await page.emulate(phone);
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
