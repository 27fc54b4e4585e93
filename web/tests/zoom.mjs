// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The page at every zoom and on a phone, in Debian's chromium, driven through the DevTools
// protocol (puppeteer-core).
//
// Zoom as a user zooms: a headful chromium on an X server of its own (Xvfb), Ctrl+- and Ctrl+=
// pressed on its window (xdotool), through chromium's levels from 100 % down to 50 % and up to
// 300 %. At each the window is drawn whole and crisp at once: its canvas has as many pixels as its
// CSS size has device pixels, the screenshot of its place is the canvas's own pixels one to one
// (every edge and the status bar with them), and what it holds is what a reload at that level
// draws, which is drawn whole and crisp too.
//
// A phone (chromium's device emulation: an Android browser, 360 by 640 CSS pixels at 3 device
// pixels each, touch): a tap gives a box the focus on an element the browser raises its
// on-screen keyboard for; text inserted in one piece (a suggestion, dictation, a paste) and an
// input method's composition reach the boxes whole; "-1" as the height, and a tap on 计算, gives
// the error box; and 280 CSS pixels wide the window is whole, scrolled to.
//
//   node zoom.mjs PAGE_DIR CENTRES_JS SCREENSHOT_DIR DRIVER_DIR
//
// Every wait has a deadline that names what it waited for; the browser, the server and the X
// server are ended whatever happens.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { DEADLINE, controls, fail, launch, serve, startDisplay, waitFor } from "./driver.mjs";

const [pageDir, centresJs, shots, driverDir] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

const places = controls(centresJs);
const [clientWidth, clientHeight] = places.client;
const report = (nozzle, total, head) =>
    `计算后的结果为:\n\n单个喷头的流量为:${nozzle} 立方米/小时\n` +
    `所有喷头的流量为:${total} 立方米/小时\n水泵扬程为:${head} 米`;
const NEGATIVE_HEIGHT = "设计喷高不能为负数,请输入零或正数。";

function expect(what, actual, expected) {
    if (actual !== expected)
        fail(`${what}:\n${JSON.stringify(actual)}\nexpected\n${JSON.stringify(expected)}`);
    console.log(`ok: ${what}`);
}

// Chromium's own zoom levels from 50 % to 300 %, as Ctrl+- and Ctrl+= step through them from
// 100 %: down to 50 %, then up to 300 %.
const DOWN = 5; // 90, 80, 75, 67 and 50 %
const UP = 5 + 7; // back to 100 %, then 110, 125, 150, 175, 200, 250 and 300 %
// The browser's window, in device pixels: at 300 % its CSS viewport, 426 by 286 or so, still
// holds the window.
const WINDOW = [1280, 960];

