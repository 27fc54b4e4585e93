// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The program started with the loader of Qt before 6.6, QtLoader (which Qt 6.6 replaced with
// qtLoad, start.js): it fetches morvenal.js itself, and the program draws into the canvas #screen
// with WebGL. Its own error texts are not shown: the page says why in the browser's language.
if (!cannotStart({ webgl: true })) {
    // Where morvenal.js fails while morvenal.wasm is still loading, QtLoader goes back to its
    // loading state before it shows the error, and then throws from its own handler of the
    // failure: that rejection is the one sign left.
    window.addEventListener("unhandledrejection", event => failed(event.reason), { once: true });
    QtLoader({
        canvasElements: [screen],
        showLoader: () => {},
        showError: failed,
        showExit: () => { say("exited"); window.morvenalState = "Exited"; },
        showCanvas: () => { status.style.display = "none"; window.morvenalState = "Running"; },
    }).loadEmscriptenModule("morvenal");
}
