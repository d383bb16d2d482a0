/*
 * Carries out the editor's steps as direct SQL between the stored tables in `main` and the scratch
 * tables in `work`. load() and choose() fill one working table per year, gradeEveryLine() changes
 * them in place, and saveNew() and changeKey() write them back through writeLines(). The
 * statements are prepared once and share positional parameters, so column order ties the SQL to
 * the binding code. The constructor has to create the working tables before it prepares anything
 * that names them.
 */
#include "benchmark/PlainEditor.h"

#include <array>

#include "store/Schema.h"

namespace cal::bench {
namespace {

constexpr int kYears = 7;
// Year n is at index n - 1, and clearYear, insYear and readYear are filled in this same order.
const char* kYearTables[kYears] = {"wprimero", "wsegundo", "wtercero", "wcuarto", "wquinto", "wsexto", "wseptimo"};
// Five placeholders in the order bindKey() fills them. A statement with other parameters before
// this condition has to pass bindKey() a later first index.
const char* kKey = "cue = ? AND anexo = ? AND tipodoc = ? AND documento = ? AND carrera = ?";

std::string s(const QString& q) { return q.toStdString(); }

QList<schema::Field> yearFields() {
  QList<schema::Field> f = schema::table("asignaturas").fields;
  // Each entry is a name and a kind: C is text, N a whole number, and R an N with 2 decimals,
  // which table() turns into a REAL column.
  for (const char* extra : {"tipodoc N", "documento C", "asigna N", "califica R", "califica2 N", "condicion N",
                            "mesasigna N", "anoasigna N", "establecim N", "nrotitulo N", "descondi C", "desestabl C"}) {
    const QStringList w = QString(extra).split(' ');
    f.append({w[0], w[1] == "C" ? schema::Type::C : schema::Type::N, 1, w[1] == "R" ? 2 : 0});
  }
  return f;
}

std::string table(const std::string& name, const QList<schema::Field>& fields, const QStringList& before = {},
                  const QStringList& after = {}) {
  // Columns come out as `before`, `fields`, `after`. The order matters because several inserts
  // name no columns and fill by position: wcarrer, for example, takes destituto first and then
  // c.*.
  std::string cols;
  auto add = [&cols](const QString& name, const char* type) {
    if (!cols.empty()) cols += ", ";
    cols += '"' + s(name) + "\" " + type;
  };
  for (const QString& b : before) add(b, "TEXT NOT NULL DEFAULT ''");
  // A field that is neither C nor N becomes TEXT that may be NULL; the others are NOT NULL with a
  // default.
  for (const schema::Field& f : fields)
    add(f.name, f.type == schema::Type::C   ? "TEXT NOT NULL DEFAULT ''"
                : f.type == schema::Type::N ? (f.decimals ? "REAL NOT NULL DEFAULT 0" : "INTEGER NOT NULL DEFAULT 0")
                                            : "TEXT");
  for (const QString& a : after) add(a, "TEXT NOT NULL DEFAULT ''");
  return "DROP TABLE IF EXISTS work." + name + "; CREATE TABLE work." + name + " (" + cols + ");";
}

std::string marks(int n) {
  // marks(3) gives "?, ?, ?".
  std::string m;
  for (int i = 0; i < n; ++i) m += i ? ", ?" : "?";
  return m;
}

// The key's condition, its columns behind `alias.` when given.
std::string where(const char* alias = "") {
  // With alias "a" the condition starts "a.cue = ? AND a.anexo = ?". The joins need this, since
  // the joined tables have columns of the same names and a bare cue would be ambiguous.
  if (!*alias) return kKey;
  std::string out;
  for (const QString& part : QString(kKey).split(" AND "))
    out += (out.empty() ? "" : " AND ") + std::string(alias) + "." + s(part);
  return out;
}

}  // namespace

// All statements, compiled in the constructor against tables that must already exist. Working
// tables are dropped and recreated later; SQLite then recompiles a statement by itself at its next
// step, provided the columns it names are still there.
struct PlainEditor::Statements {
  explicit Statements(sqlite3* db)
      : establishment(db, "SELECT * FROM main.establecimientos WHERE principal = 1 ORDER BY rowid LIMIT 1"),
        insEstablishment(db, "INSERT INTO work.westablecimientos VALUES (" + marks(38) + ")"),
        firstProgram(db, "SELECT codigo FROM main.carreras WHERE cue = ? AND anexo = ? ORDER BY rowid LIMIT 1"),
        firstLine(db, "SELECT tipodoc, documento FROM main.analitico WHERE cue = ? AND anexo = ? AND carrera = ? "
                      "ORDER BY carrera, tipodoc, documento, ano, asigna LIMIT 1"),
        lines(db, "SELECT cue, anexo, ano, carrera, asigna, descripcio, fechalta, fechbaja, califica, califica2, "
                  "condicion, mesasigna, anoasigna, establecim FROM main.analitico WHERE " + where() +
                  " AND ano BETWEEN 1 AND 7 ORDER BY ano, asigna"),
        clearHeader(db, "DELETE FROM work.walumnos"),
        header(db, "SELECT a.*, t.descrip, c.descripci1 FROM main.alumnos a JOIN main.tipodoc t ON t.cue = a.cue AND "
                   "t.anexo = a.anexo AND t.codigo = a.tipodoc JOIN main.carreras c ON c.cue = a.cue AND "
                   "c.anexo = a.anexo AND c.codigo = a.carrera WHERE " + where("a") + " ORDER BY a.rowid"),
        insHeader(db, "INSERT INTO work.walumnos VALUES (" + marks(29) + ")"),
        clearProgram(db, "DELETE FROM work.wcarreras"),
        program(db, "SELECT * FROM main.carreras WHERE cue = ? AND anexo = ? AND codigo = ? ORDER BY rowid LIMIT 1"),
        insProgram(db, "INSERT INTO work.wcarreras VALUES (" + marks(14) + ")"),
        insPrinting(db, "INSERT INTO work.wimpresiones (cue, anexo, tipodoc, documento, carrera) VALUES (?, ?, ?, ?, ?)"),
        fillList(db, "INSERT INTO work.wcarrer SELECT t.descrip, c.* FROM main.carreras c JOIN main.tipotitu t ON "
                     "t.codigo = c.tipotitulo WHERE c.cue = ? AND c.anexo = ? AND c.fechbaja IS NULL ORDER BY c.rowid"),
        readList(db, "SELECT * FROM work.wcarrer"),
        anyLine(db, std::string("SELECT 1 FROM main.analitico WHERE ") + kKey + " LIMIT 1"),
        storedLines(db, "SELECT l.ano, l.asigna, coalesce(s.descripcio, ''), l.califica, l.califica2, l.condicion, "
                        "l.mesasigna, l.anoasigna, l.establecim, l.nrotitulo FROM main.analitico l LEFT JOIN "
                        "main.asignaturas s ON s.cue = l.cue AND s.anexo = l.anexo AND s.carrera = l.carrera AND "
                        "s.ano = l.ano AND s.codigo = l.asigna WHERE " + where("l") + " ORDER BY l.ano, l.asigna"),
        planLines(db, "SELECT ano, codigo, descripcio, fechalta, fechbaja FROM main.asignaturas WHERE cue = ? AND "
                      "anexo = ? AND carrera = ? AND fechbaja IS NULL AND ano BETWEEN 1 AND 7 ORDER BY ano, codigo"),
        copies(db, "SELECT codigo, descrip FROM main.copias ORDER BY rowid"),
        headerExists(db, std::string("SELECT 1 FROM main.alumnos WHERE ") + kKey + " LIMIT 1"),
        insAlumno(db, "INSERT INTO main.alumnos (cue, anexo, tipodoc, documento, carrera, apellido, nombres, "
                      "lugarnac, fechanac, promedio, libromatr, foliolibr, acta, copia, fechalta) VALUES (" +
                          marks(15) + ")"),
        insLine(db, "INSERT INTO main.analitico (cue, anexo, tipodoc, documento, carrera, ano, asigna, descripcio, "
                    "califica, califica2, condicion, mesasigna, anoasigna, establecim, fechalta) VALUES (" +
                        marks(15) + ")"),
        removeHeader(db, std::string("DELETE FROM main.alumnos WHERE ") + kKey),
        removeLines(db, std::string("DELETE FROM main.analitico WHERE ") + kKey),
        movePrintings(db, std::string("UPDATE main.impresiones SET tipodoc = ?, documento = ?, carrera = ? WHERE ") + kKey),
        moveHeader(db, std::string("UPDATE main.alumnos SET tipodoc = ?, documento = ?, carrera = ? WHERE ") + kKey),
        moveLines(db, std::string("UPDATE main.analitico SET tipodoc = ?, documento = ?, carrera = ? WHERE ") + kKey),
        writeHeader(db, std::string("UPDATE main.alumnos SET apellido = ?, nombres = ?, lugarnac = ?, fechanac = ?, "
                                    "promedio = ?, libromatr = ?, foliolibr = ?, acta = ?, copia = ? WHERE ") + kKey),
        writeLine(db, std::string("UPDATE main.analitico SET descripcio = ?, califica = ?, califica2 = ?, "
                                  "condicion = ?, mesasigna = ?, anoasigna = ?, establecim = ? WHERE ") + kKey +
                          " AND ano = ? AND asigna = ?") {
    // Held by pointer because a PlainStatement cannot be copied or moved, which a growing vector
    // would require.
    lists.push_back(std::make_unique<PlainStatement>(
        db, "SELECT codigo, descrip FROM main.tipodoc WHERE cue = ? AND anexo = ? ORDER BY codigo, rowid"));
    lists.push_back(std::make_unique<PlainStatement>(
        db, "SELECT codigo, descrip FROM main.tipocali WHERE cue = ? AND anexo = ? ORDER BY codigo, rowid"));
    lists.push_back(std::make_unique<PlainStatement>(
        db, "SELECT codigo, descrip FROM main.condicion WHERE cue = ? AND anexo = ? ORDER BY codigo, rowid"));
    lists.push_back(std::make_unique<PlainStatement>(
        db, "SELECT codigo, descrip2 FROM main.grillaestable WHERE cue = ? AND anexo = ? ORDER BY codigo, rowid"));
    // This order fixes the indices in choose(): 0 is the establishment, 1 the condition, 2 the
    // grade type.
    for (const char* t : {"grillaestable", "condicion", "tipocali"})
      defaults.push_back(std::make_unique<PlainStatement>(
          db, std::string("SELECT codigo FROM main.") + t +
                  " WHERE cue = ? AND anexo = ? AND elegir = 1 ORDER BY codigo LIMIT 1"));
    // load() and choose() bind the insert's 16 parameters by number, and writeLines() reads the
    // select's nine columns by number, so a change to either column list has to be made there too.
    // Rows whose codigo is 0 are not read back.
    for (const char* t : kYearTables) {
      const std::string w = std::string("work.") + t;
      clearYear.push_back(std::make_unique<PlainStatement>(db, "DELETE FROM " + w));
      insYear.push_back(std::make_unique<PlainStatement>(
          db, "INSERT INTO " + w + " (cue, anexo, ano, carrera, codigo, descripcio, fechalta, fechbaja, asigna, "
                                   "califica, califica2, condicion, mesasigna, anoasigna, establecim, nrotitulo) "
                                   "VALUES (" + marks(16) + ")"));
      readYear.push_back(std::make_unique<PlainStatement>(
          db, "SELECT ano, codigo, descripcio, califica, califica2, condicion, mesasigna, anoasigna, establecim "
              "FROM " + w + " WHERE codigo <> 0 ORDER BY rowid"));
    }
  }

