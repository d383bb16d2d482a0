/*
 * Ties the printing form's controls to a PrintingSession, which holds the state and takes the
 * decisions. Most handlers read the boxes, call the session, show the refusal it may return and
 * then call showState, which sets the controls from the session's state. Text not yet handed to
 * the session is therefore overwritten by the next showState. A page press runs from pressPage to
 * openViewer, whose beforePrint callback records the page in the session.
 */
#include "printing/ui/PrintingScreen.h"

#include <QFocusEvent>
#include <QSignalBlocker>

#include "widgets/FieldLock.h"
#include "widgets/FormBinder.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "printing/ReportChoice.h"
#include "printing/ui/PagePicture.h"
#include "ui_PrintingScreen.h"

namespace cal {

namespace {

// Zero means no number and shows as an empty box; toLongLong reads the empty text back as 0, so
// both directions agree.
QString shownNumber(qint64 n) { return n == 0 ? QString() : QString::number(n); }

}  // namespace

PrintingScreen::PrintingScreen(Database& db, QWidget* opener, const SheetBuilder::Request& request,
                               SheetBuilder::Build build, bool closed)
    : TaskScreen(opener), ui_(new Ui::PrintingScreen), session_(db, request, std::move(build), closed) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  binder::digitsOnly(ui_->PAPELSERIE1, 4);
  binder::digitsOnly(ui_->PAPELNUMER1, 7);
  for (QCheckBox* flag : {ui_->wimprepag1, ui_->wimprepag2, ui_->wimprepag3, ui_->wimprepag4})
    fields::setLocked(flag, true);

  const QList<QPushButton*> pages{ui_->HOJA1, ui_->HOJA2, ui_->HOJA3, ui_->HOJA4};
  for (int i = 0; i < pages.size(); ++i) {
    pagepicture::decorate(pages[i], i + 1);
    // i is captured by value because the loop is over by the time of a click; pages count from 1,
    // so HOJA1 runs pressPage(1).
    connect(pages[i], &QPushButton::clicked, this, [this, i] { pressPage(i + 1); });
  }
  connect(ui_->PAPELSERIE1, &QLineEdit::editingFinished, this, &PrintingScreen::seriesLeft);
  // The number is checked whenever its box loses the focus, typed in or not
  // (an empty box is 0); Enter moves on as Tab does, so it loses it too.
  ui_->PAPELNUMER1->installEventFilter(this);
  connect(ui_->ANULADO1, &QCheckBox::clicked, this, &PrintingScreen::annulmentTicked);
  connect(ui_->OBSERVACIO1, &QLineEdit::editingFinished, this,
          [this] { ui_->OBSERVACIO1->setText(ui_->OBSERVACIO1->text().toUpper()); });
  connect(ui_->anulacion, &QPushButton::clicked, this, &PrintingScreen::confirmAnnulment);
  // activated comes from a user's choice and not from setCurrentIndex, so showState can set the
  // list without running chooseKind.
  connect(ui_->wtipo, &QComboBox::activated, this, &PrintingScreen::chooseKind);
  for (QLineEdit* box : {ui_->P1_T1, ui_->P1_L1, ui_->P2_T1, ui_->P2_L1, ui_->P3_T1, ui_->P3_L1, ui_->P4_T1, ui_->P4_L1})
    connect(box, &QLineEdit::editingFinished, this, &PrintingScreen::marginLeft);
  connect(ui_->Margenes, &QPushButton::clicked, this, &PrintingScreen::resetMargins);
  connect(ui_->salir, &QPushButton::clicked, this, &PrintingScreen::salir);

  showMargins(session_.savedMargins());
  showState();
}

// Defined here, where ui_PrintingScreen.h is included, because unique_ptr needs the complete Ui
// type to delete it.
PrintingScreen::~PrintingScreen() = default;


