// Renders an SVG drawing to a square picture of a given size: the program's icon at the sizes
// the window and the desktop's menus use. Usage: render_icon SVG SIZE OUTPUT
//
// OUTPUT ending in .png is a PNG file; ending in .argb, the bare pixels as the window takes
// them, premultiplied ARGB in the byte order of this machine, one row after the other, so
// that the program makes its icon without starting an image reader (finding the image
// reader plugins costs more than a millisecond at start-up).
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fputs("usage: render_icon SVG SIZE OUTPUT\n", stderr);
    return 1;
  }
  const int size = std::atoi(argv[2]);
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid() || size <= 0) {
    std::fprintf(stderr, "render_icon: cannot render %s at %s pixels\n", argv[1], argv[2]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  const QString output = QString::fromLocal8Bit(argv[3]);
  bool written = false;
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
