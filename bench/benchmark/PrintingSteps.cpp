/*
 * Measures a certificate in three steps: building its four sheet sets, opening page 1 in the
 * viewer, and drawing all four pages into a PDF. The before hooks load a transcript and, for the
 * viewer and the PDF, build the sets too, so that these steps find them ready in Shared. The plain
 * side is the same for all three: it reads the certificate's rows and draws nothing.
 */
#include "benchmark/PrintingSteps.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <stdexcept>

#include "benchmark/BenchInstall.h"
#include "benchmark/PlainStatement.h"
#include "platform/Messages.h"
#include "platform/ReportLayoutParser.h"
#include "platform/ReportRenderer.h"
#include "printing/ReportChoice.h"
#include "printing/ReportFolder.h"
#include "printing/SheetBuilder.h"
#include "printing/ui/CertificateViewer.h"
#include "store/Database.h"
#include "transcripts/TranscriptSession.h"

namespace cal::bench {
namespace {

// The rows a certificate is made of, read the plainest way: the student's
// header, the program, the establishment, and the grade lines with the texts
// of their condition and establishment.
const char* kPlainCertificate =
    "SELECT a.*, c.*, e.* FROM main.alumnos a "
    "JOIN main.carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera "
    "JOIN main.establecimientos e ON e.cue = a.cue AND e.anexo = a.anexo "
    "WHERE a.cue = ? AND a.anexo = ? AND a.tipodoc = ? AND a.documento = ? AND a.carrera = ?";
// The left joins keep a grade line whose condition or establishment has no row in its table; its
// text is then null.
const char* kPlainLines =
    "SELECT l.*, k.descrip, g.descrip2 FROM main.analitico l "
    "LEFT JOIN main.condicion k ON k.cue = l.cue AND k.anexo = l.anexo AND k.codigo = l.condicion "
    "LEFT JOIN main.grillaestable g ON g.cue = l.cue AND g.anexo = l.anexo AND g.codigo = l.establecim "
    "WHERE l.cue = ? AND l.anexo = ? AND l.tipodoc = ? AND l.documento = ? AND l.carrera = ? "
    "ORDER BY l.ano, l.asigna";

// Margins in centimetres, one for each page, so page 1 is at index 0.
const double kDefaultTop[] = {5.6, 1.4, 5.6, 1.4};
const double kDefaultLeft[] = {1.9, 1.9, 0.6, 0};

}  // namespace

// Keeps the session, the two statements and the latest sheet sets across runs. The statements are
// prepared once on the plain connection, so the BenchInstall must outlive this object.
struct PrintingSteps::Shared {
  explicit Shared(BenchInstall& in)
      : install(in),
        session(in.db()),
        header(in.plain().raw(), kPlainCertificate),
        lines(in.plain().raw(), kPlainLines) {
    reportfolder::install();
    session.open();
  }
  BenchInstall& install;
  TranscriptSession session;
  PlainStatement header, lines;
  SheetBuilder::Build build;
  QWidget screen;  // stands for the printing screen the viewer disables
  QTemporaryDir output;

  // Goes round the install's transcripts: with three of them, runs 0 to 4 take 0, 1, 2, 0, 1. The
  // list must not be empty, as its size is the divisor.
  const TranscriptKey& key(int run) const { return install.open[run % install.open.size()]; }
  void load(int run) { session.load(key(run)); }
  // Always a four-page form: it is the one with all four sheets.
  void buildSets() {
    // The call names no transcript, so load() has to come first. The result replaces the sets of
    // the run before.
    build = SheetBuilder(install.db()).build({PageSplit::Form::FourPage, "Original", "D.N.I.", QDate(2024, 3, 1)});
    if (!build.built()) throw std::runtime_error("the sheet sets were not built: " + build.refusal->text.toStdString());
  }
  // The file depends on the coupon found by the latest build, so buildSets() must have run.
  QString layout(int page) const {
    return reportfolder::path(reportchoice::file(page, 2016, false, build.coupon != 0));
  }
  void readPlain(int run) {
    const TranscriptKey& k = key(run);
    // Both statements take the same five key parts in the same order. The reset comes first, since
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    for (PlainStatement* st : {&header, &lines}) {
      st->reset()
          .bind(1, k.cue.toStdString())
          .bind(2, k.anexo.toStdString())
          .bind(3, sqlite3_int64(k.tipodoc))
          .bind(4, k.documento.toStdString())
          .bind(5, sqlite3_int64(k.carrera))
          .run();
    }
  }
};

PrintingSteps::PrintingSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
PrintingSteps::~PrintingSteps() = default;

QList<Step> PrintingSteps::steps() {
  Shared& s = *s_;
  const auto plain = [&s](int run) { s.readPlain(run); };
  const auto loadAndBuild = [&s](int run) {
    s.load(run);
    s.buildSets();
  };

  Step sets{"printing: build the four sheet sets", [&s](int) { s.buildSets(); }, plain};
  // Loading is left to the hook, so the step itself is the building alone.
  sets.beforeOurs = [&s](int run) { s.load(run); };
  sets.aimMs = 200;
  sets.aimRatio = 0;

  Step viewer{"printing: open page 1 in the viewer",
              [&s](int) {
                ViewerPage page;
                page.reportPath = s.layout(1);
                page.topCm = kDefaultTop[0];
                page.leftCm = kDefaultLeft[0];
                page.data = s.build.sets[0].data();
                CertificateViewer* v = CertificateViewer::open(page, messages(), &s.screen);
                if (!v) throw std::runtime_error("the viewer did not open");
                QApplication::processEvents();
                v->close();
                // A widget that deletes itself on closing does so through a deferred event, which
                // processEvents() may leave waiting. Sending it here lets such a viewer go before
                // the next run.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              },
              plain};
  viewer.beforeOurs = loadAndBuild;
  viewer.aimMs = 200;
  viewer.aimRatio = 0;

  Step pdf{"printing: four-page certificate to PDF",
           [&s](int run) {
             QPdfWriter writer(QDir(s.output.path()).filePath(QString("certificado%1.pdf").arg(run)));
             writer.setResolution(1200);
             // Declared after the writer and so destroyed before it, which ends the painting while
             // the writer still exists.
             QPainter painter;
             for (int page = 1; page <= 4; ++page) {
               const report::ReportRenderer r(report::loadLayout(s.layout(page)), s.build.sets[page - 1].data());
               writer.setPageLayout(r.pageLayout());
               // Painting begins once, on page 1; the later pages are added with newPage(). The
               // page layout is set before either call because it applies to the page about to
               // start.
               if (page == 1 ? !painter.begin(&writer) : !writer.newPage())
                 throw std::runtime_error("the PDF could not be written");
               // The offsets go in as twips, 1440 to the inch: 5.6 cm is about 3175.
               r.drawPage(painter, 0,
                          {report::Margins::twipsFromCm(kDefaultLeft[page - 1]),
                           report::Margins::twipsFromCm(kDefaultTop[page - 1])});
             }
           },
           plain};
  pdf.beforeOurs = loadAndBuild;
  pdf.aimMs = 200;
  pdf.aimRatio = 0;
  return {sets, viewer, pdf};
}

}  // namespace cal::bench
