// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Prints the size of the client area, the centre of each control the end-to-end tests drive and
// the rectangle of each box they look at, in pixels from the top-left corner of the client area,
// as shell assignments: client=289,183, diameter=124,22, diameter_box=112,12,25,21 and so on, and
// the width of the status bar's credit (credit=153).

#include "window/formdescription.h"

#include <cstdio>

int main() {
    using window::pixels;
    using window::Role;
    const struct {
        Role role;
        const char* name;
    } driven[] = {{Role::Diameter, "diameter"}, {Role::Height, "height"},
                  {Role::Count, "count"},       {Role::Calculate, "calculate"},
                  {Role::Result, "result"},     {Role::Status, "status"}};
    std::printf("client=%d,%d\n", pixels(window::clientWidth), pixels(window::clientHeight));
    for (const auto& control : driven) {
        const window::Twips& r = window::describe(control.role).rect;
        std::printf("%s=%d,%d\n", control.name, pixels(r.left + r.width / 2),
                    pixels(r.top + r.height / 2));
        std::printf("%s_box=%d,%d,%d,%d\n", control.name, pixels(r.left), pixels(r.top),
                    pixels(r.width), pixels(r.height));
    }
    // The status bar's credit: its panels before the time's, edge to edge.
    int creditTwips = 0;
    for (const auto& panel : window::panels)
        if (panel.kind == window::PanelKind::Text)
            creditTwips += window::himetricToTwips(panel.widthHimetric);
    std::printf("credit=%d\n", pixels(creditTwips));
}
