// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Where there is neither X11 nor Wayland (Windows, the page): nothing to choose before the
// application is made, and nothing to watch.

#include "window/platform.h"

namespace window {

void preferX11() {}
void startNoSessionBus() {}
void keepFixedSize(QApplication&) {}
void endWhenWindowDestroyedOnX11(QApplication&) {}

} // namespace window
