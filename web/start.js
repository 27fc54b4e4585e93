// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The program started with Qt's loader of Qt 6.6 and later, qtLoad: morvenal.js is a module
// (MODULARIZE) whose entry is morvenal_entry, and the program draws into the div #screen with a
// 2D canvas, no WebGL. The loader's own error texts are not shown: the page says why in the
// browser's language.
//
// What Ctrl+C or Ctrl+X copies, Qt writes twice: into the copy event that the key raises, and
// through the asynchronous clipboard API, whose write Firefox then cancels, the event's having
// superseded it (a NotAllowedError on the console at every copy); and what is pasted into a box
// it writes back to the clipboard, which then is the browser's. While such a key or a clipboard
// event is being handled, its copy alone is made; one from elsewhere (a context menu's) still
// goes through the API. (The events come from the windows in Qt's shadow tree, where
// window.event does not say which is being handled.)
{
    let clipboardEvent = null;
    for (const type of ["keydown", "copy", "cut", "paste"]) {
        window.addEventListener(type, event => {
            clipboardEvent = event;
            setTimeout(() => { if (clipboardEvent === event) clipboardEvent = null; });
        }, true);
    }
    const clipboardWrite = navigator.clipboard?.write;
    if (clipboardWrite) {
        navigator.clipboard.write = function (items) {
            const event = clipboardEvent;
            if (event && (event.type !== "keydown" ||
                          ((event.ctrlKey || event.metaKey) && /^[cx]$/i.test(event.key))))
                return Promise.resolve();
            return clipboardWrite.call(this, items);
        };
    }
}
if (!cannotStart({ webgl: false })) {
    qtLoad({
        qt: {
            containerElements: [screen],
            entryFunction: window.morvenal_entry,
            onLoaded: () => { status.style.display = "none"; window.morvenalState = "Running"; },
            // A program that ends while it loads did not load (Qt 6.8's loader ends it where
            // a file is missing, and rejects nothing).
            onExit: exit => {
                if (window.morvenalState === "Loading") return failed(exit);
                say("exited");
                window.morvenalState = "Exited";
            },
        },
    }).then(instance => {
        // (Qt puts its shadow root in a div of its own in the screen's.)
        const windows = screen.querySelector("#qt-shadow-container").shadowRoot;
        drawAtEveryScale(instance, windows);
        clickOnlyWherePressed(windows);
    }, failed);
}

// Qt 6.8 draws each window into a canvas of its own, as many pixels as the window has device
// pixels, but leaves the canvas's size on the page to its flex box, which shrinks it by a
// fraction of a pixel at a ratio that is not whole, and so blurs it: each canvas is shown at one
// of its pixels a device pixel. And Qt sizes the canvases again when the viewport changes (a zoom),
// but not when the device pixel ratio alone does (a move to a screen of another density): there,
// it is asked to.
function drawAtEveryScale(instance, windows) {
    const fit = canvas => Object.assign(canvas.style, {
        flex: "none",
        width: `${canvas.width / window.devicePixelRatio}px`,
        height: `${canvas.height / window.devicePixelRatio}px`,
    });
    const fitAll = () => windows.querySelectorAll("canvas").forEach(fit);
    new MutationObserver(records => records.forEach(record => {
        if (record.target instanceof HTMLCanvasElement) fit(record.target);
        else record.addedNodes.forEach(node => node.querySelectorAll?.("canvas").forEach(fit));
    })).observe(windows, { subtree: true, childList: true, attributes: true,
                           attributeFilter: ["width", "height"] });
    fitAll();
    onScale(() => { instance.qtResizeAllScreens(); fitAll(); });
}

// Qt 6.8's title-bar buttons (the error box's close button) act on a click, which the browser
// sends after a tap is lifted, to whatever stands under it then: a tap on 计算 that opens the
// error box closed it at once by the box's close button, over 计算. A click there counts only
// where it was pressed.
function clickOnlyWherePressed(windows) {
    let pressed = null;
    windows.addEventListener("pointerdown", event => { pressed = event.composedPath()[0]; }, true);
    windows.addEventListener("click", event => {
        const button = event.composedPath()[0].closest?.(".image-button");
        if (button && !button.contains(pressed)) event.stopPropagation();
    }, true);
}
