#pragma once
#include <QString>

#include "printing/CertificateFacts.h"

namespace cal {

// The fixed sentences of the certificate pages, each composed from the facts
// with their blanks trimmed and the placeholders a printed form needs where a
// value is missing. Page 1 reads reng1t1…reng5t1, page 2 reng3t2…pie, pages 3
// and 4 reng3…reng5 and aprobacion besides the shared ones.
class CertificateSentences {
 public:
  explicit CertificateSentences(const CertificateFacts& facts) : f_(facts) {}

  QString reng1t1() const;
  QString reng2t1() const;
  QString reng3t1() const;
  QString reng4t1() const;
  QString reng5t1() const;

  QString reng3t2() const;
  QString texto() const;
  QString texto0() const;
  QString texto1() const;
  QString texto2() const;
  QString parcial() const;
  QString parcial2() const;
  QString promedio() const;
  QString norma() const;
  QString ratif() const;
  QString inscrip() const;
  QString valinac() const;
  QString egreso() const;
  QString librofol() const;
  QString pie() const;

  QString reng3() const;
  QString reng4() const;
  QString reng5() const;
  QString aprobacion() const;

  // The province as a certificate names it: the stored name trimmed, except
  // code 2, whose place on the form is struck through with eleven dashes.
  static QString provinceText(int code, const QString& storedName);

 private:
  QString student() const;
  QString province() const;
  static QString orDashes(const QString& value, int dashes);

  CertificateFacts f_;
};

}  // namespace cal
