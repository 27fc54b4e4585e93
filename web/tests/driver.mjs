// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// What the page's tests share: Debian's chromium or Firefox ESR through puppeteer-core (from
// DRIVER_DIR's node_modules; chromium over the DevTools protocol, Firefox over WebDriver BiDi),
// each shown on an X display of its own (Xvfb), whose clipboard is the user's; what a page
// says on its console; a wait with a deadline that names what it waited for; and a server of
// the page's folder on 127.0.0.1.
import { execFile, execFileSync, spawn } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

export const DEADLINE = 60_000; // ms: what a wait allows

export function fail(message) {
    throw new Error(message);
}

export async function waitFor(what, check, deadline = DEADLINE) {
    const end = Date.now() + deadline;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > end) fail(`waited ${deadline / 1000} s for ${what}`);
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

// The browser's window (its size a launch option), at the display's top-left corner, away from
// the display's pointer, at its centre, which thus never moves over the page (where the page
// would take the hover away from the control the test's own pointer stands on).
const SCREEN = [2048, 1536];
const WINDOW = [1000, 700];

// Each browser's way of starting in a language with what a case turns off: chromium's
// command-line flags, Firefox's preferences. `devtools`: whether the browser speaks the DevTools
// protocol, which alone can compose text as an input method does.
export const BROWSERS = {
    chromium: {
        devtools: true,
        options: (language, off, window) => ({
            browser: "chrome",
            executablePath: "/usr/bin/chromium",
            // Software WebGL; no sandbox for root in a container.
            args: ["--no-sandbox", `--lang=${language}`, `--accept-lang=${language}`,
                   "--no-first-run", "--no-default-browser-check", "--window-position=0,0",
                   `--window-size=${window.join(",")}`,
                   "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                   ...{
                       "": [],
                       webgl: ["--disable-webgl", "--disable-3d-apis"],
                       // V8 without its compilers has no WebAssembly, as a browser's strictest
                       // security setting has it (this chromium ignores --noexpose_wasm).
                       wasm: ["--js-flags=--jitless"],
                   }[off]],
        }),
    },
    firefox: {
        devtools: false,
        options: (language, off, window) => ({
            browser: "firefox",
            executablePath: "/usr/bin/firefox-esr",
            args: [`--width=${window[0]}`, `--height=${window[1]}`],
            extraPrefsFirefox: {
                "intl.accept_languages": language,
                "intl.locale.requested": language,
                ...{
                    "": {},
                    webgl: { "webgl.disabled": true },
                    wasm: { "javascript.options.wasm": false },
                }[off],
            },
        }),
    },
};

// An X display of its own (Xvfb, 24-bit), for a browser shown on it and for the clipboard.
export async function startDisplay() {
    const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${SCREEN.join("x")}x24`,
                                  "-nolisten", "tcp"],
                         { stdio: ["ignore", "ignore", "pipe", "pipe"] });
    let log = "";
    server.stderr.on("data", data => { log += data; });
    let number = "";
    server.stdio[3].on("data", data => { number += data; });
    try {
        await waitFor("Xvfb to give its display's number", () => number.endsWith("\n") ||
                      (server.exitCode !== null && fail(`Xvfb ended: ${log}`)));
    } catch (error) {
        server.kill();
        throw error;
    }
    const display = `:${number.trim()}`;
    const env = { ...process.env, DISPLAY: display };
    // The clipboard's owners this display's test started (xclip, which ends when another
    // client takes the clipboard over).
    const owners = new Set();
    let last;
    return {
        display,
        env,
        // The clipboard's text, as a program that pastes it gets it.
        read: () => new Promise(resolve => execFile(
            "xclip", ["-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
            { env, encoding: "utf8", timeout: 10_000 },
            (error, stdout) => resolve(error ? null : stdout))),
        // TEXT on the clipboard, as another program copies it.
        async own(text) {
            const owner = spawn("xclip", ["-i", "-selection", "clipboard", "-quiet"],
                                { env, stdio: ["pipe", "ignore", "ignore"] });
            owners.add(owner);
            last = owner;
            owner.on("exit", () => owners.delete(owner));
            owner.stdin.end(text);
            let held;
            try {
                await waitFor(`${JSON.stringify(text)} on the clipboard`,
                              async () => (held = await this.read()) === text);
            } catch (error) {
                fail(`${error.message}, which holds ${JSON.stringify(held)}`);
            }
        },
        // Whether the clipboard is still that of the last `own`.
        owned: () => last?.exitCode === null && last.signalCode === null,
        close() {
            for (const owner of owners) owner.kill();
            server.kill();
        },
    };
}

// BROWSER ("chromium" or "firefox") in LANGUAGE (the page's language is the browser's), shown on
// DISPLAY, with its own profile, which puppeteer removes, and OFF ("webgl" or "wasm") turned off;
// its window WINDOW device pixels, and OPTIONS puppeteer's own.
export function launch(driverDir, browser, language, display, off = "",
                       { window = WINDOW, ...options } = {}) {
    const puppeteer = createRequire(path.resolve(driverDir, "package.json"))("puppeteer-core");
    const locale = language.replace("-", "_");
    return puppeteer.launch({
        ...BROWSERS[browser].options(language, off, window),
        headless: false,
        timeout: DEADLINE,
        protocolTimeout: DEADLINE,
        env: { ...display.env, LANG: `${locale}.UTF-8`, LANGUAGE: locale },
        ...options,
    });
}

// A new page of BROWSER, 640x480, and what it says on its console as a warning or an error, and
// what it throws, in `page.said`.
export async function newPage(browser) {
    const page = await browser.newPage();
    page.said = [];
    page.on("console", message => {
        if (["warn", "warning", "error", "assert"].includes(message.type()))
            page.said.push(`${message.type()}: ${message.text()}`);
    });
    page.on("pageerror", error => page.said.push(`threw: ${error.stack ?? error.message}`));
    await page.setViewport({ width: 640, height: 480 });
    return page;
}

// The page's own files, and nothing else, but those named in `without`: every request is kept
// to be looked at.
export function serve(folder, requests, without = []) {
    const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                    ".wasm": "application/wasm", ".svg": "image/svg+xml" };
    const server = http.createServer((request, response) => {
        requests.push(request.url);
        const name = request.url === "/" ? "index.html" : decodeURIComponent(request.url.slice(1));
        const file = path.join(folder, name);
        if (name.includes("/") || without.includes(name) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Where the controls are, as CENTRES_JS (window/centres.cpp, run under node) prints them: name to
// numbers (client=W,H; diameter=X,Y; ...).
export function controls(centresJs) {
    return Object.fromEntries(
        execFileSync("node", ["--no-experimental-fetch", centresJs], { encoding: "utf8" })
            .trim().split("\n").map(line => {
                const [name, value] = line.split("=");
                return [name, value.split(",").map(Number)];
            }));
}
