#pragma once
#include "listings/ListingRequest.h"
#include "store/Schema.h"

namespace cal::listings {

// The working table wanaliticos: every field of the transcript header, then
// the texts the codes stand for. The header already has fields named
// carrera, tipodoc and copia (the codes), so their texts are held as
// descarrera, destipodoc and descopia; escuela is the establishment's name.
// The printed listing adds the print record's series, number and stamps.
const schema::Table& table(Kind kind);

}  // namespace cal::listings
