#pragma once
#include <QDate>
#include <QString>

class QWidget;

namespace cal {
class Database;
class PrintingScreen;

// The transcript editor's "Imprimir": builds the four certificate sheet
// sets from the transcript on the editor, writes them into the working
// folder and opens the printing screen over the editor. A check that fails
// is told and nothing opens.
class CertificatePrint {
 public:
  struct Fields {
    QString copyText;          // the copy kind shown in "Copia:"
    QString documentTypeText;  // the document type shown
    QDate emissionDate;        // "Fecha Emisión Analítico"
    bool closed = false;       // "Finalizado"
  };

  // The printing screen opened, or nullptr when refused.
  static PrintingScreen* start(Database& db, QWidget* editor, const Fields& fields);
};

}  // namespace cal
