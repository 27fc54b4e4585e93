// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Starts the program on the page with Qt's loader, qtLoad (Qt 6.6 and later): the program's
// module, morvenal.js, is built as one (MODULARIZE) whose entry is morvenal_entry, and draws
// into the div #screen. window.morvenalState is "Running" once it runs, "Exited" once it ended
// or failed to load: what the page's tests and benchmarks wait for.
const status = document.getElementById("status");
const screen = document.getElementById("screen");
const say = text => { status.textContent = text; status.style.display = "block"; };
window.morvenalState = "Loading";
qtLoad({
    qt: {
        containerElements: [screen],
        entryFunction: window.morvenal_entry,
        onLoaded: () => { status.style.display = "none"; window.morvenalState = "Running"; },
        onExit: () => { say("@PROJECT_NAME@ 已退出"); window.morvenalState = "Exited"; },
    },
}).catch(error => { say(error.message); window.morvenalState = "Exited"; });
