#pragma once

#include <QLabel>

namespace window {

// A label whose text is set with the em box of its face centred in the label's height (see
// centredBaseline).
class Label : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // The baseline of the text, from the top of the label.
    int baseline() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace window
