#include "window/application.h"

#include "window/fonts.h"
#include "window/formdescription.h"

#include <QMessageBox>

#include <exception>

namespace window {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), showFatalError([](const QString& message) {
          QMessageBox::critical(nullptr, QString::fromUtf8(windowTitle),
                                QStringLiteral("程序出现错误,即将退出。\n\n") + message);
      }) {
    setApplicationName(QStringLiteral("morvenal"));
    setApplicationDisplayName(QString::fromUtf8(windowTitle));
    setApplicationVersion(QStringLiteral(MORVENAL_VERSION));
    setDesktopFileName(QStringLiteral(MORVENAL_APP_ID));
    useWindowFace();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showFatalError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showFatalError(QStringLiteral("未知错误"));
    }
    exit(EXIT_FAILURE);
    return false;
}

} // namespace window
