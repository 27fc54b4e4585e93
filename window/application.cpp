// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/application.h"

#include "window/accessible.h"
#include "window/fonts.h"
#include "window/formdescription.h"
#include "window/platform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace window {
namespace {

QtMessageHandler previousHandler = nullptr;
QByteArray usersPlatform; // QT_QPA_PLATFORM as the user set it, if at all

// Whether Qt's Wayland platform plugin (Debian's qt6-wayland, which the package only recommends)
// stands where Qt looks for platform plugins.
bool hasWaylandPlugin() {
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                              .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    const QStringList pluginFolders =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts) +
        QStringList{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    for (const QString& folder : pluginFolders)
        folders << folder + QStringLiteral("/platforms");
    for (const QString& folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// While the window system is being opened: Qt ends a failure there with an abort and advice to
// reinstall. Say plainly what went wrong instead, and end with status 1.
void startHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    const QByteArray& platform = usersPlatform;
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const char* advice = "Start Morvenal from your desktop session, or log in with 'ssh -X'.";
    if (!platform.isEmpty()) {
        std::fprintf(stderr,
                     "morvenal: the window system \"%s\" named in QT_QPA_PLATFORM cannot "
                     "be opened.\n",
                     platform.constData());
    } else if (!display.isEmpty()) {
        std::fprintf(stderr, "morvenal: the display \"%s\" named in DISPLAY cannot be opened.\n",
                     display.constData());
    } else if (!wayland.isEmpty() && !hasWaylandPlugin()) {
        std::fprintf(stderr, "morvenal: this is a Wayland desktop without X (WAYLAND_DISPLAY is "
                             "set, DISPLAY is not), and Qt's Wayland plugin is missing.\n");
        advice = "Install the package qt6-wayland (sudo apt install qt6-wayland), then start "
                 "Morvenal again.";
    } else if (!wayland.isEmpty()) {
        std::fprintf(stderr,
                     "morvenal: the Wayland display \"%s\" named in WAYLAND_DISPLAY cannot be "
                     "opened, and there is no X display (DISPLAY is not set).\n",
                     wayland.constData());
    } else {
        std::fprintf(stderr, "morvenal: there is no display to show the window on (DISPLAY is "
                             "not set).\n");
    }
    std::fprintf(stderr, "%s\n", advice);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// Qt's widgets cannot draw on a screen of fewer than 15 bits a pixel: on an 8-bit X screen the
// program crashed as the first text box was painted. Say so plainly instead, and end with
// status 1.
void refuseShallowScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= 15)
        return;
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr,
                 "morvenal: the display \"%s\" shows %d-bit colour; Morvenal needs at least "
                 "15-bit colour (thousands of colours).\n",
                 display.isEmpty() ? qPrintable(screen->name()) : display.constData(),
                 screen->depth());
    std::fprintf(stderr, "Set the display to 16- or 24-bit colour, or start Morvenal on another "
                         "display.\n");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

int& guardStart(int& argc) {
    previousHandler = qInstallMessageHandler(startHandler);
    usersPlatform = qgetenv("QT_QPA_PLATFORM");
    preferX11();
    startNoSessionBus();
    return argc;
}

// Qt's own texts (the message box's buttons, the text boxes' context menu) in the user's
// language: from Qt's translations, from a "translations" folder beside the program, where a
// Windows installation keeps them, or from the program's resources, where the page carries them.
void loadQtTranslations(QApplication* app) {
    auto* translator = new QTranslator(app);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
          QStringLiteral(":/translations")})
        if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    delete translator;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(guardStart(argc), argv), showFatalError([](const QString& message) {
          QMessageBox::critical(nullptr, QString::fromUtf8(windowTitle), fatalErrorText(message));
      }) {
    setApplicationName(QStringLiteral("morvenal"));
    setApplicationDisplayName(QString::fromUtf8(windowTitle));
    setApplicationVersion(QStringLiteral(MORVENAL_VERSION));
    qInstallMessageHandler(previousHandler);
    refuseShallowScreen();
    setDesktopFileName(QStringLiteral(MORVENAL_APP_ID));
    loadQtTranslations(this);
    // The window is a left-to-right form in every language: Qt's Arabic and Hebrew translations
    // would mirror it and draw the report's first line with its colon first.
    setLayoutDirection(Qt::LeftToRight);
    installAccessibility();
    keepFixedSize(*this);
    endWhenWindowDestroyedOnX11(*this);
    takeTextFromBrowserInputMethods(*this);
    mirrorForScreenReaders(*this);
    useWindowFace();
}

QString Application::fatalErrorText(const QString& message) {
    return QStringLiteral("程序出现错误,即将退出。\n\n") + message;
}

QString Application::unknownError() {
    return QStringLiteral("未知错误");
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        endOnError();
    }
    return false;
}

void Application::endOnError() {
    auto* app = static_cast<Application*>(instance());
    try {
        throw;
    } catch (const std::exception& error) {
        app->showFatalError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        app->showFatalError(unknownError());
    }
    exit(EXIT_FAILURE);
}

} // namespace window
