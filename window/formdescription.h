// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

// The window, as data: every control's name, kind, rectangle, text, limits, tab index and font.
// Rectangles are in twips (1/1440 inch) from the top-left corner of the client area; 15 twips
// are one device-independent pixel, and Qt's high-DPI scaling takes it from there.

#include <array>

namespace window {

inline constexpr int twipsPerPixel = 15;
constexpr int pixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}
// HIMETRIC (0.01 mm), in which the status bar's panel widths are given: 2540 to the inch.
constexpr int himetricToTwips(int himetric) {
    return (himetric * 1440 + 1270) / 2540;
}

struct Twips {
    int left, top, width, height;
};

enum class Kind { Label, TextBox, Button, ResultBox, StatusBar };

// What each control is for. Code reaches a control through its role, never through its name.
enum class Role {
    DiameterLabel,
    Diameter,
    DiameterUnit,
    Calculate,
    HeightLabel,
    Height,
    HeightUnit,
    CountLabel,
    Count,
    CountUnit,
    Result,
    Status,
};

struct ControlDescription {
    Role role;
    const char* name; // the object name
    Kind kind;
    Twips rect;
    const char* text;
    const char* toolTip;
    int maxLength;  // text boxes; 0 for none
    int tabIndex;   // ascending order of the Tab cycle; labels never take the focus
    bool labelFont; // the labels' and the button's face, below
};

inline constexpr const char* windowTitle = "Morvenal";
inline constexpr int clientWidth = 4335;
inline constexpr int clientHeight = 2745;

// One control a row: role, name, kind, rectangle, text, tooltip, length limit, tab index, label
// face.
// clang-format off
inline constexpr std::array controls = {
    ControlDescription{Role::DiameterLabel, "Label1", Kind::Label, {120, 210, 1455, 255}, "喷头出口直径", "", 0, 3, true},
    ControlDescription{Role::Diameter, "Text1", Kind::TextBox, {1680, 180, 375, 315}, "12", "请在此输入喷头出口直径(单位/毫米)", 3, 1, false},
    ControlDescription{Role::DiameterUnit, "Label4", Kind::Label, {2160, 210, 495, 255}, "毫米", "", 0, 8, true},
    ControlDescription{Role::Calculate, "Command1", Kind::Button, {3120, 120, 855, 375}, "计算", "", 0, 6, true},
    ControlDescription{Role::HeightLabel, "Label3", Kind::Label, {120, 720, 975, 255}, "设计喷高", "", 0, 4, true},
    ControlDescription{Role::Height, "Text3", Kind::TextBox, {1200, 690, 375, 315}, "5", "请在此输入要喷的高度", 3, 5, false},
    ControlDescription{Role::HeightUnit, "Label5", Kind::Label, {1680, 720, 255, 255}, "米", "", 0, 9, true},
    ControlDescription{Role::CountLabel, "Label2", Kind::Label, {2160, 720, 975, 255}, "喷头数量", "", 0, 2, true},
    ControlDescription{Role::Count, "Text2", Kind::TextBox, {3240, 690, 615, 315}, "20", "请在此输入同水型中的喷头数目", 3, 0, false},
    ControlDescription{Role::CountUnit, "Label6", Kind::Label, {3960, 720, 255, 255}, "只", "", 0, 10, true},
    ControlDescription{Role::Result, "Picture1", Kind::ResultBox, {120, 1200, 4095, 1095}, "", "", 0, 7, false},
    ControlDescription{Role::Status, "StatusBar1", Kind::StatusBar, {0, 2370, 4335, 375}, "", "", 0, 11, false},
};
// clang-format on

inline constexpr int roleCount = int(Role::Status) + 1;

// The row of a role.
constexpr const ControlDescription& describe(Role role) {
    for (const ControlDescription& control : controls)
        if (control.role == role)
            return control;
    return controls.front(); // never: every role has its row, as checked below
}
static_assert(
    [] {
        for (int role = 0; role < roleCount; ++role) {
            int rows = 0;
            for (const ControlDescription& control : controls)
                rows += control.role == Role(role);
            if (rows != 1)
                return false;
        }
        return controls.size() == roleCount;
    }(),
    "every role has exactly one control");

// Which label names which text box, for screen readers (Qt's label buddies), and which gives its
// unit.
struct Naming {
    Role label;
    Role box;
    Role unit;
};
inline constexpr std::array namings = {
    Naming{Role::DiameterLabel, Role::Diameter, Role::DiameterUnit},
    Naming{Role::HeightLabel, Role::Height, Role::HeightUnit},
    Naming{Role::CountLabel, Role::Count, Role::CountUnit}};

// The window's one face: 宋体 (SimSun), regular, where the system has it, and elsewhere the Song
// face the program carries (MORVENAL_SONG_FAMILY, a subset of a Song-style face with every
// character the window shows). The labels and the button use it at 12 pt.
inline constexpr std::array songFamilies = {"宋体", "SimSun", MORVENAL_SONG_FAMILY};
inline constexpr int labelFontTwips = 240; // 12 pt
// The text boxes: the same faces at 7½ pt, the largest at which three characters fit a box of
// 25 pixels (the platform's default face would scroll "999" out of sight).
inline constexpr int textBoxFontTwips = 150;
// The result box: the same faces at 9 pt, the size a picture box has by default on a Chinese
// system. Lines are set at a pitch a little over the em, not at the face's wide line spacing, so
// that the five lines of the widest report fit the box.
inline constexpr int reportFontTwips = 180; // 9 pt
inline constexpr int reportLineTwips = 210;
// The status bar: the same faces at 8¼ pt, the largest at which the credit fits its panel, or
// smaller where the system's time or date format would not fit otherwise (never below 6 pt).
// One face for the whole window keeps start-up and memory down: every further CJK face costs
// milliseconds and megabytes.
inline constexpr int statusFontTwips = 165;
inline constexpr int statusMinimumFontTwips = 120;

// The status bar's panels, left to right.
enum class PanelKind { Text, Time, Date };
struct PanelDescription {
    PanelKind kind;
    int widthHimetric;
    const char* text;
};
inline constexpr std::array panels = {
    PanelDescription{PanelKind::Text, 1676, "程序设计:"},
    PanelDescription{PanelKind::Text, 2382, "Kestrune(tovik)"},
    PanelDescription{PanelKind::Time, 1940, ""},
    PanelDescription{PanelKind::Date, 1605, ""},
};

} // namespace window
