// The inbound-invoice window's item grid changed in place: the codes, quantity and factor cells of an
// item typed over in the grid with the same bound editors the item panel uses.
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "platform/ui/ErrorGuard.h"
#include "purchases/janelas/CamposNotaEntrada.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"

namespace qv::compras {

using namespace campos;

namespace {

// A number cell: the first key typed replaces the value shown, as in a cell of any grid (the bound
// editor shows its typing form when it takes the focus, which would leave the key after the value).
class NumeroNaCelula : public qv::core::gui::DbNumberEdit {
 public:
  using DbNumberEdit::DbNumberEdit;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    DbNumberEdit::focusInEvent(e);
    selectAll();
  }
};

// The cells of the item grid that take a value, each with the editor of its kind bound to the item's
// field: what is typed or chosen is the item's at once, and leaving the cell keeps the row and runs its
// recalculation; Esc gives the row back as it was.
class EditorCelulaItem : public QStyledItemDelegate {
 public:
  struct Lista {
    qv::data::DataSet* itens;
    const char* codigo;  // the code column shown, as the grid shows the key
  };

  EditorCelulaItem(TForm_Cadastro_NotasEntrada* janela, std::string campo, Lista lista)
      : QStyledItemDelegate(janela), janela_(janela), campo_(std::move(campo)), lista_(lista) {
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, EndEditHint dica) {
      if (dica != RevertModelCache) return;
      qv::ui::guarded([this] {
        if (EmEdicao(janela_->cdsItens)) janela_->cdsItens.Cancel();
      });
    });
  }

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override {
    if (!janela_->CelulaEditavelNaGrade(i.row(), campo_)) return nullptr;
    auto& itens = janela_->cdsItens;
    if (itens.RecNo() != i.row() + 1) itens.SetRecNo(i.row() + 1);
    qv::core::gui::DbControl* controle = nullptr;
    QWidget* editor = nullptr;
    if (lista_.itens) {
      auto* combo = new qv::core::gui::DbLookupCombo(pai);
      combo->SetLookup(lista_.itens, "CODIGO", lista_.codigo);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      combo->setMinimumContentsLength(4);
      controle = combo;
      editor = combo;
    } else if (campo_ == "CODPRODFORNECEDOR") {
      auto* texto = new qv::core::gui::DbEdit(pai);
      controle = texto;
      editor = texto;
    } else {
      auto* numero = new NumeroNaCelula(pai);
      controle = numero;
      editor = numero;
    }
    editor->setObjectName(QString::fromStdString("edCelula" + campo_));
    controle->SetDataBinding(&itens, campo_);
    return editor;
  }
  // The bound editor shows the field and writes it as it is typed into.
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex& i) const override {
    if (!EmEdicao(janela_->cdsItens)) return;  // the cell was opened and left as it was
    // Once the view is done with the editor: the totals walk every item, which redraws the grid.
    QMetaObject::invokeMethod(
        janela_,
        [j = janela_, linha = i.row(), campo = campo_] { qv::ui::guarded([&] { j->CelulaItemAlterada(linha, campo); }); },
        Qt::QueuedConnection);
  }
  void destroyEditor(QWidget* editor, const QModelIndex& i) const override {
    if (auto* controle = dynamic_cast<qv::core::gui::DbControl*>(editor)) controle->SetDataBinding(nullptr, {});
    if (auto* combo = dynamic_cast<qv::core::gui::DbLookupCombo*>(editor)) combo->SetLookup(nullptr, {}, {});
    QStyledItemDelegate::destroyEditor(editor, i);
  }

 private:
  TForm_Cadastro_NotasEntrada* janela_;
  std::string campo_;
  Lista lista_;
};

// The grid's "Fator Mult/Div" choices.
void CriaEscolhasFator(qv::data::DataSet& ds) {
  ds.AddFieldDef("CODIGO", qv::core::ftString, 1);
  ds.AddFieldDef("FATOR", qv::core::ftString, 1);
  ds.CreateDataSet();
  for (const char* f : {"D", "M"}) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(Variant(f));
    ds.FieldByName("FATOR").SetValue(Variant(f));
    ds.Post();
  }
}

}  // namespace