const server = await serve(pageDir, []);
const origin = `http://127.0.0.1:${server.address().port}`;
let browser;
let page;
let display;
try {
    // An X server of its own for a browser a user sees, which zooms as a user zooms it.
    display = await startDisplay();
    process.env.DISPLAY = display.display; // (xdotool's)
    browser = await launch(driverDir, "chromium", "zh-CN", display, "",
                           { window: WINDOW, defaultViewport: null });
    page = (await browser.pages())[0] ?? await browser.newPage();
    const errors = [];
    page.on("pageerror", error => errors.push(error.stack ?? error.message));
    await stopClock(page);

    async function load(how = () => page.goto(`${origin}/`, { timeout: DEADLINE })) {
        await how();
        await waitFor("the program to run in the page",
                      () => page.evaluate(() => ["Running", "Exited"].includes(window.morvenalState)));
        if (await page.evaluate(() => window.morvenalState) !== "Running")
            fail(`the page's program is ${await page.evaluate(() => window.morvenalState)}`);
        // The focus on the button, clicked, and the pointer off the window: a drawing that
        // stays (a box's caret blinks).
        const [left, top] = await page.evaluate(() => {
            const { left, top } = document.getElementById("screen").getBoundingClientRect();
            return [left, top];
        });
        await page.mouse.click(left + places.calculate[0], top + places.calculate[1]);
        await page.mouse.move(1, 1);
    }

    // Each of Qt's canvases: its size, its place on the page in CSS pixels, and its pixels.
    const canvases = () => page.evaluate(() => [...document.querySelector("#qt-shadow-container")
        .shadowRoot.querySelectorAll("canvas")].map(canvas => {
        const { left, top, width, height } = canvas.getBoundingClientRect();
        return { size: [canvas.width, canvas.height], place: [left, top, width, height],
                 pixels: canvas.toDataURL("image/png") };
    }));
    // The RGB bytes of a PNG (a file or a data URL), or of its crop.
    const rgb = (png, crop = "") => {
        const input = png.startsWith("data:") ? "png:-" : png + crop;
        const data = png.startsWith("data:") ? Buffer.from(png.split(",")[1], "base64") : undefined;
        return execFileSync("convert", [input, "-alpha", "off", "rgb:-"],
                            { input: data, maxBuffer: 1 << 26 });
    };
    // What is wrong with the drawing, or "" once it is whole and crisp: the window's canvas has
    // its CSS size × the ratio in pixels (rounded as Qt rounds a size), and the screenshot of its
    // place holds them one to one. REFERENCE, where given, is the canvas's pixels as a fresh load
    // at the same ratio drew them.
    async function wrongDrawing(name, reference) {
        const ratio = await page.evaluate(() => window.devicePixelRatio);
        const [main] = await canvases();
        const expected = [Math.round(clientWidth * ratio), Math.round(clientHeight * ratio)];
        if (main.size.join() !== expected.join())
            return `the window's canvas has ${main.size.join("x")} pixels, not ${expected.join("x")}`;
        const drawn = rgb(main.pixels);
        if (reference && !drawn.equals(reference))
            return "the canvas holds another drawing than a fresh load at this ratio draws";
        const shot = path.join(shots, `web-zoom-${name}.png`);
        await page.screenshot({ path: shot });
        const [x, y] = main.place.map(v => Math.round(v * ratio));
        if (!rgb(shot, `[${expected.join("x")}+${x}+${y}]`).equals(drawn)) {
            const own = shot.replace(/\.png$/, "-canvas.png");
            fs.writeFileSync(own, Buffer.from(main.pixels.split(",")[1], "base64"));
            return `the screenshot ${shot} at ${x},${y} (${main.place}) is not the canvas's ` +
                   `pixels (${own}) one to one`;
        }
        return "";
    }
    // The canvas's pixels once the drawing is whole and crisp: at once, or after the deadline
    // with what was wrong.
    async function drawnWhole(what, name, reference) {
        let wrong;
        try {
            await waitFor(`the window drawn whole and crisp ${what}`,
                          async () => !(wrong = await wrongDrawing(name, reference)));
        } catch (error) {
            fail(`${error.message}: ${wrong}`);
        }
        return rgb((await canvases())[0].pixels);
    }
    const ratio = () => page.evaluate(() => window.devicePixelRatio);
    // One of chromium's zoom steps, as a user takes it, with the keyboard on the browser's window.
    async function zoom(key) {
        const before = await ratio();
        execFileSync("xdotool", ["search", "--onlyvisible", "--class", "chromium", "windowfocus",
                                 "key", key]);
        return waitFor(`the zoom to change on ${key}`,
                       async () => { const now = await ratio(); return now !== before && now; });
    }

    // Zoomed in the open page step by step; at each level the drawing is whole and crisp, and
    // is what a reload at that level draws.
    await load();
    await drawnWhole("at 100 %", "100");
    for (let step = 0; step < DOWN + UP; ++step) {
        const level = await zoom(step < DOWN ? "ctrl+minus" : "ctrl+equal");
        const percent = Math.round(level * 100);
        const zoomed = await drawnWhole(`zoomed to ${percent} %`, `${step}-${percent}`);
        await load(() => page.reload({ timeout: DEADLINE }));
        await drawnWhole(`reloaded at ${percent} %`, `${step}-${percent}-reload`, zoomed);
        console.log(`ok: zoomed to ${percent} %, the window drawn whole and crisp, as a reload ` +
                    "draws it");
    }
    if (await ratio() !== 3) fail(`the last zoom step gave ${await ratio()}, not 300 %`);
    execFileSync("xdotool", ["search", "--onlyvisible", "--class", "chromium", "windowfocus",
                             "key", "ctrl+0"]);
    await waitFor("the zoom back at 100 %", async () => await ratio() === 1);

    // A phone.
    page = await browser.newPage();
    page.on("pageerror", error => errors.push(error.stack ?? error.message));
    const phone = await page.createCDPSession();
    await stopClock(page);
    await page.emulate({
        userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like " +
                   "Gecko) Chrome/138.0.0.0 Mobile Safari/537.36",
        viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    });
    await load();
    const screenAt = () => page.evaluate(() => {
        const { left, top } = document.getElementById("screen").getBoundingClientRect();
        return [left, top];
    });
    const tap = async place => {
        const [left, top] = await screenAt();
        await page.touchscreen.tap(left + places[place][0], top + places[place][1]);
    };
    // The element with the keyboard's focus, through the shadow roots, as the browser sees it.
    const focused = () => page.evaluate(() => {
        let element = document.activeElement;
        while (element?.shadowRoot?.activeElement) element = element.shadowRoot.activeElement;
        if (!element) return "nothing";
        const editable = (element.tagName === "INPUT" && !element.readOnly && !element.disabled &&
                          ["text", "search", "tel", "url", "email", "number", "password"]
                              .includes(element.type)) ||
                         element.tagName === "TEXTAREA" || element.isContentEditable;
        const keyboard = editable && element.inputMode !== "none";
        return keyboard ? "editable" : `${element.tagName} (inputmode ${element.inputMode})`;
    });
    // A box tapped and emptied, as a phone's user empties it (the keyboard's delete key).
    async function tapAndEmpty(place) {
        await tap(place);
        await waitFor(`an editable element focused after a tap on the ${place} box`,
                      async () => await focused() === "editable");
        await page.keyboard.down("Control");
        await page.keyboard.press("KeyA");
        await page.keyboard.up("Control");
        await page.keyboard.press("Backspace");
    }
    // What Ctrl+C puts on the X clipboard, which held another program's text before.
    const NOTHING_COPIED = "nothing copied from the page";
    async function copy(what) {
        await display.own(NOTHING_COPIED);
        await page.keyboard.down("Control");
        await page.keyboard.press("KeyC");
        await page.keyboard.up("Control");
        return waitFor(`${what} on the clipboard`, async () => {
            const text = await display.read();
            return text !== NOTHING_COPIED && text;
        });
    }
    await tapAndEmpty("diameter");
    expect("a tap on a box focuses an element the on-screen keyboard comes for", await focused(),
           "editable");
    await phone.send("Input.insertText", { text: "15" });
    await tapAndEmpty("height");
    await phone.send("Input.insertText", { text: "5" });
    await tapAndEmpty("count");
    for (const text of ["2", "20"])
        await phone.send("Input.imeSetComposition", { text, selectionStart: text.length,
                                                      selectionEnd: text.length });
    await phone.send("Input.insertText", { text: "20" });
    await tap("calculate");
    await tap("result");
    // (The report page.mjs has of the same numbers, typed full-width.)
    expect("on a phone, the report of 15 and 5 inserted and 20 composed",
           await copy("the report of 15, 5 and 20"), report(" 7.527546", " 150.5509", " 7.142857"));
    await page.screenshot({ path: path.join(shots, "web-phone.png") });

    await tapAndEmpty("height");
    await phone.send("Input.insertText", { text: "-1" });
    await tap("calculate");
    // (The box is a window of its own, in a canvas of its own.)
    await waitFor("the error box", () => page.evaluate(() => document
        .querySelector("#qt-shadow-container").shadowRoot.querySelectorAll("canvas").length === 2));
    const rule = "---------------------------\n";
    expect("on a phone, the error box of the height -1", await copy("the error box's text"),
           `${rule}Morvenal\n${rule}${NEGATIVE_HEIGHT}\n${rule}确定   \n${rule}`);
    await page.screenshot({ path: path.join(shots, "web-phone-error.png") });

    // 280 CSS pixels wide: the window whole, its left and top on the page, its right edge in
    // the viewport once scrolled there.
    await page.setViewport({ width: 280, height: 640, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true });
    await load();
    const narrow = await page.evaluate(() => {
        const { left, top, right } = document.getElementById("screen").getBoundingClientRect();
        window.scrollTo(document.documentElement.scrollWidth, 0);
        const scrolled = document.getElementById("screen").getBoundingClientRect().right;
        return { left, top, right, scrolled, width: document.documentElement.clientWidth };
    });
    if (narrow.left < 0 || narrow.top < 0 || narrow.scrolled > narrow.width)
        fail(`280 pixels wide the window stands at ${narrow.left},${narrow.top}, its right edge ` +
             `at ${narrow.scrolled} of ${narrow.width} scrolled to the end`);
    await page.screenshot({ path: path.join(shots, "web-phone-280.png") });
    console.log(`ok: 280 pixels wide the window is whole, its right edge at ${narrow.right} ` +
                `scrolled into view`);

    if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
    console.log(`screenshots in ${shots}`);
} catch (error) {
    if (page) { // what the page showed when it failed
        await page.screenshot({ path: path.join(shots, "web-zoom-failure.png") });
        console.log(`the page as it failed: ${path.join(shots, "web-zoom-failure.png")}`);
    }
    throw error;
} finally {
    await browser?.close();
    server.close();
    display?.close();
}

// The page's clock stopped at one instant, so that the status bar's time and date are the same in
// every drawing compared (what a drawing holds is compared after a reload).
function stopClock(tab) {
    return tab.evaluateOnNewDocument(() => {
        const instant = Date.UTC(2026, 5, 1, 10, 0, 0);
        Date.now = () => instant;
    });
}
