/*
 * Asks each of the program's fixed questions through scripted messages and checks the title, text,
 * type and returned answer. The blanks around titles and texts are part of what is compared.
 */
#include <gtest/gtest.h>

#include "platform/Questions.h"
#include "support/ScriptedMessages.h"

using namespace cal;
using namespace cal::test;

namespace {

TEST(Questions, TitlesTextsAndTypes) {
  ScriptedMessages msgs;
  struct Case {
    int (*ask)();
    const char* title;
    const char* text;
    int type;
  };
  const QList<Case> cases = {
      {questions::confirma, " Datos Correctos ", " Confirma su Grabación ? ", 36},
      {questions::salida, " Hay datos pendientes de Grabación ", " Sale y Pierde los Datos Ingresados ? ", 292},
      {questions::cancela, " Cancelación de Operación ", " Confirma la Cancelación ? ", 36},
      {questions::continua, " Errores de Validación ", " Continúa la Importación ? ", 292},
      {questions::cierre, " Cierre del Analítico ", " Desea Cerrar el Analítico ? ", 36},
      {questions::actualiza, " Actualización de Plan de Estudio ", " Actualiza el Plan de Estudio ? ", 292},
      {questions::blanquea, " Actualización de Plan de Estudio ", " Desea blanquear las notas ? ", 292},
  };
  for (const Case& c : cases) {
    // Without clearing, `shown[0]` would still be the first case's question.
    msgs.clear();
    // One answer is queued for two calls: the first returns the scripted 7, and the second, with
    // nothing left in the queue, returns 6.
    msgs.answer({7});
    EXPECT_EQ(c.ask(), 7);
    EXPECT_EQ(c.ask(), 6);
    EXPECT_EQ(msgs.shown[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(msgs.shown[0].type, c.type);
  }
}

}  // namespace
