/*
 * Measures the pending and printed listings at three depths: the query alone, the first page drawn
 * into an image, and the preview window shown. A Request goes through listings::build, and its
 * result through reportData into a ReportRenderer, which the image or the dialog then draws from.
 * Each of them stands beside one of two plain joins that fill a table in the plain connection's
 * own working database.
 */
#include "benchmark/ListingSteps.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "benchmark/BenchInstall.h"
#include "benchmark/PlainStatement.h"
#include "listings/ListingQuery.h"
#include "listings/ListingReport.h"
#include "listings/ui/ListingPreview.h"
#include "platform/ReportRenderer.h"
#include "store/Database.h"

namespace cal::bench {
namespace {

// The same rows by plain SQL; SQLite sorts the names by their bytes, not in
// Spanish order, which the program's own side does.
const char* kPlainPending =
    "SELECT a.*, c.descripci1, t.descrip, e.descripcio, k.descrip FROM main.alumnos a "
    "JOIN main.carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera "
    "JOIN main.tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
    "JOIN main.establecimientos e ON e.cue = a.cue AND e.anexo = a.anexo "
    "JOIN main.copias k ON k.codigo = a.copia "
    "WHERE a.cue = ? AND a.anexo = ? AND a.fechaotor IS NOT NULL AND a.fechaimpr IS NULL "
    "ORDER BY a.apellido, a.nombres";
// Gives one row per printing rather than per transcript, annulled ones included, and takes the
// copy kind from the printing instead of the transcript. Two of the columns are called descrip;
// CREATE TABLE AS makes such names unique.
const char* kPlainPrinted =
    "SELECT a.*, c.descripci1, t.descrip, e.descripcio, k.descrip, i.papelserie, i.papelnumer, i.anuladofec, "
    "i.impresofec FROM main.alumnos a "
    "JOIN main.carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera "
    "JOIN main.tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
    "JOIN main.establecimientos e ON e.cue = a.cue AND e.anexo = a.anexo "
    "JOIN main.impresiones i ON i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc "
    "AND i.documento = a.documento AND i.carrera = a.carrera "
    "JOIN main.copias k ON k.codigo = i.cod_copia "
    "WHERE a.cue = ? AND a.anexo = ? AND i.impresofec IS NOT NULL "
    "ORDER BY c.descripci1, a.apellido, a.nombres";

}  // namespace

QList<Step> ListingSteps::steps() {
  // Refers to the BenchInstall itself, so the lambdas that capture it stay valid after steps()
  // returns, for as long as the install lives.
  BenchInstall& in = install_;
  auto plain = [&in](const char* sql) {
    return [&in, sql](int) {
      // The table of the run before would make the CREATE fail.
      in.plain().exec("DROP TABLE IF EXISTS work.wanaliticos");
      PlainStatement st(in.plain().raw(), std::string("CREATE TABLE work.wanaliticos AS ") + sql);
      st.bind(1, in.cue.toStdString()).bind(2, in.anexo.toStdString()).run();
    };
  };
  // The arrangements follow the ORDER BY of the plain statements: by name for the pending, by
  // program and then name for the printed.
  const listings::Request pending{listings::Kind::Pending, "", "", false, 0, listings::Arrangement::Alphabetical};
  const listings::Request printed{listings::Kind::Printed, "", "", false, 0, listings::Arrangement::ByProgram};
  // The request is captured by value, because the parameter is gone by the time the step runs.
  auto query = [&in](listings::Request r) {
    return [&in, r](int) { listings::build(in.db(), r, {}, in.cue, in.anexo); };
  };
  auto preview = [&in](listings::Request r) {
    return [&in, r](int) {
      // As the screen makes it: the keys gathered, the rows read as laid out.
      listings::Listing listing = listings::build(in.db(), r, {}, in.cue, in.anexo);
      // Laid out as the preview lays it out: 100 rows at a time until its
      // first page is whole.
      const report::ReportRenderer renderer(
          listings::layout(r), listings::reportData(in.db(), r, std::move(listing), QDateTime()), true);
      while (!renderer.laidOut() && renderer.pageCount() == 0) renderer.layOut(100);
      // A4 is 297 by 210 mm: 297 / 25.4 * 96 is about 1123 and 210 / 25.4 * 96 about 794. A new
      // QImage holds undefined pixels, hence the white fill before painting.
      QImage page(1123, 794, QImage::Format_RGB32);  // A4 across at 96 dpi
      page.fill(Qt::white);
      QPainter p(&page);
      renderer.drawPage(p, 0, {});
    };
  };
  // The preview window as the listing screen opens it, shown and drawn.
  auto window = [&in](listings::Request r) {
    return [&in, r](int) {
      listings::Listing listing = listings::build(in.db(), r, {}, in.cue, in.anexo);
      // No rows are laid out here, unlike in the preview step; that is left to the dialog, which
      // shares the renderer.
      auto renderer = std::make_shared<report::ReportRenderer>(
          listings::layout(r), listings::reportData(in.db(), r, std::move(listing), QDateTime()), true);
      auto* dialog = new ListingPreview(renderer, nullptr);
      dialog->resize(1000, 700);
      dialog->show();
      QApplication::processEvents();
      // The dialog has no parent to delete it, so it is deleted here, as part of the run.
      delete dialog;
    };
  };
  // Step is filled by position: name, our side, plain side, four fields left empty, then two
  // numbers. A field added to Step ahead of those numbers would shift them. The last two entries
  // leave everything after the plain side at its default.
  return {
      {"listing: pending preview window", window(pending), plain(kPlainPending), {}, {}, {}, {}, 100, 0},
      {"listing: printed preview window", window(printed), plain(kPlainPrinted), {}, {}, {}, {}, 100, 0},
      {"listing: pending query", query(pending), plain(kPlainPending), {}, {}, {}, {}, 100, 3},
      {"listing: printed query", query(printed), plain(kPlainPrinted), {}, {}, {}, {}, 100, 3},
      {"listing: pending preview, first page", preview(pending), plain(kPlainPending)},
      {"listing: printed preview, first page", preview(printed), plain(kPlainPrinted)},
  };
}

}  // namespace cal::bench
