// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// First paint of the page: cold loads in Debian's chromium (headless, a fresh profile each, so
// nothing cached), from the navigation until the window is drawn on the canvas (the loader runs
// the program and the canvas differs from the blank page), polled every 20 ms by screenshots, so
// each figure is late by up to one poll and one screenshot.
//
//   node bench/webpaint.mjs PAGE_DIR DRIVER_DIR [LOADS]
//
// PAGE_DIR is build/web/page, DRIVER_DIR build/web/web/tests/driver (puppeteer-core).
import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const [pageDir, driverDir, loads = "5"] = process.argv.slice(2);
const puppeteer = createRequire(path.resolve(driverDir, "package.json"))("puppeteer-core");
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".svg": "image/svg+xml" };
const server = http.createServer((request, response) => {
    const file = path.join(pageDir, request.url === "/" ? "index.html" : request.url.slice(1));
    if (!fs.existsSync(file)) return response.writeHead(404).end();
    response.writeHead(200, { "Content-Type": types[path.extname(file)] });
    fs.createReadStream(file).pipe(response);
});
await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
const times = [];
try {
    for (let load = 0; load < Number(loads); ++load) {
        const browser = await puppeteer.launch({
            executablePath: "/usr/bin/chromium", headless: true, timeout: 60_000,
            args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
        try {
            const page = await browser.newPage();
            await page.setViewport({ width: 640, height: 480 });
            const start = performance.now();
            await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "domcontentloaded" });
            const end = start + 60_000;
            for (;;) {
                if (performance.now() > end) throw new Error("waited 60 s for the window to be drawn");
                const box = await page.$eval("#screen", c => {
                    const r = c.getBoundingClientRect();
                    return { x: r.left, y: r.top, width: r.width, height: r.height };
                }).catch(() => null);
                if (box && await page.evaluate(() => window.morvenalState === "Running")) {
                    const drawn = Buffer.from(await page.screenshot({ clip: box }));
                    const blank = Buffer.from(await page.screenshot({ clip: { ...box, x: 0, y: 0 } }));
                    if (!drawn.equals(blank)) break;
                }
                await new Promise(resolve => setTimeout(resolve, 20));
            }
            times.push(performance.now() - start);
        } finally {
            await browser.close();
        }
    }
} finally {
    server.close();
}
const sorted = [...times].sort((a, b) => a - b);
console.log(`first paint over ${times.length} cold loads: ${times.map(t => t.toFixed(0)).join(", ")} ms; ` +
            `median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms, fastest ${sorted[0].toFixed(0)} ms`);
