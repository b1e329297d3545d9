#include "desktop/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace hakohige {

namespace {

// A notification, by its sentence.
class AccessibleAnnouncer : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncer(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* AnnouncerAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
  return new AccessibleAnnouncer(static_cast<QWidget*>(object));
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(AnnouncerAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  setObjectName(QStringLiteral("Announcer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // No pixel of the window: it is only ever heard.
  setGeometry(0, 0, 0, 0);
  hide();
}

void Announcer::Say(const QString& text) {
  setAccessibleName(text);
  // Shown again, so that the reader is told it shows: the event it speaks a notification on.
  hide();
  show();
}

}  // namespace hakohige