  PlainStatement establishment, insEstablishment, firstProgram, firstLine, lines, clearHeader, header, insHeader,
      clearProgram, program, insProgram, insPrinting, fillList, readList, anyLine, storedLines, planLines,
      copies, headerExists, insAlumno, insLine, removeHeader, removeLines, movePrintings, moveHeader, moveLines, writeHeader,
      writeLine;
  std::vector<std::unique_ptr<PlainStatement>> defaults, clearYear, insYear, readYear, lists;
  // Set by open() from the principal establishment and used by readOpeningLists(), which therefore
  // has to run after it.
  std::string cue, anexo;
};

PlainEditor::PlainEditor(PlainConnection& c) : c_(c) {
  const QList<schema::Field> years = yearFields();
  workingTables_ = table("westablecimientos", schema::table("establecimientos").fields) +
                   table("wcarreras", schema::table("carreras").fields) + table("wasignaturas", years) +
                   table("wanaliticos", years) +
                   table("walumnos", schema::table("alumnos").fields, {}, {"destipo", "descarr"}) +
                   table("wimpresiones", schema::table("impresiones").fields);
  for (const char* t : kYearTables) workingTables_ += table(t, years);
  listTable_ = table("wcarrer", schema::table("carreras").fields, {"destituto"});
  // Both sets of tables must exist before Statements is built, since preparing a statement on a
  // missing table fails.
  makeWorkingTables();
  c_.exec(listTable_);
  s_ = std::make_unique<Statements>(c_.raw());
}

PlainEditor::~PlainEditor() = default;

void PlainEditor::makeWorkingTables() { c_.exec(workingTables_); }

void PlainEditor::clearYears() {
  for (auto& st : s_->clearYear) st->reset().run();
}

// `from` must be standing on a row, and `into` needs one parameter for each of its columns.
// Columns count from 0 and parameters from 1, hence the shift; values are passed on with their
// type, NULL included.
void PlainEditor::copyRow(PlainStatement& from, PlainStatement& into) {
  into.reset();
  for (int i = 0; i < from.columns(); ++i) into.bindColumn(i + 1, from.raw(), i);
  into.run();
}

// Fills parameters `first` to `first + 4`. It does not reset the statement, so callers do that
// beforehand: reset() clears bindings and would wipe the key if called afterwards.
void PlainEditor::bindKey(PlainStatement& st, const TranscriptKey& key, int first) {
  st.bind(first, s(key.cue)).bind(first + 1, s(key.anexo)).bind(first + 2, key.tipodoc);
  st.bind(first + 3, s(key.documento)).bind(first + 4, key.carrera);
}

// Each lookup depends on the one before: establishment, its first program, that program's first
// line. When one finds nothing the method stops there, leaving the fresh tables with what was
// copied so far.
void PlainEditor::open() {
  makeWorkingTables();
  Statements& q = *s_;
  if (!q.establishment.reset().step()) return;
  copyRow(q.establishment, q.insEstablishment);
  TranscriptKey key;
  // copyRow() stepped only the insert, so the establishment's row is still current. Its first two
  // columns are taken as cue and anexo.
  key.cue = QString::fromStdString(q.establishment.text(0));
  key.anexo = QString::fromStdString(q.establishment.text(1));
  q.cue = q.establishment.text(0);
  q.anexo = q.establishment.text(1);
  // A statement left on a row stays an active read, and SQLite refuses to drop a table while one
  // is active on the connection. The single-row lookups are therefore reset once their values are
  // out.
  q.establishment.reset();
  if (!q.firstProgram.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).step()) return;
  key.carrera = q.firstProgram.integer(0);
  q.firstProgram.reset();
  if (!q.firstLine.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).bind(3, key.carrera).step()) return;
  key.tipodoc = q.firstLine.integer(0);
  key.documento = QString::fromStdString(q.firstLine.text(1));
  q.firstLine.reset();
  load(key);
}

