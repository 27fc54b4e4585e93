// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

namespace window {

// Tells screen readers what the window, its text boxes and the result box are: the window a
// window named by its title, the boxes and the result box text (the result box read-only, of
// several lines) that is read whole, line by line and by character, with its caret and selection.
// Installed once, by the application.
void installAccessibility();

} // namespace window
