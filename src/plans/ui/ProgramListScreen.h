#pragma once
#include "widgets/SearchScreen.h"
#include "plans/ProgramFilter.h"

namespace cal {
class Database;

// What the program search and the plan copying share: the list wcarrer of
// the establishment's programs, the filter fields above it (those a form
// holds of TIPOTITULO1, DESCRIPCIO1, DESCRIPCIO2, NORMAPROB1, NORMARATIF1,
// NROINSCRIP1, VALIDEZNAC1 and DESCRIP1) and withdrawn programs on grey.
class ProgramListScreen : public SearchScreen {
  Q_OBJECT
 public:
  ProgramListScreen(Database& db, QWidget* caller, std::function<bool()> callerAtRest, const QString& cue,
                    const QString& anexo);

  // The criteria as the filter fields hold them.
  ProgramFilter typedFilter() const;

 protected:
  // Call after setupUi. `whiteColumn` is a column drawn white on every row
  // (-1 for none).
  void setUp(QList<GridColumn> columns, int whiteColumn);
  static GridColumn column(const char* header, const char* field);
  // Whether withdrawn programs stay off the list.
  virtual bool activeOnly() const { return false; }

  bool keep(const Record& row) const override;
  void clearFilterFields() override;
  QColor rowColour(const Record& row) const override;

 private:
  Database& db_;
  QString cue_, anexo_;
};

}  // namespace cal
