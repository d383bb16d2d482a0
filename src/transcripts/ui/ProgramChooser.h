#pragma once
#include <memory>

#include "plans/ui/ProgramListScreen.h"

namespace Ui {
class ProgramChooser;
}

namespace cal {

// f_buscarr3, "Búsqueda de Planes de  Estudio": the establishment's active
// programs, from which a transcript takes its program. It only lists and
// hands the chosen row back; the editor loads it.
class ProgramChooser : public ProgramListScreen {
  Q_OBJECT
 public:
  ProgramChooser(Database& db, QWidget* caller, std::function<bool()> callerAtRest, const QString& cue,
                 const QString& anexo);
  ~ProgramChooser() override;

 protected:
  bool activeOnly() const override { return true; }

 private:
  std::unique_ptr<Ui::ProgramChooser> ui_;
};

}  // namespace cal