void PlainEditor::readOpeningLists() {
  // Each text is copied out of SQLite, so the reading includes fetching the value and not just
  // stepping.
  std::string seen;
  auto read = [&seen](PlainStatement& st) {
    while (st.step()) seen = st.text(1);
  };
  read(s_->copies.reset());
  for (auto& st : s_->lists) read(st->reset().bind(1, s_->cue).bind(2, s_->anexo));
}

// Clears and refills the working copies in turn: year lines, header, program, printing record.
// Nothing in `main` is written.
void PlainEditor::load(const TranscriptKey& key) {
  Statements& q = *s_;
  clearYears();
  q.lines.reset();
  bindKey(q.lines, key);
  while (q.lines.step()) {
    // Column 2 is ano, which the query limits to 1 to 7, so the index stays in range: a line of
    // year 3 goes to insYear[2], the table wtercero.
    PlainStatement& into = *q.insYear[q.lines.integer(2) - 1];
    into.reset();
    for (int i = 0; i < 5; ++i) into.bindColumn(i + 1, q.lines.raw(), i);  // cue … codigo (the line's asigna)
    for (int i = 5; i < 8; ++i) into.bindColumn(i + 1, q.lines.raw(), i);  // descripcio, stamps
    // asigna here and nrotitulo at 16 have no source column. They still need a value: an unbound
    // parameter goes in as NULL, which these NOT NULL columns reject, and a default does not
    // replace an explicit NULL.
    into.bind(9, sqlite3_int64(0));
    // The shift is 2 from here on because parameter 9 was filled separately: column 8 (califica)
    // goes to 10 and column 13 (establecim) to 15.
    for (int i = 8; i < 14; ++i) into.bindColumn(i + 2, q.lines.raw(), i);  // grades … establecim
    into.bind(16, sqlite3_int64(0));
    into.run();
  }
  // The query returns the header's own columns and then two texts, matching walumnos, where
  // destipo and descarr come last. Its joins are inner, so a header whose document type or program
  // is not in the catalogues copies nothing.
  q.clearHeader.reset().run();
  q.header.reset();
  bindKey(q.header, key);
  while (q.header.step()) copyRow(q.header, q.insHeader);
  q.clearProgram.reset().run();
  if (q.program.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).bind(3, key.carrera).step())
    copyRow(q.program, q.insProgram);
  // Has to come before the next line, which drops a table and would be refused while this row is
  // still being read.
  q.program.reset();
  c_.exec(table("wimpresiones", schema::table("impresiones").fields));
  q.insPrinting.reset();
  bindKey(q.insPrinting, key);
  q.insPrinting.run();
}

