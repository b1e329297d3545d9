#pragma once

// What a screen reader says where the focus stays on the button that was pressed: the title ①
// read, that ② or ③ has drawn. Orca and the other readers of AT-SPI speak a notification as it
// shows, whatever has the focus, so the line is a notification, drawn nowhere, shown again for
// every sentence. Qt before 6.8 sends no announcement of its own.

#include <QString>
#include <QWidget>

namespace hakohige {

class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window);

  // Has the sentence said; the last one stays as the notification's name.
  void Say(const QString& text);
};

}  // namespace hakohige
