/*
 * Checks the certificate's sentences character by character, for a complete transcript, for one
 * with gaps and for the province name alone. The facts are padded with blanks first, so a match
 * also shows that stored texts are trimmed before they go into a sentence. Blanks at the ends of
 * the expected texts belong to the sentences themselves and have to stay.
 */
#include <gtest/gtest.h>

#include <QList>
#include <functional>

#include "CertificateSample.h"
#include "printing/CertificateSentences.h"

using namespace cal;

namespace {

// The sample transcript with blanks around every text, as stored rows may
// hold them; the code and annex stay whole.
CertificateFacts sample() {
  CertificateFacts f = test::sampleFacts();
  // Pointers to the members let one loop pad them in place. A text added to CertificateFacts has
  // to be listed here to be covered.
  for (QString* t : {&f.surname, &f.names, &f.placeOfBirth, &f.documentNumber, &f.registerBook, &f.record, &f.folio,
                     &f.documentTypeText, &f.programTitle, &f.equivalenceText, &f.titleKind, &f.approvalNorm,
                     &f.ratificationNorm, &f.registrationNumber, &f.nationalValidity, &f.establishmentName,
                     &f.address, &f.city, &f.provinceName})
    *t = " " + *t + "  ";
  return f;
}

using Text = std::function<QString(const CertificateSentences&)>;

}  // namespace

TEST(CertificateSentences, EverySentenceOfAFullTranscript) {
  const CertificateSentences s(sample());
  // The order matters only for the index shown on failure, which counts from 0. Some sentences are
  // near twins: texto2 ends in a comma and parcial2 in a full stop, norma abbreviates what
  // aprobacion spells out, and reng3 joins the person and document that reng3t1 and reng4t1 split.
  // The graduation date goes into egreso, the emission date into pie.
  const QList<QPair<Text, QString>> cases = {
      {&CertificateSentences::reng1t1,
       "La autoridad del establecimiento educativo ESCUELA NORMAL SUPERIOR C.U.E. N° 0600123-00 ubicado en "},
      {&CertificateSentences::reng2t1,
       " CALLE 1 N 23 de la ciudad de VILLA NUEVA Provincia de BUENOS AIRES certifica que "},
      {&CertificateSentences::reng3t1,
       " MUÑOZ ANA MARÍA nacido/a en SAN LUIS el día 1 del mes de ENERO del año 2000 Tipo de Documento "},
      {&CertificateSentences::reng4t1,
       " D.N.I. N° 30111222, aprobó los espacios curriculares que con sus respectivas calificaciones "},
      {&CertificateSentences::reng5t1, " a continuación expresan: "},
      {&CertificateSentences::reng3t2, "El/la alumno/a MUÑOZ ANA MARÍA, con tipo de documento D.N.I. N° 30111222"},
      {&CertificateSentences::texto, "El/la alumno/a MUÑOZ ANA MARÍA, con tipo de documento D.N.I. N° 30111222"},
      {&CertificateSentences::texto0, ", obtuvo el TÍTULO de"},
      {&CertificateSentences::texto1, "Profesorado de Educación Física"},
      {&CertificateSentences::texto2, "que se corresponde con Profesor/a de Educación Física,"},
      {&CertificateSentences::parcial,
       "aprobó las asignaturas expresadas anteriormente de los estudios conducentes al TÍTULO de"},
      {&CertificateSentences::parcial2, "que se corresponde con Profesor/a de Educación Física."},
      {&CertificateSentences::promedio, "PROMEDIO GENERAL: 7.83 (siete con 83)"},
      {&CertificateSentences::norma, "NORMA JURISD. DE APROB. PLAN DE ESTUDIOS: RES 100/10"},
      {&CertificateSentences::ratif, "NORMA JURISD. DE RATIFICACIÓN DEL DICTAMEN: RES 200/11"},
      {&CertificateSentences::inscrip, "N° DE INSCRIPCIÓN OTORGADO POR EL TEGLU: 555"},
      {&CertificateSentences::valinac, "VALIDEZ NACIONAL otorgada por: RES 300/12"},
      {&CertificateSentences::egreso, "Fecha de egreso: 10 de JULIO del año 2017"},
      {&CertificateSentences::librofol, "Libro Matriz N° 4 Acta N° 12 Folio N° 33"},
      {&CertificateSentences::pie,
       "Otorgado en la ciudad de VILLA NUEVA provincia de BUENOS AIRES, República Veldoria, el día 5 del mes "
       "de MARZO del año 2017"},
      {&CertificateSentences::reng3,
       " MUÑOZ ANA MARÍA nacido/a en SAN LUIS el día 1 del mes de ENERO del año 2000 Tipo de Documento D.N.I. "
       "N° 30111222 obtuvo el TÍTULO de "},
      {&CertificateSentences::reng4, " Profesorado de Educación Física"},
      {&CertificateSentences::reng5, " que se corresponde con Profesor/a de Educación Física."},
      {&CertificateSentences::aprobacion, "NORMA JURISD. DE APROBACIÓN DEL PLAN DE ESTUDIOS: RES 100/10"},
  };
  // Calling the stored entry with s runs that member function on it.
  for (int i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].first(s), cases[i].second) << "sentence " << i;
}

