/*
 * Puts a fatal error into three labelled texts and shows them in order through the shared message
 * service; only the line text is trimmed.
 */
#include "app/FatalError.h"

#include "platform/Messages.h"

namespace cal::fatal {

QStringList texts(const QString& message, const QString& line, const QString& procedure) {
  return {"Error message: " + message, "Line number of error: " + line.trimmed(), "Program with error: " + procedure};
}

void showNotices(const QString& message, const QString& line, const QString& procedure) {
  for (const QString& t : texts(message, line, procedure)) messages().notice(t);
}

}  // namespace cal::fatal
