#pragma once
#include <QString>

#include "platform/Messages.h"

namespace cal::paperform {

// The establishment's range of numbered paper forms.
struct Range {
  qint64 desde = 0, hasta = 0;
};

// "Número Incorrecto, Desde : 1 Hasta : 500" for a number outside the range,
// else none.
Refusal numberRefusal(qint64 number, const Range& range);

// Why a page not printed yet cannot go to the viewer: a numbered
// "Definitivo" print needs a series and a number within the range. Test
// prints and "Parcial" prints ask for neither. None when it can.
Refusal pressRefusal(bool definitive, int copyCode, qint64 series, qint64 number, const Range& range);

// The reprint question of a page already printed on that form.
QString reprintTitle();
QString reprintQuestion(qint64 series, qint64 number);

}  // namespace cal::paperform
