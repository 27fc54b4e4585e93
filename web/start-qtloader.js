// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The program started with the loader of Qt before 6.6, QtLoader (which Qt 6.6 replaced with
// qtLoad, start.js): it fetches morvenal.js itself, and the program draws into the canvas #screen.
QtLoader({
    canvasElements: [screen],
    showLoader: () => {},
    showError: text => { say(text); window.morvenalState = "Exited"; },
    showExit: () => { say("@PROJECT_NAME@ 已退出"); window.morvenalState = "Exited"; },
    showCanvas: () => { status.style.display = "none"; window.morvenalState = "Running"; },
}).loadEmscriptenModule("morvenal");
