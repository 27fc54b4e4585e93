// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Build tool: writes the pixel art of XPM files as PNG, or as one Windows .ico file, each image
// SIZE pixels square: the art enlarged by a whole number, every pixel a square of pixels
// (nearest neighbour, no smoothing).
//   xpmconvert OUTPUT.png SIZE INPUT.xpm
//   xpmconvert OUTPUT.ico SIZE INPUT.xpm [SIZE INPUT.xpm ...]   every pair one image of the icon
//   xpmconvert OUTPUT.bmp SIZE INPUT.xpm WIDTH HEIGHT   the image centred on a white picture of
//                                                       WIDTH x HEIGHT, as a 24-bit BMP

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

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
    for (int i = 0; i < images.size(); ++i) { // 0 stands for 256
        out << quint8(images[i].width() % 256) << quint8(images[i].height() % 256) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(encoded[i].size()) << offset;
        offset += quint32(encoded[i].size());
    }
    for (const QByteArray& image : encoded)
        out.writeRawData(image.constData(), int(image.size()));
    return bytes;
}

// Every pixel of the art as a factor x factor square.
QImage enlarged(const QImage& art, int factor) {
    QImage image(art.size() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, art.pixel(x / factor, y / factor));
    return image;
}

// The image in the middle of a white picture, a third of the way down.
QImage framed(const QImage& image, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage((width - image.width()) / 2, (height - image.height()) / 3, image);
    return picture;
}

QByteArray bmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "minimal");
    QCoreApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool icon = output.endsWith(QLatin1String(".ico"));
    const bool picture = output.endsWith(QLatin1String(".bmp"));
    if (argc < 4 || argc % 2 != 0 || (!icon && !picture && argc != 4) || (picture && argc != 6)) {
        std::fputs("usage: xpmconvert OUTPUT.png SIZE INPUT.xpm | OUTPUT.ico SIZE INPUT.xpm... |"
                   " OUTPUT.bmp SIZE INPUT.xpm WIDTH HEIGHT\n",
                   stderr);
        return 2;
    }
    QList<QImage> images;
    for (int i = 2; i < (picture ? 4 : argc); i += 2) {
        const int size = std::atoi(argv[i]);
        const QImage art(QString::fromLocal8Bit(argv[i + 1]), "XPM");
        if (art.isNull()) {
            std::fprintf(stderr, "xpmconvert: cannot read %s\n", argv[i + 1]);
            return 1;
        }
        if (art.width() != art.height() || size <= 0 || size > 256 || size % art.width() != 0) {
            std::fprintf(stderr,
                         "xpmconvert: %s is not square, or %s is not a whole multiple of it\n",
                         argv[i + 1], argv[i]);
            return 1;
        }
        images << enlarged(art.convertToFormat(QImage::Format_ARGB32), size / art.width());
    }
    QFile file(output);
    const QByteArray bytes =
        icon      ? ico(images)
        : picture ? bmp(framed(images.front(), std::atoi(argv[4]), std::atoi(argv[5])))
                  : png(images.front());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0) {
        std::fprintf(stderr, "xpmconvert: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
