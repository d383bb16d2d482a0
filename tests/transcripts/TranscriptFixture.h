/*
 * Builds a small transcripts database for a test and reads back what ends up in it. The writers
 * store rows straight into the tables, all under one establishment key, so a test can set up
 * states without going through a screen. The readers flatten stored or working lines into short
 * strings that compare as one list. SetUp must have run first, since everything here goes through
 * the installation it prepares.
 */
#pragma once
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "establishments/Establishments.h"
#include "store/Database.h"
#include "support/TempInstall.h"
#include "transcripts/TranscriptSession.h"

namespace cal::test {

// A fresh install whose principal establishment 1234567-00 has its catalogues'
// fixed entries (D.N.I. = document type 1, REGULAR = condition 1, "----" =
// grade type 1 and "EN ESTE ESTABLECIMIENTO" = grid establishment 1, each the
// default), with programs, plan subjects and transcripts stored straight.
class TranscriptFixture : public ::testing::Test {
 protected:
  static constexpr const char* kCue = "1234567";
  static constexpr const char* kAnexo = "00";

  // The installation comes first because it provides the database. The establishment row follows,
  // and the catalogues are then seeded under that same cue and anexo.
  void SetUp() override {
    m.setUp();
    m.insert("establecimientos", {{"cue", kCue}, {"anexo", kAnexo}, {"descripcio", "ESCUELA"}, {"principal", 1}});
    seedCatalogues(m.db(), kCue, kAnexo);
  }

  Database& db() { return m.db(); }

  // The registration number is derived from the code: program 7 gets "INS-7". A withdrawn program
  // differs only in carrying a fechbaja; otherwise that column is left out of the insert.
  void program(qint64 code, const QString& title = "BACHILLER", bool withdrawn = false) {
    QVariantMap row{{"cue", kCue},           {"anexo", kAnexo},         {"codigo", code},
                    {"tipotitulo", 1},       {"descripci1", title},     {"descripci2", "EQUIVALE"},
                    {"normaprob", "RES 1"}, {"normaratif", "DICT 2"}, {"nroinscrip", "INS-" + QString::number(code)},
                    {"valideznac", "MINISTERIO"}};
    if (withdrawn) row.insert("fechbaja", QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    m.insert("carreras", row);
  }

  // Program 1: MATEMATICA and LENGUA in year 1, FISICA in year 2.
  void firstProgramWithPlan() {
    // The subjects are stored under program code 1, and their own codes run 1 to 3 across the
    // years rather than restarting in year 2.
    program(1);
    subject(1, 1, 1, "MATEMATICA");
    subject(1, 1, 2, "LENGUA");
    subject(1, 2, 3, "FISICA");
  }

  // Year and code are separate columns, and nothing here checks that the program exists. As with
  // programs, withdrawal is just a fechbaja.
  void subject(qint64 prog, int year, qint64 code, const QString& text, bool withdrawn = false) {
    QVariantMap row{{"cue", kCue}, {"anexo", kAnexo}, {"carrera", prog}, {"ano", year}, {"codigo", code},
                    {"descripcio", text}};
    if (withdrawn) row.insert("fechbaja", QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    m.insert("asignaturas", row);
  }

  void header(qint64 tipodoc, const QString& doc, qint64 prog, const QVariantMap& extra = {}) {
    QVariantMap row{{"cue", kCue},     {"anexo", kAnexo},    {"tipodoc", tipodoc},   {"documento", doc},
                    {"carrera", prog}, {"apellido", "PEREZ"}, {"nombres", "ANA"}, {"lugarnac", "CORDOBA"}};
    // Inserting into the map replaces an equal key, so extra can override a default such as
    // apellido as well as add columns.
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    m.insert("alumnos", row);
  }

  // Condition and establishment are both code 1, the seeded defaults. The month and year columns
  // of the line are not written, so a test that needs them must update the row afterwards.
  void line(qint64 tipodoc, const QString& doc, qint64 prog, int year, qint64 asigna, double grade = 0,
            const QString& text = "MATERIA") {
    m.insert("analitico", {{"cue", kCue},     {"anexo", kAnexo},  {"tipodoc", tipodoc}, {"documento", doc},
                           {"carrera", prog}, {"ano", year},      {"asigna", asigna},   {"descripcio", text},
                           {"califica", grade}, {"condicion", 1}, {"establecim", 1}});
  }

  void printing(qint64 tipodoc, const QString& doc, qint64 prog, qint64 number) {
    m.insert("impresiones", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", tipodoc}, {"documento", doc},
                             {"carrera", prog}, {"impreso", 1}, {"papelserie", 2016}, {"papelnumer", number}});
  }

  // The parts follow the order cue, anexo, document type, document, program, the same columns the
  // writers above fill.
  TranscriptKey key(qint64 tipodoc, const QString& doc, qint64 prog) const {
    return {kCue, kAnexo, tipodoc, doc, prog};
  }

  // "year:subject=grade" of a transcript's stored lines, in key order.
  QStringList storedLines(qint64 tipodoc, const QString& doc, qint64 prog) {
    // Grades are fixed to two decimals so that comparisons don't depend on how the number was
    // stored: year 1, subject 2, grade 6 gives "1:2=6.00".
    QStringList out;
    for (const QVariantList& r : db().rows("SELECT ano, asigna, califica FROM analitico WHERE cue = ? AND anexo = ? "
                                           "AND tipodoc = ? AND documento = ? AND carrera = ? ORDER BY ano, asigna",
                                           {kCue, kAnexo, tipodoc, doc, prog}))
      out.append(QString("%1:%2=%3").arg(r[0].toString(), r[1].toString(), QString::number(r[2].toDouble(), 'f', 2)));
    return out;
  }

  // "year:subject:name" of the working year tables.
  QStringList workingLines(TranscriptSession& s) {
    QStringList out;
    // Years are walked from 1 to 7, and lines within a year keep the order the working table gives
    // them. An example is "1:2:LENGUA".
    for (int year = 1; year <= 7; ++year)
      for (const Record& r : s.working().lines(year))
        out.append(QString("%1:%2:%3").arg(year).arg(r.integer("codigo")).arg(r.text("descripcio")));
    return out;
  }

  qint64 count(const QString& table, const QString& where = {}, const QVariantList& params = {}) {
    return db().count(table, where, params);
  }

  // A typed header as the screen reads it.
  static Record typed(qint64 tipodoc, const QString& doc, const QVariantMap& extra = {}) {
    // The record lives in memory only. It carries no cue, anexo or program, and the extras are set
    // last so that they win over the values below.
    Record r(transcript_tables::header());
    r.set("apellido", "GOMEZ");
    r.set("nombres", "LUIS");
    r.set("tipodoc", tipodoc);
    r.set("documento", doc);
    r.set("lugarnac", "SALTA");
    for (auto it = extra.begin(); it != extra.end(); ++it) r.set(it.key(), it.value());
    return r;
  }

  TempInstall m;
};

}  // namespace cal::test
