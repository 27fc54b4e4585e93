// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/formdescription.h"
#include "window/minutetimer.h"
#include "window/statusbar.h"

#include "testmain.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <chrono>
#include <memory>
#include <tuple>
#include <utility>

using window::StatusBar;
using namespace std::chrono_literals;

namespace {

// The clock's pixel art: black marks, a dark-red rim and centre, a silver face, white around.
const QSet<QRgb> artColours = {qRgb(0, 0, 0), qRgb(0x80, 0, 0), qRgb(0xC0, 0xC0, 0xC0),
                               qRgb(0xFF, 0xFF, 0xFF)};

QSet<QRgb> colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y) | 0xFF000000);
    return seen;
}

} // namespace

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
        return QLocale::system().toString(at.date(), StatusBar::dateFormat());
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
        auto* clock = panel(3)->findChild<QWidget*>(QStringLiteral("clockPicture"));
        QVERIFY(clock);
        QCOMPARE(clock->size(), QSize(16, 16));
        QVERIFY(panel(3)->contentsRect().contains(clock->geometry()));
    }

    // The clock is the pixel art's own pixels at every scale: the 16- or 32-pixel art, or one of
    // them enlarged without smoothing, so no pixel is a blend of two.
    void clockIsCrispAtEveryScale_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("side");
        for (const auto& [ratio, side] : {std::pair{1.0, 16},
                                          {1.25, 20},
                                          {1.5, 24},
                                          {1.75, 28},
                                          {2.0, 32},
                                          {2.5, 40},
                                          {3.0, 48},
                                          {4.0, 64}})
            QTest::addRow("%g", ratio) << ratio << side;
    }
    void clockIsCrispAtEveryScale() {
        QFETCH(qreal, ratio);
        QFETCH(int, side);
        const QImage picture = StatusBar::clockPicture(ratio).toImage();
        QCOMPARE(picture.size(), QSize(side, side));
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(colours(picture), artColours); // rim, face, marks and background, no blend
    }

    // As the window draws it at 1x: the clock's 16 x 16 pixels are the art's colours alone.
    void clockOnScreenUsesTheArtsColours() {
        auto* clock = panel(3)->findChild<QWidget*>(QStringLiteral("clockPicture"));
        QCOMPARE(clock->devicePixelRatioF(), 1.0);
        const QImage drawn = clock->grab().toImage();
        QCOMPARE(drawn.size(), QSize(16, 16));
        QCOMPARE(colours(drawn), artColours);
    }

    // In every locale Qt knows, the time has no seconds and its minutes, and neither format holds
    // a letter that Qt's formatting does not know (it would show it as it stands: zh_TW's day
    // period "B" read "B3:29"), outside its quoted text.
    void formatsHoldOnlyLettersQtKnows() {
        const auto unknown = [](const QString& format) {
            QString found;
            bool quoted = false;
            for (const QChar c : format) {
                if (c == u'\'')
                    quoted = !quoted;
                else if (!quoted && c.unicode() < 128 && c.isLetter() &&
                         !QStringLiteral("dMyhHmszaApPt").contains(c))
                    found += c;
            }
            return found;
        };
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 300);
        for (const QLocale& locale : locales) {
            const QString time = StatusBar::timeFormat(locale);
            const QString date = StatusBar::dateFormat(locale);
            const QString where = locale.name() + QLatin1Char(' ') + time + QLatin1Char(' ') + date;
            QVERIFY2(unknown(time).isEmpty() && unknown(date).isEmpty(), qPrintable(where));
            QVERIFY2(!time.contains(u's') && time.contains(u'm'), qPrintable(where));
        }
    }

    // Shown as the locale shows them, or where it asks for what Qt does not know, as its 24-hour
    // clock.
    void timesReadAsTheLocaleReadsThem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("afternoon");
        QTest::addColumn<QString>("morning");
        // Qt 6.8 (Debian 13) carries newer locale data: zh_TW's time in a form it knows whole,
        // and en_US's with a narrow no-break space before the day period.
        constexpr bool newer = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
        for (const auto& [locale, afternoon, morning] :
             {std::tuple{"zh_CN", u"15:29", u"09:05"},
              newer ? std::tuple{"zh_TW", u"下午3:29", u"上午9:05"}
                    : std::tuple{"zh_TW", u"15:29", u"9:05"}, // Qt's "Bh:mm" without the B
              newer ? std::tuple{"en_US", u"3:29\u202FPM", u"9:05\u202FAM"}
                    : std::tuple{"en_US", u"3:29 PM", u"9:05 AM"},
              std::tuple{"de_DE", u"15:29", u"09:05"}})
            QTest::newRow(locale) << QString::fromLatin1(locale) << QString::fromUtf16(afternoon)
                                  << QString::fromUtf16(morning);
    }
    void timesReadAsTheLocaleReadsThem() {
        QFETCH(QString, locale);
        QFETCH(QString, afternoon);
        QFETCH(QString, morning);
        const QLocale shown(locale);
        QCOMPARE(shown.toString(QTime(15, 29), StatusBar::timeFormat(shown)), afternoon);
        QCOMPARE(shown.toString(QTime(9, 5), StatusBar::timeFormat(shown)), morning);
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
        QTest::newRow("minute") << QDateTime(QDate(2026, 3, 5), QTime(0, 28, 30))
                                << QDateTime(QDate(2026, 3, 5), QTime(0, 29, 0, 1));
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30))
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
        // Armed for the boundary half a minute ahead: whatever else the machine does between
        // arming and reading, it is not ten seconds.
        QVERIFY2(left > 20s && left <= 30s, qPrintable(QString::number(left.count())));

        now = after;
        Q_EMIT m_bar->timer()->fired(); // as the wall clock would
        QCOMPARE(panel(3)->text(), shownTime(after));
        QCOMPARE(panel(4)->text(), shownDate(after));
        QVERIFY(panel(3)->text() != shownTime(before));
        QVERIFY(m_bar->timer()->remaining() > 59s);
        QCOMPARE(panel(1)->text(), QStringLiteral("程序设计:"));
    }

    // Where summer time begins or ends the bar still wakes at the next whole minute, half a
    // minute ahead here, and then shows the local time of the minute after: in the hour that is
    // repeated, on both of its passes, and across the hour that is skipped.
    void followsTheClockAcrossSummerTimeChanges_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("utc"); // half a minute into a minute
        QTest::addColumn<QTime>("before");
        QTest::addColumn<QTime>("after"); // half a minute later
        const auto add = [](const char* tag, const char* zone, QDate day, QTime utc, QTime before,
                            QTime after) {
            QTest::newRow(tag) << QByteArray(zone) << QDateTime(day, utc, QTimeZone::utc())
                               << before << after;
        };
        const QDate berlinAutumn(2026, 10, 25), berlinSpring(2026, 3, 29);
        const QDate newYorkAutumn(2026, 11, 1), newYorkSpring(2026, 3, 8);
        add("Berlin, first pass", "Europe/Berlin", berlinAutumn, QTime(0, 30, 30), QTime(2, 30),
            QTime(2, 31));
        add("Berlin, summer time ends", "Europe/Berlin", berlinAutumn, QTime(0, 59, 30),
            QTime(2, 59), QTime(2, 0));
        add("Berlin, second pass begins", "Europe/Berlin", berlinAutumn, QTime(1, 0, 30),
            QTime(2, 0), QTime(2, 1));
        add("Berlin, second pass", "Europe/Berlin", berlinAutumn, QTime(1, 30, 30), QTime(2, 30),
            QTime(2, 31));
        add("Berlin, summer time begins", "Europe/Berlin", berlinSpring, QTime(0, 59, 30),
            QTime(1, 59), QTime(3, 0));
        add("New York, first pass", "America/New_York", newYorkAutumn, QTime(5, 30, 30),
            QTime(1, 30), QTime(1, 31));
        add("New York, summer time ends", "America/New_York", newYorkAutumn, QTime(5, 59, 30),
            QTime(1, 59), QTime(1, 0));
        add("New York, second pass", "America/New_York", newYorkAutumn, QTime(6, 30, 30),
            QTime(1, 30), QTime(1, 31));
        add("New York, summer time begins", "America/New_York", newYorkSpring, QTime(6, 59, 30),
            QTime(1, 59), QTime(3, 0));
    }
    void followsTheClockAcrossSummerTimeChanges() {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, utc);
        QFETCH(QTime, before);
        QFETCH(QTime, after);
        const QTimeZone local(zone);
        QVERIFY(local.isValid());
        QDateTime now = utc.toTimeZone(local);
        m_bar->setClock([&now] { return now; });
        QCOMPARE(panel(3)->text(), QLocale::system().toString(before, StatusBar::timeFormat()));
        const auto left = m_bar->timer()->remaining();
        QVERIFY2(left > 20s && left <= 30s, qPrintable(QString::number(left.count())));

        now = now.addMSecs(30'001);
        Q_EMIT m_bar->timer()->fired();
        QCOMPARE(panel(3)->text(), QLocale::system().toString(after, StatusBar::timeFormat()));
        QVERIFY(m_bar->timer()->remaining() > 59s);
    }

    // On Windows the system says when the clock was set or the machine woke up; the bar then
    // shows the time at once and sleeps until the next minute of the new time.
    void followsWindowsClockAndResumeMessages_data() {
        QTest::addColumn<uint>("message");
        QTest::addColumn<quintptr>("wParam");
#ifdef Q_OS_WIN
        QTest::newRow("clock set") << uint(WM_TIMECHANGE) << quintptr(0);
        QTest::newRow("resumed") << uint(WM_POWERBROADCAST) << quintptr(PBT_APMRESUMEAUTOMATIC);
        QTest::newRow("resumed by the user")
            << uint(WM_POWERBROADCAST) << quintptr(PBT_APMRESUMESUSPEND);
#endif
    }
    void followsWindowsClockAndResumeMessages() {
#ifdef Q_OS_WIN
        QFETCH(uint, message);
        QFETCH(quintptr, wParam);
        QDateTime now(QDate(2026, 3, 5), QTime(0, 28, 10));
        m_bar->setClock([&now] { return now; });
        QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
        now = QDateTime(QDate(2026, 7, 9), QTime(13, 5, 30)); // the clock was set meanwhile
        SendMessageW(reinterpret_cast<HWND>(m_bar->winId()), message, wParam, 0);
        MORVENAL_TRY_COMPARE(panel(3)->text(), shownTime(now));
        QCOMPARE(panel(4)->text(), shownDate(now));
        const auto left = m_bar->timer()->remaining();
        QVERIFY2(left > 25s && left <= 30s, qPrintable(QString::number(left.count())));
#else
        QSKIP("Windows' own messages");
#endif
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
