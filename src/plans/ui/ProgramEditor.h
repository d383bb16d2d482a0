#pragma once
#include <QString>
#include <memory>

#include "widgets/FormBinder.h"
#include "widgets/RecordScreen.h"
#include "widgets/SearchSlot.h"
#include "plans/Programs.h"
#include "plans/StudyPlan.h"
#include "plans/WorkingPlan.h"
#include "plans/ui/PlanCopySearch.h"
#include "plans/ui/ProgramSearch.h"

namespace Ui {
class ProgramEditor;
}

namespace cal {
class Database;
class RecordGrid;
class YearPages;

// The program editor carreras, "Planes de Estudio": the principal
// establishment's degree programs with their study plans on seven year
// pages. Programs and subjects are never deleted, only withdrawn.
class ProgramEditor : public RecordScreen {
  Q_OBJECT
 public:
  ProgramEditor(Database& db, QWidget* opener);
  ~ProgramEditor() override;

  // The grid of a year page (1 to 7).
  RecordGrid* grid(int year) const;
  // The searches opened by "Buscar" and "Copiar Asignaturas", while open.
  ProgramSearch* search() const { return search_.get(); }
  PlanCopySearch* planCopy() const { return planCopy_.get(); }

 protected:
  void afterOpen() override;
  QList<QWidget*> inputFields() const override;
  void agregar() override;
  void modificar() override;
  void guardar() override;
  void darDeBaja() override;
  void buscar() override;
  void cancelar() override;
  void ownButtons(ButtonState state) override;

 private:
  void copiarAsignaturas();
  void load(const QString& cue, const QString& anexo, qint64 codigo);
  void copyFrom(const QString& cue, const QString& anexo, qint64 codigo);
  void showProgram();
  void showPages();
  void readHeader();
  void cellLeft(int year, int row, int column);
  void edited(int year, int row, int column);
  // Writes a changed line into its year table and redraws it.
  void putLine(int year, int row, const Record& line);
  void appendLine(int year);
  void atRest();
  binder::Controls headerControls() const;

  Database& db_;
  Programs ops_;
  WorkingPlan pages_;
  std::unique_ptr<Ui::ProgramEditor> ui_;
  YearPages* grids_ = nullptr;
  QString cue_, anexo_;
  SearchSlot<ProgramSearch> search_;
  SearchSlot<PlanCopySearch> planCopy_;
};

}  // namespace cal
