#pragma once
#include <QString>
#include <QStringList>

namespace cal::fatal {

// The three texts a fatal error is told by.
QStringList texts(const QString& message, const QString& line, const QString& procedure);

// Shows the three notices one after another, each waiting for a key.
void showNotices(const QString& message, const QString& line, const QString& procedure);

}  // namespace cal::fatal
