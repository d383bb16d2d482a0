/*
 * Builds the certificate sheets, writes them out and opens the printing screen only if both steps
 * succeed.
 */
#include "transcripts/ui/CertificatePrint.h"

#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/SheetBuilder.h"
#include "printing/ui/PrintingScreen.h"

namespace cal {

PrintingScreen* CertificatePrint::start(Database& db, QWidget* editor, const Fields& fields) {
  const SheetBuilder::Request request{PageSplit::Form::FourPage, fields.copyText, fields.documentTypeText,
                                      fields.emissionDate};
  SheetBuilder::Build build = SheetBuilder(db).build(request);
  try {
    if (build.built()) SheetBuilder::write(build, paths::workingFolder());
  } catch (const Error& e) {
    // A failed write becomes the build's refusal, so the check below tells it the same way as a
    // failed build.
    build.refusal = Message::error(e.message());
  }
  if (!build.built()) {
    messages().show(*build.refusal);
    return nullptr;
  }
  // The build is moved into the screen and must not be used here afterwards.
  auto* screen = new PrintingScreen(db, editor, request, std::move(build), fields.closed);
  screen->open();
  return screen;
}

}  // namespace cal
