/*
 * Lists the stored transcripts of one establishment and narrows them by the criteria in the filter
 * fields. Each combo starts with an entry that sets no condition, so index 0 means unfiltered
 * throughout. typedFilter() turns the fields into a filter, takeFilter() stores it, and the source
 * given to setSource() copies it for paged reading, while keep() tests single rows against the
 * same filter.
 */
#include "transcripts/ui/TranscriptSearch.h"

#include "widgets/FormBinder.h"
#include "platform/DateText.h"
#include "transcripts/TranscriptSearchList.h"
#include "ui_TranscriptSearch.h"

namespace cal {
namespace {

GridColumn column(const char* header, const char* field) { return GridColumn::text(QString::fromUtf8(header), field); }

// A list of texts after its first entry, which sets no condition.
void fillTexts(QComboBox* box, const QString& first, const QStringList& entries) {
  box->clear();
  box->addItem(first);
  box->addItems(entries);
}

QStringList dayTexts(const QList<QDate>& days) {
  QStringList out;
  for (const QDate& d : days) out.append(datetext::date(d));
  return out;
}

// The test is above 0, not different from 0, so an empty selection (-1) also sets no condition.
QString chosenText(const QComboBox* box) { return box->currentIndex() > 0 ? box->currentText() : QString(); }

// Reverses dayTexts(): the entry's text is parsed back to its day, and a null date stands for no
// condition.
QDate chosenDay(const QComboBox* box) {
  return box->currentIndex() > 0 ? datetext::parseDate(box->currentText()) : QDate();
}

}  // namespace

TranscriptSearch::TranscriptSearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest,
                                   const QString& cue, const QString& anexo)
    : SearchScreen(caller, std::move(callerAtRest)), ui_(new Ui::TranscriptSearch) {
  ui_->setupUi(this);
  // Not on top of other programs: above the editor as its dialog, no more.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  resize(1100, 600);
  for (QLineEdit* e : {ui_->DOCUMENTO1, ui_->APELLIDO1, ui_->NOMBRES1}) binder::capitals(e);
  binder::digitsOnly(ui_->SERIE1, 4);
  fillLists(db, cue, anexo);
  wire({column("Apellido", "apellido"), column("Nombres", "nombres"), column("Tipo Documento", "destipo"),
        column("Documento", "documento"), column("Lugar Nacimiento", "lugarnac"), column("Fecha Nac.", "fechanac"),
        column("Fecha Egre.", "fechagre"), column("Carrera Ley 24.195", "descripci1"),
        column("Carrera Ley 26.206", "descripci2"), column("Fecha Final.", "fechacerr"),
        column("Fecha Impr.", "fechaimpr")});
  // The list is made once in the working database and read a page at a
  // time as the grid scrolls; a filter reads it again through its criteria.
  setSource([this, db = &db, start = TranscriptSearchList(db).make(cue, anexo)](bool filtered) -> RecordTableModel::Fetch {
    // The list is made once, when this lambda is created, and its start is kept. The database is
    // held by pointer and must outlive the screen.
    const TranscriptSearchFilter criteria = filtered ? filter_ : TranscriptSearchFilter{};
    // Each fetch owns copies of the criteria and the start, so a new read begins at the top and a
    // later change of filter_ does not disturb one in progress.
    return [db, criteria, at = start](int count) mutable { return TranscriptSearchList(*db).page(criteria, at, count); };
  });
}

TranscriptSearch::~TranscriptSearch() = default;

void TranscriptSearch::fillLists(Database& db, const QString& cue, const QString& anexo) {
  const auto c = TranscriptSearchList(db).choices(cue, anexo);
  binder::fillCodes(ui_->TIPODOC1, c.documentTypes);
  // Inserted after fillCodes() so that it lands ahead of the catalogue's entries, which keeps
  // index 0 free of a condition here too.
  ui_->TIPODOC1->insertItem(0, "Todos los Tipos", qint64(0));
  fillTexts(ui_->CARRERA1, "Todas las Carreras Ley 24.195", c.titles);
  fillTexts(ui_->CARRERA2, "Todas las Carreras Ley 26.026", c.equivalences);
  fillTexts(ui_->FECHACERR1, "T o d a s", dayTexts(c.closed));
  fillTexts(ui_->FECHAIMPR1, "T o d a s", dayTexts(c.printed));
  clearFilterFields();
}

TranscriptSearchFilter TranscriptSearch::typedFilter() const {
  TranscriptSearchFilter f;
  f.tipodoc = ui_->TIPODOC1->currentIndex() > 0 ? binder::selectedCode(ui_->TIPODOC1) : 0;
  f.documento = ui_->DOCUMENTO1->text();
  f.apellido = ui_->APELLIDO1->text();
  f.nombres = ui_->NOMBRES1->text();
  f.title = chosenText(ui_->CARRERA1);
  f.equivalence = chosenText(ui_->CARRERA2);
  f.closed = chosenDay(ui_->FECHACERR1);
  f.printed = chosenDay(ui_->FECHAIMPR1);
  // Empty text converts to 0, the same value the cleared field gives; "0041" becomes 41.
  f.serie = ui_->SERIE1->text().trimmed().toLongLong();
  return f;
}

// Resets the stored filter along with the fields, so keep() does not go on testing rows against
// criteria no longer shown. fillLists() also ends here, which puts each combo on its first entry.
void TranscriptSearch::clearFilterFields() {
  for (QComboBox* box : {ui_->TIPODOC1, ui_->CARRERA1, ui_->CARRERA2, ui_->FECHACERR1, ui_->FECHAIMPR1})
    box->setCurrentIndex(0);
  for (QLineEdit* e : {ui_->DOCUMENTO1, ui_->APELLIDO1, ui_->NOMBRES1}) e->clear();
  ui_->SERIE1->setText("0");
  filter_ = {};
}

}  // namespace cal
