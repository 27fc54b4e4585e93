// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The page against its floor (bench/webfloor: one QLabel, built with Qt's default configure for
// WebAssembly), in one run, in Debian's chromium (headless, software WebGL, a fresh profile each):
//
// - what each downloads: the files a load asks for, raw, gzip -9 and brotli -q 11;
// - first paint: cold loads, alternating page and floor (A B, B A, ...), each from the navigation
//   until the window is drawn (the program runs and its screen differs from the blank page;
//   screenshots polled every 20 ms, so each figure is late by up to one poll and a screenshot);
// - idle: both loaded at once, each in a browser of its own, then left alone for IDLE seconds,
//   with GL compositing and with software compositing (COMPOSITING):
//   the CPU time (from /proc, user and system) of each browser's renderer and GPU processes,
//   with the page's text cursor blinking in its first box, which is seen to blink first.
//
//   node bench/webpage.mjs PAGE_DIR FLOOR_DIR DRIVER_DIR [LOADS] [IDLE]
//
// PAGE_DIR is build/web/page, FLOOR_DIR build/webfloor/page, DRIVER_DIR
// build/web/web/tests/driver (puppeteer-core); LOADS 5 and IDLE 60 unless given. bench/web runs
// it after building both.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launch, serve, waitFor } from "../web/tests/driver.mjs";

const [pageDir, floorDir, driverDir, loads = "5", idle = "60"] = process.argv.slice(2);
const pages = { page: pageDir, floor: floorDir };
// Chromium's compositing of the page's frames: on the GPU process's GL, which SwiftShader
// emulates on the CPU (as the page's tests run it), redrawing the whole view at every frame; or in
// software, drawing only what changed, as a GPU does at little CPU cost.
const COMPOSITING = {
    "GL (SwiftShader)": ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
    "software": ["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-gpu-compositing"],
};
const ARGS = COMPOSITING["GL (SwiftShader)"];

const servers = {};
const requests = {};
for (const [name, folder] of Object.entries(pages)) {
    requests[name] = [];
    servers[name] = await serve(folder, requests[name]);
}
const url = name => `http://127.0.0.1:${servers[name].address().port}/`;

// The page loaded in a fresh browser, once its program runs and its screen is drawn: the
// browser, the tab, the screen's box and the time it took from the navigation.
async function open(name, args = ARGS) {
    const browser = await launch(driverDir, "zh-CN", args);
    try {
        const tab = await browser.newPage();
        await tab.setViewport({ width: 640, height: 480 });
        const start = performance.now();
        await tab.goto(url(name), { waitUntil: "domcontentloaded" });
        const box = await waitFor(`${name}'s window drawn`, async () => {
            const box = await tab.$eval("#screen", screen => {
                const r = screen.getBoundingClientRect();
                return { x: r.left, y: r.top, width: r.width, height: r.height };
            }).catch(() => null);
            if (!box || await tab.evaluate(() => window.morvenalState) !== "Running") return null;
            const drawn = Buffer.from(await tab.screenshot({ clip: box }));
            const blank = Buffer.from(await tab.screenshot({ clip: { ...box, x: 0, y: 0 } }));
            return drawn.equals(blank) ? null : box;
        });
        return { browser, tab, box, time: performance.now() - start };
    } catch (error) {
        await browser.close();
        throw error;
    }
}

