#pragma once
#include <memory>

#include "widgets/SearchScreen.h"
#include "transcripts/TranscriptSearchFilter.h"

namespace Ui {
class TranscriptSearch;
}

namespace cal {
class Database;

// f_busalum, "Búsqueda de Certificados Analíticos": every stored transcript
// of the principal establishment, narrowed by document, names, program,
// closing and printing dates and paper series. It lists and hands the chosen
// row back; the editor loads it. Unlike the other searches it does not stay
// on top of the editor, which stays usable while it is open.
class TranscriptSearch : public SearchScreen {
  Q_OBJECT
 public:
  TranscriptSearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest, const QString& cue,
                   const QString& anexo);
  ~TranscriptSearch() override;

  // The criteria as the filter fields hold them.
  TranscriptSearchFilter typedFilter() const;

 protected:
  bool keep(const Record& row) const override { return filter_.keeps(row); }
  void takeFilter() override { filter_ = typedFilter(); }
  void clearFilterFields() override;

 private:
  void fillLists(Database& db, const QString& cue, const QString& anexo);

  std::unique_ptr<Ui::TranscriptSearch> ui_;
  TranscriptSearchFilter filter_;
};

}  // namespace cal
