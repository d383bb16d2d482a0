#pragma once
#include <QHash>
#include <QString>

#include "store/Record.h"

class QWidget;
class QLineEdit;
class QComboBox;

namespace cal::binder {

// Which control shows which field, where a form's names do not follow the
// rule: a control shows the field of the same name in capitals with the
// suffix 1 (APELLIDO1 for apellido). A control named in the map shows only
// the field it is mapped to.
using Controls = QHash<QString, QWidget*>;

// These move a record's values into the controls of a form and back; fields
// without a control are left alone.
void show(QWidget* form, const Record& r, const Controls& controls = {});
void read(QWidget* form, Record& r, const Controls& controls = {});
QString controlName(const QString& field);

// Shows a text whole even when it is longer than what may be typed (a
// converted row), so that saving the row again does not cut it; the typing
// limit comes back for shorter texts.
void setWholeText(QLineEdit* edit, const QString& text);
// Letters become capitals as they are typed.
void capitals(QLineEdit* edit);
// Only digits, at most `digits` of them.
void digitsOnly(QLineEdit* edit, int digits);
// A list whose entries carry codes: fills it, and selects by code (-1 when absent).
void fillCodes(QComboBox* box, const QList<QPair<qint64, QString>>& entries);
void selectCode(QComboBox* box, qint64 code);
qint64 selectedCode(QComboBox* box);  // 0 when nothing is chosen

}  // namespace cal::binder