void TForm_Cadastro_NotasEntrada::MontaEdicaoGrade() {
  CriaEscolhasFator(cdsEscolhasFator_);
  const std::pair<const char*, EditorCelulaItem::Lista> celulas[] = {
      {"CODCFOP", {&cdsCfopItens, "CFOP"}},     {"CODCSTORIGEM", {&cdsCstOrigem, "ORIGEM"}},
      {"CODCST", {&cdsCst, "CST"}},             {"CODCSOSN", {&cdsCsosn, "CSOSN"}},
      {"CODUNIDADE", {&cdsUnidade, "UNIDADE"}}, {"CODCSTPIS", {&cdsCstPis, "CSTPIS"}},
      {"CODCSTCOFINS", {&cdsCstCofins, "CSTCOFINS"}}, {"CODCSTIPI", {&cdsCstIpi, "CSTIPI"}},
      {"FATORMULTDIV", {&cdsEscolhasFator_, "FATOR"}}, {"QUANTIDADE", {nullptr, nullptr}},
      {"FATOR", {nullptr, nullptr}},            {"CODPRODFORNECEDOR", {nullptr, nullptr}}};
  // The product code (linking an imported item) and the sale price have editors of their own.
  std::vector<std::string> editaveis{"CODIGOEXTERNOPRODUTO", "VALORVENDAATUAL"};
  for (const auto& [campo, lista] : celulas) {
    editaveis.emplace_back(campo);
    if (const int coluna = modeloItens_->ColunaDoCampo(campo); coluna >= 0)
      gridItens_->setItemDelegateForColumn(coluna, new EditorCelulaItem(this, campo, lista));
  }
  modeloItens_->SetCamposEditaveis(std::move(editaveis));
}

bool TForm_Cadastro_NotasEntrada::CelulaEditavelNaGrade(int linha, const std::string& campo) const {
  if (!(Incluindo || Alterando) || PainelItemAberto() || linha < 0 || linha >= cdsItens.RecordCount()) return false;
  // Only an imported item has a supplier's code.
  return campo != "CODPRODFORNECEDOR" || Txt(cdsDados, "VIAXML") == "S";
}

void TForm_Cadastro_NotasEntrada::CelulaItemAlterada(int linha, const std::string& campo) {
  if (linha < 0 || linha >= cdsItens.RecordCount()) return;
  if (cdsItens.RecNo() != linha + 1) {
    Posta(cdsItens);
    cdsItens.SetRecNo(linha + 1);
  }
  Edita(cdsItens);
  if (campo == "QUANTIDADE" || campo == "FATOR" || campo == "FATORMULTDIV") {
    // The new figure is kept before the entered quantity and the lots are derived from it.
    Posta(cdsItens);
    Edita(cdsItens);
    CalculaQuantidadeEntrada();
    if (campo == "QUANTIDADE") AplicaRegrasCst();
    CalculaValorTotalItem();
    CalculaPisCofinsItem();
  } else if (campo == "CODCFOP") {
    RegrasCfopItem();
  } else if (campo == "CODCST") {
    AplicaRegrasCst();
  } else if (campo == "CODCSTPIS" || campo == "CODCSTCOFINS") {
    // PIS and COFINS share their situation, as in the item panel.
    Poe(cdsItens, campo == "CODCSTPIS" ? "CODCSTCOFINS" : "CODCSTPIS", cdsItens.FieldByName(campo).Value());
    CalculaPisCofinsItem();
  }
  CalculaCustoMarkup();
  Posta(cdsItens);
  if (campo != "QUANTIDADE" && campo != "CODCFOP" && campo != "CODCST") return;
  // The totals walk every item and the grid is drawn again: the user stays on the cell he was at.
  const QModelIndex atual = gridItens_->currentIndex();
  const int rolagem = gridItens_->horizontalScrollBar()->value();
  TotalizaIcmsNota();
  if (atual.isValid()) gridItens_->setCurrentIndex(modeloItens_->index(atual.row(), atual.column()));
  gridItens_->horizontalScrollBar()->setValue(rolagem);
}

}  // namespace qv::compras
