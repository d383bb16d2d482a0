/*
 * Builds the field lists that fix the shape of the four sheet data sets. SheetSet takes its list
 * from forPage() when it is made and finds a value's place in a row by the field's position, so
 * the order here is also the column order of the table files and workbooks it writes. Names are
 * matched there with their case: "PROMEDIO" of set 2 and "Promedio" of set 3 are not
 * interchangeable.
 */
#include "printing/SheetRecords.h"

namespace cal::sheets {
namespace {

dbf::Field c(const char* name, int width) { return {name, 'C', width, 0}; }
dbf::Field n(const char* name, int width, int decimals = 0) { return {name, 'N', width, decimals}; }

// One width serves the whole run of names; the default of 250 stays under the 254 characters a
// dBASE character field can hold.
QList<dbf::Field> texts(std::initializer_list<const char*> names, int width = 250) {
  QList<dbf::Field> out;
  for (const char* name : names) out.append(c(name, width));
  return out;
}

}  // namespace

QList<dbf::Field> subjectLine() {
  // DESESTABL (50 wide) and DESESTABLE (20 wide) are two separate fields, one letter apart.
  return {c("CUE", 7),        c("ANEXO", 2),       n("ANO", 4),         n("CARRERA", 10),
          n("CODIGO", 10),    c("DESCRIPCIO", 100), {"FECHALTA", 'D', 8, 0}, {"FECHBAJA", 'D', 8, 0},
          n("TIPODOC", 2),    c("DOCUMENTO", 10),  n("ASIGNA", 4),      n("CALIFICA", 5, 2),
          n("CALIFICA2", 3),  n("CONDICION", 2),   n("MESASIGNA", 2),   n("ANOASIGNA", 4),
          n("ESTABLECIM", 4), n("NROTITULO", 6),   c("DESCONDI", 20),   c("DESESTABL", 50),
          c("DESCALIF", 20),  c("DESCONDI2", 20),  c("DESESTABLE", 20), c("DESNOTA", 50)};
}

QList<dbf::Field> set1() {
  QList<dbf::Field> f = subjectLine();
  f += texts({"RENG1T1", "RENG2T1", "RENG3T1", "RENG4T1", "RENG5T1", "CARTERA", "AREA", "NORMATIVA"});
  f += {n("COPIA", 2), c("BARRAS", 50), c("BARRAS2", 50), c("SERIE", 4), c("NUMERO", 8), c("CUEANEXO", 10),
        c("NOMBRE", 55), c("FECHAEGRE", 10), c("TITULO", 250)};
  return f;
}

QList<dbf::Field> set2() {
  QList<dbf::Field> f = subjectLine();
  f += texts({"PROMEDIO", "OBSERVA", "RENG3T2", "RENG4T2", "NORMA", "RATIF", "INSCRIP", "VALINAC", "EGRESO",
              "LIBROFOL", "PIE", "TEXTO"});
  f += c("TEXTO0", 50);
  f += texts({"TEXTO1", "TEXTO2"});
  f += n("COPIA", 2);
  f += texts({"PARCIAL", "PARCIAL2", "DIRECTOR", "SECRETARIO", "FUNDIRE", "FUNSECRE", "TERDIRE", "TERSECRE"});
  f += {c("BARRAS", 50), c("BARRAS2", 50)};
  return f;
}

QList<dbf::Field> set3() {
  QList<dbf::Field> f = texts({"Normajur", "Cartera", "Areadepen", "Reng1", "Reng2", "Reng3", "Reng4", "Reng5",
                               "Promedio", "Aprobacion", "Ratifica", "Inscrip", "Validez", "Fechaegre", "Libro",
                               "Texto2"});
  // The copy field is lower case and three digits wide here, against COPIA with two digits in sets
  // 1 and 2.
  f += {n("copia", 3), c("BARRAS", 50), c("BARRAS2", 50)};
  return f;
}

QList<dbf::Field> set4() {
  QList<dbf::Field> f = texts({"Aprobacion", "Ratifica", "Inscrip", "Validez", "Fechaegre", "Libro"});
  f += n("copia", 3);
  f += texts({"DIRECTOR", "SECRETARIO", "FUNDIRE", "FUNSECRE", "TERDIRE", "TERSECRE"});
  f += {c("BARRAS", 50), c("BARRAS2", 50)};
  return f;
}

// A number other than 1 to 3 gets the fourth record, so a wrong page raises no error here.
QList<dbf::Field> forPage(int page) {
  switch (page) {
    case 1: return set1();
    case 2: return set2();
    case 3: return set3();
    default: return set4();
  }
}

}  // namespace cal::sheets