// The year tables are filled from one of two sources: the student's stored lines if there is at
// least one, else the program's plan with default values. The list of programs is built first and
// read in full, though its rows are not used afterwards.
void PlainEditor::choose(const TranscriptKey& key) {
  Statements& q = *s_;
  c_.exec(listTable_);
  q.fillList.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).run();
  q.readList.reset();
  std::string seen;
  while (q.readList.step())
    for (int i = 0; i < q.readList.columns(); ++i) seen = q.readList.text(i);

  q.clearProgram.reset().run();
  if (q.program.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).bind(3, key.carrera).step())
    copyRow(q.program, q.insProgram);
  q.program.reset();
  clearYears();
  // Default codes of the catalogue rows marked elegir = 1, or 0 where none is marked. They serve
  // only the plan's lines.
  std::array<sqlite3_int64, 3> def{};
  for (int i = 0; i < 3; ++i) {
    def[i] = q.defaults[i]->reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).step() ? q.defaults[i]->integer(0) : 0;
    q.defaults[i]->reset();
  }
  q.anyLine.reset();
  bindKey(q.anyLine, key);
  // One stored line is enough to rule out the plan, even if the loop below then skips every stored
  // line.
  if (q.anyLine.step()) {
    q.storedLines.reset();
    bindKey(q.storedLines, key);
    while (q.storedLines.step()) {
      const sqlite3_int64 year = q.storedLines.integer(0);
      const std::string name = q.storedLines.text(2);
      // This query does not limit the year, so it is checked before it serves as an index. The
      // name comes from a left join, so a line whose subject is not in the plan has an empty one
      // and is skipped, like one made of spaces.
      if (year < 1 || year > kYears || name.find_first_not_of(' ') == std::string::npos) continue;
      PlainStatement& into = *q.insYear[year - 1];
      // Parameters 7 and 8, fechalta and fechbaja, are left unbound and go in as NULL.
      into.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).bind(3, year).bind(4, key.carrera);
      into.bindColumn(5, q.storedLines.raw(), 1).bind(6, name);
      // The subject code goes into asigna as well as codigo, whereas load() puts 0 in asigna.
      into.bindColumn(9, q.storedLines.raw(), 1);
      // Columns 3 to 9 go to parameters 10 to 16: califica from 3 to 10, nrotitulo from 9 to 16.
      for (int i = 3; i < 10; ++i) into.bindColumn(i + 7, q.storedLines.raw(), i);
      into.run();
    }
  } else {
    q.planLines.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).bind(3, key.carrera);
    while (q.planLines.step()) {
      const std::string name = q.planLines.text(2);
      if (name.find_first_not_of(' ') == std::string::npos) continue;
      // No range check is needed here, because the plan's query already keeps ano within 1 to 7.
      PlainStatement& into = *q.insYear[q.planLines.integer(0) - 1];
      into.reset().bind(1, s(key.cue)).bind(2, s(key.anexo)).bindColumn(3, q.planLines.raw(), 0).bind(4, key.carrera);
      into.bindColumn(5, q.planLines.raw(), 1).bind(6, name).bindColumn(7, q.planLines.raw(), 3);
      into.bindColumn(8, q.planLines.raw(), 4).bindColumn(9, q.planLines.raw(), 1).bind(10, sqlite3_int64(0));
      // A plan line starts with grade 0 and the catalogue defaults: def[2] in califica2, def[1] in
      // condicion and, below, def[0] in establecim.
      into.bind(11, def[2]).bind(12, def[1]).bind(13, sqlite3_int64(0)).bind(14, sqlite3_int64(0));
      into.bind(15, def[0]).bind(16, sqlite3_int64(0));
      into.run();
    }
  }
  // anyLine stopped on its first row; ending that read lets the next choose() or open() drop its
  // tables.
  q.anyLine.reset();
}