TEST(CertificateSentences, MissingValuesPrintAsTheFormExpects) {
  CertificateFacts f = sample();
  // Missing comes in three forms here, blanks, null and empty, and the same run of 20 dashes is
  // expected for each.
  f.approvalNorm = "   ";
  f.ratificationNorm = QString();  // null counts as empty
  f.registrationNumber = "";
  f.nationalValidity = " ";
  f.record = "";
  f.average = 0;
  // With code 2 the sentences show 11 dashes, not the 8 stored as the name.
  f.provinceCode = 2;
  f.provinceName = "--------";
  f.emissionDate = QDate();
  const CertificateSentences s(f);
  const QString twenty(20, '-');
  EXPECT_EQ(s.norma(), "NORMA JURISD. DE APROB. PLAN DE ESTUDIOS: " + twenty);
  EXPECT_EQ(s.aprobacion(), "NORMA JURISD. DE APROBACIÓN DEL PLAN DE ESTUDIOS: " + twenty);
  EXPECT_EQ(s.ratif(), "NORMA JURISD. DE RATIFICACIÓN DEL DICTAMEN: " + twenty);
  EXPECT_EQ(s.inscrip(), "N° DE INSCRIPCIÓN OTORGADO POR EL TEGLU: " + twenty);
  // Unlike the norms above, a missing national validity leaves the place after the colon empty.
  EXPECT_EQ(s.valinac(), "VALIDEZ NACIONAL otorgada por: ");
  EXPECT_EQ(s.librofol(), "Libro Matriz N° 4 Acta N° --------- Folio N° 33");
  // An average of 0 counts as no average, so dashes replace both the figure and its words.
  EXPECT_EQ(s.promedio(), "PROMEDIO GENERAL: ------");
  EXPECT_EQ(s.reng2t1(), " CALLE 1 N 23 de la ciudad de VILLA NUEVA Provincia de ----------- certifica que ");
  // An invalid date leaves blanks around the slashes where the day, month and year would be
  // written out.
  EXPECT_EQ(s.pie(), "Otorgado en la ciudad de VILLA NUEVA provincia de -----------, República Veldoria, el día   /  /    ");
}

TEST(CertificateSentences, ProvinceTexts) {
  // The code is looked at first: 2 gives the dashes. The other codes here give the name as passed,
  // trimmed, so 6 with " CORDOBA " prints CORDOBA, and a null name gives an empty text.
  EXPECT_EQ(CertificateSentences::provinceText(2, "--------"), QString(11, '-'));
  EXPECT_EQ(CertificateSentences::provinceText(6, " CORDOBA "), "CORDOBA");
  EXPECT_EQ(CertificateSentences::provinceText(99, QString()), "");
}
