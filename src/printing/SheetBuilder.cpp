/*
 * Builds the four certificate data sets from the transcript's working tables, all within one call
 * of build(). The checks run first, and a refusal ends the build before any set exists. Otherwise
 * the year tables are read into one list of lines, the header, establishment and program records
 * become facts and then sentences, and the page split decides how many lines go on page 1. Sheets
 * then fills one set per page from that shared material. Writing the sets to a folder is a
 * separate step that takes the finished build.
 */
#include "printing/SheetBuilder.h"

#include <QVariantMap>

#include "printing/CertificateBarcodes.h"
#include "printing/CertificateSentences.h"
#include "printing/CopyKind.h"
#include "printing/Words.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "transcripts/TranscriptKey.h"
#include "transcripts/TranscriptTables.h"

namespace cal {

namespace tt = transcript_tables;

namespace {

QString trimmed(const Record& r, const QString& field) { return r.text(field).trimmed(); }

// The subject line of sets 1 and 2 from a year row, by column name.
QVariantMap subjectLine(const Record& line) {
  QVariantMap m;
  // Columns are read in lower case and stored under upper-case keys, so "fechalta" goes in as
  // "FECHALTA". The keys must match the field names of sets 1 and 2.
  for (const char* f : {"cue", "anexo", "ano", "carrera", "codigo", "descripcio", "fechalta", "fechbaja", "tipodoc",
                        "documento", "asigna", "califica", "califica2", "condicion", "mesasigna", "anoasigna",
                        "establecim", "nrotitulo"})
    m.insert(QString(f).toUpper(), line.value(f));
  return m;
}

// Spreads each value over the rows the set already has. A row appended afterwards would miss them,
// so callers add lines and fillers first.
void fill(SheetSet& set, const QVariantMap& values) {
  for (auto it = values.begin(); it != values.end(); ++it) set.setAll(it.key(), it.value());
}

// What every sheet is filled from, and one fill per sheet.
struct Sheets {
  // These refer to locals of build(), so a Sheets object must not outlive that call.
  const CertificateSentences& s;
  const Record& est;
  const Record& h;
  int copy;
  QVariantMap codes;

  QVariantMap stamps() const {
    return {{"DIRECTOR", est.text("director")}, {"SECRETARIO", est.text("secretario")},
            {"FUNDIRE", est.text("fundire")},   {"FUNSECRE", est.text("funsecre")},
            {"TERDIRE", est.text("terdire")},   {"TERSECRE", est.text("tersecre")}};
  }

  // Subject lines go in before the fillers, so the struck-out rows stand at the foot of the page.
  // An invalid graduation date gives blank text; a valid one prints like 05/03/2017.
  SheetSet one(const QList<QVariantMap>& lines, int fillers, const QDate& graduation) const {
    SheetSet set(1);
    for (const QVariantMap& line : lines) set.append(line);
    for (int i = 0; i < fillers; ++i) set.appendFiller();
    fill(set, codes);
    fill(set, {{"RENG1T1", s.reng1t1()},
               {"RENG2T1", s.reng2t1()},
               {"RENG3T1", s.reng3t1()},
               {"RENG4T1", s.reng4t1()},
               {"RENG5T1", s.reng5t1()},
               {"CARTERA", est.text("cartera")},
               {"AREA", est.text("area")},
               {"NORMATIVA", est.text("normativa")},
               {"COPIA", copy},
               {"CUEANEXO", h.text("cue") + "-" + h.text("anexo")},
               {"NOMBRE", trimmed(h, "apellido") + " " + trimmed(h, "nombres")},
               {"FECHAEGRE", graduation.isValid() ? graduation.toString("dd/MM/yyyy") : QString()},
               {"TITULO", h.text("descarr")}});
    return set;
  }

