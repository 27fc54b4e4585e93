// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The window on a machine with no Chinese font at all (the test's fontconfig sees DejaVu alone):
// every text it shows is drawn from the Song face it carries, and a label looks exactly as it
// does with the system's fonts present.
//   fonts_test                       the tests, as CTest runs them
//   fonts_test --render-label FILE   writes the diameter's label as drawn here to FILE

#include "calc/flow.h"
#include "window/application.h"
#include "window/fonts.h"
#include "window/form1.h"
#include "window/formdescription.h"
#include "window/resultbox.h"
#include "window/statusbar.h"

#include "testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <cstring>
#include <memory>

using window::Role;

namespace {

const QString song = QStringLiteral(MORVENAL_SONG_FAMILY);

QImage renderLabel() {
    window::Form1 form;
    return form.control(Role::DiameterLabel)->grab().toImage();
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<window::Form1> m_form;

    // Every character of `text` has a glyph of its own in the Song face.
    static void verifyGlyphs(const QString& text) {
        const QRawFont face = QRawFont::fromFont(window::labelFont());
        QCOMPARE(face.familyName(), song);
        for (const uint c : text.toUcs4())
            if (c != '\n')
                QVERIFY2(face.supportsCharacter(c), qPrintable(QStringLiteral("U+%1 of \"%2\"")
                                                                   .arg(c, 4, 16, QLatin1Char('0'))
                                                                   .arg(text)));
    }

  private Q_SLOTS:
    void init() { m_form = std::make_unique<window::Form1>(); }
    void cleanup() { m_form.reset(); }

    // No face of the machine's has a Chinese character; ours has.
    void noSystemFaceHasChinese() {
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(song));
        for (const QString& family : families) {
            const QRawFont face = QRawFont::fromFont(QFont(family));
            QVERIFY2(face.supportsCharacter(U'喷') == (face.familyName() == song),
                     qPrintable(family));
        }
    }

    // The face has the letters of English as fontconfig knows it, so Qt takes it for a Latin
    // face and draws digits and Chinese of one size with one font engine, not one for each.
    void faceCountsAsLatin() {
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(song);
        QVERIFY(systems.contains(QFontDatabase::Latin));
    }

    // What a user types beyond the face comes from the machine's faces, in every control's font.
    void typedCharactersBeyondTheFaceFallBack_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("labels") << window::labelFont();
        QTest::newRow("text boxes") << window::textBoxFont();
        QTest::newRow("result box") << window::reportFont();
        QTest::newRow("status bar") << window::statusFont(window::statusFontTwips);
    }
    void typedCharactersBeyondTheFaceFallBack() {
        QFETCH(QFont, font);
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        QCOMPARE(facesDrawing(QStringLiteral("1Ω米ж"), font),
                 QStringList({song, dejaVu, song, dejaVu}));
        // The Chinese beyond the face has no face on this machine.
        QCOMPARE(facesDrawing(QStringLiteral("龘"), font), QStringList{QStringLiteral("no glyph")});
    }

    void everyControlUsesTheSongFace() {
        for (const window::ControlDescription& control : window::controls)
            QCOMPARE(QFontInfo(m_form->control(control.role)->font()).family(), song);
    }

    void everyFixedTextHasGlyphs() {
        for (const window::ControlDescription& control : window::controls) {
            verifyGlyphs(QString::fromUtf8(control.text));
            verifyGlyphs(QString::fromUtf8(control.toolTip));
        }
        for (const window::PanelDescription& panel : window::panels)
            verifyGlyphs(QString::fromUtf8(panel.text));
        using Kind = calc::FlowError::Kind;
        for (Kind kind : {Kind::NegativeHeight, Kind::Overflow, Kind::InvalidOperation})
            verifyGlyphs(window::Application::fatalErrorText(
                QString::fromUtf8(calc::FlowError(kind).what())));
        verifyGlyphs(window::Application::fatalErrorText(window::Application::unknownError()));

        auto* result = m_form->control<window::ResultBox>(Role::Result);
        verifyGlyphs(result->accessibleName());
        verifyGlyphs(result->findChild<QAction*>(QStringLiteral("copy"))->text());
        for (const char* height : {"5", ".7", "9e9"}) {
            m_form->control<QLineEdit>(Role::Height)->setText(QString::fromLatin1(height));
            m_form->calculate();
            verifyGlyphs(result->text());
        }
    }

    // The windows that have no font of their own (the message box, a text box's menu, tooltips)
    // draw in the window's face at the result box's size, once the form is made as before: the
    // form makes its text boxes while the application's font is theirs.
    void windowsTakeTheReportFace() {
        const QFont report = window::reportFont();
        QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("设计喷高"),
                        QMessageBox::Ok, m_form.get());
        const std::unique_ptr<QMenu> menu(
            m_form->control<QLineEdit>(Role::Height)->createStandardContextMenu());
        for (const QFont& font :
             {QApplication::font(), QToolTip::font(), box.font(), menu->font()}) {
            QCOMPARE(QFontInfo(font).family(), song);
            QCOMPARE(font.pixelSize(), report.pixelSize());
        }
    }

    // Qt's own texts that the window shows, in Chinese.
    void qtTextsHaveGlyphs() {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const char* language : {"zh_CN", "zh_TW"}) {
            QTranslator translator;
            QVERIFY(
                translator.load(QStringLiteral("qtbase_") + QString::fromLatin1(language), folder));
            QCoreApplication::installTranslator(&translator);
            QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok);
            verifyGlyphs(box.button(QMessageBox::Ok)->text());
            const std::unique_ptr<QMenu> menu(
                m_form->control<QLineEdit>(Role::Height)->createStandardContextMenu());
            for (const QAction* action : menu->actions())
                verifyGlyphs(action->text());
            QCoreApplication::removeTranslator(&translator);
        }
    }

    // The status bar's time and date, in every Chinese locale, at every hour and in every month.
    void timeAndDateHaveGlyphs() {
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::Chinese, QLocale::AnyScript, QLocale::AnyTerritory))
            for (int hour = 0; hour < 24; ++hour) {
                verifyGlyphs(
                    locale.toString(QTime(hour, 28), window::StatusBar::timeFormat(locale)));
                verifyGlyphs(locale.toString(QDate(2026, hour % 12 + 1, 28),
                                             window::StatusBar::dateFormat(locale)));
            }
    }

    // A label drawn here, with no Chinese font on the machine, is the label drawn with the
    // system's fonts present.
    void labelLooksAsWithTheSystemFonts() {
        if (qEnvironmentVariableIsSet("MORVENAL_EMULATOR"))
            QSKIP("QEMU 7.2's user mode refuses Qt's start of a child process (clone with "
                  "CLONE_VFORK gives EINVAL)");
        QTemporaryDir scratch;
        const QString file = scratch.filePath(QStringLiteral("label.png"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("FONTCONFIG_FILE"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--render-label"), file});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QImage withSystemFonts(file);
        QVERIFY(!withSystemFonts.isNull());
        const QImage here = renderLabel().convertToFormat(withSystemFonts.format());
        QCOMPARE(here.size(), withSystemFonts.size());
        QVERIFY(here == withSystemFonts);
    }

    // What the user sees: the window after a calculation.
    void screenshot() {
        const QString folder = qEnvironmentVariable("MORVENAL_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("MORVENAL_SCREENSHOTS is not set");
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->calculate();
        QDir().mkpath(folder);
        QVERIFY(m_form->grab().save(QDir(folder).filePath(QStringLiteral("no-cjk-font.png"))));
    }
};

int main(int argc, char** argv) {
    window::Application app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--render-label") == 0)
        return renderLabel().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    FontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
