#pragma once

#include "window/fonts.h"

#include <QLabel>

namespace window {

// A label whose text is set with its ink centred in the label's height (see centredBaseline).
class Label : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // The baseline of the text, from the top of the label.
    int baseline() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    mutable Ink m_ink{0, -1};
    mutable QString m_inkKey;
};

} // namespace window
