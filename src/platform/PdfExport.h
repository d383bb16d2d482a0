#pragma once
#include <QString>

#include "platform/ReportRenderer.h"

namespace cal::report {

// Draws every page of the renderer into a PDF file. The file is written
// under a temporary name beside `path`, checked to be a whole PDF, and only
// then takes its name: a failed or short write (a full disk, a folder that
// cannot be written) leaves an earlier file of that name as it was. Throws
// cal::Error naming the file.
void writePdf(const ReportRenderer& renderer, const Margins& margins, const QString& path, const QString& title);

}  // namespace cal::report
