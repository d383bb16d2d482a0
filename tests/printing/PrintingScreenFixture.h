#pragma once
#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>

#include "printing/ReportFolder.h"
#include "printing/ui/CertificateViewer.h"
#include "printing/ui/PrintingScreen.h"
#include "transcripts/EditorFixture.h"

namespace cal::test {

// The real transcript editor on a transcript of program 1 (three subjects
// over two years), whose "Imprimir" opens the real printing screen; the
// viewer's print dialog is replaced by one that prints to a PDF file.
class PrintingScreenFixture : public EditorFixture {
 protected:
  static constexpr const char* kDocument = "30111222";

  void SetUp() override {
    EditorFixture::SetUp();
    db().exec("UPDATE establecimientos SET serie = 2016, desde = 1, hasta = 500, cupon = 1");
    // What the program's start does.
    reportfolder::install();
    CertificateViewer::setPrinterChooser([this](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf());
      return true;
    });
  }
  void TearDown() override {
    CertificateViewer::setPrinterChooser({});
    for (CertificateViewer* v : openWindows<CertificateViewer>()) v->close();
    QApplication::processEvents();
    for (PrintingScreen* s : openWindows<PrintingScreen>()) delete s;
  }

  // The student's transcript: closed or not, with the copy kind's code.
  void transcript(bool closed, int copia) {
    header(1, kDocument, 1,
           {{"cerrado", closed ? 1 : 0},
            {"copia", copia},
            {"fechanac", QDate(2000, 3, 5)},
            {"fechagre", QDate(2018, 12, 15)},
            {"fechaotor", QDate(2019, 2, 1)}});
    line(1, kDocument, 1, 1, 1, 8, "MATEMATICA");
    line(1, kDocument, 1, 1, 2, 0, "LENGUA");
    line(1, kDocument, 1, 2, 3, 9, "FISICA");
  }

  // A stored printing of the student (or of another one) on a paper form.
  void printed(const QString& document, qint64 series, qint64 number, const QList<int>& pages, int anulado = 0) {
    QVariantMap row{{"cue", kCue},        {"anexo", kAnexo},     {"tipodoc", 1},
                    {"documento", document}, {"carrera", 1},      {"nrotitulo", 1},
                    {"papelserie", series}, {"papelnumer", number}, {"impreso", anulado ? 0 : 1},
                    {"anulado", anulado},   {"cod_copia", 1}};
    for (int p : pages) row.insert(QString("imprepag%1").arg(p), 1);
    m.insert("impresiones", row);
  }

  // "Imprimir" on the editor: the printing screen it opened.
  PrintingScreen* print() {
    TranscriptEditor* e = open();
    editor = e;
    m.messages.clear();
    click(e, "imprime");
    return e->printing();
  }

  // A page pressed, shown in the viewer and printed to PDF; the viewer closed.
  void printPage(PrintingScreen* s, int page) {
    m.messages.clear();
    click(s, QString("HOJA%1").arg(page).toLatin1().constData());
    ASSERT_TRUE(s->viewer()) << "page " << page << ": " << m.messages.last().toStdString();
    s->viewer()->print();
    s->viewer()->close();
    QApplication::processEvents();
  }

  // Shown and enabled, as "text|locked" for entry fields.
  static QString field(QWidget* s, const char* name) {
    return edit(s, name)->text() + (fields::isLocked(edit(s, name)) ? "|locked" : "|open");
  }
  static bool shown(QWidget* s, const char* name) { return !s->findChild<QWidget*>(name)->isHidden(); }
  // The four "Impreso" labels, as "1 3" for pages 1 and 3.
  static QString labels(QWidget* s) {
    QStringList out;
    for (int p = 1; p <= 4; ++p)
      if (shown(s, QString("labelpag%1").arg(p).toLatin1().constData())) out << QString::number(p);
    return out.join(' ');
  }

  // The student's ledger rows as "series/number:flags:anulado".
  QStringList ledger(const QString& document = kDocument) {
    QStringList out;
    for (const QVariantList& r : db().rows(
             "SELECT papelserie, papelnumer, imprepag1, imprepag2, imprepag3, imprepag4, anulado, impreso"
             " FROM impresiones WHERE documento = ? ORDER BY rowid",
             {document}))
      out << QString("%1/%2:%3%4%5%6:%7%8")
                 .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                      r[5].toString(), r[6].toInt() ? "A" : "", r[7].toInt() ? "I" : "");
    return out;
  }
  // impreso of the stored transcript and of the editor's header copy.
  QString printedState() {
    return db().scalar("SELECT impreso FROM alumnos WHERE documento = ?", {kDocument}).toString() + "/" +
           db().scalar("SELECT impreso FROM work.walumnos").toString();
  }

  QString pdf() const { return pdfs.filePath("page.pdf"); }

  QTemporaryDir pdfs;
  TranscriptEditor* editor = nullptr;
};

}  // namespace cal::test
