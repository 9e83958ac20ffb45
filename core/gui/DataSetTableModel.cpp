/*
 * Turns the dataset's events into Qt model signals and the view's requests into reads of the
 * dataset. The cached colunas_ and linhas_ hold what the view was last told; they change inside a
 * model reset, and cell reads are checked against them. A post that keeps the row count repaints
 * one row, an edit repaints the field's cells, and other changes go through Recarrega. LigaGrid
 * ties cursor and selection together in both directions, with a check at each end that stops the
 * echo. Dataset rows count from 1 and model rows from 0, hence the repeated plus or minus one.
 */
#include "core/gui/DataSetTableModel.h"

#include <algorithm>

#include "core/gui/QtConversao.h"
#include "platform/data/DataSetVivo.h"
#include "platform/text/ChaveDeRede.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/ui/ScreenFit.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QItemSelectionModel>
#include <QTableView>

namespace qv::core::gui {

using qv::data::DataSetState;
using qv::data::Field;
using qv::data::VarType;

namespace {
// Decides both which cells align right and which typed texts must parse as a number in setData.
bool Numerico(qv::data::TFieldType tipo) {
  switch (tipo) {
    case ftFloat:
    case ftCurrency:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: return true;
    default: return false;
  }
}
}  // namespace

// The order of the tests decides the result, the first match winning; text that no case formats,
// or whose conversion throws, ends at the last line as stored.
QString FormataValor(const Field& campo, const Variant& valor) {
  if (valor.IsEmptyOrNull()) return {};
  try {
    switch (campo.DataType()) {
      case ftFloat:
      case ftCurrency:
      case ftSmallint:
      case ftInteger:
      case ftWord:
      case ftLargeint:
        // Fixed-point fields hold quantities and rates too: one given a display format of its own
        // is a number, not money. A price past the cent with a window's own format shows as that says.
        if (campo.Decimais > 2 && !campo.DisplayFormat.empty())
          return qv::ui::formatNumber(valor.AsDouble(), QStr(campo.DisplayFormat));
        // With Decimais 2, a field flagged Currency shows as money even when it has a
        // DisplayFormat, while an unflagged ftCurrency field is money only without one.
        if (campo.Currency || (campo.DataType() == ftCurrency && campo.DisplayFormat.empty()))
          return qv::ui::formatCurrency(valor.AsDouble(), campo.Decimais);
        if (!campo.DisplayFormat.empty()) return qv::ui::formatNumber(valor.AsDouble(), QStr(campo.DisplayFormat));
        // Past this line only the integer types are left: ftCurrency has returned above, with or
        // without a format. The key test below therefore sees whole numbers.
        if (campo.DataType() == ftFloat) return qv::ui::formatNumber(valor.AsDouble(), QString());
        // A record's key is no one's to read: the code it stands for is the column to show.
        if (qv::text::ChaveDeRede(valor.AsInt64())) return {};
        return QStr(valor.AsString());
      case ftBoolean: return valor.AsBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
      case ftBlob: return QStringLiteral("(blob)");
      default:
        // Any other content, a lower-case "s" included, falls through and shows as stored.
        if (campo.SimNao) {
          const std::string t = valor.AsString();
          if (t == "S") return QStringLiteral("Sim");
          if (t == "N") return QStringLiteral("Não");
        }
        break;
    }
  } catch (const std::exception&) {
    // A value that does not read as the field's type is shown as stored.
  }
  return QStr(valor.AsString());
}

DataSetTableModel::DataSetTableModel(qv::data::DataSet& ds, QObject* parent) : QAbstractTableModel(parent), ds_(&ds) {
  ds_->AddObserver(this);
  Recarrega();
}

DataSetTableModel::~DataSetTableModel() {
  if (ds_) qv::data::SoltaObservador(*ds_, *this);
}

void DataSetTableModel::Desliga() {
  if (ds_ == &vazio_) return;
  if (ds_) qv::data::SoltaObservador(*ds_, *this);
  beginResetModel();
  ds_ = &vazio_;
  linhas_ = 0;
  colunas_.clear();
  endResetModel();
}

void DataSetTableModel::SetColunas(std::vector<std::string> campos) {
  beginResetModel();
  // The names are kept as asked for, so that Recarrega can work the columns out again when the
  // dataset's fields change.
  colunasPedidas_ = std::move(campos);
  MontaColunas();
  endResetModel();
}

// Fills colunas_ with field indexes in display order. If CEP is field 0 and UF is field 4, asking
// for "UF", "X", "CEP" gives {4, 0}. It emits no signal itself, so callers wrap it in a model
// reset.
void DataSetTableModel::MontaColunas() {
  colunas_.clear();
  if (!ds_->Active()) return;
  if (colunasPedidas_.empty()) {
    for (int i = 0; i < ds_->FieldCount(); ++i) {
      if (ds_->Fields(i).Visible) colunas_.push_back(i);
    }
    return;
  }
  for (const auto& nome : colunasPedidas_) {
    if (const Field* f = ds_->FindField(nome)) colunas_.push_back(f->Index());
  }
}

// An empty name means there is no such column; flags and sort rely on that for a column of -1.
std::string DataSetTableModel::CampoDaColuna(int coluna) const {
  if (coluna < 0 || coluna >= static_cast<int>(colunas_.size())) return {};
  return ds_->Fields(colunas_[static_cast<std::size_t>(coluna)]).FieldName();
}

int DataSetTableModel::ColunaDoCampo(std::string_view campo) const {
  const Field* f = ds_->FindField(campo);
  if (!f) return -1;
  for (std::size_t c = 0; c < colunas_.size(); ++c) {
    if (colunas_[c] == f->Index()) return static_cast<int>(c);
  }
  return -1;
}

Variant DataSetTableModel::Valor(int linha, std::string_view campo) const {
  const Field* f = ds_->FindField(campo);
  if (!f || linha < 0 || linha >= linhas_) return {};
  return ds_->ValorNaLinha(linha, f->Index());
}

void DataSetTableModel::Recarrega() {
  beginResetModel();
  MontaColunas();
  linhas_ = ds_->Active() ? ds_->RecordCount() : 0;
  endResetModel();
  // Sent only after the reset has ended, because a reset makes the view drop its current index and
  // the receiver checks the row against the new rowCount.
  emit linhaAtualMudou(ds_->Active() ? ds_->RecNo() - 1 : -1);
}

void DataSetTableModel::DataSetChanged(qv::data::DataSet& ds) {
  // A pending edit or insert is not a stored row yet; the grid catches up when it is posted.
  if (ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert) return;
  Recarrega();
}

// Marking a row in a long list posts it each time: only that row is painted again.
void DataSetTableModel::RecordPosted(qv::data::DataSet& ds) {
  const int linha = ds.RecNo() - 1;
  // An unchanged count is taken as a row changed in place; after an insert the count differs and
  // the view needs a full reset.
  if (linha < 0 || linha >= linhas_ || ds.RecordCount() != linhas_) {
    Recarrega();
    return;
  }
  if (!colunas_.empty()) emit dataChanged(index(linha, 0), index(linha, static_cast<int>(colunas_.size()) - 1));
  emit linhaAtualMudou(linha);
}

void DataSetTableModel::RecordChanged(qv::data::DataSet& ds, int campo) {
  // During an insert the new record is not among the rows the view knows, so there is no cell to
  // repaint.
  if (ds.State() != DataSetState::dsEdit) return;
  const int linha = ds.RecNo() - 1;
  if (linha < 0 || linha >= linhas_ || campo < 0 || campo >= ds.FieldCount()) return;
  // Goes through all columns without stopping, since SetColunas accepts the same field twice.
  for (std::size_t c = 0; c < colunas_.size(); ++c) {
    if (colunas_[c] == campo) emit dataChanged(index(linha, static_cast<int>(c)), index(linha, static_cast<int>(c)));
  }
}

void DataSetTableModel::Scrolled(qv::data::DataSet& ds) {
  emit linhaAtualMudou(ds.RecNo() - 1);
}

// A table's cells have no children, so a valid parent has no rows; columnCount follows the same
// rule.
int DataSetTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : linhas_;
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= linhas_ || index.column() >= static_cast<int>(colunas_.size()) ||
      !ds_->Active())
    return {};
  const int indiceCampo = colunas_[static_cast<std::size_t>(index.column())];
  // colunas_ may still describe earlier fields if the dataset changed and has not announced it
  // yet.
  if (indiceCampo >= ds_->FieldCount()) return {};
  const Field& campo = ds_->Fields(indiceCampo);
  // The row being edited shows what is typed into it as it is typed.
  const bool emEdicao = ds_->State() == DataSetState::dsEdit && index.row() == ds_->RecNo() - 1;
  // Kept in a local so that valor can refer to it for the rest of the call.
  const Variant digitado = emEdicao ? campo.Value() : Variant();
  const Variant& valor = emEdicao ? digitado : ds_->ValorNaLinha(index.row(), indiceCampo);
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    // Named as the dataset names its fields, case aside (a server's answer writes them in lower case).
    for (const auto& [nome, texto] : textos_)
      if (qv::text::IguaisSemCaixa(nome, campo.FieldName())) {
        // The text a key stands for, and never the key itself, whatever the window's reader gives back.
        QString t = texto(valor);
        bool numero = false;
        if (const qlonglong n = t.toLongLong(&numero); numero && qv::text::ChaveDeRede(n)) t.clear();
        return t;
      }
    return FormataValor(campo, valor);
  }
  if (role == Qt::TextAlignmentRole) {
    bool numero = Numerico(campo.DataType());
    // A number shown as words (a code's caption) reads as text.
    for (const auto& [nome, texto] : textos_)
      if (qv::text::IguaisSemCaixa(nome, campo.FieldName())) {
        const QString t = texto(valor);
        // A numeric field whose text is "Loja 5" aligns left, while one whose text is "1234" stays
        // right.
        numero = numero && std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
      }
    return QVariant::fromValue(numero ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  const std::string campo = CampoDaColuna(index.column());
  // Named as the dataset names its fields, case aside, as the cells' texts are.
  if (!campo.empty() && std::any_of(editaveis_.begin(), editaveis_.end(),
                                    [&](const std::string& e) { return qv::text::IguaisSemCaixa(e, campo); }))
    f |= Qt::ItemIsEditable;
  return f;
}

// Writes through the dataset, not the model: the cursor moves to the row, the field is set and the
// record posted, and the observer calls then refresh the view. False tells Qt that nothing was
// taken.
bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& valor, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= linhas_)
    return false;
  Field& campo = ds_->FieldByName(CampoDaColuna(index.column()));
  Variant novo(valor.toString().toStdString());
  if (Numerico(campo.DataType())) {
    // Parsed before the cursor moves, so a text that is no number leaves the dataset untouched.
    const auto n = qv::data::ParseNumero(valor.toString().trimmed().toStdString());
    if (!n) return false;
    novo = Variant(*n);
  }
  bool feito = false;
  qv::ui::guarded([&] {
    ds_->SetRecNo(index.row() + 1);
    ds_->Edit();
    campo.SetValue(novo);
    ds_->Post();
    // Reached only if nothing above threw; after an error that guarded absorbs, feito is still
    // false.
    feito = true;
  });
  return feito;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Row captions are the positions counted from 1, not anything stored in the record.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= static_cast<int>(colunas_.size())) return {};
  const Field& f = ds_->Fields(colunas_[static_cast<std::size_t>(section)]);
  return QStr(f.DisplayLabel.empty() ? f.FieldName() : f.DisplayLabel);
}

