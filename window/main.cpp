// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/application.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    window::Application app(argc, argv);
    window::Form1 form;
    form.show();
    return app.exec();
}
