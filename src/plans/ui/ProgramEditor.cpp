/*
 * Moves a degree program and its seven year pages between the database, the working tables and the
 * screen. A stored plan goes from ops_ into pages_, and from there into the header fields and
 * grids. A save goes the other way: readHeader puts the typed header into pages_, then plan()
 * gathers the whole for ops_. Lines stand twice, in the year tables and in the grids, so a change
 * to one line goes through putLine or appendLine, which touch both. afterOpen has to set cue_ and
 * anexo_ first, since loads, searches and saves work under that key.
 */
#include "plans/ui/ProgramEditor.h"

#include "platform/Questions.h"
#include "widgets/FormBinder.h"
#include "widgets/grid/YearPages.h"
#include "establishments/Establishments.h"
#include "establishments/ui/RequirePrincipalEstablishment.h"
#include "plans/PlanCopy.h"
#include "plans/ui/PlanCopySearch.h"
#include "plans/ui/ProgramSearch.h"
#include "platform/DateText.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/Database.h"
#include "ui_ProgramEditor.h"

namespace cal {
namespace {

// The order must match the list in subjectColumns: the grids report a column by its index, and
// cellLeft and edited compare that index with Subject (0) and Box (4).
enum Column { Subject, Action, Added, Withdrawn, Box };

const QColor kWhite(255, 255, 255);
const QColor kGrey(239, 239, 239);

// An empty stamp is drawn in the grey of the background, so it hardly shows.
GridColumn stamp(const char* header, const char* field) {
  // The field name is captured as a QString, so the colour function holds its own copy for as long
  // as the column lives.
  return GridColumn::text(QString::fromUtf8(header), field).locked().inColour([f = QString(field)](const Record& r) {
    return r.stamp(f).isValid() ? QColor(Qt::black) : kGrey;
  });
}

// A subject of a program with closed transcripts stands on grey: its
// transcripts already carry it.
QList<GridColumn> subjectColumns() {
  // A line whose "cerrados" is 0 stays white; any other count turns the subject cell grey. The
  // colour alone does not lock the cell.
  return {GridColumn::text("Asignatura", "descripcio").atMost(100).inCapitals().stretched().onBackground(
              [](const Record& r) { return r.integer("cerrados") == 0 ? kWhite : kGrey; }),
          GridColumn::text("Acción", "accion").locked(), stamp("Fecha de Alta", "fechalta"),
          stamp("Fecha de Baja", "fechbaja"), GridColumn::check("Baja", "baja")};
}

}  // namespace

ProgramEditor::ProgramEditor(Database& db, QWidget* opener)
    : RecordScreen(opener), db_(db), ops_(db), pages_(db), ui_(new Ui::ProgramEditor) {
  ui_->setupUi(this);
  resize(1100, 820);
  wireButtons();
  for (QLineEdit* e : {ui_->DESCRIPCIO1, ui_->DESCRIPCIO2, ui_->DESCRIP1, ui_->NORMAPROB1, ui_->NORMARATIF1,
                       ui_->NROINSCRIP1, ui_->VALIDEZNAC1})
    binder::capitals(e);
  binder::fillCodes(ui_->TIPOTITULO1, codeList(db_, "tipotitu"));

  grids_ = new YearPages(ui_->pageframe, subjectColumns());
  grids_->setAppendOnDown(true);
  connect(grids_, &YearPages::cellLeft, this, &ProgramEditor::cellLeft);
  connect(grids_, &YearPages::edited, this, &ProgramEditor::edited);
  connect(grids_, &YearPages::appendWanted, this, &ProgramEditor::appendLine);
  connect(ui_->carrera, &QPushButton::clicked, this, [this] { copiarAsignaturas(); });

  // The working tables must exist before anything is shown or typed. The screen then stays blocked
  // until afterOpen has found the establishment.
  pages_.make();
  onlySalir();
}

// Defaulted here, where ui_ProgramEditor.h is included: the header only forward-declares the form,
// and unique_ptr needs the complete type to delete it.
ProgramEditor::~ProgramEditor() = default;

RecordGrid* ProgramEditor::grid(int year) const { return grids_->grid(year); }

QList<QWidget*> ProgramEditor::inputFields() const {
  QList<QWidget*> out = {ui_->TIPOTITULO1, ui_->DESCRIPCIO1, ui_->DESCRIPCIO2, ui_->DESCRIP1,
                         ui_->NORMAPROB1,  ui_->NORMARATIF1, ui_->NROINSCRIP1, ui_->VALIDEZNAC1};
  for (int year = 1; year <= StudyPlan::kYears; ++year) out.append(grids_->grid(year));
  return out;
}

// Opens at rest on the establishment's first program, if it has one. The two buttons are disabled
// after atRest, so that the state it sets does not come after them.
void ProgramEditor::afterOpen() {
  const auto establishment = requirePrincipalEstablishment(db_, true);
  if (!establishment) return;  // stays blocked: only "Salir" works
  pages_.setEstablishment(*establishment);
  cue_ = establishment->text("cue");
  anexo_ = establishment->text("anexo");
  setWindowTitle("Planes de Estudio");
  atRest();
  const auto first = ops_.firstOf(cue_, anexo_);
  if (!first) {
    button("modificar")->setEnabled(false);
    button("eliminar")->setEnabled(false);
    return;
  }
  load(cue_, anexo_, first->integer("codigo"));
}

void ProgramEditor::atRest() {
  toRest();
  ui_->pageframe->setCurrentIndex(0);
}

// Adjusts the buttons that depend on this screen's rules, for the state handed in. "carrera" needs
// both conditions: while a stored program is being modified it stays off, because copyFrom would
// replace the pages of that program.
void ProgramEditor::ownButtons(ButtonState state) {
  // Searching would replace the program being typed; only a new program
  // may take another's subjects.
  if (state == ButtonState::Editing) button("buscar")->setEnabled(false);
  ui_->carrera->setEnabled(state == ButtonState::Editing && novedad() == Novedad::Adding);
}

// Fills the working tables first and then draws from them. When the key finds no plan, the tables
// and the screen keep what they held.
void ProgramEditor::load(const QString& cue, const QString& anexo, qint64 codigo) {
  const auto plan = ops_.load(cue, anexo, codigo);
  if (!plan) return;
  pages_.show(*plan);
  showProgram();
  showPages();
}

void ProgramEditor::copyFrom(const QString& cue, const QString& anexo, qint64 codigo) {
  // The header being typed stays as it is; the pages take the other plan.
  const auto years = PlanCopy(db_).pages(cue, anexo, codigo);
  // Years count from 1 and the list from 0, so year 1 takes years[0] and year 7 takes years[6].
  // All seven pages are replaced, not merged with the lines already typed.
  for (int year = 1; year <= StudyPlan::kYears; ++year) pages_.setLines(year, years[year - 1]);
  showPages();
}

// Pairs columns and controls whose names do not correspond: column "descripci1" lacks the "o" of
// DESCRIPCIO1. Showing and reading must use the same pairs, or a typed name would not return to
// the column it came from.
binder::Controls ProgramEditor::headerControls() const {
  return {{"descripci1", ui_->DESCRIPCIO1}, {"descripci2", ui_->DESCRIPCIO2}};
}

// With no program in the working table, a blank "carreras" record is bound instead.
void ProgramEditor::showProgram() {
  binder::show(ui_->contenido, pages_.program().value_or(Record(schema::table("carreras"))), headerControls());
}

void ProgramEditor::showPages() {
  for (int year = 1; year <= StudyPlan::kYears; ++year) {
    RecordGrid* g = grids_->grid(year);
    g->records()->setRows(pages_.lines(year));
    // Only a page with lines can have a current cell; it is put on the first subject, ready for
    // typing.
    if (g->records()->rowCount() > 0) g->setCurrentIndex(g->records()->index(0, Subject));
  }
}

// Starts from the working row rather than a blank one, so values without a header field, such as
// the codigo that guardar later loads by, are still in the record when it is put back.
void ProgramEditor::readHeader() {
  // The header fields are bound to the working copy: what is typed is its row.
  Record r = pages_.program().value_or(Record(schema::table("carreras")));
  binder::read(ui_->contenido, r, headerControls());
  pages_.setProgram(r);
}

// Writes the table and the grid row together. If only one were written, the next showPages would
// undo the change or the save would miss it.
void ProgramEditor::putLine(int year, int row, const Record& line) {
  pages_.setLine(year, row, line);
  grids_->rows(year)->setRow(row, line);
}

// Runs when a cell is left; only the subject column matters. The count covers all seven pages and
// already includes the text just typed. With the limit named in the message, the 125th subject
// stays and the 126th is emptied in table and grid before the message appears.
void ProgramEditor::cellLeft(int year, int row, int column) {
  if (column != Subject) return;
  // The grids hold what the year tables hold, and the cell's text as typed.
  Record line = grids_->rows(year)->row(row);
  int subjects = 0;
  for (int y = 1; y <= StudyPlan::kYears; ++y)
    for (const Record& r : grids_->rows(y)->rows())
      if (StudyPlan::hasText(r)) ++subjects;
  if (subjects > StudyPlan::kMaxSubjects) {
    line.set("descripcio", QString());
    putLine(year, row, line);
    messages().show("No puede superar las 125 materias", box::Information, "Se haproducido un Error");
    return;
  }
  // A stored or copied line keeps its year and action.
  if (line.integer("codigo") == 0) {
    if (StudyPlan::hasText(line)) {
      line.set("accion", "Alta");
      line.set("ano", year);
    } else {
      line.set("accion", QString());
    }
  }
  putLine(year, row, line);
}

// Ticking the box stamps the line with the present moment, and unticking empties the stamp.
// Changes in other columns are ignored here.
void ProgramEditor::edited(int year, int row, int column) {
  if (column != Box) return;
  // Only shown: the save decides which withdrawal is stored.
  Record line = grids_->rows(year)->row(row);
  line.set("fechbaja", line.integer("baja") == 1 ? datetext::now() : QDateTime());
  putLine(year, row, line);
}

// Adds the blank line at the end of both the year table and the grid, so a row number means the
// same line in each.
void ProgramEditor::appendLine(int year) {
  pages_.appendBlank(year);
  grids_->rows(year)->appendRow(StudyPlan::blankLine());
}

// Begins a new program with title type 1 and a single blank line on each page, so that every grid
// has a row to type in. The tables are filled before the fields and grids are drawn from them.
void ProgramEditor::agregar() {
  Record blank(schema::table("carreras"));
  blank.set("tipotitulo", 1);
  pages_.setProgram(blank);
  showProgram();
  for (int year = 1; year <= StudyPlan::kYears; ++year) pages_.setLines(year, {StudyPlan::blankLine()});
  showPages();
  toEditing();
  ui_->pageframe->setCurrentIndex(0);
  ui_->DESCRIPCIO1->setFocus();
}

void ProgramEditor::modificar() {
  readHeader();
  const auto program = pages_.program();
  // A withdrawn program is refused before toEditing, so the screen does not enter editing.
  if (program && program->stamp("fechbaja").isValid()) {
    error("Carrera dada de baja");
    return;
  }
  toEditing();
  // Empty years get a blank line to type in. appendBlank changes only the tables, so showPages has
  // to follow it.
  for (int year = 1; year <= StudyPlan::kYears; ++year)
    if (pages_.lines(year).isEmpty()) pages_.appendBlank(year);
  showPages();
  ui_->pageframe->setCurrentIndex(0);
  ui_->DESCRIPCIO1->setFocus();
}

// Checks, asks and stores, in that order. Each early return comes before saved() and atRest(), so
// after a refusal, a "No" or a key conflict the typed program is still there to correct.
void ProgramEditor::guardar() {
  readHeader();
  // Taken after readHeader, because plan() works from the working tables and would otherwise miss
  // the header as typed.
  StudyPlan plan = pages_.plan();
  if (const Refusal failed = Programs::check(plan)) {
    messages().show(*failed);
    return;
  }
  if (questions::confirma() == questions::No) return;
  if (novedad() == Novedad::Adding) {
    if (ops_.add(cue_, anexo_, plan) == Programs::Saved::AlreadyStored) {
      error("Carrera ya Cargada");
      return;
    }
    pages_.setProgram(plan.program);
  } else if (ops_.modify(cue_, anexo_, plan) == Programs::Saved::Missing) {
    error("Carrera Inexistente");
    return;
  }
  saved();
  // Reads the plan back from the store, so the pages show what was stored instead of the lines as
  // typed.
  load(cue_, anexo_, plan.program.integer("codigo"));
  atRest();
}

// Withdraws the program or recovers it, depending on the flag withdrawStep hands to the callback.
// The callback dereferences `program`, so it must run only when one is selected.
void ProgramEditor::darDeBaja() {
  auto program = pages_.program();
  const auto r = withdrawStep(program, {"Debe seleccionar Carrera", "La carrera se Anulará para carga de Información",
                                        "La Carrera se Recuperará para carga de Información", "Baja de Carrera",
                                        {}, {}, [&](bool withdraw) {
                                          // The moment is taken once, so the stored stamp and the
                                          // returned one are the same; a null value recovers the
                                          // program.
                                          const QDateTime value = withdraw ? datetext::now() : QDateTime();
                                          ops_.setWithdrawal(program->text("cue"), program->text("anexo"),
                                                             program->integer("codigo"), value);
                                          return value;
                                        }});
  // Without a result, the working program and the header stay as they were.
  if (!r) return;
  pages_.setProgram(*r);
  showProgram();
  saved();
  atRest();
}

void ProgramEditor::cancelar() {
  if (questions::cancela() == questions::No) return;
  atRest();
}

// The chosen row supplies only the key (cue, anexo and codigo); load then reads the whole plan.
// The condition passed to the search reports whether this editor is out of editing at the moment
// it is asked.
void ProgramEditor::buscar() {
  search_.open(new ProgramSearch(db_, this, [this] { return !editing(); }, cue_, anexo_), this,
               [this](const Record& r) { load(r.text("cue"), r.text("anexo"), r.integer("codigo")); });
}

void ProgramEditor::copiarAsignaturas() {
  // While a program is being added, losing the focus hands nothing back, so a
  // stray click never wipes the pages.
  planCopy_.open(new PlanCopySearch(db_, this, [this] { return !editing(); }, cue_, anexo_), this,
                 [this](const Record& r) { copyFrom(r.text("cue"), r.text("anexo"), r.integer("codigo")); });
}

}  // namespace cal
