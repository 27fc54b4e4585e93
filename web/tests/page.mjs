// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The page in BROWSER (Debian's chromium or Firefox ESR, driver.mjs) on an X display of its own,
// served from 127.0.0.1 by this script: the first focus and the tab order, a table of
// calculations typed and clicked whose reports, read back from the X clipboard, are the Linux
// window's byte for byte, its drawing the Linux window's, text pasted from another program and
// text from an input method, the error box drawn over the window, its text copied and the box
// closed with Enter, what a screen reader finds (in chromium, its accessibility tree: every
// control, the report, the error box) and its own typing and presses, nothing loaded but the
// page's own files, not a warning on the console, and screenshots.
//
//   node page.mjs BROWSER PAGE_DIR CENTRES_JS SCREENSHOT_DIR DRIVER_DIR LINUX_SCREENSHOT
//
// CENTRES_JS prints where the controls are (window/centres.cpp, run under node); DRIVER_DIR holds
// node_modules with puppeteer-core; LINUX_SCREENSHOT is the end-to-end test's screenshot of the
// Linux window at 1x (e2e-1x.png), with which the page's drawing is compared. Every wait has a
// deadline that names what it waited for; the browser, the display and the server are ended
// whatever happens.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { BROWSERS, DEADLINE, fail, launch, newPage, serve, startDisplay, waitFor }
    from "./driver.mjs";

const [browserName, pageDir, centresJs, shots, driverDir, linuxShot] = process.argv.slice(2);

// The reports the Linux window shows for the same texts (its result box's text, lines joined by
// line feeds), as tests/desktop.py has the first two.
const report = (nozzle, total, head) =>
    `计算后的结果为:\n\n单个喷头的流量为:${nozzle} 立方米/小时\n` +
    `所有喷头的流量为:${total} 立方米/小时\n水泵扬程为:${head} 米`;
const calculations = [
    // name, diameter, height, count, report
    ["initial texts", "12", "5", "20", report(" 4.81763", " 96.3526", " 7.142857")],
    ["999 in every box", "999", "999", "999", report(" 471954", " 4.71482E+08", " 1427.143")],
    ["fractions", ".5", "0.7", "3", report(" 0.0031295", " 0.009388501", " 1")],
    ["no numbers", "x", "", "z", report(" 0", " 0", " 0")],
    ["exponents", "1e9", "9e9", "9e9", report(" 1.419408E+21", " 1.277467E+31", " 1.285714E+10")],
    ["negative diameter and count", "-12", "1", "-1", report(" 2.15451", "-2.15451", " 1.428571")],
];
const NEGATIVE_HEIGHT = "设计喷高不能为负数,请输入零或正数。";

const places = Object.fromEntries(
    execFileSync("node", ["--no-experimental-fetch", centresJs], { encoding: "utf8" })
        .trim().split("\n").map(line => {
            const [name, value] = line.split("=");
            return [name, value.split(",").map(Number)];
        }));

