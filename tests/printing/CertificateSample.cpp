/*
 * Builds the data a certificate page is laid out from: fixed facts about one person and rows of
 * made-up subject lines. CertificateSample::set makes the sentences and barcodes from the facts,
 * picks the page's rows, adds its fillers and finally writes the page-wide values. Pages 1 and 2
 * share one run of lines, split at onPageOne; the other pages have a single row without a subject.
 */
#include "CertificateSample.h"

#include <QVariantMap>

#include "printing/CertificateBarcodes.h"
#include "printing/CertificateSentences.h"
#include "printing/Words.h"

namespace cal::test {
namespace {

// The values follow from year and index alone, so expected texts can be worked out by hand. Index
// 2 gets 6 + 2 × 0.75 = 7.5, and the grade starts again from 6 after five lines. CODIGO is 304 for
// year 3, index 4, and stays unique while a year has at most 100 lines.
QVariantMap subjectLine(int year, int index) {
  // Every seventh line is graded by a placeholder type, so it prints as ungraded.
  const bool ungraded = index % 7 == 6;
  const double grade = ungraded ? 0 : 6 + (index % 5) * 0.75;
  return {{"CUE", "0600123"},
          {"ANEXO", "00"},
          {"ANO", year},
          {"CARRERA", 15},
          {"CODIGO", year * 100 + index},
          {"DESCRIPCIO", QString("Espacio curricular %1.%2 de Educación Física").arg(year).arg(index + 1)},
          {"ASIGNA", year * 100 + index},
          {"CALIFICA", grade},
          {"CONDICION", 1},
          {"MESASIGNA", ungraded ? 0 : 12},
          {"ANOASIGNA", ungraded ? 0 : 2010 + year},
          {"ESTABLECIM", 1},
          {"DESCONDI", "REGULAR"},
          {"DESCALIF", ungraded ? "----" : ""},
          {"DESCONDI2", "REGULAR"},
          {"DESESTABLE", ungraded ? "--------------" : "ESC. NORMAL"},
          {"DESNOTA", words::grade(grade, ungraded ? "----" : "")}};
}

}  // namespace

// Tests compare printed sentences and scanned codes with these values, and set() repeats the name,
// the graduation date and the CUE with its annex as literals for page 1. A change here has to be
// made there as well.
CertificateFacts sampleFacts() {
  CertificateFacts f;
  f.surname = "MUÑOZ";
  f.names = "ANA MARÍA";
  f.placeOfBirth = "SAN LUIS";
  f.birthDate = QDate(2000, 1, 1);
  f.graduationDate = QDate(2017, 7, 10);
  f.emissionDate = QDate(2017, 3, 5);
  f.documentNumber = "30111222";
  f.registerBook = "4";
  f.record = "12";
  f.folio = "33";
  f.average = 7.83;
  f.documentTypeText = "D.N.I.";
  f.programTitle = "Profesorado de Educación Física";
  f.equivalenceText = "Profesor/a de Educación Física";
  f.titleKind = "TÍTULO";
  f.approvalNorm = "RES 100/10";
  f.ratificationNorm = "RES 200/11";
  f.registrationNumber = "555";
  f.nationalValidity = "RES 300/12";
  f.establishmentName = "ESCUELA NORMAL SUPERIOR";
  f.address = "CALLE 1 N 23";
  f.city = "VILLA NUEVA";
  f.provinceCode = 6;
  f.provinceName = "BUENOS AIRES";
  f.establishmentCue = "0600123";
  f.establishmentAnexo = "00";
  return f;
}

SheetSet CertificateSample::set(int page) const {
  const CertificateSentences s(facts);
  const QString barras = barcodes::document(facts.documentNumber, facts.establishmentCue, facts.establishmentAnexo);
  const QString barras2 = barcodes::program(facts.programTitle);
  const QVariantMap stamps = {{"DIRECTOR", "Prof. Juan Pérez"}, {"SECRETARIO", "Lic. Rosa Díaz"},
                              {"FUNDIRE", "Director"},          {"FUNSECRE", "Secretaria"},
                              {"TERDIRE", "Escuela Normal"},    {"TERSECRE", "Escuela Normal"}};
  // Both barcodes are present whatever the page; the cases below add their own columns to this
  // map.
  QVariantMap common = {{"BARRAS", barras}, {"BARRAS2", barras2}};
  QList<QVariantMap> rows;
  if (page <= 2) {
    QList<QVariantMap> lines;
    for (int y = 0; y < linesPerYear.size(); ++y)
      for (int i = 0; i < linesPerYear[y]; ++i) lines.append(subjectLine(y + 1, i));
    // Page 2 starts exactly where page 1 stopped. With 70 lines and onPageOne at 67 it gets the
    // last 3, and none when onPageOne covers them all.
    rows = page == 1 ? lines.mid(0, onPageOne) : lines.mid(onPageOne);
  } else {
    // A page without subject lines still has one row to carry its values.
    rows.append(QVariantMap());
  }
  switch (page) {
    case 1:
      common.insert({{"RENG1T1", s.reng1t1()}, {"RENG2T1", s.reng2t1()}, {"RENG3T1", s.reng3t1()},
                     {"RENG4T1", s.reng4t1()}, {"RENG5T1", s.reng5t1()}, {"CARTERA", "MINISTERIO DE EDUCACIÓN"},
                     {"AREA", "DIRECCIÓN DE EDUCACIÓN SUPERIOR"}, {"NORMATIVA", "Resolución N° 1234/05"},
                     {"COPIA", copy}, {"SERIE", "2016"}, {"NUMERO", "00001234"}, {"CUEANEXO", "0600123-00"},
                     {"NOMBRE", "MUÑOZ ANA MARÍA"}, {"FECHAEGRE", "10/07/2017"}, {"TITULO", facts.programTitle}});
      break;
    case 2:
      // RENG4T2 and TEXTO1 receive the same sentence under two column names.
      common.insert({{"PROMEDIO", s.promedio()}, {"OBSERVA", "Sin observaciones."}, {"RENG3T2", s.reng3t2()},
                     {"RENG4T2", s.texto1()}, {"NORMA", s.norma()}, {"RATIF", s.ratif()}, {"INSCRIP", s.inscrip()},
                     {"VALINAC", s.valinac()}, {"EGRESO", s.egreso()}, {"LIBROFOL", s.librofol()}, {"PIE", s.pie()},
                     {"TEXTO", s.texto()}, {"TEXTO0", s.texto0()}, {"TEXTO1", s.texto1()}, {"TEXTO2", s.texto2()},
                     {"COPIA", copy}, {"PARCIAL", s.parcial()}, {"PARCIAL2", s.parcial2()}});
      common.insert(stamps);
      break;
    case 3:
      // From page 3 on the sentence columns are in mixed case, and Texto2 is the closing sentence
      // pie(), not texto2() as on page 2.
      common.insert({{"Normajur", "Resolución N° 1234/05"}, {"Cartera", "MINISTERIO DE EDUCACIÓN"},
                     {"Areadepen", "DIRECCIÓN DE EDUCACIÓN SUPERIOR"}, {"Reng1", s.reng1t1()},
                     {"Reng2", s.reng2t1()}, {"Reng3", s.reng3()}, {"Reng4", s.reng4()}, {"Reng5", s.reng5()},
                     {"Promedio", s.promedio()}, {"Aprobacion", s.aprobacion()}, {"Ratifica", s.ratif()},
                     {"Inscrip", s.inscrip()}, {"Validez", s.valinac()}, {"Fechaegre", s.egreso()},
                     {"Libro", s.librofol()}, {"Texto2", s.pie()}, {"copia", copy}});
      break;
    // Page 4 lands here; like page 2 it also carries the names and posts of the signatories.
    default:
      common.insert({{"Aprobacion", s.aprobacion()}, {"Ratifica", s.ratif()}, {"Inscrip", s.inscrip()},
                     {"Validez", s.valinac()}, {"Fechaegre", s.egreso()}, {"Libro", s.librofol()},
                     {"copia", copy}});
      common.insert(stamps);
  }
  SheetSet set(page);
  for (const QVariantMap& row : rows) set.append(row);
  // Fillers come after the subject lines. Page 2 with 3 lines and 54 fillers has 57 rows.
  if (page <= 2)
    for (int i = 0; i < (page == 1 ? fillersPageOne : fillersPageTwo); ++i) set.appendFiller();
  // Runs once the rows and fillers are in place, with the values that are the same for the whole
  // page.
  for (auto it = common.begin(); it != common.end(); ++it) set.setAll(it.key(), it.value());
  return set;
}

}  // namespace cal::test
