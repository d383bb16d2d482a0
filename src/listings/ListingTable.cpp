/*
 * Builds the table layout once per listing kind and hands out a reference to the same object on
 * later calls, so callers may keep it.
 */
#include "listings/ListingTable.h"

namespace cal::listings {
namespace {

schema::Table build(Kind kind) {
  schema::Table t;
  t.name = QStringLiteral("wanaliticos");
  // This is a copy of the field list, so the appends below leave the alumnos schema as it was.
  t.fields = schema::table("alumnos").fields;
  using schema::Type;
  t.fields.append({"descarrera", Type::C, 240, 0});
  t.fields.append({"destipodoc", Type::C, 20, 0});
  t.fields.append({"escuela", Type::C, 60, 0});
  t.fields.append({"descopia", Type::C, 20, 0});
  if (kind == Kind::Printed) {
    t.fields.append({"papelserie", Type::N, 10, 0});
    t.fields.append({"papelnumer", Type::N, 8, 0});
    t.fields.append({"anuladofec", Type::T, 8, 0});
    t.fields.append({"impresofec", Type::T, 8, 0});
  }
  return t;
}

}  // namespace

const schema::Table& table(Kind kind) {
  static const schema::Table pending = build(Kind::Pending);
  static const schema::Table printed = build(Kind::Printed);
  return kind == Kind::Pending ? pending : printed;
}

}  // namespace cal::listings
