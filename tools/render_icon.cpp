// Renders an SVG drawing to a square picture of a given size: the program's icon at the sizes
// the window, the desktop's menus and the page's home screen use.
// Usage: render_icon SVG SIZE OUTPUT [BACKGROUND]
//
// OUTPUT ending in .ico is a Windows icon of every size of SIZE, a list such as 16,32,48,256:
// the small ones as bitmaps, which every Windows reads, and 256 (the size Explorer's large
// views use) as PNG, which Windows reads from Vista on and which takes a hundredth of the
// room of its bitmap.
//
// OUTPUT ending in .png is a PNG file; ending in .argb, the bare pixels as the window takes
// them, premultiplied ARGB in the byte order of this machine, one row after the other, so
// that the program makes its icon without starting an image reader (finding the image
// reader plugins costs more than a millisecond at start-up). BACKGROUND, a colour such as
// #008000, fills the square under the drawing: an iPad shows a transparent pixel of a home
// screen icon as black.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QImage Rendered(QSvgRenderer& renderer, int size, const QColor& background) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  return image;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int length) {
  for (int i = 0; i < length; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One size of an icon file as Windows reads it: a PNG from 256 pixels, else a bitmap (its
// header with the height of the colours and the mask together, the colours bottom-up, then
// the mask, set where a pixel is wholly transparent, for the systems that draw by it).
QByteArray IconImage(const QImage& rendered) {
  QByteArray bytes;
  if (rendered.width() >= 256) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    rendered.save(&buffer, "PNG");
    return bytes;
  }
  const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
  const int size = image.width();
  const int maskStride = (size + 31) / 32 * 4;
  AppendLittleEndian(bytes, 40, 4);  // BITMAPINFOHEADER
  AppendLittleEndian(bytes, static_cast<quint32>(size), 4);
  AppendLittleEndian(bytes, static_cast<quint32>(2 * size), 4);
  AppendLittleEndian(bytes, 1, 2);   // planes
  AppendLittleEndian(bytes, 32, 2);  // bits a pixel
  AppendLittleEndian(bytes, 0, 4);   // BI_RGB
  AppendLittleEndian(bytes, static_cast<quint32>(size * size * 4 + maskStride * size), 4);
  AppendLittleEndian(bytes, 0, 16);  // resolution, colours used and important
  QByteArray mask;
  for (int y = size - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QByteArray maskRow(maskStride, '\0');
    for (int x = 0; x < size; ++x) {
      AppendLittleEndian(bytes, row[x], 4);  // blue, green, red, alpha
      if (qAlpha(row[x]) == 0)
        maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
    }
    mask.append(maskRow);
  }
  return bytes + mask;
}

// An icon file of the images: its header, one entry a size, then the images.
QByteArray IconFile(const std::vector<QByteArray>& images, const std::vector<int>& sizes) {
  QByteArray file;
  AppendLittleEndian(file, 0, 2);
  AppendLittleEndian(file, 1, 2);  // an icon
  AppendLittleEndian(file, static_cast<quint32>(images.size()), 2);
  quint32 offset = static_cast<quint32>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const quint32 side = sizes[i] >= 256 ? 0 : static_cast<quint32>(sizes[i]);  // 0 is 256
    AppendLittleEndian(file, side, 1);
    AppendLittleEndian(file, side, 1);
    AppendLittleEndian(file, 0, 2);  // no palette
    AppendLittleEndian(file, 1, 2);
    AppendLittleEndian(file, 32, 2);
    AppendLittleEndian(file, static_cast<quint32>(images[i].size()), 4);
    AppendLittleEndian(file, offset, 4);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images) file.append(image);
  return file;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4 && argc != 5) {
    std::fputs("usage: render_icon SVG SIZE OUTPUT [BACKGROUND]\n", stderr);
    return 1;
  }
  std::vector<int> sizes;
  for (const QString& size : QString::fromLatin1(argv[2]).split(QLatin1Char(',')))
    sizes.push_back(size.toInt());
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  const QColor background =
      argc == 5 ? QColor(QString::fromLatin1(argv[4])) : QColor(Qt::transparent);
  const QString output = QString::fromLocal8Bit(argv[3]);
  const bool icon = output.endsWith(QLatin1String(".ico"));
  const bool sizesValid = std::all_of(
      sizes.begin(), sizes.end(), [icon](int size) { return size > 0 && (icon || size <= 4096); });
  if (!renderer.isValid() || !sizesValid || (!icon && sizes.size() != 1) || !background.isValid()) {
    std::fprintf(stderr, "render_icon: cannot render %s at %s pixels\n", argv[1], argv[2]);
    return 1;
  }
  bool written = false;
  if (icon) {
    std::vector<QByteArray> images;
    for (const int size : sizes) images.push_back(IconImage(Rendered(renderer, size, background)));
    QFile file(output);
    const QByteArray bytes = IconFile(images, sizes);
    written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (!written) std::fprintf(stderr, "render_icon: cannot write %s\n", argv[3]);
    return written ? 0 : 1;
  }
  const QImage image = Rendered(renderer, sizes.front(), background);
  if (output.endsWith(QLatin1String(".argb"))) {
    QFile file(output);
    written = file.open(QIODevice::WriteOnly) &&
              file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) ==
                  image.sizeInBytes();
  } else {
    written = image.save(output, "PNG");
  }
  if (!written) {
    std::fprintf(stderr, "render_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
