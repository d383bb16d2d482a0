// One line of an exchange file as another installation sent it: accepted
// with its fields, or rejected with a reason. A line accepted once is written
// back the same way, so a set passed on is read again the same.
#include "FuzzSupport.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/LineCodec.h"
#include "platform/Error.h"

using namespace cal;
using namespace cal::exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const ExchangeFile& f = files()[in.byte() % files().size()];
  const Layout& l = layout(f);
  const QByteArray content = in.rest();

  // The whole input as a file's content, and each of its lines.
  for (const QByteArray& line : splitLines(content)) {
    fuzz::require(!line.endsWith('\n'), "lines come without their end");
    const ReadLine r = readLine(l, line);
    fuzz::require(r.accepted == r.reason.isEmpty(), "a rejected line says why, an accepted one does not");
    fuzz::require(r.row.values().size() == l.table.fields.size(), "the row has the layout's fields");
    if (!r.accepted || line.contains('\r')) continue;
    const QByteArray again = writeLine(l, r.row);
    fuzz::require(again.size() == l.length + 2 && again.endsWith("\r\n"), "a line is written at its length");
    const ReadLine back = readLine(l, again.chopped(2));
    fuzz::require(back.accepted, "a line written from an accepted row is accepted");
    const int control = int(l.table.fields.size()) - 1;
    fuzz::require(back.row.values().mid(0, control) == r.row.values().mid(0, control), "the row reads back the same");
  }
  return 0;
}
