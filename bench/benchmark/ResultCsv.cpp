/*
 * Turns step results into CSV lines at the end of a file that successive runs share, quoting the
 * free-text columns and leaving a cell blank where a step has no such figure.
 */
#include "benchmark/ResultCsv.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "platform/Error.h"

namespace cal::bench {
namespace {

// Step names and aims may hold commas, as "<100 ms, <=5x" does; the quotes keep each in one cell.
QString quoted(QString text) { return '"' + text.replace('"', "\"\"") + '"'; }
QString ms(double v) { return QString::number(v, 'f', 3); }

}  // namespace

void ResultCsv::append(const QString& file, qint64 transcripts, const QList<StepResult>& results) {
  QFile f(file);
  // An existing file of zero length counts as new too and gets the header.
  const bool fresh = !f.exists() || f.size() == 0;
  if (!f.open(QIODevice::Append | QIODevice::Text)) throw Error("No se puede escribir " + file);
  QTextStream out(&f);
  if (fresh)
    out << "transcripts,step,runs,ours_median_ms,ours_min_ms,ours_max_ms,reference_median_ms,reference_min_ms,"
           "reference_max_ms,ratio,aims,met,peak_mb\n";
  for (const StepResult& r : results) {
    // The cells stand in the header's order, so a column added to one has to be added to the other
    // at the same place.
    const QStringList row = {QString::number(transcripts),
                             quoted(r.name),
                             QString::number(r.runs),
                             r.built ? ms(r.ours.median) : QString(),
                             r.built ? ms(r.ours.min) : QString(),
                             r.built ? ms(r.ours.max) : QString(),
                             ms(r.plain.median),
                             ms(r.plain.min),
                             ms(r.plain.max),
                             r.built && r.hasRatio ? QString::number(r.ratio, 'f', 3) : QString(),
                             quoted(r.aims),
                             r.built ? (r.met ? "met" : "missed") : "not built",
                             QString::number(r.peakMegabytes, 'f', 1)};
    out << row.join(',') << '\n';
  }
}

}  // namespace cal::bench
