#pragma once
#include <QDate>
#include <QString>

namespace cal {

// What a certificate says about the student, the program and the
// establishment, as the transcript, the program and the principal establishment
// hold it (untrimmed; a null text counts as empty). The sheet builders fill
// it; CertificateSentences turns it into the printed sentences.
struct CertificateFacts {
  // The transcript header.
  QString surname, names, placeOfBirth;
  QDate birthDate, graduationDate, emissionDate;
  QString documentNumber, registerBook, record, folio;
  double average = 0;
  QString documentTypeText;
  // The program.
  QString programTitle, equivalenceText, titleKind;
  QString approvalNorm, ratificationNorm, registrationNumber, nationalValidity;
  // The principal establishment; provinceName is the province's stored name,
  // null when no province has its code.
  QString establishmentName, address, city;
  int provinceCode = 0;
  QString provinceName;
  QString establishmentCue, establishmentAnexo;
};

}  // namespace cal
