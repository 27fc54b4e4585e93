// soak [CALCULATIONS]
// Clicks "计算" in the real window CALCULATIONS times (10000 by default) with changing inputs,
// letting the window repaint after each, and compares the memory (Pss) at the end with the
// memory after the first hundred. Exits 1 if it grew by more than 1%.

#include "window/application.h"
#include "window/form1.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

long pssKilobytes() {
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pss(QStringLiteral("^Pss:\\s+(\\d+) kB"),
                                        QRegularExpression::MultilineOption);
    return pss.match(QString::fromLatin1(file.readAll())).captured(1).toLong();
}

} // namespace

int main(int argc, char** argv) {
    window::Application app(argc, argv);
    const int calculations = argc > 1 ? std::atoi(argv[1]) : 10000;
    window::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto* diameter = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* height = form.findChild<QLineEdit*>(QStringLiteral("Text3"));
    auto* count = form.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));

    long early = 0;
    for (int i = 1; i <= calculations; ++i) {
        diameter->setText(QString::number(i % 999 + 1));
        height->setText(QString::number(i * 7 % 100));
        count->setText(QString::number(i % 61 - 10));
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
