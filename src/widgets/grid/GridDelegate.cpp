#include "widgets/grid/GridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <functional>

#include "widgets/FormBinder.h"
#include "widgets/grid/RecordTableModel.h"

namespace cal {
namespace {

// What a number cell accepts while it is typed: the column's digits, a point
// and its decimals; a range is the model's to apply once the cell is left.
QString numberPattern(const GridColumn& c) {
  QString p = QString("[0-9]{0,%1}").arg(c.digits);
  if (c.decimals > 0) p += QString("([.,][0-9]{0,%1})?").arg(c.decimals);
  return p;
}

// Whether an open list still holds the column's entries.
bool holds(const QComboBox* b, const GridColumn::Entries& entries) {
  if (b->count() != int(entries.size())) return false;
  for (int i = 0; i < b->count(); ++i)
    if (b->itemData(i).toLongLong() != entries[i].first || b->itemText(i) != entries[i].second) return false;
  return true;
}

bool opensList(const QKeyEvent* k) {
  return (k->key() == Qt::Key_F4 && !(k->modifiers() & Qt::AltModifier)) ||
         ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && (k->modifiers() & Qt::AltModifier));
}

// The keys that open a list, pressed on a grid whose list cell is current
// and not yet open.
class ListKeys : public QObject {
 public:
  ListKeys(QAbstractItemView* view, std::function<bool(const QModelIndex&)> isList,
           std::function<void(const QModelIndex&)> open)
      : QObject(view), view_(view), isList_(std::move(isList)), open_(std::move(open)) {
    view->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == view_ && e->type() == QEvent::KeyPress && opensList(static_cast<QKeyEvent*>(e)) &&
        !view_->indexWidget(view_->currentIndex()) && isList_(view_->currentIndex())) {
      open_(view_->currentIndex());
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  QAbstractItemView* view_;
  std::function<bool(const QModelIndex&)> isList_;
  std::function<void(const QModelIndex&)> open_;
};

}  // namespace

GridDelegate::GridDelegate(const RecordTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {
  if (auto* view = qobject_cast<QAbstractItemView*>(parent))
    new ListKeys(view, [this](const QModelIndex& i) { return isList(i); },
                 [this, view](const QModelIndex& i) { openList(view, i); });
  connect(&model_, &QAbstractItemModel::dataChanged, this, &GridDelegate::followCell);
}

bool GridDelegate::isList(const QModelIndex& index) const {
  return index.isValid() && model_.column(index.column()).kind == GridColumn::Kind::Codes &&
         (index.flags() & Qt::ItemIsEditable) && (index.flags() & Qt::ItemIsEnabled);
}

void GridDelegate::openList(QAbstractItemView* view, const QModelIndex& index) const {
  if (!view->isEnabled()) return;
  view->setCurrentIndex(index);
  view->edit(index);
  if (auto* b = qobject_cast<QComboBox*>(view->indexWidget(index))) b->showPopup();
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  // A click on a list cell opens its list at once, as on a list field.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      isList(index)) {
    if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget))) {
      openList(view, index);
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void GridDelegate::followCell(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  // The list stays open while a quick-add screen adds an entry to it: it
  // takes the new entries and shows what its cell now holds.
  if (!openList_ || !openAt_.isValid()) return;
  if (openAt_.row() < topLeft.row() || openAt_.row() > bottomRight.row() || openAt_.column() < topLeft.column() ||
      openAt_.column() > bottomRight.column())
    return;
  setEditorData(openList_, openAt_);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const GridColumn& c = model_.column(index.column());
  switch (c.kind) {
    case GridColumn::Kind::Text: {
      auto* e = new QLineEdit(parent);
      e->setFrame(false);
      if (c.maxLength > 0) e->setMaxLength(c.maxLength);
      if (c.capitals) binder::capitals(e);
      return e;
    }
    case GridColumn::Kind::Number: {
      auto* e = new QLineEdit(parent);
      e->setFrame(false);
      e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(numberPattern(c)), e));
      return e;
    }
    case GridColumn::Kind::Codes: {
      auto* b = new QComboBox(parent);
      b->setEditable(false);
      binder::fillCodes(b, c.entries);
      openList_ = b;
      openAt_ = index;
      // Choosing is what counts (an "OTRO" entry hands over at once), not
      // leaving the cell.
      connect(b, &QComboBox::activated, this, [this, b] { Q_EMIT const_cast<GridDelegate*>(this)->commitData(b); });
      return b;
    }
    case GridColumn::Kind::Check: break;
  }
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const GridColumn& c = model_.column(index.column());
  if (auto* b = qobject_cast<QComboBox*>(editor)) {
    const QSignalBlocker quiet(b);
    if (!holds(b, c.entries)) binder::fillCodes(b, c.entries);
    binder::selectCode(b, index.data(Qt::EditRole).toLongLong());
  } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
    // A stored text longer than the typing limit is shown whole, so leaving
    // the cell does not cut it.
    const bool typed = e->isModified();
    binder::setWholeText(e, c.kind == GridColumn::Kind::Number ? index.data(Qt::DisplayRole).toString()
                                                               : index.data(Qt::EditRole).toString());
    // A cell entered but not yet typed into (its value may be set afresh
    // while it opens, as the year after a month) is typed over, not after.
    if (!typed) e->selectAll();
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* b = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, binder::selectedCode(b));
  } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
    QString text = e->text();
    if (model_.column(index.column()).kind == GridColumn::Kind::Number) text.replace(',', '.');
    model->setData(index, text);
  } else {
    QStyledItemDelegate::setModelData(editor, model, index);
  }
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (model_.column(index.column()).kind != GridColumn::Kind::Codes) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // Every row shows its entry as a list would, so the user sees where a
  // choice is to be made.
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);
  QStyleOptionComboBox box;
  box.rect = option.rect.adjusted(1, 1, -1, -1);
  box.state = option.state & ~QStyle::State_HasFocus;
  box.palette = option.palette;
  box.currentText = index.data(Qt::DisplayRole).toString();
  box.frame = false;
  style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, item.widget);
  style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, item.widget);
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize plain = QStyledItemDelegate::sizeHint(option, index);
  const GridColumn& c = model_.column(index.column());
  if (c.kind != GridColumn::Kind::Codes) return plain;
  // Wide enough for the longest entry with the list's arrow, so that sizing
  // the column to its contents shows every entry whole.
  int text = 0;
  for (const auto& entry : c.entries) text = std::max(text, option.fontMetrics.horizontalAdvance(entry.second));
  QStyleOptionComboBox box;
  if (option.widget) box.initFrom(option.widget);
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  const QSize wanted =
      style->sizeFromContents(QStyle::CT_ComboBox, &box, QSize(text, option.fontMetrics.height()), option.widget);
  return plain.expandedTo(wanted);
}