void PrintingScreen::showState() {
  const PrintingState& s = session_.state();
  ui_->PAPELSERIE1->setText(shownNumber(s.series));
  ui_->PAPELNUMER1->setText(shownNumber(s.number));
  fields::setLocked(ui_->PAPELSERIE1, !s.seriesOpen);
  fields::setLocked(ui_->PAPELNUMER1, !s.numberOpen);
  const QList<QPushButton*> pages{ui_->HOJA1, ui_->HOJA2, ui_->HOJA3, ui_->HOJA4};
  const QList<QCheckBox*> flags{ui_->wimprepag1, ui_->wimprepag2, ui_->wimprepag3, ui_->wimprepag4};
  const QList<QLabel*> labels{ui_->labelpag1, ui_->labelpag2, ui_->labelpag3, ui_->labelpag4};
  for (int i = 0; i < 4; ++i) {
    // The first two pages are always shown, the last two only when the state has four pages.
    const bool shown = i < 2 || s.fourPages;
    pages[i]->setVisible(shown);
    pages[i]->setEnabled(i < 2 || s.pagesThreeFourEnabled);
    flags[i]->setVisible(shown);
    flags[i]->setChecked(s.pages[i] == 1);
    labels[i]->setVisible(shown && s.printedLabels[i]);
  }
  ui_->ANULADO1->setEnabled(s.annulEnabled);
  const QSignalBlocker quiet(ui_->wtipo);
  // Index 0 is the definitive print; chooseKind reads the list back by the same rule.
  ui_->wtipo->setCurrentIndex(s.definitive ? 0 : 1);
  ui_->wtipo->setEnabled(s.kindListEnabled);
  // This only closes the observation box; offerAnnulment and annulmentTicked are what open it.
  if (!s.definitive) ui_->OBSERVACIO1->setEnabled(false);
}

void PrintingScreen::showMargins(const PrintMargins& m) {
  // A box's position here is its index in values (P1_T1 is 0, P4_L1 is 7), so the order must stay
  // the same as in typedMargins.
  const QList<QLineEdit*> boxes{ui_->P1_T1, ui_->P1_L1, ui_->P2_T1, ui_->P2_L1,
                                ui_->P3_T1, ui_->P3_L1, ui_->P4_T1, ui_->P4_L1};
  // Pads to five characters with zeros: 1.5 shows as 01.50. setText does not emit editingFinished,
  // so filling the boxes does not store the margins again.
  for (int i = 0; i < boxes.size(); ++i) boxes[i]->setText(QString::asprintf("%05.2f", m.values[i]));
}

PrintMargins PrintingScreen::typedMargins() const {
  const QList<QLineEdit*> boxes{ui_->P1_T1, ui_->P1_L1, ui_->P2_T1, ui_->P2_L1,
                                ui_->P3_T1, ui_->P3_L1, ui_->P4_T1, ui_->P4_L1};
  PrintMargins m;
  // A box left half typed reads as far as its digits go; blank is 0.
  for (int i = 0; i < boxes.size(); ++i) m.values[i] = boxes[i]->text().remove(' ').toDouble();
  return m;
}

void PrintingScreen::readPaperForm() {
  PrintingState& s = session_.state();
  s.series = ui_->PAPELSERIE1->text().toLongLong();
  s.number = ui_->PAPELNUMER1->text().toLongLong();
}

void PrintingScreen::pressPage(int page) {
  // Read before the press, so that the session judges the series and number now in the boxes and
  // showState does not put older ones back.
  readPaperForm();
  PrintingSession::Press p;
  try {
    p = session_.press(page, typedMargins());
  } catch (const Error& e) {
    // This way out skips showState, so the boxes keep what was typed.
    messages().show(Message::error(e.message()));
    return;
  }
  if (p.builderRefusal) messages().show(*p.builderRefusal);
  showState();
  switch (p.next) {
    case PagePress::Next::Refused:
      if (p.refusal) messages().show(*p.refusal);
      return;
    case PagePress::Next::ReprintQuestion: {
      const PrintingState& s = session_.state();
      // Only the answer No leads to the annulment; any other one opens the viewer to print the
      // page again.
      if (messages().show(paperform::reprintQuestion(s.series, s.number), box::YesNo, paperform::reprintTitle()) ==
          box::AnswerNo) {
        offerAnnulment();
        return;
      }
      openViewer(page, p);
      return;
    }
    case PagePress::Next::Viewer:
      openViewer(page, p);
      return;
  }
}

void PrintingScreen::openViewer(int page, const PrintingSession::Press& press) {
  ViewerPage v;
  v.reportPath = press.reportPath;
  v.topCm = press.topCm;
  v.leftCm = press.leftCm;
  v.data = press.data;
  v.exportAllowed = press.exportAllowed;
  // Becomes null if the screen is destroyed, so the callback can tell before it touches the
  // session or the boxes.
  QPointer<PrintingScreen> self(this);
  // page and press are copied, since the caller's press is a local that may be gone when the user
  // prints. The observation is read only at that moment, so later typing counts.
  v.beforePrint = [self, page, press]() -> Refusal {
    if (!self) return std::nullopt;
    const Refusal refusal = self->session_.record(page, press, self->ui_->OBSERVACIO1->text().toUpper());
    self->showState();
    return refusal;
  };
  viewer_ = CertificateViewer::open(v, messages(), this);
  if (viewer_) connect(viewer_, &CertificateViewer::closed, this, &PrintingScreen::viewerClosed);
}

