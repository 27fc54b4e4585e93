// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Where the page cannot start, it says why and what to do in the browser's language, inside the
// box where the window would be, and nothing of the loader's own texts: a table of the ways it
// fails in BROWSER (Debian's chromium or Firefox ESR, driver.mjs: opened from a file, a file of
// the page missing on the server, no WebGL, no WebAssembly), each in a Chinese and an English
// browser, with a screenshot of each.
//
//   node cannotstart.mjs BROWSER PAGE_DIR SCREENSHOT_DIR DRIVER_DIR DRAWS
//
// DRAWS is what the page draws with: webgl (Qt 6.4's), or canvas (a 2D canvas, Qt 6.6 and later),
// where the page starts without WebGL.
//
// Every wait has a deadline that names what it waited for; each browser and server, and the
// display, are ended whatever happens.
import fs from "node:fs";
import path from "node:path";
import { fail, launch, newPage, serve, startDisplay, waitFor } from "./driver.mjs";

const [browserName, pageDir, shots, driverDir, draws] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

const cases = [
    // name, what the browser has turned off ("", "webgl" or "wasm", driver.mjs), where the page
    // comes from (a file, or a server without some files), why it cannot start, what the text
    // must name
    ["opened from a file", "", "file", "file", "http://localhost:8000/"],
    ["morvenal.wasm missing", "", ["morvenal.wasm"], "missing", "morvenal.wasm"],
    ["morvenal.js missing", "", ["morvenal.js"], "missing", "morvenal.js"],
    ["no WebGL", "webgl", [], "webgl", "WebGL"],
    ["no WebAssembly", "wasm", [], "wasm", "WebAssembly"],
];
const languages = [
    // the browser's language, the status's, whether its text is Chinese
    ["zh-CN", "zh-CN", true],
    ["en-US", "en", false],
];
// What the loaders say themselves, which the page must not show.
const LOADER_TEXT = /Error|fetch|not supported|404|Not Found|Download/;
const HAN = /\p{Script=Han}/u;

// What the page says in BROWSER, started without OFF, in one case and one language.
async function check(browser, [name, off, from, reason, named],
                     [language, statusLanguage, chinese]) {
    const what = `${name} in ${language}`;
    const server = from === "file" ? null : await serve(pageDir, [], from);
    const url = server ? `http://127.0.0.1:${server.address().port}/`
                       : `file://${path.resolve(pageDir, "index.html")}`;
    const page = await newPage(browser);
    try {
        await page.goto(url);
        // What the browser was started without is not there (so that a case whose
        // page runs is not one the browser ignored).
        const present = await page.evaluate(() => ({
            webgl: ["webgl", "webgl2"].some(kind =>
                document.createElement("canvas").getContext(kind)),
            wasm: typeof WebAssembly !== "undefined",
        }));
        if (off && present[off]) fail(`the browser ${what} has ${off}`);
        if (reason === "webgl" && draws !== "webgl") {
            await waitFor(`the page ${what}, which draws with a 2D canvas, to run`,
                          () => page.evaluate(() => window.morvenalState === "Running"));
            console.log(`ok: the page ${what} runs, drawing with a 2D canvas`);
            return;
        }
        await waitFor(`the page ${what} to give up`,
                      () => page.evaluate(() => window.morvenalState === "Exited"));
        const shown = await page.evaluate(() => {
            const status = document.getElementById("status");
            const rect = r => [r.left, r.top, r.right, r.bottom];
            const text = document.createRange();
            text.selectNodeContents(status);
            return {
                reason: status.dataset.failure,
                language: status.lang,
                text: status.textContent,
                page: document.body.innerText.trim(),
                box: rect(document.getElementById("screen").getBoundingClientRect()),
                status: rect(status.getBoundingClientRect()),
                lines: [...text.getClientRects()].map(rect),
            };
        });
        await page.screenshot({ path: path.join(shots, `web-cannot-start-${reason}-${
            named.replace(/\W/g, "").toLowerCase()}-${language}.png`) });
        const problems = [];
        if (shown.reason !== reason) problems.push(`says it failed for ${shown.reason}`);
        if (shown.language !== statusLanguage) problems.push(`is in ${shown.language}`);
        if (HAN.test(shown.text) !== chinese) problems.push("is in the wrong language");
        if (!shown.text.includes(named)) problems.push(`does not name ${named}`);
        if (LOADER_TEXT.test(shown.text)) problems.push("shows the loader's text");
        if (shown.page !== shown.text)
            problems.push(`shows more: ${JSON.stringify(shown.page)}`);
        const [left, top, right, bottom] = shown.box;
        const outside = ([l, t, r, b]) => l < left || t < top || r > right || b > bottom;
        if (outside(shown.status))
            problems.push(`stands at ${shown.status} out of ${shown.box}`);
        if (!shown.lines.length || shown.lines.some(outside))
            problems.push(`has lines ${JSON.stringify(shown.lines)} out of ${shown.box}`);
        if (problems.length)
            fail(`the page ${what}: ${JSON.stringify(shown.text)} ${problems.join(", ")}`);
        console.log(`ok: the page ${what} says so in ${shown.lines.length} lines in its box`);
    } finally {
        await page.close();
        server?.close();
    }
}

// One browser for each language and each thing turned off, with a page of it for each case.
const display = await startDisplay();
let checked = 0;
try {
    for (const language of languages) {
        for (const off of new Set(cases.map(([, off]) => off))) {
            const browser = await launch(driverDir, browserName, language[0], display, off);
            try {
                for (const row of cases.filter(row => row[1] === off)) {
                    await check(browser, row, language);
                    ++checked;
                }
            } finally {
                await browser.close();
            }
        }
    }
} finally {
    display.close();
}
console.log(`ok: ${checked} ways of failing, screenshots in ${shots}`);
