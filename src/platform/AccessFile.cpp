/*
 * Checks an Access file in two independent ways: by its size against the page size named in its
 * first bytes, and by the row counts in its table definitions. The first needs no library and
 * returns a text, while the second depends on mdbtools and throws when something cannot be read.
 */
#include "platform/AccessFile.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Error.h"
#include "platform/StderrCapture.h"

#ifdef CALDRIMO_HAVE_LIBMDB
#include <mdbtools.h>
#endif

namespace cal::access {
namespace {

// Jet 3 files have pages of 2048 bytes; Jet 4 and later of 4096. The version
// byte follows the file's format name in its first page.
std::optional<qint64> pageSize(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // These 21 bytes reach just far enough: the format name stands at offsets 4 to 18 and the
  // version byte at 0x14.
  const QByteArray head = f.read(0x15);
  const QByteArray format = head.mid(4, 15);
  if (head.size() < 0x15 || (format != "Standard Jet DB" && format != "Standard ACE DB")) return std::nullopt;
  return head.at(0x14) == 0 ? 2048 : 4096;
}

}  // namespace

QString sizeProblem(const QString& path) {
  const std::optional<qint64> page = pageSize(path);
  if (!page) return {};
  const qint64 size = QFileInfo(path).size();
  // A whole file has at least two pages. With pages of 4096 bytes, 8192 passes, 4096 is too short,
  // and 10000 leaves a remainder of 1808 and is reported.
  if (size >= 2 * *page && size % *page == 0) return {};
  return QString("su tamaño (%1 bytes) no es un número entero de páginas de %2 bytes: el archivo está cortado")
      .arg(size)
      .arg(*page);
}

std::optional<QHash<QString, qint64>> declaredRows(const QString& path) {
#ifdef CALDRIMO_HAVE_LIBMDB
  // The library tells of what it cannot read only on the error output.
  StderrCapture capture;
  QHash<QString, qint64> out;
  QString problem;
  MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
  if (!mdb) {
    problem = "no se puede leer su encabezado";
  } else if (!mdb_read_catalog(mdb, MDB_TABLE)) {
    problem = "no se puede leer su lista de tablas";
  } else {
    // The loop ends at the first table that cannot be read; system tables are not counted.
    for (unsigned int i = 0; i < mdb->num_catalog && problem.isEmpty(); ++i) {
      auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
      if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
      const QString name = QString::fromUtf8(entry->object_name);
      MdbTableDef* table = mdb_read_table(entry);
      if (!table) {
        problem = "no se puede leer la definición de la tabla " + name;
        break;
      }
      out.insert(name.toLower(), qint64(table->num_rows));
      mdb_free_tabledef(table);
    }
  }
  if (mdb) mdb_close(mdb);
  // The file is closed before the capture ends, so messages printed while closing are caught too.
  // A captured message counts as a failure even if every table was read, but a more specific
  // problem found above takes precedence.
  const QString complaint = capture.finish();
  if (problem.isEmpty() && !complaint.isEmpty()) problem = "al leerlo se informó: " + complaint.section('\n', 0, 0);
  if (!problem.isEmpty()) throw Error(problem);
  return out;
#else
  Q_UNUSED(path);
  return std::nullopt;
#endif
}

}  // namespace cal::access
