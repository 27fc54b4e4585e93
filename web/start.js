// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The program started with Qt's loader of Qt 6.6 and later, qtLoad: morvenal.js is a module
// (MODULARIZE) whose entry is morvenal_entry, and the program draws into the div #screen.
qtLoad({
    qt: {
        containerElements: [screen],
        entryFunction: window.morvenal_entry,
        onLoaded: () => { status.style.display = "none"; window.morvenalState = "Running"; },
        onExit: () => { say("@PROJECT_NAME@ 已退出"); window.morvenalState = "Exited"; },
    },
}).catch(error => { say(error.message); window.morvenalState = "Exited"; });