void DataSetTableModel::sort(int column, Qt::SortOrder order) {
  const std::string campo = CampoDaColuna(column);
  if (campo.empty()) return;
  // Only the dataset's index changes here, so the cursor, the rows and this model keep a single
  // order; column "UF" descending becomes "UF DESC".
  qv::ui::guarded([&] { ds_->SetIndexFieldNames(order == Qt::DescendingOrder ? campo + " DESC" : campo); });
}

// Looks at the first key alone. Without keys ordem is left as it came, so the caller gives it a
// value beforehand.
int DataSetTableModel::ColunaOrdenada(Qt::SortOrder& ordem) const {
  const auto chaves = ds_->ChavesIndice();
  if (chaves.empty()) return -1;
  ordem = chaves.front().desc ? Qt::DescendingOrder : Qt::AscendingOrder;
  return ColunaDoCampo(chaves.front().campo);
}

void LigaGrid(QTableView* view, DataSetTableModel* model) {
  // Comes first because setModel gives the view a new selection model, and the connection to
  // selectionModel() below must be made on that one. Setting another model later would lose it.
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  // Fields named in SetCamposEditaveis therefore open no editor until the window sets edit
  // triggers of its own, after this call.
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->horizontalHeader()->setSectionsClickable(true);
  view->horizontalHeader()->setSortIndicatorShown(true);
  qv::ui::fitSectionsToCaptions(view->horizontalHeader());
  qv::ui::fitSectionsToViewport(view, view->horizontalHeader());
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  qv::ui::keepRowsInSight(view);
  QObject::connect(view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, model,
                   [model](int coluna, Qt::SortOrder ordem) { model->sort(coluna, ordem); });
  QObject::connect(model, &DataSetTableModel::linhaAtualMudou, view, [view, model](int linha) {
    if (linha < 0 || linha >= model->rowCount()) return;
    // Ends the round trip: a click on row 3 sets RecNo 4, the dataset reports row 3 back, and it
    // is already current.
    if (view->currentIndex().row() == linha) return;
    // Keeps the user's column while the row changes; with no current index the column is -1 and
    // becomes 0.
    const int coluna = std::max(0, view->currentIndex().column());
    view->setCurrentIndex(model->index(linha, coluna));
  });
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                   [model](const QModelIndex& atual, const QModelIndex&) {
                     if (!atual.isValid()) return;
                     auto& ds = model->DataSet();
                     // The same stop in the other direction: a selection that came from the cursor
                     // finds RecNo already right.
                     if (!ds.Active() || ds.RecNo() == atual.row() + 1) return;
                     qv::ui::guarded([&] { ds.SetRecNo(atual.row() + 1); });
                   });
  // The arrow stands where the rows' order really is, whoever sorted them: none for the order a
  // query gave. Setting it is no click, so it sorts nothing.
  const auto mostraOrdem = [view, model] {
    Qt::SortOrder ordem = Qt::AscendingOrder;
    const int coluna = model->ColunaOrdenada(ordem);
    const QSignalBlocker semClique(view->horizontalHeader());
    // A column of -1 takes the arrow off the header.
    view->horizontalHeader()->setSortIndicator(coluna, ordem);
  };
  QObject::connect(model, &QAbstractItemModel::modelReset, view, mostraOrdem);
  mostraOrdem();
  // The model announced its first row in its constructor, before anything was connected, so the
  // starting selection is made by hand.
  const int linha = model->DataSet().Active() ? model->DataSet().RecNo() - 1 : -1;
  if (linha >= 0 && linha < model->rowCount()) view->setCurrentIndex(model->index(linha, 0));
}

}  // namespace qv::core::gui
