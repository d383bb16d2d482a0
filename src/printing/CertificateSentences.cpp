/*
 * Composes the Spanish sentences of the certificate pages by joining fixed wording with trimmed
 * facts. Many results are fragments of one running sentence, so their leading and trailing blanks,
 * commas and closing "de" matter where the next fragment joins on. The private helpers supply the
 * student, the province and the dashes for missing values, and no call changes the facts, so the
 * sentences can be asked for in any order.
 */
#include "printing/CertificateSentences.h"

#include "printing/Words.h"

namespace cal {
namespace {

QString t(const QString& s) { return s.trimmed(); }

}  // namespace

// Code 2 gives the dashes even when a name is stored; any other code with a null or blank name
// gives an empty text.
QString CertificateSentences::provinceText(int code, const QString& storedName) {
  if (code == 2) return QString(11, '-');
  return storedName.trimmed();
}

// A text of blanks counts as missing, so it too is replaced by the dashes.
QString CertificateSentences::orDashes(const QString& value, int dashes) {
  const QString v = value.trimmed();
  return v.isEmpty() ? QString(dashes, '-') : v;
}

QString CertificateSentences::student() const { return t(f_.surname) + " " + t(f_.names); }

QString CertificateSentences::province() const { return provinceText(f_.provinceCode, f_.provinceName); }

// The code and annex print whole, at their full widths, as they stand in the key.
QString CertificateSentences::reng1t1() const {
  // The widths are forced to 7 and 2: a shorter code is padded with blanks on the right and a
  // longer one is cut, so "123" takes seven places before the hyphen.
  return "La autoridad del establecimiento educativo " + t(f_.establishmentName) + " C.U.E. N° " +
         f_.establishmentCue.leftJustified(7, ' ', true) + "-" + f_.establishmentAnexo.leftJustified(2, ' ', true) +
         " ubicado en ";
}

// Continues reng1t1 after "ubicado en" and leads into the student's name in reng3t1.
QString CertificateSentences::reng2t1() const {
  return " " + t(f_.address) + " de la ciudad de " + t(f_.city) + " Provincia de " + province() + " certifica que ";
}

// Stops at the label of the document type; reng4t1 opens with its value.
QString CertificateSentences::reng3t1() const {
  return " " + student() + " nacido/a en " + t(f_.placeOfBirth) + " el día " + words::longDate(f_.birthDate) +
         " Tipo de Documento ";
}

QString CertificateSentences::reng4t1() const {
  return " " + t(f_.documentTypeText) + " N° " + t(f_.documentNumber) +
         ", aprobó los espacios curriculares que con sus respectivas calificaciones ";
}

QString CertificateSentences::reng5t1() const { return " a continuación expresan: "; }

// Opens page 2's statement, which texto0 or parcial carries on.
QString CertificateSentences::reng3t2() const {
  return "El/la alumno/a " + student() + ", con tipo de documento " + t(f_.documentTypeText) + " N° " +
         t(f_.documentNumber);
}

// Trimming matters when the document number is empty: the blank after "N°" would otherwise stay at
// the end.
QString CertificateSentences::texto() const { return reng3t2().trimmed(); }

// The leading comma attaches to texto, and the closing "de" expects the program title from texto1.
QString CertificateSentences::texto0() const { return ", obtuvo el " + t(f_.titleKind) + " de"; }

QString CertificateSentences::texto1() const { return t(f_.programTitle); }

QString CertificateSentences::texto2() const { return "que se corresponde con " + t(f_.equivalenceText) + ","; }

// The counterpart of texto0 for studies not finished: subjects passed towards the title, not the
// title obtained.
QString CertificateSentences::parcial() const {
  return "aprobó las asignaturas expresadas anteriormente de los estudios conducentes al " + t(f_.titleKind) + " de";
}

// Same words as texto2, but a full stop ends the sentence here where texto2's comma lets it run
// on.
QString CertificateSentences::parcial2() const { return "que se corresponde con " + t(f_.equivalenceText) + "."; }

QString CertificateSentences::promedio() const { return "PROMEDIO GENERAL: " + words::average(f_.average); }

QString CertificateSentences::norma() const {
  // Twenty dashes fill the place of a missing norm, as they do for the ratification and the
  // registration number.
  return "NORMA JURISD. DE APROB. PLAN DE ESTUDIOS: " + orDashes(f_.approvalNorm, 20);
}

QString CertificateSentences::ratif() const {
  return "NORMA JURISD. DE RATIFICACIÓN DEL DICTAMEN: " + orDashes(f_.ratificationNorm, 20);
}

QString CertificateSentences::inscrip() const {
  return "N° DE INSCRIPCIÓN OTORGADO POR EL TEGLU: " + orDashes(f_.registrationNumber, 20);
}

QString CertificateSentences::valinac() const { return "VALIDEZ NACIONAL otorgada por: " + t(f_.nationalValidity); }

QString CertificateSentences::egreso() const { return "Fecha de egreso: " + words::shortDate(f_.graduationDate); }

QString CertificateSentences::librofol() const {
  // Only the record number gets dashes when missing; an empty book or folio leaves its label with
  // nothing after it.
  return "Libro Matriz N° " + t(f_.registerBook) + " Acta N° " + orDashes(f_.record, 9) + " Folio N° " + t(f_.folio);
}

QString CertificateSentences::pie() const {
  return "Otorgado en la ciudad de " + t(f_.city) + " provincia de " + province() +
         ", República Veldoria, el día " + words::longDate(f_.emissionDate);
}

// Runs reng3t1 and the start of reng4t1 together in one line, then goes straight on to the title
// obtained, which reng4 names.
QString CertificateSentences::reng3() const {
  return " " + student() + " nacido/a en " + t(f_.placeOfBirth) + " el día " + words::longDate(f_.birthDate) +
         " Tipo de Documento " + t(f_.documentTypeText) + " N° " + t(f_.documentNumber) + " obtuvo el " +
         t(f_.titleKind) + " de ";
}

QString CertificateSentences::reng4() const { return " " + t(f_.programTitle); }

QString CertificateSentences::reng5() const { return " que se corresponde con " + t(f_.equivalenceText) + "."; }

// The same fact as norma, under a label with fewer abbreviations.
QString CertificateSentences::aprobacion() const {
  return "NORMA JURISD. DE APROBACIÓN DEL PLAN DE ESTUDIOS: " + orDashes(f_.approvalNorm, 20);
}

}  // namespace cal
