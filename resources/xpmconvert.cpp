// Build tool: writes the pixel art of XPM files as PNG, or as one Windows .ico file.
//   xpmconvert OUTPUT.png INPUT.xpm
//   xpmconvert OUTPUT.ico INPUT.xpm [INPUT.xpm ...]   every input one image of the icon

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>

#include <cstdio>

namespace {

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An ICONDIR, one ICONDIRENTRY per image, then the images as PNG (which Windows reads in icons
// since Vista, and resource compilers copy as they are).
QByteArray ico(const QList<QImage>& images) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    QList<QByteArray> encoded;
    for (const QImage& image : images)
        encoded << png(image);
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        out << quint8(images[i].width()) << quint8(images[i].height()) << quint8(0) << quint8(0)
            << quint16(1) << quint16(32) << quint32(encoded[i].size()) << offset;
        offset += quint32(encoded[i].size());
    }
    for (const QByteArray& image : encoded)
        out.writeRawData(image.constData(), int(image.size()));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "minimal");
    QCoreApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool icon = output.endsWith(QLatin1String(".ico"));
    if (argc < 3 || (!icon && argc != 3)) {
        std::fputs("usage: xpmconvert OUTPUT.png INPUT.xpm | OUTPUT.ico INPUT.xpm...\n", stderr);
        return 2;
    }
    QList<QImage> images;
    for (int i = 2; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]), "XPM");
        if (image.isNull()) {
            std::fprintf(stderr, "xpmconvert: cannot read %s\n", argv[i]);
            return 1;
        }
        images << image.convertToFormat(QImage::Format_ARGB32);
    }
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(icon ? ico(images) : png(images.front())) < 0) {
        std::fprintf(stderr, "xpmconvert: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
