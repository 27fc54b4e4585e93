#include "window/formdescription.h"
#include "window/minutetimer.h"
#include "window/statusbar.h"

#include "testmain.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using window::StatusBar;
using namespace std::chrono_literals;

class StatusBarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StatusBar> m_bar;
    QDateTime m_now;

    QLabel* panel(int number) const {
        return m_bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(number));
    }
    static QString shownTime(const QDateTime& at) {
        return QLocale::system().toString(at.time(), StatusBar::timeFormat());
    }
    static QString shownDate(const QDateTime& at) {
        return QLocale::system().toString(at.date(), QLocale::ShortFormat);
    }

  private Q_SLOTS:
    void init() {
        m_bar = std::make_unique<StatusBar>(25);
        m_bar->resize(289, 25);
        m_bar->show();
    }
    void cleanup() { m_bar.reset(); }

    void panelsStandAtTheirWidths() {
        // The widths in twips, from HIMETRIC.
        QCOMPARE(window::himetricToTwips(1676), 950);
        QCOMPARE(window::himetricToTwips(2382), 1350);
        QCOMPARE(window::himetricToTwips(1940), 1100);
        QCOMPARE(window::himetricToTwips(1605), 910);
        const QList<QRect> expected = {QRect(0, 0, 63, 25), QRect(63, 0, 90, 25),
                                       QRect(153, 0, 74, 25), QRect(227, 0, 60, 25)};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(panel(i + 1)->geometry(), expected[i]);
        QCOMPARE(panel(1)->text(), QStringLiteral("程序设计:"));
        QCOMPARE(panel(2)->text(), QStringLiteral("Kestrune(tovik)"));
        auto* clock = panel(3)->findChild<QLabel*>(QStringLiteral("clockPicture"));
        QVERIFY(clock && !clock->pixmap().isNull());
        QVERIFY(panel(3)->contentsRect().contains(clock->geometry()));
    }

    void timeHasNoSeconds() {
        QVERIFY(!StatusBar::timeFormat().contains(QLatin1Char('s')));
        QVERIFY(StatusBar::timeFormat().contains(QLatin1Char('m')));
    }

    void everyPanelTextFits_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::newRow("long month") << QDateTime(QDate(2026, 9, 30), QTime(23, 58));
        QTest::newRow("short month") << QDateTime(QDate(2026, 5, 3), QTime(0, 28));
    }
    void everyPanelTextFits() {
        QFETCH(QDateTime, at);
        m_bar->setClock([at] { return at; });
        for (int i = 1; i <= 4; ++i) {
            const QFontMetrics metrics(panel(i)->font());
            QVERIFY2(metrics.horizontalAdvance(panel(i)->text()) <=
                         panel(i)->contentsRect().width() - panel(i)->indent(),
                     qPrintable(panel(i)->text()));
            QVERIFY(metrics.height() <= panel(i)->contentsRect().height());
        }
    }

    // The panels follow a clock that is driven here, across a minute and a midnight; after each
    // refresh the bar sleeps until the next minute boundary and not a moment longer.
    void followsTheClockAcrossMinuteAndMidnight_data() {
        QTest::addColumn<QDateTime>("before");
        QTest::addColumn<QDateTime>("after");
        QTest::newRow("minute") << QDateTime(QDate(2026, 3, 5), QTime(0, 28, 59, 500))
                                << QDateTime(QDate(2026, 3, 5), QTime(0, 29, 0, 1));
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 500))
                                  << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 1));
    }
    void followsTheClockAcrossMinuteAndMidnight() {
        QFETCH(QDateTime, before);
        QFETCH(QDateTime, after);
        QDateTime now = before;
        m_bar->setClock([&now] { return now; });
        QCOMPARE(panel(3)->text(), shownTime(before));
        QCOMPARE(panel(4)->text(), shownDate(before));
        const auto left = m_bar->timer()->remaining();
        // Armed for the boundary half a second ahead; the margin below is for a busy machine.
        QVERIFY2(left > 250ms && left <= 500ms, qPrintable(QString::number(left.count())));

        now = after;
        Q_EMIT m_bar->timer()->fired(); // as the wall clock would
        QCOMPARE(panel(3)->text(), shownTime(after));
        QCOMPARE(panel(4)->text(), shownDate(after));
        QVERIFY(panel(3)->text() != shownTime(before));
        QVERIFY(m_bar->timer()->remaining() > 59s);
        QCOMPARE(panel(1)->text(), QStringLiteral("程序设计:"));
    }

    // The real timer wakes once at the deadline, not before.
    void timerFiresOnceAtTheDeadline() {
        window::MinuteTimer timer;
        QSignalSpy fired(&timer, &window::MinuteTimer::fired);
        timer.start(200ms);
        QVERIFY(fired.wait(5000));
        QCOMPARE(fired.count(), 1);
        QVERIFY(timer.remaining() < 0ms);
        QTest::qWait(300);
        QCOMPARE(fired.count(), 1);
    }
};

MORVENAL_TEST_MAIN(StatusBarTest)
#include "statusbar_test.moc"
