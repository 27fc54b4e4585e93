// Prints the size of the client area, the centre of each control the end-to-end tests drive and
// the rectangle of each box they look at, in pixels from the top-left corner of the client area,
// as shell assignments: client=289,183, diameter=124,22, diameter_box=112,12,25,21 and so on.

#include "window/formdescription.h"

#include <cstdio>

int main() {
    using window::pixels;
    using window::Role;
    const struct {
        Role role;
        const char* name;
    } driven[] = {{Role::Diameter, "diameter"},
                  {Role::Height, "height"},
                  {Role::Count, "count"},
                  {Role::Calculate, "calculate"},
                  {Role::Result, "result"}};
    std::printf("client=%d,%d\n", pixels(window::clientWidth), pixels(window::clientHeight));
    for (const auto& control : driven) {
        const window::Twips& r = window::describe(control.role).rect;
        std::printf("%s=%d,%d\n", control.name, pixels(r.left + r.width / 2),
                    pixels(r.top + r.height / 2));
        std::printf("%s_box=%d,%d,%d,%d\n", control.name, pixels(r.left), pixels(r.top),
                    pixels(r.width), pixels(r.height));
    }
}
