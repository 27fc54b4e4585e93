// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

class QMessageBox;
class QString;
class QWidget;

// What the platforms' parts of window/platform.h share, for them alone (platform.cpp).
namespace window::platform {

// A window of fixed size: its least and its greatest size the same.
bool isFixed(const QWidget* window);

// The warning's message box over `parent`, with its one button, which deletes itself once
// closed; each platform shows it its own way (showWarning).
QMessageBox* warningBox(QWidget* parent, const QString& title, const QString& message);

} // namespace window::platform
