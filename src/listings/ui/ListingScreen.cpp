/*
 * Fits a form to one kind of listing, turns its fields into a request and opens a preview of the
 * result. Clicks on the grouping and order boxes change choices_ first, and showChoices then draws
 * that state back on the form. imprimir lets the bounds and then the choices refuse before it
 * builds the listing, and gives a shared renderer to the dialog that preview_ follows. A missing
 * principal establishment is noticed on construction but reported only in afterOpen.
 */
#include "listings/ui/ListingScreen.h"

#include <QIntValidator>
#include <QApplication>
#include <QFontMetrics>
#include <QPrinter>
#include <QRegularExpressionValidator>

#include "establishments/PrincipalEstablishment.h"
#include "listings/ListingQuery.h"
#include "listings/ListingReport.h"
#include "platform/DateText.h"
#include "platform/Messages.h"
#include "platform/ReportRenderer.h"
#include "ui_ListingScreen.h"

namespace cal {

using listings::ListingChoices;

ListingScreen::ListingScreen(Database& db, QWidget* opener, listings::Kind kind)
    : TaskScreen(opener), db_(db), kind_(kind), ui_(new Ui::ListingScreen) {
  ui_->setupUi(this);
  setWindowTitle(listings::title(kind));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  const bool printed = kind == listings::Kind::Printed;
  ui_->LBLDESDE1->setText(listings::desdeCaption(kind));
  ui_->LBLHASTA1->setText(listings::hastaCaption(kind));
  ui_->fecha->setText(listings::dateBoxCaption(kind));
  ui_->fechaemi->setText(listings::dateBoxCaption(kind));
  // The two kinds swap one control: a printed listing offers the series field, the other the
  // closed-only box. request() still reads both, so the hidden one goes on giving the value it
  // started with.
  ui_->LBLcerrados->setVisible(!printed);
  ui_->cerrados->setVisible(!printed);
  ui_->LBLSERIE1->setVisible(printed);
  ui_->SERIE1->setVisible(printed);
  // At most ten digits, none included, so toLongLong in request() cannot overflow: 9999999999 is
  // far below its limit.
  ui_->SERIE1->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,10}"), ui_->SERIE1));
  // The series starts at 0, which the field shows blank.
  ui_->SERIE1->clear();
  ui_->DESDE1->clear();
  ui_->HASTA1->clear();

  // setChecked does not emit clicked, as it would toggled, so showChoices can set the buttons and
  // boxes without leading back here.
  connect(ui_->agrupar, &QRadioButton::clicked, this, [this] { choose(true); });
  connect(ui_->sinagrupar, &QRadioButton::clicked, this, [this] { choose(false); });
  connect(ui_->carrera, &QCheckBox::clicked, this, [this](bool t) { click(ListingChoices::Box::Carrera, t); });
  connect(ui_->fecha, &QCheckBox::clicked, this, [this](bool t) { click(ListingChoices::Box::Fecha, t); });
  connect(ui_->alfabetico, &QCheckBox::clicked, this, [this](bool t) { click(ListingChoices::Box::Alfabetico, t); });
  connect(ui_->fechaemi, &QCheckBox::clicked, this, [this](bool t) { click(ListingChoices::Box::Fechaemi, t); });
  connect(ui_->imprimir, &QPushButton::clicked, this, &ListingScreen::imprimir);
  connect(ui_->cancelar, &QPushButton::clicked, this, &ListingScreen::closeScreen);
  showChoices();

  principal::writePrincipalCopy(db_);
  missingPrincipal_ = listings::principalKey(db_).cue.isEmpty();
}

ListingScreen::~ListingScreen() = default;

void ListingScreen::afterOpen() {
  if (missingPrincipal_)
    messages().show("Seleccione Establecimiento Principal", box::Warning, "Se ha producido un Error");
}

void ListingScreen::choose(bool grouped) {
  choices_.chooseGrouped(grouped);
  showChoices();
}

void ListingScreen::click(ListingChoices::Box box, bool ticked) {
  choices_.setBox(box, ticked);
  showChoices();
}

void ListingScreen::showChoices() {
  const QList<QPair<QCheckBox*, ListingChoices::Box>> boxes = {{ui_->carrera, ListingChoices::Box::Carrera},
                                                               {ui_->fecha, ListingChoices::Box::Fecha},
                                                               {ui_->alfabetico, ListingChoices::Box::Alfabetico},
                                                               {ui_->fechaemi, ListingChoices::Box::Fechaemi}};
  ui_->agrupar->setChecked(choices_.grouped);
  ui_->sinagrupar->setChecked(!choices_.grouped);
  // In the order of boxes above: ticks[i] belongs to boxes[i], so a new box needs an entry at the
  // same place in both.
  const bool ticks[] = {choices_.carrera, choices_.fecha, choices_.alfabetico, choices_.fechaemi};
  for (int i = 0; i < boxes.size(); ++i) {
    boxes[i].first->setChecked(ticks[i]);
    boxes[i].first->setEnabled(choices_.enabled(boxes[i].second));
  }
}

// Leaves arrangement for imprimir to set once the choices are accepted. An empty series reads as
// 0.
listings::Request ListingScreen::request() const {
  listings::Request r;
  r.kind = kind_;
  r.desde = ui_->DESDE1->text();
  r.hasta = ui_->HASTA1->text();
  r.closedOnly = ui_->cerrados->isChecked();
  r.series = ui_->SERIE1->text().trimmed().toLongLong();
  return r;
}

void ListingScreen::imprimir() {
  listings::Request r = request();
  const listings::BoundsReading bounds = listings::readBounds(r);
  if (bounds.refusal) {
    messages().show(*bounds.refusal);
    return;
  }
  const ListingChoices::Reading choice = choices_.read();
  if (choice.refusal) {
    messages().show(*choice.refusal);
    return;
  }
  r.arrangement = choice.arrangement;
  // Reached only after both checks pass, so a refused request leaves the earlier preview on
  // screen. A listing that turns out empty has already closed it.
  if (preview_) preview_->close();
  const listings::Key key = listings::principalKey(db_);
  // Only the listing's keys are gathered: its rows are read a page at a
  // time as the preview lays them out and draws them.
  listings::Listing listing = listings::build(db_, r, bounds.bounds, key.cue, key.anexo);
  // Asked before the listing is moved into the report data below.
  if (listing.size() == 0) {
    messages().show("No hay Analíticos", box::Information, "Acceso a Información");
    return;
  }
  auto renderer = std::make_shared<report::ReportRenderer>(
      listings::layout(r), listings::reportData(db_, r, std::move(listing), datetext::now()), true);
  auto* dialog = new ListingPreview(renderer, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(listings::title(kind_));
  // No minimise button, and wide enough for its whole title beside the
  // title bar's buttons.
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint);
  const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  dialog->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + 200);
  // The lambda holds its own share of the renderer, and with the dialog as context the connection
  // ends when the dialog is deleted.
  connect(dialog, &ListingPreview::paintRequested, dialog, [renderer](QPrinter* p) { renderer->print(*p, {}); });
  preview_ = dialog;
  dialog->resize(1000, 700);
  // open() returns at once, so the dialog has to live on the heap; it deletes itself on close, and
  // preview_ then turns null.
  dialog->open();
}

}  // namespace cal
