#pragma once
#include <QPointer>
#include <memory>

#include "widgets/TaskScreen.h"
#include "printing/PrintingSession.h"
#include "printing/ui/CertificateViewer.h"

namespace Ui {
class PrintingScreen;
}

namespace cal {
class Database;

// impresion, "Impresión de Certificados Analíticos": the transcript on the
// editor printed page by page on one numbered paper form. The form and the
// kind of print are settled here, each page button opens the page in the
// viewer (which records it once its print dialog is accepted), a page
// already printed asks the reprint question, a form can be annulled, and the
// print margins are kept. A thin form over PrintingSession.
class PrintingScreen : public TaskScreen {
  Q_OBJECT
 public:
  PrintingScreen(Database& db, QWidget* opener, const SheetBuilder::Request& request, SheetBuilder::Build build,
                 bool closed);
  ~PrintingScreen() override;

  PrintingSession& session() { return session_; }
  // The viewer of the last page press while it is open.
  CertificateViewer* viewer() const { return viewer_; }

  // The steps behind the controls, as a user's click or leaving a box runs them.
  void pressPage(int page);
  void seriesLeft();
  void numberLeft();
  void marginLeft();
  void resetMargins();
  void confirmAnnulment();
  void salir();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showState();
  void showMargins(const PrintMargins& m);
  PrintMargins typedMargins() const;
  void readPaperForm();
  void chooseKind(int index);
  void annulmentTicked(bool ticked);
  void offerAnnulment();
  void openViewer(int page, const PrintingSession::Press& press);
  void viewerClosed();

  std::unique_ptr<Ui::PrintingScreen> ui_;
  PrintingSession session_;
  QPointer<CertificateViewer> viewer_;
};

}  // namespace cal
