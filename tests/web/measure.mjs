// Measures a browser build as a phone sees it, for reports (never a test: it asserts nothing):
// the first picture after navigation (the page's first paint and the program's first frame) on a
// first visit, a reload, and a first visit over a slow 4G link with a 4x slower processor; the
// longest main-thread task until the menu; the bytes of each file, and their sum over what a
// first visit downloads (the offline copy included); and, when lighthouse is installed in this
// folder (npm install --no-save lighthouse), its mobile scores.
//
// usage: node measure.mjs [--site DIR] [--chromium PATH] [--angle swiftshader|vulkan] [--lighthouse]

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { launch, phone, serve, site } from "./common.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// DevTools' "Slow 4G": 562.5 ms round trips, 1.47 Mbit/s down, 675 kbit/s up.
const slow4g = { offline: false, latency: 562.5, downloadThroughput: 184320, uploadThroughput: 84375 };

// Long tasks from the very start of the page, kept where the measurement can read them.
const watchTasks = () => {
    window.__longTasks = [];
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
            window.__longTasks.push({ start: Math.round(entry.startTime), ms: Math.round(entry.duration) });
        }
    }).observe({ type: "longtask", buffered: true });
};

async function visit(page, load, { cdp, throttled }) {
    const files = new Map();
    const urls = new Map();
    const onResponse = (event) => urls.set(event.requestId, event.response.url);
    const onFinished = (event) => {
        const url = urls.get(event.requestId);
        if (url) {
            const name = new URL(url).pathname.replace(/^\//, "") || "/";
            files.set(name, (files.get(name) || 0) + event.encodedDataLength);
        }
    };
    cdp.on("Network.responseReceived", onResponse);
    cdp.on("Network.loadingFinished", onFinished);
    const firstFrame = new Promise((resolve) => {
        const listener = (message) => {
            const found = /draughts: first frame (\d+) ms/.exec(message.text());
            if (found) {
                page.off("console", listener);
                resolve(Number(found[1]));
            }
        };
        page.on("console", listener);
    });
    await load();
    const frame = await firstFrame;
    // The menu: the splash's animation over, the start-up done.
    const deadline = Date.now() + (throttled ? 90000 : 30000);
    while (Date.now() < deadline) {
        const sceneName = await page.evaluate(() =>
            typeof Module !== "undefined" && Module.calledRun ? Module.ccall("draughts_query", "string", ["string"], ["scene"]) : "null"
        );
        if (sceneName === '"MenuScene"') {
            break;
        }
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
    const menuMs = await page.evaluate(() => Math.round(performance.now()));
    const result = await page.evaluate(() => ({
        paint: Math.round((performance.getEntriesByName("first-contentful-paint")[0] || {}).startTime || 0),
        tasks: window.__longTasks || [],
    }));
    cdp.off("Network.responseReceived", onResponse);
    cdp.off("Network.loadingFinished", onFinished);
    const longest = [...result.tasks].sort((a, b) => b.ms - a.ms);
    return {
        firstPaintMs: result.paint,
        firstFrameMs: frame,
        menuMs,
        longestTaskMs: longest.length > 0 ? longest[0].ms : 0,
        longTasks: result.tasks.length,
        longestTasks: longest.slice(0, 3), // when they started (ms after navigation) and how long they took
        files: Object.fromEntries(files),
    };
}

async function fresh(browser, url, throttled) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(phone);
    await page.evaluateOnNewDocument(watchTasks);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    if (throttled) {
        await cdp.send("Network.emulateNetworkConditions", slow4g);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    }
    const first = await visit(page, () => page.goto(url, { waitUntil: "load", timeout: 180000 }), { cdp, throttled });
    let reload = null;
    let offlineCopy = null;
    if (!throttled) {
        offlineCopy = await offlineCopyFiles(page);
        reload = await visit(page, () => page.reload({ waitUntil: "load", timeout: 60000 }), { cdp, throttled });
    }
    await context.close();
    return { first, reload, offlineCopy };
}

// The files the service worker keeps for offline play: on a first visit it fetches those the page
// has not fetched itself (the search worker, the maskable icon).
function offlineCopyFiles(page) {
    return page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = [];
        for (const key of await caches.keys()) {
            for (const request of await (await caches.open(key)).keys()) {
                names.push(new URL(request.url).pathname.replace(/^\//, ""));
            }
        }
        return names;
    });
}

// What a first visit downloads: the page's files, those of the offline copy and the service
// worker itself; each file once (the offline copy revalidates what the page fetched).
function firstVisit(sizes, fetched, offlineCopy) {
    const names = [...new Set([...Object.keys(fetched), ...offlineCopy, "sw.js"])].filter((name) => sizes[name]).sort();
    const sum = (key) => names.reduce((total, name) => total + sizes[name][key], 0);
    const left = Object.keys(sizes).filter((name) => !names.includes(name));
    return { files: names, bytes: sum("bytes"), gzip: sum("gzip"), brotli: sum("brotli"), notDownloaded: left };
}

function compressed() {
    const sizes = {};
    for (const name of fs.readdirSync(site).sort()) {
        const bytes = fs.readFileSync(path.join(site, name));
        sizes[name] = {
            bytes: bytes.length,
            gzip: zlib.gzipSync(bytes, { level: 9 }).length,
            brotli: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
        };
    }
    return sizes;
}

async function lighthouseScores(browser, url) {
    let lighthouse;
    try {
        lighthouse = (await import(path.join(here, "node_modules/lighthouse/core/index.js"))).default;
    } catch {
        return "lighthouse is not installed here (npm install --no-save lighthouse)";
    }
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(url, { port, output: "json", logLevel: "error", formFactor: "mobile" });
    const scores = {};
    for (const [name, category] of Object.entries(result.lhr.categories)) {
        scores[name] = Math.round(category.score * 100);
    }
    scores.totalBlockingTimeMs = Math.round(result.lhr.audits["total-blocking-time"].numericValue);
    scores.firstContentfulPaintMs = Math.round(result.lhr.audits["first-contentful-paint"].numericValue);
    scores.largestContentfulPaintMs = Math.round(result.lhr.audits["largest-contentful-paint"].numericValue);
    return scores;
}

const { server, url } = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "draughts-measure-"));
const browser = await launch(profile, ["--remote-debugging-port=0"]);
try {
    const report = { site, sizes: compressed() };
    report.normal = await fresh(browser, url, false);
    report.firstVisit = firstVisit(report.sizes, report.normal.first.files, report.normal.offlineCopy);
    delete report.normal.offlineCopy;
    report.slow4gCpu4x = (await fresh(browser, url, true)).first;
    if (process.argv.includes("--lighthouse")) {
        report.lighthouse = await lighthouseScores(browser, url);
    }
    console.log(JSON.stringify(report, null, 2));
} finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
}
