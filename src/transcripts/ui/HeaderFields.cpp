/*
 * Checks and tidies the header fields as the user leaves them. The constructor finds the widgets
 * by name and watches some of them; eventFilter passes a real loss of focus to left(), which picks
 * the rule for that field. The two callbacks tie it to the editor: one tells whether input is
 * taken, the other recomputes the average.
 */
#include "transcripts/ui/HeaderFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "widgets/FieldLock.h"
#include "widgets/FormBinder.h"
#include "platform/DateText.h"
#include "platform/Messages.h"
#include "transcripts/TranscriptChecks.h"

namespace cal {

namespace checks = transcript_checks;

namespace {

// These fields get the date mask, so their text holds slashes even when nothing is typed.
const char* kDates[] = {"FECHANAC1", "FECHAGRE1", "FECHAOTOR1"};

// Some digits typed that make no date.
bool unreadable(const QLineEdit* e) {
  // Looking for a digit tells an empty masked field from a bad date: slashes alone pass,
  // 31/02/2020 does not.
  return e->text().contains(QRegularExpression("[0-9]")) && !datetext::parseDate(e->text()).isValid();
}

}  // namespace

HeaderFields::HeaderFields(QWidget* form, std::function<bool()> editing, std::function<double()> average)
    : QObject(form),
      form_(form),
      editing_(std::move(editing)),
      average_(std::move(average)),
      copia_(form->findChild<QComboBox*>("COPIA1")),
      observacio_(form->findChild<QPlainTextEdit*>("OBSERVACIO1")) {
  for (const char* name : {"NOMBRES1", "DOCUMENTO1", "LUGARNAC1", "LIBROMATR1", "ACTA1", "FOLIOLIBR1"})
    binder::capitals(edit(name));
  // Dates are typed as dd/mm/yyyy: the mask puts the slashes.
  for (const char* name : kDates) edit(name)->setInputMask("99/99/9999");
  // The pattern limits the form, not the range: 12.50 can be typed, and left() deals with values
  // above 10.
  edit("PROMEDIO1")->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}([.][0-9]{0,2})?"), edit("PROMEDIO1")));
  // Printed is a stored state the printing side sets, never ticked here.
  form->findChild<QCheckBox*>("IMPRESO1")->setAttribute(Qt::WA_TransparentForMouseEvents);
  // left() runs only for the fields watched here and the remarks, so a new rule there needs its
  // field added.
  for (const char* name : {"APELLIDO1", "FECHANAC1", "FECHAGRE1", "FECHAOTOR1", "PROMEDIO1", "LIBROMATR1", "ACTA1",
                           "FOLIOLIBR1"})
    edit(name)->installEventFilter(this);
  observacio_->installEventFilter(this);
  // activated is sent only for a user's choice, so resetting the list in copyKindChosen does not
  // call it again.
  connect(copia_, &QComboBox::activated, this, &HeaderFields::copyKindChosen);
}

QLineEdit* HeaderFields::edit(const char* name) const { return form_->findChild<QLineEdit*>(name); }

void HeaderFields::showAverage(double average) { edit("PROMEDIO1")->setText(QString::number(average, 'f', 2)); }

bool HeaderFields::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    // Another window or a popup taking the focus is not the user leaving the field.
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) left(watched);
  }
  return QObject::eventFilter(watched, e);
}

void HeaderFields::left(QObject* field) {
  if (!editing_()) return;
  // All three dates are read up front because each date is checked against a neighbour.
  const QDate birth = datetext::parseDate(edit("FECHANAC1")->text());
  const QDate graduation = datetext::parseDate(edit("FECHAGRE1")->text());
  const QDate emission = datetext::parseDate(edit("FECHAOTOR1")->text());
  Refusal refusal;
  const bool date = field == edit("FECHANAC1") || field == edit("FECHAGRE1") || field == edit("FECHAOTOR1");
  // This must come before the single date checks, which would get an invalid QDate and could not
  // tell it from an empty field.
  if (date && unreadable(static_cast<QLineEdit*>(field))) {
    refusal = Message::error("Fecha inválida");
  } else if (field == edit("APELLIDO1")) {
    // The copy kind is locked again if the surname is emptied; spaces alone count as empty.
    fields::setLocked(copia_, edit("APELLIDO1")->text().trimmed().isEmpty());
  } else if (field == edit("FECHANAC1")) {
    refusal = checks::birthLeft(birth, graduation);
  } else if (field == edit("FECHAGRE1")) {
    refusal = checks::graduationLeft(graduation, birth);
  } else if (field == edit("FECHAOTOR1")) {
    refusal = checks::emissionLeft(emission, graduation);
  } else if (field == observacio_) {
    // Remarks are cut to 250 characters, then put in capitals. The text is set only if it changed,
    // since setPlainText also drops the undo history.
    const QString upper = observacio_->toPlainText().left(250).toUpper();
    if (upper != observacio_->toPlainText()) observacio_->setPlainText(upper);
  } else if (field == edit("PROMEDIO1")) {
    // A typed 12.5 is out of range, so average_() is called and its result used; 7.5 is kept and
    // nothing is recomputed. Empty text reads as 0, which is in range.
    const double typed = edit("PROMEDIO1")->text().toDouble();
    showAverage(checks::averageLeft(typed, typed < 0 || typed > 10 ? average_() : typed));
  }
  if (refusal) {
    messages().show(*refusal);
    // Only the date branches set a refusal, and their fields are line edits, so the cast holds.
    static_cast<QLineEdit*>(field)->clear();
  }
}

// The list item's data holds the code that is checked together with the emission date. A refused
// choice goes back to code 0.
void HeaderFields::copyKindChosen(int index) {
  const auto refusal =
      checks::copyKindChosen(copia_->itemData(index).toLongLong(), datetext::parseDate(edit("FECHAOTOR1")->text()));
  if (!refusal) return;
  messages().show(*refusal);
  binder::selectCode(copia_, 0);
}

}  // namespace cal
