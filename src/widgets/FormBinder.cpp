/*
 * Copies a record's values into a form's controls and back, walking the fields of the record's
 * table and finding each control through the map or by name. show and read choose the conversion
 * by the control's class: line edits go through shownValue and typedValue by field type, while the
 * other controls carry plain text, 1 or 0, or a list code. The remaining functions set up single
 * controls and the limits on what is typed into them.
 */
#include "widgets/FormBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "platform/DateText.h"

namespace cal::binder {
namespace {

QString shownValue(const schema::Field& f, const QVariant& v) {
  switch (f.type) {
    case schema::Type::C: return v.toString();
    // With 2 decimals 3.5 is shown as "3.50"; with none the value is shown as a whole number.
    case schema::Type::N: return f.decimals ? QString::number(v.toDouble(), 'f', f.decimals) : QString::number(v.toLongLong());
    case schema::Type::D: return datetext::date(v.toDate());
    case schema::Type::T: return datetext::dateTime(v.toDateTime());
  }
  return {};
}

QVariant typedValue(const schema::Field& f, const QString& s) {
  switch (f.type) {
    case schema::Type::C: return s;
    // Text that is empty or not a number converts to 0.
    case schema::Type::N: return f.decimals ? QVariant(s.trimmed().toDouble()) : QVariant(s.trimmed().toLongLong());
    case schema::Type::D: return datetext::parseDate(s);
    case schema::Type::T: return datetext::parseDateTime(s);
  }
  return {};
}

QWidget* control(QWidget* form, const QString& field, const Controls& controls) {
  if (QWidget* w = controls.value(field)) return w;
  QWidget* w = form->findChild<QWidget*>(controlName(field));
  // A control found by name but mapped to some field is refused here, so two fields never share
  // it.
  for (QWidget* mapped : controls)
    if (mapped == w) return nullptr;
  return w;
}

}  // namespace

QString controlName(const QString& field) { return field.toUpper() + "1"; }

void show(QWidget* form, const Record& r, const Controls& controls) {
  for (const schema::Field& f : r.table().fields) {
    QWidget* w = control(form, f.name, controls);
    if (!w) continue;
    const QVariant v = r.value(f.name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      setWholeText(e, shownValue(f, v));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
      t->setPlainText(v.toString());
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      c->setChecked(v.toLongLong() == 1);
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
      selectCode(b, v.toLongLong());
    }
  }
}

void read(QWidget* form, Record& r, const Controls& controls) {
  for (const schema::Field& f : r.table().fields) {
    QWidget* w = control(form, f.name, controls);
    if (!w) continue;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // Date-times in a line edit are shown but not read back, so the record keeps the value it
      // had.
      if (f.type != schema::Type::T) r.set(f.name, typedValue(f, e->text()));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
      r.set(f.name, t->toPlainText());
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      r.set(f.name, c->isChecked() ? 1 : 0);
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
      r.set(f.name, selectedCode(b));
    }
  }
}

void setWholeText(QLineEdit* edit, const QString& text) {
  QVariant limit = edit->property("typingLimit");
  if (!limit.isValid()) {
    // The limit is remembered at the first call only, so the field's own maxLength must be set
    // before that. With a limit of 30, a text of 42 raises maxLength to 42, and a following text
    // of 10 brings it back to 30.
    limit = edit->maxLength();
    edit->setProperty("typingLimit", limit);
  }
  // This comes before setText, which would cut the text to the old limit.
  edit->setMaxLength(std::max(limit.toInt(), int(text.size())));
  edit->setText(text);
  edit->setCursorPosition(0);
}

void capitals(QLineEdit* edit) {
  // textEdited is emitted for the user's edits and not for setText, so the handler does not call
  // itself. setText moves the cursor to the end, hence the saved position.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& s) {
    const QString up = s.toUpper();
    if (up != s) {
      const int pos = edit->cursorPosition();
      edit->setText(up);
      edit->setCursorPosition(pos);
    }
  });
}

void digitsOnly(QLineEdit* edit, int digits) {
  edit->setMaxLength(digits);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(digits)), edit));
}

void fillCodes(QComboBox* box, const QList<QPair<qint64, QString>>& entries) {
  box->clear();
  for (const auto& [code, text] : entries) box->addItem(text, code);
  // The first item added to an empty list becomes the current one; this leaves nothing chosen.
  box->setCurrentIndex(-1);
}

void selectCode(QComboBox* box, qint64 code) { box->setCurrentIndex(box->findData(code)); }

qint64 selectedCode(QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentData().toLongLong(); }

}  // namespace cal::binder
