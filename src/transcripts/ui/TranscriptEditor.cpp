/*
 * Turns the user's steps on a transcript into calls on the session and shows what comes back. The
 * session holds the working tables; the header and grids are shown again from them after a step
 * that changes them. What each step allows travels as an EditorControls value, which apply()
 * spreads over fields, buttons and grids and keeps as the start for the next step. Header fields
 * are read off the screen when a step needs them, while grid cells reach the session through
 * YearGrids. The searches and quick-add screens answer later, through callbacks or the
 * QuickAddCaller methods.
 */
#include "transcripts/ui/TranscriptEditor.h"

#include <QSignalBlocker>

#include "platform/Questions.h"
#include "widgets/FieldLock.h"
#include "widgets/FormBinder.h"
#include "catalogues/Catalogue.h"
#include "catalogues/CatalogueEntries.h"
#include "catalogues/ui/CatalogueQuickAdd.h"
#include "establishments/Establishments.h"
#include "establishments/PrincipalEstablishment.h"
#include "platform/DateText.h"
#include "platform/Messages.h"
#include "transcripts/GridRules.h"
#include "transcripts/PlanSynchronisation.h"
#include "transcripts/SearchHandBack.h"
#include "transcripts/TranscriptClosing.h"
#include "transcripts/TranscriptChecks.h"
#include "transcripts/ui/CertificatePrint.h"
#include "transcripts/ui/HeaderFields.h"
#include "transcripts/ui/ProgramChooser.h"
#include "transcripts/ui/YearGrids.h"
#include "ui_TranscriptEditor.h"

