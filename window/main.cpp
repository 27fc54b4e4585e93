/*
 * Creates the application first, as Qt widgets need it, then runs the form.
 */
#include "window/application.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    window::Application app(argc, argv);
    window::Form1 form;
    form.show();
    return app.exec();
}
