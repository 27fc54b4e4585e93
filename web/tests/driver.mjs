// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// What the page's tests share: Debian's chromium through puppeteer-core (from DRIVER_DIR's
// node_modules), a wait with a deadline that names what it waited for, a server of the page's
// folder on 127.0.0.1, where the controls are, and what the program puts on the clipboard.
import { execFileSync } from "node:child_process";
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

// Chromium, headless, in LANGUAGE (the page's language is the browser's), with its own profile,
// which puppeteer removes, and no sandbox for root in a container; OPTIONS are puppeteer's
// (headless: false, on the display that DISPLAY names, as a user's).
export function launch(driverDir, language, args, options = {}) {
    const puppeteer = createRequire(path.resolve(driverDir, "package.json"))("puppeteer-core");
    const locale = language.replace("-", "_");
    return puppeteer.launch({
        executablePath: "/usr/bin/chromium",
        headless: true,
        timeout: DEADLINE,
        protocolTimeout: DEADLINE,
        env: { ...process.env, LANG: `${locale}.UTF-8`, LANGUAGE: locale },
        args: ["--no-sandbox", `--lang=${language}`, `--accept-lang=${language}`, "--no-first-run",
               "--no-default-browser-check", ...args],
        ...options,
    });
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

// What the program puts on the clipboard of TAB's pages, as Qt writes it (the asynchronous
// clipboard API), in window.copied.
export function catchClipboard(tab) {
    return tab.evaluateOnNewDocument(() => {
        window.copied = [];
        if (!navigator.clipboard) return; // (a document that is not the page's)
        navigator.clipboard.write = async items => {
            for (const item of items)
                if (item.types.includes("text/plain"))
                    window.copied.push(await (await item.getType("text/plain")).text());
        };
    });
}