const paints = { page: [], floor: [] };
for (let load = 0; load < Number(loads); ++load) {
    for (const name of load % 2 ? ["floor", "page"] : ["page", "floor"]) {
        const { browser, time } = await open(name);
        await browser.close();
        paints[name].push(time);
    }
}
// What each downloads: the files its loads asked for.
const sizes = {};
for (const [name, folder] of Object.entries(pages)) {
    sizes[name] = { raw: 0, gzip: 0, brotli: 0 };
    // (Those it has: a browser asks for favicon.ico where a page names no icon.)
    const files = new Set(requests[name].map(request => request === "/" ? "index.html" : request.slice(1))
        .filter(file => fs.existsSync(path.join(folder, file))));
    for (const file of [...files].sort()) {
        const bytes = fs.readFileSync(path.join(folder, file));
        const row = {
            raw: bytes.length,
            gzip: zlib.gzipSync(bytes, { level: 9 }).length,
            brotli: zlib.brotliCompressSync(bytes, { params: {
                [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length,
        };
        for (const key in row) sizes[name][key] += row[key];
        console.log(`${name} ${file}: ${row.raw} raw, ${row.gzip} gzip, ${row.brotli} brotli`);
    }
    console.log(`${name}, all: ${sizes[name].raw} raw, ${sizes[name].gzip} gzip, ` +
                `${sizes[name].brotli} brotli`);
}

const median = list => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
for (const name in paints) {
    console.log(`${name}: first paint over ${paints[name].length} cold loads: ` +
                `${paints[name].map(t => t.toFixed(0)).join(", ")} ms; median ` +
                `${median(paints[name]).toFixed(0)} ms, fastest ${Math.min(...paints[name]).toFixed(0)} ms`);
}

// The CPU time, in seconds, of a browser's processes by their kind (renderer, gpu-process, ...),
// from /proc: every process descended from the browser's.
const TICKS = 100; // Linux's USER_HZ: /proc's times are in hundredths of a second
function cpu(browser) {
    const children = {};
    for (const pid of fs.readdirSync("/proc").filter(name => /^\d+$/.test(name))) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
            const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            (children[fields[1]] ??= []).push({ pid, time: (Number(fields[11]) + Number(fields[12])) / TICKS });
        } catch { /* ended meanwhile */ }
    }
    const kinds = {};
    const visit = pid => {
        for (const child of children[pid] ?? []) {
            let kind = "other";
            try {
                const type = fs.readFileSync(`/proc/${child.pid}/cmdline`, "utf8").match(/--type=([a-z-]+)/);
                kind = type ? type[1] : "other";
            } catch { /* ended meanwhile */ }
            kinds[kind] = (kinds[kind] ?? 0) + child.time;
            visit(child.pid);
        }
    };
    visit(String(browser.process().pid));
    return kinds;
}

const totals = {};
for (const [compositing, args] of Object.entries(COMPOSITING)) {
    const opened = {};
    try {
        for (const name in pages) opened[name] = await open(name, args);
        // The page's text cursor blinks in its first box (the window gives it the focus): some
        // of the screenshots a blink apart differ.
        const { tab, box } = opened.page;
        const shots = new Set();
        await waitFor("the page's text cursor to blink", async () => {
            shots.add(Buffer.from(await tab.screenshot({ clip: box })).toString("base64"));
            return shots.size > 1;
        }, 5_000);
        const before = Object.fromEntries(Object.entries(opened).map(([n, o]) => [n, cpu(o.browser)]));
        await new Promise(resolve => setTimeout(resolve, Number(idle) * 1000));
        totals[compositing] = {};
        for (const name in opened) {
            const after = cpu(opened[name].browser);
            const spent = kind => (after[kind] ?? 0) - (before[name][kind] ?? 0);
            totals[compositing][name] = spent("renderer") + spent("gpu-process");
            console.log(`${name}: idle ${idle} s, ${compositing} compositing: renderer ` +
                        `${spent("renderer").toFixed(2)} s, GPU ${spent("gpu-process").toFixed(2)} s of CPU`);
        }
    } finally {
        for (const name in opened) await opened[name].browser.close();
    }
}
for (const name in servers) servers[name].close();
const ratio = (a, b) => b ? (a / b).toFixed(2) : "-";
console.log(`page / floor: brotli ${(sizes.page.brotli / sizes.floor.brotli).toFixed(3)}, ` +
            `first paint (median) ${(median(paints.page) / median(paints.floor)).toFixed(3)}, ` +
            Object.entries(totals).map(([compositing, { page, floor }]) =>
                `idle CPU (renderer + GPU), ${compositing} compositing ${ratio(page, floor)}`).join(", "));