const requests = [];
const server = await serve(pageDir, requests);
const origin = `http://127.0.0.1:${server.address().port}`;
let display;
let browser;
let page;
try {
    // A Chinese browser.
    display = await startDisplay();
    browser = await launch(driverDir, browserName, "zh-CN", display);
    page = await newPage(browser);
    await page.goto(`${origin}/`, { timeout: DEADLINE });
    await waitFor("the program to run in the page",
                  () => page.evaluate(() => ["Running", "Exited"].includes(window.morvenalState)));
    if (await page.evaluate(() => window.morvenalState) !== "Running")
        fail(`the page's program is ${await page.evaluate(() => window.morvenalState)}`);
    if (await page.title() !== "Morvenal") fail(`the page's title is ${await page.title()}`);

    const canvas = await page.evaluate(() => {
        const r = document.getElementById("screen").getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
    });
    const [clientWidth, clientHeight] = places.client;
    if (canvas[2] !== clientWidth || canvas[3] !== clientHeight)
        fail(`the canvas is ${canvas[2]}x${canvas[3]}, the window ${clientWidth}x${clientHeight}`);
    const centred = [(640 - clientWidth) / 2, (480 - clientHeight) / 2];
    if (Math.abs(canvas[0] - centred[0]) > 0.5 || Math.abs(canvas[1] - centred[1]) > 0.5)
        fail(`the window stands at ${canvas[0]},${canvas[1]}, not centred at ${centred}`);
    const click = place => page.mouse.click(canvas[0] + places[place][0], canvas[1] + places[place][1]);
    // What a screen reader finds in the page: chromium's accessibility tree (through the DevTools
    // protocol, so in chromium alone), each node that it does not leave out as [role, name,
    // value, description].
    const tree = BROWSERS[browserName].devtools && await page.createCDPSession();
    async function accessible() {
        const { nodes } = await tree.send("Accessibility.getFullAXTree");
        return nodes.filter(node => !node.ignored).map(node => [
            node.role?.value, node.name?.value ?? "", node.value?.value ?? "",
            node.description?.value ?? ""]);
    }
    // The window's controls as the Linux window's accessibility has them, with the boxes'
    // values `diameter`, `height` and `count` and the result box's `report`.
    const controls = (diameter, height, count, report) => [
        ["StaticText", "喷头出口直径"], ["textbox", "喷头出口直径", diameter,
                                         "毫米 请在此输入喷头出口直径(单位/毫米)"],
        ["StaticText", "毫米"], ["button", "计算"],
        ["StaticText", "设计喷高"], ["textbox", "设计喷高", height, "米 请在此输入要喷的高度"],
        ["StaticText", "米"],
        ["StaticText", "喷头数量"], ["textbox", "喷头数量", count, "只 请在此输入同水型中的喷头数目"],
        ["StaticText", "只"],
        ["textbox", "计算结果", report],
        ["StaticText", "程序设计:"], ["StaticText", "Kestrune(tovik)"],
    ];
    // Waits until the tree holds each of `expected` ([role, name, value, description], the last
    // ones left out where any will do), and nothing named as one of `unfound`.
    async function findAccessible(what, expected, unfound = []) {
        let nodes;
        try {
            await waitFor(what, async () => {
                nodes = await accessible();
                return expected.every(wanted => nodes.some(node => wanted.every((v, i) => node[i] === v))) &&
                       !nodes.some(node => unfound.includes(node[1]));
            });
        } catch (error) {
            fail(`${error.message}; the tree holds\n${nodes.map(n => JSON.stringify(n)).join("\n")}`);
        }
        console.log(`ok: ${what}`);
    }
    // The control with Qt's focus, as a screen reader follows it: the active descendant of the
    // element with the browser's focus.
    const focused = () => page.evaluate(() => {
        const active = document.activeElement?.getAttribute("aria-activedescendant");
        return active ? document.getElementById(active)?.getAttribute("aria-label") : null;
    });
    if (tree) {
        await findAccessible("every control in the accessibility tree, named and described",
                             controls("12", "5", "20", ""), ["Enable Screen Reader"]);
        // The status bar's time too, in the panel that holds the clock's picture.
        if (!(await accessible()).some(([role, name]) => role === "StaticText" && /^\d{1,2}:\d\d$/.test(name)))
            fail("no time in the status bar of the accessibility tree");
        await waitFor("the count box, the first focus, to be the focused control",
                      async () => await focused() === "喷头数量");
    }


    const control = async key => {
        await page.keyboard.down("Control");
        await page.keyboard.press(key);
        await page.keyboard.up("Control");
    };
    // What Ctrl+C puts on the X clipboard, which held another program's text before.
    const NOTHING_COPIED = "nothing copied from the page";
    async function copy(what) {
        await display.own(NOTHING_COPIED);
        await control("KeyC");
        return waitFor(`${what} on the clipboard`, async () => {
            const text = await display.read();
            return text !== NOTHING_COPIED && text;
        });
    }
    function expect(what, actual, expected) {
        if (actual !== expected)
            fail(`${what}:\n${JSON.stringify(actual)}\nexpected\n${JSON.stringify(expected)}`);
        console.log(`ok: ${what}`);
    }

    // The keyboard alone: the first focus is the count box (its caret after "20"), then Tab
    // goes to the diameter, the height (each selected whole), the button and the result box.
    await page.focus("#screen");
    await page.keyboard.type("7");
    for (const text of ["9", "3"]) {
        await page.keyboard.press("Tab");
        await page.keyboard.type(text);
    }
    await page.keyboard.press("Tab");
    await page.keyboard.press(" ");
    await page.keyboard.press("Tab");
    expect("the report after typing into the first focus and tabbing on",
           await copy("the report of 9, 3 and 207"), report(" 2.099092", " 434.5121", " 4.285714"));
    // Once more round the cycle from the result box: every key typed at once into a box reached
    // by Tab is kept (each box selected whole, so its text is what is typed).
    for (const text of ["20", "12", "5"]) { // the count, the diameter, the height
        await page.keyboard.press("Tab");
        await page.keyboard.type(text);
    }
    await page.keyboard.press("Tab");
    await page.keyboard.press(" ");
    await page.keyboard.press("Tab");
    expect("the report after tabbing round the cycle again", await copy("the report of 12, 5 and 20"),
           calculations[0][4]);

    // Typed and clicked: the report of each row, as the Linux window gives it.
    async function enter(place, text) {
        await click(place);
        await control("KeyA");
        if (text) await page.keyboard.type(text);
        else await page.keyboard.press("Backspace");
    }
    for (const [name, diameter, height, count, expected] of calculations) {
        await enter("diameter", diameter);
        await enter("height", height);
        await enter("count", count);
        await click("calculate");
        await click("result");
        expect(`the report of ${name}`, await copy(`the report of ${name}`), expected);
    }
    // The Linux window's road to the report of 999 (tests/desktop.py's calculate_999), and its
    // drawing: the page's is the end-to-end test's screenshot of the Linux window, but for the
    // time and the date. Text over the result box's tint may differ by one in a colour channel,
    // as Qt blends it with the processor's vector instructions on Linux and without them here;
    // a glyph drawn otherwise differs by far more.
    for (const [box, text] of [["diameter", "9999"], ["height", "999"], ["count", "999"]]) {
        await click(box);
        await control("KeyA");
        await page.keyboard.type(text);
    }
    await click("calculate");
    await page.keyboard.press("Tab");
    expect("the report of the Linux window's road", await copy("the report of 999"),
           report(" 471954", " 4.71482E+08", " 1427.143"));
    if (!fs.existsSync(linuxShot))
        fail(`no screenshot of the Linux window at ${linuxShot}: the ci preset's e2e makes it`);
    fs.mkdirSync(shots, { recursive: true });
    const drawn = path.join(shots, "web-window.png");
    const [, statusTop] = places.status_box;
    const [creditWidth] = places.credit;
    const compared = [["the form", [0, 0, clientWidth, statusTop]],
                      ["the status bar's credit",
                       [0, statusTop, creditWidth, clientHeight - statusTop]]];
    // The largest difference in a colour channel between the page's drawing and the Linux
    // window's, in each compared part.
    async function differences() {
        await page.screenshot({ path: drawn, clip: { x: canvas[0], y: canvas[1],
                                                     width: clientWidth, height: clientHeight } });
        return compared.map(([, [x, y, width, height]]) => {
            const crop = `${width}x${height}+${x}+${y}`;
            return Number(execFileSync("convert", [
                `${drawn}[${crop}]`, `${linuxShot}[${crop}]`, "-compose", "difference",
                "-composite", "-separate", "-evaluate-sequence", "max",
                "-format", "%[fx:round(maxima*255)]", "info:"], { encoding: "utf8" }));
        });
    }
    // The page draws at its next animation frame, which a busy machine may hold back a while
    // after the report is copied.
    let last;
    try {
        await waitFor("the page's drawing of the report to be the Linux window's", async () => {
            last = await differences();
            return last.every(largest => largest <= 1);
        });
    } catch (error) {
        const found = compared.map(([what], i) => `${what} differs by ${last[i]}`).join(", ");
        fail(`${error.message}: in a colour channel ${found}, in ${drawn} against ${linuxShot}`);
    }
    console.log("ok: the form and the status bar's credit drawn as in the Linux window");
    await page.screenshot({ path: path.join(shots, "web-report.png") });

    // Text another program copied, pasted with Ctrl+V over a box's whole text: what the box
    // keeps is what it would keep typed (full-width digits as ASCII, a zero-width space not at
    // all), and the clipboard stays the other program's.
    const report15 = report(" 7.527546", " 150.5509", " 7.142857");
    async function paste(place, text) {
        await click(place);
        await control("KeyA");
        await display.own(text);
        await control("KeyV");
    }
    await paste("diameter", "１\u200b５");
    await paste("height", "5");
    await paste("count", "２０");
    await click("calculate");
    await click("result");
    if (!display.owned()) fail("the page took the clipboard over from the program it pasted from");
    expect("the report of pasted text", await copy("the report of pasted １５, 5 and ２０"),
           report15);

    // An input method's text, composed (underlined in the box meanwhile) and committed, and a
    // text inserted without a key, as an emoji picker or dictation inserts it: both reach the
    // boxes, as the same full-width digits typed or pasted do. Only the DevTools protocol can
    // compose (WebDriver BiDi has no input method, nor has X without one).
    if (BROWSERS[browserName].devtools) {
        const devtools = await page.createCDPSession();
        async function compose(place, text) {
            await enter(place, "");
            for (let i = 1; i <= text.length; ++i)
                await devtools.send("Input.imeSetComposition",
                                    { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
            await page.screenshot({ path: path.join(shots, "web-composing.png") });
            await devtools.send("Input.insertText", { text });
        }
        await compose("diameter", "１５");
        await enter("height", "5");
        await enter("count", "");
        await devtools.send("Input.insertText", { text: "２０" });
        await click("calculate");
        await click("result");
        expect("the report of an input method's text", await copy("the report of １５, 5 and ２０"),
               report15);
    }

    // A negative height: the error box over the window, its text and Chinese button, closed with
    // Enter; the window goes on.
    // Where the box's title bar comes, over the window's top row, as drawn without it.
    const titleBar = { x: canvas[0] + 75, y: canvas[1] + 4, width: 120, height: 16 };
    await enter("height", "-1");
    const without = Buffer.from(await page.screenshot({ clip: titleBar }));
    await click("calculate");
    const gone = async () => Buffer.from(await page.screenshot({ clip: titleBar })).equals(without);
    await waitFor("the error box to be drawn", async () => !(await gone()));
    await page.screenshot({ path: path.join(shots, "web-error.png") });
    // Its title, text and Chinese button, copied as a Windows message box copies them.
    const rule = "---------------------------\n";
    expect("the error box", await copy("the error box's text"),
           `${rule}Morvenal\n${rule}${NEGATIVE_HEIGHT}\n${rule}确定   \n${rule}`);
    // Enter presses 确定, the box's default button, once the box is the active window, a moment
    // after it is shown (a second Enter in the height box would do nothing).
    await waitFor("the error box to close on Enter", async () => {
        await page.keyboard.press("Enter");
        await new Promise(resolve => setTimeout(resolve, 300));
        return gone();
    });
    await enter("height", "5");
    await enter("diameter", "12");
    await enter("count", "20");
    await click("calculate");
    await click("result");
    expect("the report after the error box", await copy("the report after the error"),
           calculations[0][4]);
    if (tree) {
        await findAccessible("the report in the result box of the accessibility tree",
                             controls("12", "5", "20", calculations[0][4]));

        // A screen reader's own use of the controls, in its focus mode: what it types into a box goes
        // in as the box takes it (the fourth 9 refused), its press of 计算 calculates, and the error
        // box comes as an alert dialog, named by its title and described by its message, with the
        // focus on its button, which closes it.
        const mirrored = (tag, name) => page.$(`#morvenal-accessible ${tag}[aria-label="${name}"]`);
        async function typeInto(name, text) {
            await (await mirrored("input", name)).focus();
            await page.keyboard.down("Control");
            await page.keyboard.press("KeyA");
            await page.keyboard.up("Control");
            await page.keyboard.type(text);
        }
        const press = name => page.evaluate(name => [...document.querySelectorAll(
            "#morvenal-accessible button")].find(button => button.textContent === name).click(), name);
        await typeInto("喷头出口直径", "9999");
        await typeInto("设计喷高", "999");
        await typeInto("喷头数量", "999");
        await press("计算");
        await findAccessible("the report of 999, typed and pressed by a screen reader",
                             controls("999", "999", "999", calculations[1][4]));
        await typeInto("设计喷高", "-1");
        await press("计算");
        await findAccessible("the error box as an alert dialog",
                             [["alertdialog", "Morvenal", "", NEGATIVE_HEIGHT], ["button", "确定"]]);
        await press("确定");
        await findAccessible("the window without the error box, its report cleared by the error",
                             controls("999", "-1", "999", ""), ["确定"]);
    }

    if (page.said.length) fail(`the page said on the console:\n${page.said.join("\n")}`);
    console.log("ok: not a warning nor an error on the console");
    const foreign = requests.filter(url => !/^\/(|index\.html|qtloader\.js|morvenal\.(js|wasm|svg))$/.test(url));
    if (foreign.length) fail(`the page asked for ${foreign.join(", ")}`);
    console.log(`ok: the page loaded ${requests.length} files of its own and nothing else`);
    console.log(`screenshots in ${shots}`);
} catch (error) {
    if (page) { // what the page showed when it failed
        fs.mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: path.join(shots, "web-failure.png") });
        console.log(`the page as it failed: ${path.join(shots, "web-failure.png")}`);
    }
    throw error;
} finally {
    await browser?.close();
    display?.close();
    server.close();
}
