#pragma once
#include <QPointer>
#include <functional>

#include "widgets/SearchScreen.h"

namespace cal {

// The search a screen holds open. Every screen's "Buscar" goes through one,
// so a second "Buscar" closes the first search (handing nothing back) before
// a fresh one lists the rows as they are now, and only one is ever open.
template <class Search>
class SearchSlot {
 public:
  Search* get() const { return search_; }

  // Opens `fresh` in place of the one still open and hands its choice to
  // `chosen`, which runs in `context`.
  Search* open(Search* fresh, QObject* context, std::function<void(const Record&)> chosen) {
    if (search_) search_->cancelar();
    search_ = fresh;
    QObject::connect(fresh, &SearchScreen::chosen, context, std::move(chosen));
    QObject::connect(fresh, &SearchScreen::closed, context, [this, fresh] {
      if (search_ == fresh) search_ = nullptr;
    });
    fresh->open();
    return fresh;
  }

 private:
  QPointer<Search> search_;
};

}  // namespace cal
