#pragma once
#include <memory>

#include "plans/ui/ProgramListScreen.h"

namespace Ui {
class PlanCopySearch;
}

namespace cal {

// f_buscarr4, "Búsqueda para Replicar  Planes de Estudio": the establishment's
// programs; the chosen one's subjects replace the pages of the program being
// added.
class PlanCopySearch : public ProgramListScreen {
  Q_OBJECT
 public:
  PlanCopySearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest, const QString& cue,
                 const QString& anexo);
  ~PlanCopySearch() override;

 private:
  std::unique_ptr<Ui::PlanCopySearch> ui_;
};

}  // namespace cal
