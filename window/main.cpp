#include "window/application.h"
#include "window/form1.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
#ifdef Q_OS_LINUX
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs("morvenal: there is no display to show the window on (DISPLAY is not set).\n"
                   "Start it on a virtual display with:  xvfb-run -a morvenal\n",
                   stderr);
        return EXIT_FAILURE;
    }
#endif
    window::Application app(argc, argv);
    window::Form1 form;
    form.show();
    return app.exec();
}
