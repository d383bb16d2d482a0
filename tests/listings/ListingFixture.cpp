#include "ListingFixture.h"

#include "establishments/PrincipalEstablishment.h"

namespace cal::test {
namespace {

void header(TempInstall& t, const QString& cue, const QString& doc, const QString& surname, const QString& names,
            int program, int docType, const QVariantMap& more) {
  QVariantMap v{{"cue", cue}, {"anexo", "00"}, {"documento", doc}, {"apellido", surname}, {"nombres", names},
                {"carrera", program}, {"tipodoc", docType}, {"copia", 1}};
  for (auto it = more.begin(); it != more.end(); ++it) v.insert(it.key(), it.value());
  t.insert("alumnos", v);
}

void printed(TempInstall& t, const QString& doc, int series, int number, const QVariant& at, int copy,
             const QVariant& annulledAt = {}, int nrotitulo = 0) {
  t.insert("impresiones", {{"cue", "1234567"}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", doc}, {"carrera", 1},
                           {"papelserie", series}, {"papelnumer", number}, {"impresofec", at}, {"cod_copia", copy},
                           {"anulado", annulledAt.isValid() ? 1 : 0}, {"anuladofec", annulledAt},
                           {"nrotitulo", nrotitulo}});
}

}  // namespace

void fillListingFixture(TempInstall& t) {
  for (const char* cue : {"1234567", "7654321"}) {
    t.insert("establecimientos", {{"cue", cue}, {"anexo", "00"}, {"descripcio", QString("Escuela %1").arg(cue)},
                                  {"principal", QString(cue) == "1234567" ? 1 : 0}});
    t.insert("carreras", {{"cue", cue}, {"anexo", "00"}, {"codigo", 1}, {"descripci1", "Profesorado de Matemática"}});
    t.insert("tipodoc", {{"cue", cue}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  }
  const QString w = "1234567";
  t.insert("carreras", {{"cue", w}, {"anexo", "00"}, {"codigo", 2}, {"descripci1", "Técnico en Niñez"},
                        {"fechbaja", "2023-12-01 10:00:00"}});
  t.insert("tipodoc", {{"cue", w}, {"anexo", "00"}, {"codigo", 2}, {"descrip", "LC"}, {"fechbaja", "2023-12-01 10:00:00"}});

  // Open, with an emission date; a print record never printed (no stamp).
  header(t, w, "D01", "Peña", "Ana", 1, 1, {{"fechaotor", "2024-03-01"}});
  printed(t, "D01", 2017, 300, QVariant(), 1);
  // Closed the second before the range begins, closed as "Duplicado", some
  // pages printed on an original: still pending.
  header(t, w, "D02", "Perez", "Luis", 1, 1,
         {{"fechaotor", "2024-03-10"}, {"cerrado", 1}, {"fechacerr", "2024-02-29 23:59:59"}, {"copia", 2}});
  printed(t, "D02", 2017, 100, "2024-02-29 23:59:59", 1);
  // Withdrawn transcript of a withdrawn program and document type, closed
  // at the first second after the range ends.
  header(t, w, "D03", "Álvarez", "Zoe", 2, 2,
         {{"fechaotor", "2024-03-31"}, {"cerrado", 1}, {"fechacerr", "2024-04-01 00:00:00"},
          {"fechbaja", "2024-05-01 09:00:00"}});
  // Fully printed, on a record whose nrotitulo differs from the header's.
  header(t, w, "D04", "Ortiz", "Eva", 1, 1,
         {{"fechaotor", "2024-02-15"}, {"cerrado", 1}, {"fechacerr", "2024-02-20 10:00:00"},
          {"impreso", 1}, {"fechaimpr", "2024-02-21 09:00:00"}});
  printed(t, "D04", 2016, 7, "2024-02-21 09:00:00", 1, QVariant(), 5);
  // Printed in full, then its paper form annulled (fechaimpr cleared) and
  // printed again on the next form, a second after the range ends.
  header(t, w, "D05", "Benítez", "Raúl", 1, 1,
         {{"fechaotor", "2024-01-10"}, {"cerrado", 1}, {"fechacerr", "2024-03-15 12:00:00"}, {"copia", 3}});
  printed(t, "D05", 2017, 200, "2024-03-15 12:30:00", 3, "2024-03-16 08:00:00");
  printed(t, "D05", 2017, 201, "2024-04-01 00:00:00", 3);
  // Program and document type missing from the establishment's tables.
  header(t, w, "D06", "Muñoz", "Ana", 9, 1, {{"fechaotor", "2024-03-01"}, {"cerrado", 1}, {"fechacerr", "2024-03-02 10:00:00"}});
  header(t, w, "D07", "Mora", "Ana", 1, 9, {{"fechaotor", "2024-03-01"}, {"cerrado", 1}, {"fechacerr", "2024-03-02 10:00:00"}});
  // Neither emission date nor closing stamp.
  header(t, w, "D08", "Nolasco", "Ana", 1, 1, {});
  // Another establishment's transcript.
  header(t, "7654321", "D09", "Abad", "Ana", 1, 1, {{"fechaotor", "2024-03-01"}, {"cerrado", 1},
                                                       {"fechacerr", "2024-03-02 10:00:00"}});
  principal::writePrincipalCopy(t.db());
}

}  // namespace cal::test