void PlainEditor::gradeEveryLine() {
  // Only the working tables change; the grades reach `main` when writeLines() next runs.
  for (const char* t : kYearTables) c_.exec(std::string("UPDATE work.") + t + " SET califica = 8, califica2 = 0");
}

void PlainEditor::saveNew(const TranscriptKey& key) {
  Statements& q = *s_;
  // IMMEDIATE takes the write lock before the test below, so no other connection can store the
  // same header between the test and the insert.
  c_.exec("BEGIN IMMEDIATE");
  q.headerExists.reset();
  bindKey(q.headerExists, key);
  // A key already in use ends the save with nothing written and no error raised.
  if (q.headerExists.step()) {
    c_.exec("ROLLBACK");
    return;
  }
  q.insAlumno.reset();
  bindKey(q.insAlumno, key);
  // The key took parameters 1 to 5; these fixed values follow in the column order of insAlumno.
  q.insAlumno.bind(6, "PRUEBA").bind(7, "RENDIMIENTO").bind(8, "CÓRDOBA").bind(9, "2004-05-06");
  q.insAlumno.bind(10, 8.0).bind(11, "12").bind(12, "34").bind(13, "56").bind(14, sqlite3_int64(0));
  q.insAlumno.bind(15, "2026-01-01 10:00:00").run();
  writeLines(key, false);
  c_.exec("COMMIT");
}