namespace cal {

TranscriptEditor::TranscriptEditor(Database& db, QWidget* opener)
    : RecordScreen(opener), db_(db), session_(db), ui_(new Ui::TranscriptEditor) {
  ui_->setupUi(this);
  // Shown within the program's main window, above it and nothing else, so its
  // search can show above it without staying on top of other programs.
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  resize(1300, 740);
  wireButtons();
  setUpFields();
  // Both lambdas read the date fields when called, so a grid rule sees the dates as typed at that
  // moment. The grids must exist before the apply() below, which uses them without a null check.
  grids_ = new YearGrids(
      ui_->pageframe, db_, session_, [this] { return datetext::parseDate(ui_->FECHANAC1->text()); },
      [this] { return datetext::parseDate(ui_->FECHAGRE1->text()); });
  connect(grids_, &YearGrids::averageChanged, this, &TranscriptEditor::showAverage);
  connect(grids_, &YearGrids::quickAddWanted, this, &TranscriptEditor::openQuickAdd);
  connect(ui_->carrera, &QPushButton::clicked, this, &TranscriptEditor::chooseProgram);
  // clicked, unlike toggled, is not emitted by setChecked(), so finalizadoChanged() can correct
  // the box without calling itself again.
  connect(ui_->CERRADO1, &QCheckBox::clicked, this, &TranscriptEditor::finalizadoChanged);
  connect(ui_->imprime, &QPushButton::clicked, this, &TranscriptEditor::imprimir);
  apply(EditorControls::blocked());
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TranscriptEditor::~TranscriptEditor() = default;

void TranscriptEditor::setUpFields() {
  header_ = new HeaderFields(
      ui_->contenido, [this] { return editing(); }, [this] { return session_.recomputeAverage(); });
  binder::fillCodes(ui_->COPIA1, codeList(db_, "copias"));
  // This signal also fires when code changes the selection, so typeBeforeOtro_ follows types
  // selected by showHeader() or a default too. An empty selection (-1) and "OTRO" itself are
  // passed over.
  connect(ui_->TIPODOC1, &QComboBox::currentIndexChanged, this, [this](int index) {
    // What "OTRO" puts back when its quick-add screen adds nothing.
    if (index >= 0 && !grid_rules::isOtro(ui_->TIPODOC1->itemText(index)))
      typeBeforeOtro_ = binder::selectedCode(ui_->TIPODOC1);
  });
  // activated comes only from the user, so an "OTRO" selected by code opens no quick-add screen.
  connect(ui_->TIPODOC1, &QComboBox::activated, this, &TranscriptEditor::documentTypeChosen);
}

// COPIA1 and CERRADO1 are absent because apply() locks them by flags of their own, apart from the
// general input state.
QList<QWidget*> TranscriptEditor::inputFields() const {
  return {ui_->APELLIDO1,   ui_->NOMBRES1,  ui_->TIPODOC1,   ui_->DOCUMENTO1, ui_->LUGARNAC1,
          ui_->FECHANAC1,   ui_->OBSERVACIO1, ui_->FECHAGRE1, ui_->FECHAOTOR1, ui_->LIBROMATR1,
          ui_->ACTA1,       ui_->FOLIOLIBR1, ui_->PROMEDIO1};
}


// The session opens first, since everything after reads its working tables. A refusal leaves the
// screen blocked with only the document types filled; otherwise lists, header and grids are in
// place before apply() sets the controls.
void TranscriptEditor::afterOpen() {
  const auto opened = session_.open();
  fillDocumentTypes();
  if (const auto refusal = TranscriptSession::openingMessage(opened)) {
    messages().show(*refusal);
    apply(EditorControls::blocked());
    return;
  }
  setWindowTitle("Certificados Analíticos");
  grids_->fillLists(false);
  showHeader();
  // Grade lines without a header still show their average.
  if (!session_.working().header()) showAverage(session_.average());
  grids_->show();
  apply(session_.controlsAfterOpening(opened));
}

// Without a principal establishment the list stays empty. The false asks for inactive entries as
// well, so a stored transcript can still show a type no longer offered.
void TranscriptEditor::fillDocumentTypes() {
  const auto establishment = principal::find(db_);
  Entries entries;
  if (establishment)
    entries = CatalogueEntries(db_, catalogues::named("gridocum"), establishment->text("cue"),
                               establishment->text("anexo"))
                  .listed(false, "descrip");
  binder::fillCodes(ui_->TIPODOC1, entries);
  binder::selectCode(ui_->TIPODOC1, session_.defaultDocumentType());
}

// Puts one set of controls in force. The set is remembered because cancelling, withdrawing and
// closing derive their next state from it. An unset copyKind leaves COPIA1 as it is, and
// showsNoCopyKind, coming last, wins over a copyKind. Each call also returns the grids to year 1,
// so a caller that wants another page must show it afterwards.
void TranscriptEditor::apply(const EditorControls& c) {
  controls_ = c;
  // The record screens' own way of putting fields at rest or to input, then
  // every button as the step leaves it.
  if (c.input)
    habiformul();
  else
    borraformul();
  for (const auto& [name, on] : c.buttons()) button(name)->setEnabled(on);
  fields::setLocked(ui_->COPIA1, !c.copia);
  fields::setLocked(ui_->CERRADO1, !c.cerrado);
  grids_->setEnabled(c.grids);
  if (c.copyKind) binder::selectCode(ui_->COPIA1, *c.copyKind);
  if (c.showsNoCopyKind) ui_->COPIA1->setCurrentIndex(-1);
  grids_->pages()->showYear(1);
}

// Without a header an empty record of the same table is shown instead. The program summary is
// written last because it comes from the session and not from the header record.
void TranscriptEditor::showHeader() {
  binder::show(ui_->contenido, session_.working().header().value_or(Record(transcript_tables::header())));
  ui_->DESCRIPCI1->setPlainText(session_.summary());
}

void TranscriptEditor::showAverage(double average) { header_->showAverage(average); }

// Reading starts from the working header, so columns without a field on the form keep their loaded
// values. The result is a separate record: nothing reaches the session until a caller passes it
// on.
Record TranscriptEditor::typedHeader() {
  Record r = session_.working().header().value_or(Record(transcript_tables::header()));
  binder::read(ui_->contenido, r);
  return r;
}

// Mixes two sources: document type and number come from the screen, establishment and program from
// the session. The document goes through storedDocument() so that the key has the stored form.
TranscriptKey TranscriptEditor::typedKey() {
  const Record r = typedHeader();
  const auto establishment = session_.working().establishment();
  return {establishment ? establishment->text("cue") : QString(), establishment ? establishment->text("anexo") : QString(),
          r.integer("tipodoc"), TranscriptKey::storedDocument(r.text("documento")), session_.working().programCode()};
}

// The session starts the new transcript before anything is shown. Lists are limited to active
// entries, and the default type and copy kind 0 are selected last so that neither showHeader() nor
// apply() can replace them.
void TranscriptEditor::agregar() {
  session_.agregar();
  showHeader();
  grids_->fillLists(true);
  grids_->show();
  apply(EditorControls::adding());
  binder::selectCode(ui_->TIPODOC1, session_.defaultDocumentType());
  binder::selectCode(ui_->COPIA1, 0);
  ui_->APELLIDO1->setFocus();
}

// A refusal changes no data, but through turnOff it may also disable the button until a later
// apply(). The plan is synchronised before the grids are shown, so they display the lines as the
// check left them.
void TranscriptEditor::modificar() {
  bool turnOff = false;
  if (const auto refusal = session_.modifyRefusal(turnOff)) {
    if (turnOff) button("modificar")->setEnabled(false);
    messages().show(*refusal);
    return;
  }
  session_.modificar(typedKey());
  synchronisePlan();
  grids_->show();
  apply(EditorControls::modifying());
  ui_->APELLIDO1->setFocus();
}

// Checks come before the confirmation, so the user is not asked about a header that cannot be
// saved. Every return before saved() leaves fields and controls as they were, so the user can
// correct the entry and try again. A Refused result must carry a message, as it is read without a
// test.
void TranscriptEditor::guardar() {
  const Record typed = typedHeader();
  if (const auto failed = transcript_checks::beforeSave(typed, session_.working().programCode())) {
    messages().show(*failed);
    return;
  }
  if (questions::confirma() == questions::No) return;
  // The question is handed over as a callback, so the session decides whether and when to ask it;
  // only an explicit yes agrees.
  const auto out = session_.save(typed, [] { return questions::cambiodoc() == questions::Yes; });
  if (out.result == TranscriptSave::Result::Refused) messages().show(*out.message);
  if (out.result != TranscriptSave::Result::Saved) return;
  saved();
  // Showing the header and applying the controls can both move COPIA1, so the chosen kind is taken
  // first and put back at the end.
  const qint64 kind = binder::selectedCode(ui_->COPIA1);
  showHeader();
  apply(EditorControls::afterSave(session_.working().header() &&
                                  session_.working().header()->integer("impreso") == 1));
  binder::selectCode(ui_->COPIA1, kind);
}

void TranscriptEditor::cancelar() {
  if (questions::cancela() == questions::No) return;
  apply(EditorControls::afterCancel(controls_));
}

// The session itself knows which way to toggle, so the store callback ignores its argument. A
// session refusal and a missing header both give withdrawStep() no record. Controls change only
// when that step reports success.
void TranscriptEditor::darDeBaja() {
  session_.setMode(EditorMode::Withdrawing);
  // Only the transcript the editor loaded is withdrawn, whatever the fields show.
  Withdrawal w;
  w.notChosen = "Debe seleccionar Alumno";
  w.withdrawing = "El Alumno se Anulará para carga de Información";
  w.recovering = "El Alumno se Recuperará para carga de Información";
  w.title = "Baja de Carrera";
  w.store = [this](bool) { return session_.toggleWithdrawal(); };
  const auto shown = session_.withdrawalRefusal() ? std::nullopt : session_.working().header();
  if (!withdrawStep(shown, w)) return;
  saved();
  apply(EditorControls::afterWithdrawal(controls_));
}

// Type and document are captured when the chooser opens, so the chosen row is applied to that
// student even if the fields change meanwhile. When the row arrives, the lists are limited to
// active entries only if a transcript is being added.
void TranscriptEditor::chooseProgram() {
  const qint64 type = binder::selectedCode(ui_->TIPODOC1);
  const QString document = ui_->DOCUMENTO1->text();
  if (type == 0 || document.trimmed().isEmpty()) {
    error("Debe cargar el número de Documento");
    return;
  }
  const auto establishment = session_.working().establishment();
  if (!establishment) return;
  auto* fresh = new ProgramChooser(db_, this, [this] { return !editing(); }, establishment->text("cue"),
                                   establishment->text("anexo"));
  chooser_.open(fresh, this, [this, type, document](const Record& row) {
    session_.chooseProgram(row.integer("codigo"), type, document);
    ui_->DESCRIPCI1->setPlainText(session_.summary());
    grids_->fillLists(session_.mode() == EditorMode::Adding);
    grids_->show();
  });
}

void TranscriptEditor::buscar() {
  const auto establishment = session_.working().establishment();
  if (!establishment) return;
  auto* fresh = new TranscriptSearch(db_, this, [this] { return !editing(); }, establishment->text("cue"),
                                     establishment->text("anexo"));
  search_.open(fresh, this, [this](const Record& row) { takeFromSearch(row); });
}

// The shown copy kind is noted before showHeader() can move it and is restored only if the
// hand-back names none; otherwise apply() selects the named one.
void TranscriptEditor::takeFromSearch(const Record& row) {
  const int shownKind = ui_->COPIA1->currentIndex();
  const EditorControls c = transcript_search::handBack(session_, row);
  showHeader();
  // An exported transcript leaves the copy kind as it was shown.
  if (!c.copyKind) ui_->COPIA1->setCurrentIndex(shownKind);
  // The lists hold withdrawn entries too, as for any stored transcript.
  grids_->fillLists(false);
  grids_->show();
  apply(c);
}

namespace {

// Shared by the plan check on modifying and the one on closing, so both ask alike. Anything but an
// explicit yes declines.
PlanSynchronisation::Questions planQuestions() {
  return {[] { return questions::actualiza() == questions::Yes; },
          [] { return questions::blanquea() == questions::Yes; }};
}

}  // namespace

// Does nothing without a loaded key, since there is then no stored transcript to compare with its
// plan.
void TranscriptEditor::synchronisePlan() {
  if (const auto key = session_.loadedKey()) PlanSynchronisation(db_, session_.working()).run(*key, planQuestions());
}

// The click has already flipped the box when this runs, so a locked box is flipped back at once.
// Otherwise TranscriptClosing decides, and the box finally takes the state it reports: a refused
// tick disappears again.
void TranscriptEditor::finalizadoChanged(bool ticked) {
  if (fields::isLocked(ui_->CERRADO1)) {
    ui_->CERRADO1->setChecked(!ticked);
    return;
  }
  const TranscriptClosing::Input in{ticked,
                                    button("guardar")->isEnabled(),
                                    datetext::parseDate(ui_->FECHANAC1->text()),
                                    datetext::parseDate(ui_->FECHAGRE1->text()),
                                    datetext::parseDate(ui_->FECHAOTOR1->text()),
                                    binder::selectedCode(ui_->COPIA1)};
  const auto out = TranscriptClosing(db_, session_.working(), session_.loadedKey())
                       .change(in, [] { return questions::cierre() != questions::No; }, planQuestions());
  EditorControls c = controls_;
  // Clearing both copy settings keeps apply() from replacing the kind now selected in COPIA1.
  c.copyKind.reset();
  c.showsNoCopyKind = false;
  switch (out.result) {
    case TranscriptClosing::Result::Closed:
      c.modificar = c.guardar = c.eliminar = c.grids = false;
      c.imprimir = true;
      showHeader();
      apply(c);
      break;
    case TranscriptClosing::Result::Reopened:
      c.modificar = true;
      showHeader();
      grids_->show();
      apply(c);
      break;
    default:
      // Neither closed nor reopened: only this button may change. controls_ is updated by hand
      // because apply() is not called, and a later step would otherwise start from the old value.
      if (out.modificar) {
        controls_.modificar = true;
        button("modificar")->setEnabled(true);
      }
      break;
  }
  ui_->CERRADO1->setChecked(out.ticked);
  if (out.message) messages().show(*out.message);
  // Must follow apply(), which goes back to year 1. A year of 0 means there is no page to point
  // to.
  if (out.year) grids_->pages()->showYear(out.year);
}

// The copy kind, type, date and closed state are taken from the screen at this moment. start() may
// give no screen, and then there is nothing to connect; the QPointer clears itself when the screen
// is destroyed.
void TranscriptEditor::imprimir() {
  printing_ = CertificatePrint::start(db_, this,
                                      {ui_->COPIA1->currentText(), ui_->TIPODOC1->currentText(),
                                       datetext::parseDate(ui_->FECHAOTOR1->text()), ui_->CERRADO1->isChecked()});
  if (printing_) connect(printing_, &TaskScreen::closed, this, &TranscriptEditor::printingClosed);
}

void TranscriptEditor::printingClosed() {
  showHeader();
  // A transcript the printing left unprinted may be reopened, a printed one not.
  const auto header = session_.working().header();
  if (header) fields::setLocked(ui_->CERRADO1, header->integer("impreso") == 1);
}

void TranscriptEditor::openQuickAdd(const QString& name, const QString& page) {
  auto* q = new CatalogueQuickAdd(db_, catalogues::named(name), *this, page);
  q->open();
}

void TranscriptEditor::documentTypeChosen(int index) {
  if (index >= 0 && grid_rules::isOtro(ui_->TIPODOC1->itemText(index))) openQuickAdd("gridocum", QString());
}

void TranscriptEditor::refillGradeLists(const QString& column, const Entries& entries) {
  grids_->refill(column, entries);
}

void TranscriptEditor::setAskingRowCode(const QString& column, const QString& solapa, qint64 code) {
  grids_->answer(column, solapa, code);
}

void TranscriptEditor::restoreAskingRow(const QString& column, const QString& solapa) {
  grids_->restore(column, solapa);
}

// Without the blocker, the index changes during the refill would run the handler in setUpFields()
// and overwrite typeBeforeOtro_.
void TranscriptEditor::refillDocumentTypes(const Entries& entries) {
  // Refilling is no choice: the type to put back stays as it was.
  const QSignalBlocker quiet(ui_->TIPODOC1);
  binder::fillCodes(ui_->TIPODOC1, entries);
}

// The code is also remembered explicitly, because selecting an entry that is already current emits
// no change signal.
void TranscriptEditor::selectDocumentType(qint64 code) {
  binder::selectCode(ui_->TIPODOC1, code);
  typeBeforeOtro_ = code;
}

void TranscriptEditor::restoreDocumentType() { binder::selectCode(ui_->TIPODOC1, typeBeforeOtro_); }

}  // namespace cal
