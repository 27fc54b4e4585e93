#pragma once

#include "window/application.h"

#include <QTest>

// Runs a Qt Test class inside the program's own application object, so that its fonts and its
// fatal error path are those of the program.
#define MORVENAL_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        window::Application app(argc, argv);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
