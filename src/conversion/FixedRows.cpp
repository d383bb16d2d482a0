/*
 * Creates the database's tables and inserts the rows that each installation starts with.
 * createStoredTables() walks the schema's list and, right after creating certain tables, fills
 * them through the helpers above it, all in one transaction, so a failure leaves neither tables
 * nor rows behind.
 */
#include "conversion/FixedRows.h"

#include "store/Database.h"

namespace cal {
namespace {

struct CodeText {
  int code;
  const char* text;
};

// Serves the tables that consist of `codigo` and `descrip`; rows are inserted in the order given.
void fill(Database& db, const QString& table, std::initializer_list<CodeText> rows) {
  const schema::Table& def = schema::table(table);
  for (const CodeText& r : rows) {
    Record rec(def);
    rec.set("codigo", r.code);
    rec.set("descrip", QString::fromUtf8(r.text));
    db.insert(table, rec);
  }
}

void fillMargins(Database& db) {
  const schema::Table& def = schema::table("margenes");
  Record r(def);
  const QList<QPair<const char*, double>> values = {{"p1_t", 5.60}, {"p1_l", 1.90}, {"p2_t", 1.40}, {"p2_l", 1.90},
                                                    {"p3_t", 5.60}, {"p3_l", 0.60}, {"p4_t", 1.40}, {"p4_l", 0.00}};
  r.set("codigo", 1);
  r.set("descrip", "Default");
  for (const auto& [field, value] : values) r.set(field, value);
  db.insert("margenes", r);
}

// The order of these 24 rows is data: PlanConversion reads them back by rowid and takes the old
// jurisdiction number as a position. Old number 3 finds the third row and becomes 14, CORDOBA, so
// sorting or inserting rows here would give converted establishments the wrong province.
void fillProvinces(Database& db) {
  fill(db, "provincias",
       {{2, "--------"},       {6, "BUENOS AIRES"},  {14, "CORDOBA"},     {82, "SANTA FE"},
        {18, "CORRIENTES"},    {22, "CHACO"},        {94, "TIERRA DEL FUEGO"}, {10, "CATAMARCA"},
        {70, "SAN JUAN"},      {86, "SANTIAGO DEL ESTERO"}, {54, "MISIONES"}, {58, "NEUQUEN"},
        {42, "LA PAMPA"},      {90, "TUCUMAN"},      {66, "SALTA"},        {38, "JUJUY"},
        {74, "SAN LUIS"},      {50, "MENDOZA"},      {78, "SANTA CRUZ"},   {34, "FORMOSA"},
        {46, "LA RIOJA"},      {62, "RIO NEGRO"},    {26, "CHUBUT"},       {30, "ENTRE RIOS"}});
}

}  // namespace

void createStoredTables(Database& db) {
  Database::Transaction tx(db);
  for (const schema::Table& t : schema::storedTables()) {
    db.createTable(t);
    if (t.name == "margenes") {
      fillMargins(db);
      // This relies on provincias standing before margenes in the schema's list, since its table
      // must exist by now.
      fillProvinces(db);  // the provinces' rows follow the margins, as they always did
    } else if (t.name == "copias") {
      fill(db, "copias",
           {{0, "Prueba Impresión"}, {1, "Original"}, {2, "Duplicado"}, {3, "Triplicado"}, {4, "Cuadruplicado"},
            {5, "Quintuplicado"}, {6, "Sextuplicado"}, {7, "Septuplicado"}, {8, "Octuplicado"}});
    } else if (t.name == "gestion") {
      fill(db, "gestion", {{1, "Privada"}, {2, "Pública"}, {3, "Cooperadora"}, {4, "Municipal"}, {5, "Gestión Social"}});
    } else if (t.name == "turnos") {
      fill(db, "turnos", {{1, "Mañana"}, {2, "Tarde"}, {3, "Vespertino"}, {4, "Doble Turno"}, {5, "Triple Turno"},
                          {6, "Jornada Completa"}});
    } else if (t.name == "situinmu") {
      fill(db, "situinmu", {{1, "Propio"}, {2, "Alquilado"}});
    } else if (t.name == "tipotitu") {
      fill(db, "tipotitu", {{1, "TÍTULO"}, {2, "CERTIFICADO"}});
    }
  }
  // materias has a definition of its own; it starts empty and is filled by deriveMaterias().
  db.createTable(schema::materias());
  tx.commit();
}

}  // namespace cal
