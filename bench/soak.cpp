// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// soak [CALCULATIONS]
// One second after the window is shown, clicks "计算" in the real window CALCULATIONS times
// (10000 by default) with changing inputs, letting the window repaint after each, and compares
// the memory (Pss) at the end with the memory after the first hundred. Exits 1 if it grew by
// more than 1%.

#include "window/application.h"
#include "window/form1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Plain stdio, so that measuring allocates nothing that stays (a QRegularExpression's JIT code
// did, and showed up as growth).
long pssKilobytes() {
    std::FILE* file = std::fopen("/proc/self/smaps_rollup", "r");
    if (!file)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (kilobytes < 0 && std::fgets(line, sizeof line, file))
        std::sscanf(line, "Pss: %ld kB", &kilobytes);
    std::fclose(file);
    return kilobytes;
}

} // namespace

int main(int argc, char** argv) {
    window::Application app(argc, argv);
    const int calculations = argc > 1 ? std::atoi(argv[1]) : 10000;
    window::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    // Start once the window has settled, as the start-up figure does.
    QTest::qWait(1000);
    using window::Role;
    auto* diameter = form.control<QLineEdit>(Role::Diameter);
    auto* height = form.control<QLineEdit>(Role::Height);
    auto* count = form.control<QLineEdit>(Role::Count);
    auto* button = form.control<QPushButton>(Role::Calculate);

    long early = 0;
    for (int i = 1; i <= calculations; ++i) {
        // Strides that sweep each box's range within the first hundred, so that every kind of
        // report (negative, plain, exponent) and so every glyph is drawn before the baseline.
        diameter->setText(QString::number(i * 397 % 999 + 1));
        height->setText(QString::number(i * 7 % 100));
        count->setText(QString::number(i * 13 % 61 - 10));
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (i == 100)
            early = pssKilobytes();
    }
    const long end = pssKilobytes();
    const double ratio = double(end) / double(early);
    std::printf("calculations %d\npss_after_100_kB %ld\npss_at_end_kB %ld\nratio %.4f\n",
                calculations, early, end, ratio);
    return ratio <= 1.01 ? 0 : 1;
}
