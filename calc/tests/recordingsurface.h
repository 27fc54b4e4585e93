// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/report.h"

#include <string>
#include <vector>

// Records what is drawn: the lines since the last clear, and every operation in order.
struct RecordingSurface : calc::ReportSurface {
    std::vector<std::string> lines;
    std::vector<std::string> log;

    void clear() override {
        lines.clear();
        log.push_back("clear");
    }
    void writeLine(std::string_view text) override {
        lines.emplace_back(text);
        log.push_back("line");
    }
};
