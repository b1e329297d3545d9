// Renders an SVG drawing to a square picture of a given size: the program's icon at the sizes
// the window, the desktop's menus and the page's home screen use.
// Usage: render_icon SVG SIZE OUTPUT [BACKGROUND]
//
// OUTPUT ending in .png is a PNG file; ending in .argb, the bare pixels as the window takes
// them, premultiplied ARGB in the byte order of this machine, one row after the other, so
// that the program makes its icon without starting an image reader (finding the image
// reader plugins costs more than a millisecond at start-up). BACKGROUND, a colour such as
// #008000, fills the square under the drawing: an iPad shows a transparent pixel of a home
// screen icon as black.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 4 && argc != 5) {
    std::fputs("usage: render_icon SVG SIZE OUTPUT [BACKGROUND]\n", stderr);
    return 1;
  }
  const int size = std::atoi(argv[2]);
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  const QColor background =
      argc == 5 ? QColor(QString::fromLatin1(argv[4])) : QColor(Qt::transparent);
  if (!renderer.isValid() || size <= 0 || !background.isValid()) {
    std::fprintf(stderr, "render_icon: cannot render %s at %s pixels\n", argv[1], argv[2]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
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
