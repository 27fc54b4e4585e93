// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Copies its argument into a buffer of eight bytes: built with the project's flags, the copy is
// the fortified one (__strcpy_chk), whose check stops the program before it writes past the
// buffer. The Windows tests read its imports: morvenal.exe itself has no call that MinGW-w64's
// headers check at run time.
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    char buffer[8];
    std::strcpy(buffer, argc > 1 ? argv[1] : "");
    std::puts(buffer);
}
