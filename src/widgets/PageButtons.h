#pragma once
#include <QObject>
#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace cal {

// The page controls of a page viewer: first, previous, "n de m", next and
// last ("primera", "anterior", "paginas", "siguiente", "ultima"), added in
// that order to a bar. A press asks the viewer for a page; the viewer tells
// the controls where it stands once that page is drawn.
class PageButtons : public QObject {
 public:
  PageButtons(QWidget* parent, QBoxLayout* bar, std::function<void(int page)> go);

  // `more`: pages are still being counted, so the count may grow.
  void show(int current, int count, bool more = false);

 private:
  std::function<void(int)> go_;
  int current_ = 0, count_ = 0;
  QPushButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace cal