  SheetSet two(const QList<QVariantMap>& lines, int fillers) const {
    SheetSet set(2);
    for (const QVariantMap& line : lines) set.append(line);
    for (int i = 0; i < fillers; ++i) set.appendFiller();
    fill(set, codes);
    fill(set, stamps());
    fill(set, {{"PROMEDIO", s.promedio()},
               {"OBSERVA", trimmed(h, "observacio")},
               {"RENG3T2", s.reng3t2()},
               {"RENG4T2", s.texto1()},
               {"NORMA", s.norma()},
               {"RATIF", s.ratif()},
               {"INSCRIP", s.inscrip()},
               {"VALINAC", s.valinac()},
               {"EGRESO", s.egreso()},
               {"LIBROFOL", s.librofol()},
               {"PIE", s.pie()},
               {"TEXTO", s.texto()},
               {"TEXTO0", s.texto0()},
               {"TEXTO1", s.texto1()},
               {"TEXTO2", s.texto2()},
               {"COPIA", copy},
               {"PARCIAL", s.parcial()},
               {"PARCIAL2", s.parcial2()}});
    return set;
  }

  SheetSet three() const {
    SheetSet set(3);
    // Page 3 has no subject lines. The one empty row is there so that the fills below have a row
    // to write into.
    set.append({});
    fill(set, codes);
    fill(set, {{"Normajur", est.text("normativa")},
               {"Cartera", est.text("cartera")},
               {"Areadepen", est.text("area")},
               {"Reng1", s.reng1t1()},
               {"Reng2", s.reng2t1()},
               {"Reng3", s.reng3()},
               {"Reng4", s.reng4()},
               {"Reng5", s.reng5()},
               {"Promedio", s.promedio()},
               {"Aprobacion", s.aprobacion()},
               {"Ratifica", s.ratif()},
               {"Inscrip", s.inscrip()},
               {"Validez", s.valinac()},
               {"Fechaegre", s.egreso()},
               {"Libro", s.librofol()},
               {"Texto2", s.pie()},
               {"copia", copy}});
    return set;
  }

