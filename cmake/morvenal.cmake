# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Warnings, sanitizers and test registration shared by every target of the project.

# morvenal_target(<target>): our warnings on a target of our own, and the sanitizers when they
# are on. GCC and clang spell the warnings alike; MSVC gets its own and reads sources as UTF-8.
function(morvenal_target target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
        if(MORVENAL_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
        return()
    endif()
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wdouble-promotion
        -Werror=float-equal)
    if(MORVENAL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(EMSCRIPTEN) # a calculation error is thrown and caught in our own code (Qt has none)
        target_compile_options(${target} PRIVATE -fexceptions)
        target_link_options(${target} PRIVATE -fexceptions)
    endif()
    if(MORVENAL_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# morvenal_add_test(NAME <name> COMMAND <cmd...> [LABELS <label...>] [ENVIRONMENT <VAR=value...>]
#                   [QT] [TIMEOUT <seconds>])
# QT marks a Qt Test program: it runs on the offscreen platform unless QT_QPA_PLATFORM was set
# when the build was configured (to watch the tests on a real display). Cross-built for Windows,
# it runs under Wine on a virtual X display of its own instead (tests/desktop.py), on Qt's windows
# platform. Cross-built for another Linux, every test runs under QEMU's user mode, which the test
# is told of by MORVENAL_EMULATOR.
function(morvenal_add_test)
    cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "COMMAND;LABELS;ENVIRONMENT" ${ARGN})
    if(T_QT AND CMAKE_CROSSCOMPILING AND WIN32)
        list(APPEND T_ENVIRONMENT QT_FORCE_STDERR_LOGGING=1) # Qt Test's output, not the debugger's
        list(POP_FRONT T_COMMAND program)
        set(T_COMMAND ${PROJECT_SOURCE_DIR}/tests/desktop.py --screen 1024x768
                      ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${program}> ${T_COMMAND})
        set(T_QT OFF)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
    set(test_environment ${T_ENVIRONMENT})
    if(CMAKE_CROSSCOMPILING AND NOT WIN32)
        list(APPEND test_environment "MORVENAL_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")
    endif()
    if(MORVENAL_SANITIZE)
        list(APPEND test_environment
             "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp"
             "UBSAN_OPTIONS=print_stacktrace=1")
    endif()
    if(T_QT AND NOT WIN32 AND NOT DEFINED ENV{QT_QPA_PLATFORM}) # Windows builds have no offscreen
        list(APPEND test_environment "QT_QPA_PLATFORM=offscreen")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${test_environment}")
    if(CMAKE_CROSSCOMPILING AND WIN32)
        # One Wine prefix serves every test, and Wine ties it to one X display at a time.
        set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()
