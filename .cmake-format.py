# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# cmake-lint's settings (Debian's cmake-format), which tests/lint.sh holds every CMake file to.
# cmake-format itself is not run: the listfiles are laid out by hand, with comments between
# arguments, which it would move.
# cmake-lint 0.6.13 knows CMake's commands as they were in 3.18: what it reads wrong of a newer
# form (string(JSON), file(COPY_FILE), file(CONFIGURE)) is disabled where it stands, with a
# `# cmake-lint: disable=CODE` line.

with section("format"):  # noqa: F821 (cmake-format's config defines `section`)
    # As the C++ (.clang-format) and the Python (.flake8): 100 columns, four spaces.
    line_width = 100
    tab_size = 4

with section("lint"):  # noqa: F821
    # Variables of a folder, a function or a loop are lower case, as CMake's own modules write
    # them, and cmake_parse_arguments' results are PREFIX_KEYWORD (T_COMMAND); the project's
    # own that cross folders are MORVENAL_*, in the cache too (INTERNAL ones).
    local_var_pattern = "[a-z][a-z0-9_]*|[A-Z]_[0-9A-Z_]+"
    private_var_pattern = "[a-z_][0-9a-z_]*"
    public_var_pattern = "[A-Z][0-9A-Z_]+|[a-z_][0-9a-z_]*"
    internal_var_pattern = "MORVENAL_[0-9A-Z_]+"
    argument_var_pattern = "[a-z][a-z0-9_]*"
    disabled_codes = [
        # A custom command's COMMENT: the project gives one where Ninja's own line
        # ("Generating FILE") would not say what runs, not on every command.
        "C0113",
    ]
