#pragma once
#include <QPointer>
#include <memory>

#include "widgets/RecordScreen.h"
#include "widgets/SearchSlot.h"
#include "catalogues/QuickAddCaller.h"
#include "printing/ui/PrintingScreen.h"
#include "transcripts/EditorControls.h"
#include "transcripts/TranscriptSession.h"
#include "transcripts/ui/ProgramChooser.h"
#include "transcripts/ui/TranscriptSearch.h"

namespace Ui {
class TranscriptEditor;
}

namespace cal {
class Database;
class HeaderFields;
class YearGrids;

// analiticos, "Carga de Certificados Analíticos": one student's transcript
// of one program of the principal establishment, its header above and its
// seven year grids below. A thin form over TranscriptSession, which holds the
// working tables and does every step; this screen reads its controls, asks
// the questions and shows the messages.
class TranscriptEditor : public RecordScreen, public QuickAddCaller {
  Q_OBJECT
 public:
  TranscriptEditor(Database& db, QWidget* opener);
  ~TranscriptEditor() override;

  TranscriptSession& session() { return session_; }
  YearGrids* grids() const { return grids_; }
  // The chooser while it is open.
  ProgramChooser* chooser() const { return chooser_.get(); }
  // The transcript search while it is open.
  TranscriptSearch* search() const { return search_.get(); }
  // The printing screen "Imprimir" opened, while it is open.
  PrintingScreen* printing() const { return printing_; }

  // QuickAddCaller
  QWidget* widget() override { return this; }
  void refillGradeLists(const QString& column, const Entries& entries) override;
  void setAskingRowCode(const QString& column, const QString& solapa, qint64 code) override;
  void restoreAskingRow(const QString& column, const QString& solapa) override;
  void refillDocumentTypes(const Entries& entries) override;
  void selectDocumentType(qint64 code) override;
  void restoreDocumentType() override;

 protected:
  void afterOpen() override;
  QList<QWidget*> inputFields() const override;
  void agregar() override;
  void modificar() override;
  void guardar() override;
  void cancelar() override;
  void darDeBaja() override;
  void buscar() override;

 private:
  void setUpFields();
  void apply(const EditorControls& c);
  void showHeader();
  void showAverage(double average);
  Record typedHeader();
  TranscriptKey typedKey();
  void fillDocumentTypes();
  void chooseProgram();
  void openQuickAdd(const QString& name, const QString& page);
  void documentTypeChosen(int index);
  // The search's hand-back, the box "Finalizado" and the plan check.
  void takeFromSearch(const Record& row);
  void finalizadoChanged(bool ticked);
  void synchronisePlan();
  // "Imprimir", and the header as the printing left it.
  void imprimir();
  void printingClosed();

  Database& db_;
  TranscriptSession session_;
  std::unique_ptr<Ui::TranscriptEditor> ui_;
  YearGrids* grids_ = nullptr;
  HeaderFields* header_ = nullptr;
  EditorControls controls_;
  SearchSlot<ProgramChooser> chooser_;
  SearchSlot<TranscriptSearch> search_;
  qint64 typeBeforeOtro_ = 0;
  QPointer<PrintingScreen> printing_;
};

}  // namespace cal
