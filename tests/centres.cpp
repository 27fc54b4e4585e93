// Prints the size of the client area and the centre of each control the end-to-end test drives,
// in pixels from the top-left corner of the client area, as shell assignments: client=289,183,
// diameter=124,22 and so on.

#include "window/formdescription.h"

#include <cstdio>

int main() {
    using window::Role;
    const struct {
        Role role;
        const char* name;
    } driven[] = {{Role::Diameter, "diameter"},
                  {Role::Height, "height"},
                  {Role::Count, "count"},
                  {Role::Calculate, "calculate"}};
    std::printf("client=%d,%d\n", window::pixels(window::clientWidth),
                window::pixels(window::clientHeight));
    for (const auto& control : driven) {
        const window::Twips& r = window::describe(control.role).rect;
        std::printf("%s=%d,%d\n", control.name, window::pixels(r.left + r.width / 2),
                    window::pixels(r.top + r.height / 2));
    }
}
