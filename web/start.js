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
    }).catch(failed);
}
