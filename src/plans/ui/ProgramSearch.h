#pragma once
#include <memory>

#include "plans/ui/ProgramListScreen.h"

namespace Ui {
class ProgramSearch;
}

namespace cal {

// f_buscarr, "Búsqueda de Planes de Estudio": the establishment's programs;
// the chosen one is loaded into the program editor with its whole plan.
class ProgramSearch : public ProgramListScreen {
  Q_OBJECT
 public:
  ProgramSearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest, const QString& cue,
                const QString& anexo);
  ~ProgramSearch() override;

 private:
  std::unique_ptr<Ui::ProgramSearch> ui_;
};

}  // namespace cal