  SheetSet four() const {
    SheetSet set(4);
    // One empty row again, to carry the page's values.
    set.append({});
    fill(set, codes);
    fill(set, stamps());
    fill(set, {{"Aprobacion", s.aprobacion()},
               {"Ratifica", s.ratif()},
               {"Inscrip", s.inscrip()},
               {"Validez", s.valinac()},
               {"Fechaegre", s.egreso()},
               {"Libro", s.librofol()},
               {"copia", copy}});
    return set;
  }
};

}  // namespace

// A year table without a single described subject is skipped, so a three-year program is not
// refused for its unused years. Once a year has one, the second count looks at all rows of the
// table, and a null counts as 0.
Refusal SheetBuilder::yearCheck() {
  for (int year = 1; year <= tt::kYears; ++year) {
    const QString table = tt::yearTable(year);
    if (db_.count(table, "trim(coalesce(descripcio, '')) <> ''") == 0) continue;
    // A year with subjects must say, on every line, where and how each was passed.
    if (db_.count(table, "coalesce(establecim, 0) = 0 OR coalesce(condicion, 0) = 0") > 0)
      return Message::error("Debe completar datos de Condicion y Establecimiento");
  }
  return {};
}

bool SheetBuilder::lastPrintedOnTwoPageSeries(const QString& cue, const QString& anexo, qint64 tipodoc,
                                              const QString& documento, qint64 carrera) {
  const TranscriptKey key{cue, anexo, tipodoc, documento, carrera};
  // Annulled prints are left out. Among the rest the highest title number wins, and on a tie the
  // row inserted last. A null series converts to 0 and so answers false; 2016 is false too, 2017
  // is true.
  const QVariant series = db_.scalar(
      "SELECT papelserie FROM impresiones WHERE " + key.where() +
          " AND anulado = 0 ORDER BY nrotitulo DESC, rowid DESC LIMIT 1",
      key.params());
  return series.toLongLong() >= 2017;
}

QString SheetBuilder::catalogueText(const QString& table, const QString& column, const QString& cue,
                                    const QString& anexo, qint64 code) {
  // Withdrawn entries still name what a line was graded or passed with.
  const EstablishmentKey key{cue, anexo};
  // The table and column names are joined into the SQL text, so callers must pass fixed names from
  // the code, never user input. The code is bound after the key's values because its placeholder
  // comes last. With duplicate codes, the rowid order puts the oldest row first.
  return db_
      .scalar("SELECT " + column + " FROM " + table + " WHERE " + key.where() + " AND codigo = ? ORDER BY rowid",
              key.params({code}))
      .toString();
}

Refusal SheetBuilder::refusal(const Request& request, Build& out, Record& est, Record& header) {
  // The order of the checks decides which message the user sees when several would fail.
  if (Refusal year = yearCheck()) return year;

  const auto establishment = db_.first(schema::table("establecimientos"), "work.westablecimientos");
  // With no establishment row an empty record stands in, so the fields below can be read without a
  // null test.
  est = establishment ? *establishment : Record(schema::table("establecimientos"));
  out.coupon = int(est.integer("cupon"));
  if (est.integer("serie") == 0 || est.integer("desde") == 0 || est.integer("hasta") == 0)
    return Message::error("Debe actualizar datos de Serie y Números del Establecimiento");
  out.establishmentSeries = est.integer("serie");
  out.copyCode = copykind::code(request.copyText);
  // A transcript saved by the editor always has one; a print without one
  // would be neither a test print nor a numbered copy.
  if (out.copyCode < 0) return Message::error("Debe seleccionar el Tipo de Copia");

  const auto headerRow = db_.first(tt::header(), "work.walumnos");
  if (!headerRow) return Message::error("Debe seleccionar Alumno");
  header = *headerRow;
  if (request.documentTypeText.trimmed().isEmpty()) return Message::error("Verifique Tipo de Documento");
  return {};
}

CertificateFacts SheetBuilder::facts(const Record& h, const Record& est, const Request& request) {
  // Two sources are used for the program: titles and title kind come from the working copy, while
  // the norms, registration number and validity come from the stored table, found by the header's
  // establishment and program code. If either row is absent, an empty record takes its place.
  const auto programCopy = db_.first(schema::table("carreras"), "work.wcarreras");
  const Record program = programCopy ? *programCopy : Record(schema::table("carreras"));
  const auto storedProgram =
      db_.first(schema::table("carreras"), "carreras", EstablishmentKey::where() + " AND codigo = ?",
                EstablishmentKey::of(h).params({h.integer("carrera")}));
  const Record norms = storedProgram ? *storedProgram : Record(schema::table("carreras"));

  CertificateFacts f;
  f.surname = h.text("apellido");
  f.names = h.text("nombres");
  f.placeOfBirth = h.text("lugarnac");
  f.birthDate = h.date("fechanac");
  f.graduationDate = h.date("fechagre");
  f.emissionDate = request.emissionDate;
  f.documentNumber = h.text("documento");
  f.registerBook = h.text("libromatr");
  f.record = h.text("acta");
  f.folio = h.text("foliolibr");
  f.average = h.number("promedio");
  f.documentTypeText = request.documentTypeText.trimmed();
  f.programTitle = program.text("descripci1");
  f.equivalenceText = program.text("descripci2");
  f.titleKind = db_.scalar("SELECT descrip FROM tipotitu WHERE codigo = ?", {program.integer("tipotitulo")})
                    .toString();
  f.approvalNorm = norms.text("normaprob");
  f.ratificationNorm = norms.text("normaratif");
  f.registrationNumber = norms.text("nroinscrip");
  f.nationalValidity = norms.text("valideznac");
  f.establishmentName = est.text("descripcio");
  f.address = est.text("domicilio");
  f.city = est.text("ciudad");
  f.provinceCode = int(est.integer("provincia"));
  // Looks up by the code set just above, so the two assignments must stay in this order.
  f.provinceName = db_.scalar("SELECT descrip FROM provincias WHERE codigo = ?", {f.provinceCode}).toString();
  f.establishmentCue = est.text("cue");
  f.establishmentAnexo = est.text("anexo");
  return f;
}

// Takes the list by value, so sorting leaves the caller's lines in the order they were read. Lines
// of years 2, 1, 2 come out as 1, 2, 2, with the two of year 2 in their former order.
QList<QVariantMap> SheetBuilder::lineOrder(QList<Record> lines) {
  // The lines ordered by year; a year's lines keep their order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Record& a, const Record& b) { return a.integer("ano") < b.integer("ano"); });
  QList<QVariantMap> ordered;
  for (const Record& r : lines) {
    QVariantMap m = subjectLine(r);
    const QString cue = r.text("cue"), anexo = r.text("anexo");
    // Catalogues are searched under the line's own cue and anexo, not the header's.
    const QString gradeType = catalogueText("tipocali", "descrip", cue, anexo, r.integer("califica2"));
    const double grade = r.number("califica");
    m.insert("DESCALIF", gradeType);
    m.insert("DESCONDI2", catalogueText("condicion", "descrip", cue, anexo, r.integer("condicion")));
    m.insert("DESCONDI", m.value("DESCONDI2"));
    m.insert("DESESTABLE", catalogueText("grillaestable", "descrip2", cue, anexo, r.integer("establecim")));
    m.insert("DESNOTA", words::grade(grade, gradeType));
    // Must follow the inserts above, because inserting an existing key replaces its value: the
    // month, year and establishment already stored give way to zeros and dashes. A grade of 0 with
    // a blank grade type is such a line.
    if (words::ungraded(grade, gradeType)) {
      m.insert("MESASIGNA", 0);
      m.insert("ANOASIGNA", 0);
      m.insert("DESESTABLE", QString(14, '-'));
    }
    ordered.append(m);
  }
  return ordered;
}

SheetBuilder::Build SheetBuilder::build(const Request& request) {
  Build out;
  Record est(schema::table("establecimientos"));
  Record h(tt::header());
  out.refusal = refusal(request, out, est, h);
  if (!out.built()) return out;
  // Runs only after the checks pass, so a refused build leaves the working header untouched.
  db_.exec("UPDATE work.walumnos SET destipo = ?", {request.documentTypeText.trimmed()});

  QList<Record> lines;
  // One counter per year table, indexed by year - 1, so kYears must not exceed 7.
  std::array<int, 7> withText{};
  QList<int> years;
  for (int year = 1; year <= tt::kYears; ++year)
    for (const Record& r : db_.records(tt::yearRow(), tt::yearTable(year), "ORDER BY rowid")) {
      // Counted before the cue test, so a described row without a usable cue still counts for the
      // page split although it is not printed.
      if (!r.text("descripcio").trimmed().isEmpty()) ++withText[year - 1];
      // Text that is blank or not a number converts to 0, which drops the row.
      if (r.text("cue").trimmed().toLongLong() <= 0) continue;
      lines.append(r);
    }

  const CertificateFacts f = facts(h, est, request);
  const CertificateSentences s(f);
  // The last print is looked up only for the four-page form; for other forms the condition is
  // false before the query runs.
  const int capacity = PageSplit::capacityFor(
      request.form, request.form == PageSplit::Form::FourPage &&
                        lastPrintedOnTwoPageSeries(h.text("cue"), h.text("anexo"), h.integer("tipodoc"),
                                                   h.text("documento"), h.integer("carrera")));
  for (const Record& r : lines) years.append(int(r.integer("ano")));
  out.split = PageSplit::compute(request.form, capacity, withText, years);

  const Sheets sheets{s, est, h, out.copyCode,
                      {{"BARRAS", barcodes::document(h.text("documento"), h.text("cue"), h.text("anexo"))},
                       {"BARRAS2", barcodes::program(f.programTitle)}}};
  const QList<QVariantMap> ordered = lineOrder(lines);
  // Keeps the cut inside the list: a split of 30 with 25 lines gives 25, and page 2 then gets no
  // subject lines, only its fillers.
  const int onPageOne = int(std::clamp<qsizetype>(out.split.onPageOne, 0, ordered.size()));
  // The list order is the page order, 1 to 4.
  out.sets = {sheets.one(ordered.mid(0, onPageOne), out.split.fillersPageOne, f.graduationDate),
              sheets.two(ordered.mid(onPageOne), out.split.fillersPageTwo), sheets.three(), sheets.four()};
  return out;
}

// A refused build has no sets and writes nothing. If one set throws, those before it are already
// on the disk.
void SheetBuilder::write(const Build& build, const QString& folder) {
  for (const SheetSet& set : build.sets) set.write(folder);
}

}  // namespace cal
