#pragma once
#include <QObject>
#include <functional>

class QWidget;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;

namespace cal {

// The transcript editor's header fields and what leaving each does while
// the editor takes input: capitals where typed so, the date checks (a failed
// one tells its message and empties the field left), remarks in capitals,
// an average outside 0 to 10 giving way to the computed one, the copy kind
// offered once the surname is given and refused before an emission date.
class HeaderFields : public QObject {
  Q_OBJECT
 public:
  // `form` holds the fields by their names; `editing` says whether the
  // editor takes input; `average` recomputes the year tables' average.
  HeaderFields(QWidget* form, std::function<bool()> editing, std::function<double()> average);

  void showAverage(double average);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QLineEdit* edit(const char* name) const;
  void left(QObject* field);
  void copyKindChosen(int index);

  QWidget* form_;
  std::function<bool()> editing_;
  std::function<double()> average_;
  QComboBox* copia_;
  QPlainTextEdit* observacio_;
};

}  // namespace cal
