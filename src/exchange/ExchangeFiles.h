#pragma once
#include <QList>
#include <QString>

#include "store/Schema.h"

namespace cal::exchange {

// One of the ten files of an exchange set, in the order in which a set is
// written, looked for and read.
struct ExchangeFile {
  QString name;          // after the prefix: "ALUMNOS.TXT"
  QString storedTable;   // alumnos
  QString workTable;     // walum: the accepted rows of the last read
  QString errorTable;    // werroralum: the rejected rows of every read since the screen opened
  QString missing;       // the message when the file is not in the folder
  QString errorPrompt;   // the save dialog's prompt for its rejected rows
  QString errorDefault;  // and its default name
  int lineLength = 0;    // the line as other installations write it, without CR LF
};

// The line of a file: the stored table's fields in order, for the students'
// file their three texts after them, then the ten-digit control column. The
// fields are the schema's, so a stored table and its line cannot drift apart;
// the fixed line length checks that the schema still gives the wire format.
struct Layout {
  schema::Table table;  // named as the file's working table
  QList<int> offsets;   // where each field starts in the line
  QList<bool> summed;   // whether the field enters the control sum
  int length = 0;
};

inline constexpr char kPrintPrefix[] = "PIM_";
inline constexpr char kAuthorityPrefix[] = "AOS_";
inline constexpr char kControl[] = "controlr";

const QList<ExchangeFile>& files();
const ExchangeFile& file(const QString& storedTable);
// Throws std::logic_error when the schema no longer gives the file's length.
const Layout& layout(const ExchangeFile& f);
// How many characters a field takes in a line: a date 8, a date-time 14.
int lineWidth(const schema::Field& f);

// Why a cue and anexo cannot name an establishment's folder or be taken
// from a set (they must be 7 and 2 digits); empty when they can.
QString establishmentKeyProblem(const QString& cue, const QString& anexo);

}  // namespace cal::exchange
