// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Starts the program on the page with the loader of Qt before 6.6, QtLoader, which fetches
// morvenal.js itself and draws into the canvas #screen. window.morvenalState is "Running" once
// it runs, "Exited" once it ended or failed to load: what the page's tests and benchmarks wait
// for. (Qt 6.6 replaced it with qtLoad, start.js.)
const status = document.getElementById("status");
const screen = document.getElementById("screen");
const say = text => { status.textContent = text; status.style.display = "block"; };
window.morvenalState = "Loading";
QtLoader({
    canvasElements: [screen],
    showLoader: () => {},
    showError: text => { say(text); window.morvenalState = "Exited"; },
    showExit: () => { say("@PROJECT_NAME@ 已退出"); window.morvenalState = "Exited"; },
    showCanvas: () => { status.style.display = "none"; window.morvenalState = "Running"; },
}).loadEmscriptenModule("morvenal");
