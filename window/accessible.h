#pragma once

namespace window {

// Tells screen readers what the window and the result box are: the window a window named by its
// title, and the result box read-only text that can be read line by line and by character.
// Installed once, by the application.
void installAccessibility();

} // namespace window
