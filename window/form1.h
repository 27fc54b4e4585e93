// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/flow.h"
#include "window/formdescription.h"

#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace window {

class ResultBox;
class StatusBar;

// The calculator's window, built from the description in formdescription.h. A click on "计算"
// reads the three boxes, runs the calculation into the result box, and on a calculation error
// says why and puts the focus back into the height box; nothing is lost.
class Form1 : public QWidget {
    Q_OBJECT
  public:
    explicit Form1(QWidget* parent = nullptr);

    // How a calculation error is shown: a message box unless a test puts something else here.
    using MessageBox =
        std::function<void(QWidget* parent, const QString& title, const QString& message)>;
    void setMessageBox(MessageBox show) { m_messageBox = std::move(show); }

    const calc::FlowValues& values() const { return m_values; }

    // The control that serves `role`, as the kind of widget it is.
    template <class T = QWidget> T* control(Role role) const {
        return qobject_cast<T*>(m_controls[std::size_t(role)]);
    }

    // The Click of Command1.
    void calculate();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void placeControls();

    std::array<QWidget*, roleCount> m_controls{};
    QLineEdit* m_diameter = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_count = nullptr;
    QPushButton* m_button = nullptr;
    ResultBox* m_result = nullptr;
    QWidget* m_firstFocus = nullptr; // until the first show: where the Tab cycle starts
    calc::FlowValues m_values;
    MessageBox m_messageBox;
};

} // namespace window