namespace {

// Up and Down always leave a cell being typed; Left and Right once the
// cursor stands at the text's end they point past.
bool leavesCell(const QWidget* editor, const QKeyEvent* e) {
  if (e->modifiers() & ~Qt::KeypadModifier) return false;
  // A list moves through its own entries with the arrows.
  const auto* line = qobject_cast<const QLineEdit*>(editor);
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      return line != nullptr;
    case Qt::Key_Left:
      return line && !line->hasSelectedText() && line->cursorPosition() == 0;
    case Qt::Key_Right:
      return line && !line->hasSelectedText() && line->cursorPosition() == line->text().size();
    default:
      return false;
  }
}

}  // namespace

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto* box = qobject_cast<QComboBox*>(editor);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(box && box->view()->isVisible())) {
      Q_EMIT commitData(editor);
      Q_EMIT closeEditor(editor, QAbstractItemDelegate::EditNextItem);
      return true;
    }
    if (leavesCell(editor, key)) {
      // The typed text is kept and the arrow moves on from the closed cell,
      // as it does from a cell not being typed (Down from the last line
      // asking for a new one where the grid adds lines).
      auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr);
      Q_EMIT commitData(editor);
      Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
      if (view) {
        QKeyEvent moved(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(view, &moved);
      }
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace cal
