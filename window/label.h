// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace window {

// A label whose text stands on a baseline given to it (see centredBaseline), rather than where
// the face's line box would put it.
class Label : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // The baseline of the text, from the top of the label.
    int baseline() const { return m_baseline; }
    void setBaseline(int baseline) {
        m_baseline = baseline;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_baseline = 0;
};

} // namespace window
