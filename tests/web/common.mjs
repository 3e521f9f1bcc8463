// What the browser test and the measurements share: the command line, the phone, the server and
// the browser.

import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");

export function option(name, fallback) {
    const at = process.argv.indexOf(name);
    return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
export const site = path.resolve(option("--site", path.join(root, "build/web/site")));
export const chromium = option("--chromium", "/usr/bin/chromium");
// ANGLE's backend for WebGL: "swiftshader" (its own software GL, the default) or "vulkan" (on
// SwiftShader's Vulkan: the same pictures, a far quicker first WebGL context).
export const angle = option("--angle", "swiftshader");

export const phone = {
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent:
        "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36",
};

// Serves `folder` on 127.0.0.1 (a free port) with web/serve.py.
export function serve(folder = site) {
    return new Promise((resolve, reject) => {
        const server = spawn("python3", [path.join(root, "web/serve.py"), "--port", "0", folder], {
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

// Headless Chromium with a profile of its own (`profile`), drawing WebGL in software (ANGLE's
// `angle` backend), that looks up nothing but the local server.
export function launch(profile, extraArgs = []) {
    const args = [
        "--enable-unsafe-swiftshader",
        `--use-angle=${angle}`,
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--autoplay-policy=user-gesture-required",
        // The promotion's page opens in a new tab that must not reach out of the machine.
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        ...extraArgs,
    ];
    if (process.getuid && process.getuid() === 0) {
        args.push("--no-sandbox");
    }
    return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args, protocolTimeout: 300000 });
}
