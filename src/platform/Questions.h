#pragma once

namespace cal::questions {

// The shared Yes/No questions; each returns 6 (Yes) or 7 (No).
int confirma();
int salida();
int cancela();
int continua();
// The transcript editor's question before a stored transcript changes its key.
int cambiodoc();
// The transcript editor's question before a transcript is closed.
int cierre();
// The plan synchronisation's two questions: whether the year tables follow
// the changed plan, and whether they start without grades.
int actualiza();
int blanquea();

constexpr int Yes = 6;
constexpr int No = 7;

}  // namespace cal::questions
