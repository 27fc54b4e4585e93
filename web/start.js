// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The program started with Qt's loader of Qt 6.6 and later, qtLoad: morvenal.js is a module
// (MODULARIZE) whose entry is morvenal_entry, and the program draws into the div #screen with a
// 2D canvas, no WebGL. The loader's own error texts are not shown: the page says why in the
// browser's language.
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