// Walks the seven year tables and stores each line in main.analitico. It opens no transaction of
// its own: both callers have begun one, so header and lines are committed together.
void PlainEditor::writeLines(const TranscriptKey& key, bool update) {
  Statements& q = *s_;
  for (auto& year : s_->readYear) {
    year->reset();
    while (year->step()) {
      if (update) {
        q.writeLine.reset();
        // Columns 2 to 8 fill the SET part at 1 to 7, the key takes 8 to 12, and ano and asigna
        // close the condition at 13 and 14.
        for (int i = 2; i < 9; ++i) q.writeLine.bindColumn(i - 1, year->raw(), i);
        bindKey(q.writeLine, key, 8);
        q.writeLine.bindColumn(13, year->raw(), 0).bindColumn(14, year->raw(), 1).run();
        // The count is that of the update just run. At 0 there was no such line yet, and control
        // falls through to the insert.
        if (sqlite3_changes(c_.raw()) > 0) continue;
      }
      q.insLine.reset();
      bindKey(q.insLine, key);
      q.insLine.bindColumn(6, year->raw(), 0).bindColumn(7, year->raw(), 1);
      // Here the key comes first, so the same seven columns land at 8 to 14, with fechalta last at
      // 15.
      for (int i = 2; i < 9; ++i) q.insLine.bindColumn(i + 6, year->raw(), i);
      q.insLine.bind(15, "2026-01-01 10:00:00").run();
    }
  }
}

// Only tipodoc, documento and carrera are moved, while the later writes look rows up by the whole
// of `to`, so both keys must share cue and anexo.
void PlainEditor::changeKey(const TranscriptKey& from, const TranscriptKey& to) {
  Statements& q = *s_;
  c_.exec("BEGIN IMMEDIATE");
  q.headerExists.reset();
  bindKey(q.headerExists, to);
  // If `to` already has a header the move is dropped, which includes the case where `from` and
  // `to` are the same stored key.
  if (q.headerExists.step()) {
    c_.exec("ROLLBACK");
    return;
  }
  // The three updates have the same shape, new values at 1 to 3 and the old key at 4 to 8, so one
  // loop can bind them all.
  for (PlainStatement* move : {&q.movePrintings, &q.moveHeader, &q.moveLines}) {
    move->reset().bind(1, to.tipodoc).bind(2, s(to.documento)).bind(3, to.carrera);
    bindKey(*move, from, 4);
    move->run();
  }
  q.writeHeader.reset().bind(1, "PRUEBA").bind(2, "RENDIMIENTO").bind(3, "CÓRDOBA").bind(4, "2004-05-06");
  q.writeHeader.bind(5, 8.0).bind(6, "12").bind(7, "34").bind(8, "56").bind(9, sqlite3_int64(0));
  // After the move the header is found under `to`, whose key follows the nine values, at 10 to 14.
  bindKey(q.writeHeader, to, 10);
  q.writeHeader.run();
  writeLines(to, true);
  c_.exec("COMMIT");
}

// Deletes the lines, then the header; printing records stay. No transaction is opened here, so
// unless the caller has one each delete commits by itself.
void PlainEditor::remove(const TranscriptKey& key) {
  for (PlainStatement* st : {&s_->removeLines, &s_->removeHeader}) {
    st->reset();
    bindKey(*st, key);
    st->run();
  }
}

}  // namespace cal::bench