void PrintingScreen::viewerClosed() {
  setEnabled(true);
  // Refreshed first, because showState only shows what the session already holds.
  session_.refresh();
  showState();
}

void PrintingScreen::offerAnnulment() {
  ui_->LBLANULADO1->setEnabled(true);
  ui_->ANULADO1->setEnabled(true);
  ui_->OBSERVACIO1->setEnabled(true);
}

void PrintingScreen::annulmentTicked(bool ticked) {
  // The confirm button follows the tick; salir counts on this to tell a pending annulment.
  ui_->anulacion->setEnabled(ticked);
  ui_->OBSERVACIO1->setEnabled(ticked);
}

void PrintingScreen::confirmAnnulment() {
  readPaperForm();
  const QString observation = ui_->OBSERVACIO1->text().toUpper();
  // On a refusal the tick and the observation stay as they are, so the user can correct them and
  // confirm again.
  if (const Refusal refusal = session_.annul(observation)) {
    messages().show(*refusal);
    return;
  }
  // What is on screen now is a new form to be numbered; the annulled one is
  // only in the ledger, so the box shows no annulment.
  ui_->ANULADO1->setChecked(false);
  // setChecked does not emit clicked, so annulmentTicked does not run and the other annulment
  // controls are put back one by one.
  ui_->anulacion->setEnabled(false);
  ui_->LBLANULADO1->setEnabled(false);
  ui_->OBSERVACIO1->clear();
  ui_->OBSERVACIO1->setEnabled(false);
  showState();
}

void PrintingScreen::chooseKind(int index) {
  if (const Refusal refusal = session_.chooseKind(index == 0)) messages().show(*refusal);
  // Run after a refusal too, so the list shows the kind the session holds and not just the one
  // picked.
  showState();
}

void PrintingScreen::seriesLeft() {
  if (fields::isLocked(ui_->PAPELSERIE1)) return;
  const qint64 typed = ui_->PAPELSERIE1->text().toLongLong();
  Refusal builderRefusal;
  // Two separate messages can come of one check: the returned refusal and the builder's. The saved
  // margins are shown again only for an accepted series below kTwoPageSeries.
  if (const Refusal refusal = session_.checkSeries(typed, builderRefusal))
    messages().show(*refusal);
  else if (typed < reportchoice::kTwoPageSeries)
    showMargins(session_.savedMargins());
  if (builderRefusal) messages().show(*builderRefusal);
  showState();
}

bool PrintingScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->PAPELNUMER1 && event->type() == QEvent::FocusOut) {
    // Another window coming up (a message, the viewer) or the user turning
    // to another program is not leaving the box.
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
      numberLeft();
  }
  // The event is passed on in every case, so the check adds to the handling of the focus change
  // and does not replace it.
  return TaskScreen::eventFilter(watched, event);
}

void PrintingScreen::numberLeft() {
  if (fields::isLocked(ui_->PAPELNUMER1)) return;
  // checkNumber is given only the number, so the series typed beside it has to be in the state
  // first.
  session_.state().series = ui_->PAPELSERIE1->text().toLongLong();
  if (const Refusal refusal = session_.checkNumber(ui_->PAPELNUMER1->text().toLongLong()))
    messages().show(*refusal);
  showState();
}

// Leaving any one box stores all eight margins together.
void PrintingScreen::marginLeft() { session_.storeMargins(typedMargins()); }

void PrintingScreen::resetMargins() { showMargins(session_.resetMargins()); }

void PrintingScreen::salir() {
  // Pending means ticked but not yet confirmed: confirmAnnulment clears both the tick and the
  // button once the annulment is accepted.
  const bool pending = ui_->ANULADO1->isChecked() && ui_->anulacion->isEnabled();
  if (const Refusal refusal = PrintingState::leaveRefusal(pending)) {
    messages().show(*refusal);
    return;
  }
  closeScreen();
}

}  // namespace cal
