# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# After cpack: every zip it made, rid of the build machine's time zone and umask, and its
# entries in name order (normalise.py).
execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/normalise.py "$ENV{SOURCE_DATE_EPOCH}"
                        ${CPACK_PACKAGE_FILES}
                COMMAND_ERROR_IS_FATAL ANY)
