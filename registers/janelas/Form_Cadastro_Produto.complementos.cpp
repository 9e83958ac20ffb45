// The product window's tab "Complementos": complement groups (how many a customer may choose and
// how the excess is charged) and complement items (additions and removals, a linked product that
// moves stock). Group keys come from the group sequence when a group is added, so its items can
// point to it before the product is saved; both lists are written with the product.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Produto.h"
#include "registers/janelas/AlteracaoProdutoLote.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace {

// The item's "Tipo" as the grid shows it.
class DelegadoTipoComplemento : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base call fills in the option first and only its text is replaced, so the stored letter
  // stays as it is. Anything other than "A", an empty value included, is shown as "Remoção".
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->text = indice.data(Qt::DisplayRole).toString() == QStringLiteral("A") ? QStringLiteral("Adicional")
                                                                                  : QStringLiteral("Remoção");
  }
};

// Stacks a label over an editor and returns the container. The layout makes the container the
// editor's parent, so hiding the returned widget hides label and editor together, as is done with
// the linked product's quantity.
QWidget* Rotulado(QWidget* pai, const char* rotulo, QWidget* editor) {
  auto* w = new QWidget(pai);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(QString::fromUtf8(rotulo), w));
  v->addWidget(editor);
  return w;
}

}  // namespace

// Builds the tab once, in an order that matters: the datasets get their fields first, because the
// editors, lookups and grid models below bind to them by field name. pcDadosProduto and
// tsComposicao must already exist. It ends with both edit panels closed.
void TForm_Cadastro_Produto::CriaComplementos() {
  // The columns come from the registered class, so the rows have the fields that the product's
  // save later reads from them. The dataset is created only if that has not already made it
  // active.
  qv::core::TRegistroClasses::CriaOuGenerica("TGrupoComplemento")->CriaCamposCDS(cdsGrupoComplemento, true);
  if (!cdsGrupoComplemento.Active()) cdsGrupoComplemento.CreateDataSet();
  qv::core::TRegistroClasses::CriaOuGenerica("TProdutoComplemento")->CriaCamposCDS(cdsComplementos, true);
  if (!cdsComplementos.Active()) cdsComplementos.CreateDataSet();
  // These codes are what CODTIPOCOBRANCA stores and what MostraTipoCobranca switches on; the edit
  // combo and the groups grid both take their texts from this list.
  janelas::Lista(cdsGrupComplTipoCobranca, {{0, "Por Complemento"}, {1, "Por Grupo"}, {2, "Não permite excedentes"}});
  const std::pair<const char*, const char*> rotulosGrupo[] = {{"DESCRICAOGRUPOCOMPLEMENTO", "Descrição Grupo Complemento"},
                                                               {"MAXIMOITENS", "Máximo Itens"},
                                                               {"CODTIPOCOBRANCA", "Tipo Cobrança"},
                                                               {"VALOREXCEDENTE", "Valor Excedente"}};
  for (const auto& [c, t] : rotulosGrupo) cdsGrupoComplemento.FieldByName(c).DisplayLabel = t;
  const std::pair<const char*, const char*> rotulosItem[] = {{"CODEXTPRODUTOINSUMO", "Código"},
                                                              {"DESCRICAO", "Descrição"},
                                                              {"NOMEPRODUTOINSUMO", "Produto"},
                                                              {"TIPO", "Tipo"},
                                                              {"QUANTIDADE", "Quantidade"},
                                                              {"PRECO", "Preço"}};
  for (const auto& [c, t] : rotulosItem) cdsComplementos.FieldByName(c).DisplayLabel = t;
  cdsComplementos.FieldByName("PRECO").Currency = true;

  tsComplementos = new QWidget;
  tsComplementos->setObjectName(QStringLiteral("tsComplementos"));
  // Placed right after tsComposicao. If that tab is not in the control, indexOf gives -1 and this
  // one becomes the first.
  pcDadosProduto->insertTab(pcDadosProduto->indexOf(tsComposicao) + 1, tsComplementos, QStringLiteral("Complementos"));
  auto* v = new QVBoxLayout(tsComplementos);

  // Groups.
  auto* caixaGrupos = new QGroupBox(QStringLiteral("Grupos de Complemento"), tsComplementos);
  auto* vg = new QVBoxLayout(caixaGrupos);
  auto* bg = new QHBoxLayout;
  auto* incluirGrupo = janelas::Botao(caixaGrupos, bg, "btnIncluirGrupoComplemento", "Incluir");
  auto* alterarGrupo = janelas::Botao(caixaGrupos, bg, "btnAlterarGrupoComplemento", "Alterar");
  auto* excluirGrupo = janelas::Botao(caixaGrupos, bg, "btnExcluirGrupoComplemento", "Excluir");
  auto* salvarGrupo = janelas::Botao(caixaGrupos, bg, "btnSalvarGrupoComplemento", "Salvar");
  auto* cancelarGrupo = janelas::Botao(caixaGrupos, bg, "btnCancelarGrupoComplemento", "Cancelar");
  bg->addStretch(1);
  vg->addLayout(bg);
  grpCadastroGrupoComplemento = new QGroupBox(caixaGrupos);
  grpCadastroGrupoComplemento->setObjectName(QStringLiteral("grpCadastroGrupoComplemento"));
  auto* hg = new QHBoxLayout(grpCadastroGrupoComplemento);
  auto* descricaoGrupo =
      gui::EditorLigado<gui::DbEdit>("edtDescricaoGrupoComplemento", cdsGrupoComplemento, "DESCRICAOGRUPOCOMPLEMENTO");
  hg->addWidget(Rotulado(grpCadastroGrupoComplemento, "Descrição", descricaoGrupo), 3);
  auto* cobranca = gui::EditorLigado<gui::DbLookupCombo>("lcbTipoCobrancaGrupoComplemento", cdsGrupoComplemento,
                                                         "CODTIPOCOBRANCA");
  cobranca->SetLookup(&cdsGrupComplTipoCobranca, "CODIGO", "DESCRICAO");
  hg->addWidget(Rotulado(grpCadastroGrupoComplemento, "Tipo Cobrança", cobranca), 2);
  // The two labels around the maximum have no text yet: MostraTipoCobranca words them according to
  // the charge type.
  lblMaximoItens = new QLabel(grpCadastroGrupoComplemento);
  lblMaximoItens->setObjectName(QStringLiteral("lblMaximoItens"));
  hg->addWidget(lblMaximoItens);
  hg->addWidget(gui::EditorLigado<gui::DbNumberEdit>("edtMaximoItens", cdsGrupoComplemento, "MAXIMOITENS"));
  lblMaximoItensFim = new QLabel(grpCadastroGrupoComplemento);
  lblMaximoItensFim->setObjectName(QStringLiteral("lblMaximoItensFim"));
  hg->addWidget(lblMaximoItensFim);
  lblValorExcedente = new QLabel(QStringLiteral("Valor Cobrado Grupo"), grpCadastroGrupoComplemento);
  lblValorExcedente->setObjectName(QStringLiteral("lblValorExcedente"));
  hg->addWidget(lblValorExcedente);
  edtValorExcedente =
      gui::EditorLigado<gui::DbNumberEdit>("edtValorExcedente", cdsGrupoComplemento, "VALOREXCEDENTE");
  hg->addWidget(edtValorExcedente);
  vg->addWidget(grpCadastroGrupoComplemento);
  auto* gradeGrupos = new QTableView(caixaGrupos);
  gradeGrupos->setObjectName(QStringLiteral("grGrupoComplemento"));
  modeloGrupoComplemento_ = std::make_unique<gui::DataSetTableModel>(cdsGrupoComplemento);
  modeloGrupoComplemento_->SetColunas({"DESCRICAOGRUPOCOMPLEMENTO", "MAXIMOITENS", "CODTIPOCOBRANCA", "VALOREXCEDENTE"});
  gui::LigaGrid(gradeGrupos, modeloGrupoComplemento_.get());
  gradeGrupos->horizontalHeader()->setStretchLastSection(true);
  gradeGrupos->setColumnWidth(0, 260);
  // Column 2 is CODTIPOCOBRANCA's position in SetColunas above; the two have to change together.
  // The delegate shows the description in place of the code.
  gradeGrupos->setItemDelegateForColumn(
      2, new lote::DelegadoListaLote(modeloGrupoComplemento_.get(), &cdsGrupComplTipoCobranca, "DESCRICAO", gradeGrupos));
  vg->addWidget(gradeGrupos, 1);
  v->addWidget(caixaGrupos, 1);

  // Items.
  auto* caixaItens = new QGroupBox(QStringLiteral("Complementos"), tsComplementos);
  auto* vi = new QVBoxLayout(caixaItens);
  auto* bi = new QHBoxLayout;
  auto* incluirItem = janelas::Botao(caixaItens, bi, "btnIncluirItem", "I&ncluir");
  auto* alterarItem = janelas::Botao(caixaItens, bi, "btnAlterarItem", "A&lterar");
  auto* excluirItem = janelas::Botao(caixaItens, bi, "btnExcluirItem", "E&xcluir");
  auto* salvarItem = janelas::Botao(caixaItens, bi, "btnSalvarItem", "Sal&var");
  auto* cancelarItem = janelas::Botao(caixaItens, bi, "btnCancelarItem", "Ca&ncelar");
  bi->addStretch(1);
  vi->addLayout(bi);
  grpCadastroComplemento = new QGroupBox(caixaItens);
  grpCadastroComplemento->setObjectName(QStringLiteral("grpCadastroComplemento"));
  auto* hi = new QHBoxLayout(grpCadastroComplemento);
  hi->addWidget(Rotulado(grpCadastroComplemento, "Descrição",
                         gui::EditorLigado<gui::DbEdit>("edtDescricaoComplemento", cdsComplementos, "DESCRICAO")),
                3);
  auto* estoque = gui::EditorLigado<gui::DbCheckBox>("cbAlteraEstoque", cdsComplementos, "ALTERAESTOQUE");
  estoque->setText(QStringLiteral("Altera Estoque"));
  // Not for the user to tick: AtualizaProdutoVinculado derives the value from whether a product is
  // linked.
  estoque->setEnabled(false);
  hi->addWidget(estoque);
  // "Tipo": "A" an addition, "R" a removal.
  auto* tipo = new QComboBox(grpCadastroComplemento);
  tipo->setObjectName(QStringLiteral("lcbTipoComplemento"));
  // The item data is the letter stored in TIPO. IncluiComplemento and AlteraComplemento select by
  // position, so "Adicional" has to stay at index 0 and "Remoção" at index 1.
  tipo->addItem(QStringLiteral("Adicional"), QStringLiteral("A"));
  tipo->addItem(QStringLiteral("Remoção"), QStringLiteral("R"));
  hi->addWidget(Rotulado(grpCadastroComplemento, "Tipo", tipo));
  // This combo is not bound to the dataset, so the choice is written by hand. The activated signal
  // comes only from the user, so setting the index from code does not write to TIPO.
  connect(tipo, &QComboBox::activated, this, [this, tipo] {
    qv::ui::guarded([this, tipo] {
      if (janelas::EmEdicao(cdsComplementos))
        cdsComplementos.FieldByName("TIPO").SetValue(Variant(tipo->currentData().toString().toStdString()));
    });
  });
  // Also unbound: it holds the linked product's external code as typed, and
  // PesquisaProdutoVinculado turns that into the key, name and code of the row.
  edtCodProdutoVinculado = new QLineEdit(grpCadastroComplemento);
  edtCodProdutoVinculado->setObjectName(QStringLiteral("edtCodProdutoVinculado"));
  // The pattern accepts digits or nothing at all; the empty text must pass because it is how a
  // link is removed.
  edtCodProdutoVinculado->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodProdutoVinculado));
  auto* vinculo = new QWidget(grpCadastroComplemento);
  auto* hv = new QHBoxLayout(vinculo);
  hv->setContentsMargins(0, 0, 0, 0);
  hv->addWidget(edtCodProdutoVinculado);
  auto* lupa = new QPushButton(QStringLiteral("..."), vinculo);
  lupa->setObjectName(QStringLiteral("btnPesquisaProdutoVinculado"));
  lupa->setFixedWidth(28);
  hv->addWidget(lupa);
  auto* nomeVinculado = gui::EditorLigado<gui::DbEdit>("edtNomeProdutoVinculado", cdsComplementos, "NOMEPRODUTOINSUMO");
  // The name follows the product found by the search and cannot be typed.
  nomeVinculado->setReadOnly(true);
  hv->addWidget(nomeVinculado, 2);
  hi->addWidget(Rotulado(grpCadastroComplemento, "Produto de Insumo", vinculo), 3);
  edtValorComplemento = gui::EditorLigado<gui::DbNumberEdit>("edtValorComplemento", cdsComplementos, "PRECO");
  hi->addWidget(Rotulado(grpCadastroComplemento, "Preço", edtValorComplemento));
  edtQuantidadeProdutoVinculado =
      gui::EditorLigado<gui::DbNumberEdit>("edtQuantidadeProdutoVinculado", cdsComplementos, "QUANTIDADE");
  lblQuantidadeProdutoVinculado = Rotulado(grpCadastroComplemento, "Quantidade", edtQuantidadeProdutoVinculado);
  hi->addWidget(lblQuantidadeProdutoVinculado);
  auto* grupo = gui::EditorLigado<gui::DbLookupCombo>("lcbGrupoComplemento", cdsComplementos, "CODGRUPOCOMPLEMENTO");
  // The choices are the rows of this window's own group list, so a group just added can be picked
  // by its key although the product has not been saved.
  grupo->SetLookup(&cdsGrupoComplemento, "CODIGO", "DESCRICAOGRUPOCOMPLEMENTO");
  hi->addWidget(Rotulado(grpCadastroComplemento, "Grupo Complemento", grupo), 2);
  vi->addWidget(grpCadastroComplemento);
  auto* gradeItens = new QTableView(caixaItens);
  gradeItens->setObjectName(QStringLiteral("grDadosComplemento"));
  modeloComplementos_ = std::make_unique<gui::DataSetTableModel>(cdsComplementos);
  modeloComplementos_->SetColunas({"CODEXTPRODUTOINSUMO", "DESCRICAO", "NOMEPRODUTOINSUMO", "TIPO", "QUANTIDADE", "PRECO",
                                   "CODGRUPOCOMPLEMENTO"});
  cdsComplementos.FieldByName("CODGRUPOCOMPLEMENTO").DisplayLabel = "Grupo Compl.";
  // The quantity is the one field that can be changed straight in the grid; the others go through
  // the edit panel and the checks in SalvaComplemento.
  modeloComplementos_->SetCamposEditaveis({"QUANTIDADE"});
  gui::LigaGrid(gradeItens, modeloComplementos_.get());
  gradeItens->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  gradeItens->horizontalHeader()->setStretchLastSection(true);
  // Columns 3 and 6 are TIPO and CODGRUPOCOMPLEMENTO in SetColunas above; moving a column there
  // means changing the number here.
  gradeItens->setItemDelegateForColumn(3, new DelegadoTipoComplemento(gradeItens));
  gradeItens->setItemDelegateForColumn(6, new lote::DelegadoListaLote(modeloComplementos_.get(), &cdsGrupoComplemento,
                                                                      "DESCRICAOGRUPOCOMPLEMENTO", gradeItens));
  vi->addWidget(gradeItens, 1);
  v->addWidget(caixaItens, 1);

  // Turns a member function into a click handler that runs under guarded. The pointer is captured
  // by value because the connections outlive this function.
  auto guarda = [this](auto f) { return [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); }; };
  connect(incluirGrupo, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::IncluiGrupoComplemento));
  connect(alterarGrupo, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::AlteraGrupoComplemento));
  connect(excluirGrupo, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::ExcluiGrupoComplemento));
  connect(salvarGrupo, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::SalvaGrupoComplemento));
  connect(cancelarGrupo, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::CancelaGrupoComplemento));
  connect(incluirItem, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::IncluiComplemento));
  connect(alterarItem, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::AlteraComplemento));
  connect(excluirItem, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::ExcluiComplemento));
  connect(salvarItem, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::SalvaComplemento));
  connect(cancelarItem, &QPushButton::clicked, this, guarda(&TForm_Cadastro_Produto::CancelaComplemento));
  // Unlike activated, this signal also fires when code changes the index, so the labels follow
  // such changes too.
  connect(cobranca, &QComboBox::currentIndexChanged, this, [this] { MostraTipoCobranca(); });
  // A typed code is looked up directly and opens the dialog only if that fails; the "..." button
  // passes no code and goes straight to the dialog.
  qv::core::gui::AoInformarCodigo(edtCodProdutoVinculado, [this] {
    PesquisaProdutoVinculado(edtCodProdutoVinculado->text().trimmed().toStdString(), false);
  });
  connect(lupa, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaProdutoVinculado({}, true); }); });
  // Both number editors share one correction, run when editing ends; the field name tells it which
  // value to check.
  connect(edtValorComplemento, &QLineEdit::editingFinished, this, [this] { CorrigeValorComplemento(edtValorComplemento, "PRECO"); });
  connect(edtQuantidadeProdutoVinculado, &QLineEdit::editingFinished, this,
          [this] { CorrigeValorComplemento(edtQuantidadeProdutoVinculado, "QUANTIDADE"); });
  ExibeEdicaoGrupoComplemento(false);
  ExibeEdicaoComplemento(false);
}

// Switches the groups between browsing and editing: the two sets of buttons are never shown
// together, and the grid is disabled during an edit so that the user cannot move to another row
// under the open editors.
void TForm_Cadastro_Produto::ExibeEdicaoGrupoComplemento(bool exibe) {
  janelas::MostraBotoes(tsComplementos, {"btnIncluirGrupoComplemento", "btnAlterarGrupoComplemento", "btnExcluirGrupoComplemento"},
                        !exibe);
  janelas::MostraBotoes(tsComplementos, {"btnSalvarGrupoComplemento", "btnCancelarGrupoComplemento"}, exibe);
  grpCadastroGrupoComplemento->setVisible(exibe);
  if (auto* g = findChild<QTableView*>(QStringLiteral("grGrupoComplemento"))) g->setEnabled(!exibe);
  if (exibe) MostraTipoCobranca();
}

// Same switch for the items. It touches only the widgets; opening, posting or cancelling the
// dataset row is left to the callers.
void TForm_Cadastro_Produto::ExibeEdicaoComplemento(bool exibe) {
  janelas::MostraBotoes(tsComplementos, {"btnIncluirItem", "btnAlterarItem", "btnExcluirItem"}, !exibe);
  janelas::MostraBotoes(tsComplementos, {"btnSalvarItem", "btnCancelarItem"}, exibe);
  grpCadastroComplemento->setVisible(exibe);
  if (auto* g = findChild<QTableView*>(QStringLiteral("grDadosComplemento"))) g->setEnabled(!exibe);
}

// ---------------------------------------------------------------- groups

void TForm_Cadastro_Produto::MostraTipoCobranca() {
  // With no group there is no charge type to read. A new row still being edited does count, even
  // when it would be the only one.
  if (!cdsGrupoComplemento.Active() || (cdsGrupoComplemento.IsEmpty() && !janelas::EmEdicao(cdsGrupoComplemento)))
    return;
  switch (cdsGrupoComplemento.FieldByName("CODTIPOCOBRANCA").AsInteger()) {
    case 0:
    case 1: {
      // Codes 0 and 1 share the wording and differ only here: the excess value is entered on the
      // group when the charge is "Por Grupo". With a maximum of 3 both read "A Partir de: 3
      // Item(s) será cobrado".
      const bool porGrupo = cdsGrupoComplemento.FieldByName("CODTIPOCOBRANCA").AsInteger() == 1;
      lblMaximoItens->setText(QStringLiteral("A Partir de:"));
      lblMaximoItensFim->setText(QStringLiteral("Item(s) será cobrado"));
      lblValorExcedente->setVisible(porGrupo);
      edtValorExcedente->setVisible(porGrupo);
      break;
    }
    case 2:
      // Here the number is a limit and not the start of a charge, so there is no excess value to
      // enter: a maximum of 3 reads "Permitir Selecionar até: 3 Item(s)".
      lblMaximoItens->setText(QStringLiteral("Permitir Selecionar até:"));
      lblMaximoItensFim->setText(QStringLiteral("Item(s)"));
      lblValorExcedente->setVisible(false);
      edtValorExcedente->setVisible(false);
      break;
    // An unknown code leaves the labels and the value editor as they were.
    default: break;
  }
}

void TForm_Cadastro_Produto::IncluiGrupoComplemento() {
  ExibeEdicaoGrupoComplemento(true);
  auto& ds = cdsGrupoComplemento;
  ds.Append();
  // The key now, so the group's items can point to it before the product is saved.
  ds.FieldByName("CODIGO").SetValue(Variant(TGrupoComplemento().RodaGenerator()));
  // Code 0 is "Por Complemento", so a new group already has a valid charge type and
  // ValidaGrupoComplemento asks only for the description.
  for (const char* c : {"MAXIMOITENS", "CODTIPOCOBRANCA"}) ds.FieldByName(c).SetValue(Variant(std::int64_t{0}));
  ds.FieldByName("VALOREXCEDENTE").SetValue(Variant(0.0));
  // Called again because ExibeEdicaoGrupoComplemento ran before the Append, when the current row
  // was still another group; now the labels match the new one.
  MostraTipoCobranca();
  if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricaoGrupoComplemento"))) e->setFocus();
}

// The row is put in edit before the panel opens, so the labels are worded from the group being
// changed.
void TForm_Cadastro_Produto::AlteraGrupoComplemento() {
  if (cdsGrupoComplemento.IsEmpty()) {
    gui::API::Mensagem("Não existe grupo de complemento para alteração!", qv::core::TmAviso);
    return;
  }
  cdsGrupoComplemento.Edit();
  ExibeEdicaoGrupoComplemento(true);
  if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricaoGrupoComplemento"))) e->setFocus();
}

// Gathers every problem into one message instead of stopping at the first, and returns true only
// when there is none. It changes no field; SalvaGrupoComplemento keeps the row open on false.
bool TForm_Cadastro_Produto::ValidaGrupoComplemento() {
  std::string erros;
  if (qv::text::Apara(cdsGrupoComplemento.FieldByName("DESCRICAOGRUPOCOMPLEMENTO").AsString()).empty())
    erros += " - Descrição do grupo complemento. \r\n";
  // Zero is a valid charge type, so only a null or a negative code is refused.
  if (cdsGrupoComplemento.FieldByName("CODTIPOCOBRANCA").IsNull() ||
      cdsGrupoComplemento.FieldByName("CODTIPOCOBRANCA").AsInteger() < 0)
    erros += " - Tipo Cobrança. \r\n";
  if (erros.empty()) return true;
  if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricaoGrupoComplemento"))) e->setFocus();
  gui::API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + erros,
                     qv::core::TmAdvertencia);
  return false;
}

// A refused group keeps its row in edit and the panel open for correction. Post only puts the row
// in the window's list; PreencheFilhas hands that list to the product when it is saved.
void TForm_Cadastro_Produto::SalvaGrupoComplemento() {
  if (!janelas::EmEdicao(cdsGrupoComplemento) || !ValidaGrupoComplemento()) return;
  cdsGrupoComplemento.Post();
  ExibeEdicaoGrupoComplemento(false);
}

// Cancel drops a group that was being added and restores one that was being changed.
void TForm_Cadastro_Produto::CancelaGrupoComplemento() {
  ExibeEdicaoGrupoComplemento(false);
  if (janelas::EmEdicao(cdsGrupoComplemento)) cdsGrupoComplemento.Cancel();
}

// Deletes the group together with its items, since they refer to it by key and would otherwise
// point to a group that no longer exists.
void TForm_Cadastro_Produto::ExcluiGrupoComplemento() {
  if (cdsGrupoComplemento.IsEmpty()) {
    gui::API::Mensagem("Não existe grupo de complemento para exclusão!", qv::core::TmAviso);
    return;
  }
  if (!gui::API::Mensagem("Ao excluir o grupo de complemento, os complementos do grupo serão excluídos. Deseja excluir "
                          "o item selecionado?",
                          qv::core::TmConfirma))
    return;
  // The key has to be read before the Delete, after which the current row is a different one or
  // none.
  const std::int64_t grupo = cdsGrupoComplemento.FieldByName("CODIGO").AsInteger();
  cdsGrupoComplemento.Delete();
  // An item still being edited is abandoned first, so the walk below does not start with a
  // half-filled row open.
  if (janelas::EmEdicao(cdsComplementos)) cdsComplementos.Cancel();
  // The loop advances only past rows it keeps, because Delete already brings the next row into
  // place. With items of groups 5, 5 and 7 and group 5 deleted, it deletes twice and then steps
  // once; a Next after each Delete would skip the second item.
  for (cdsComplementos.First(); !cdsComplementos.Eof();) {
    if (cdsComplementos.FieldByName("CODGRUPOCOMPLEMENTO").AsInteger() == grupo) cdsComplementos.Delete();
    else cdsComplementos.Next();
  }
}

// ---------------------------------------------------------------- items

void TForm_Cadastro_Produto::AtualizaProdutoVinculado() {
  auto& ds = cdsComplementos;
  // An item counts as linked when CODPRODUTOINSUMO is at least 1; a row being added is considered
  // even if the list is otherwise empty.
  const bool vinculado = ds.Active() && (!ds.IsEmpty() || janelas::EmEdicao(ds)) &&
                         ds.FieldByName("CODPRODUTOINSUMO").AsInteger() >= 1;
  lblQuantidadeProdutoVinculado->setVisible(vinculado);
  // Outside an edit only the quantity's visibility is updated, because writing to the fields needs
  // an open row.
  if (!janelas::EmEdicao(ds)) return;
  // A quantity means something only with a linked product, so removing the link resets it to 0 and
  // turns ALTERAESTOQUE to "N"; linking one turns it to "S" and leaves the quantity alone.
  if (!vinculado) ds.FieldByName("QUANTIDADE").SetValue(Variant(0.0));
  ds.FieldByName("ALTERAESTOQUE").SetAsString(vinculado ? "S" : "N");
}

// Starts a new item, either from the button or from SalvaComplemento right after a save. The
// unbound code editor and type combo are reset by hand, since moving the dataset does not touch
// them.
void TForm_Cadastro_Produto::IncluiComplemento() {
  ExibeEdicaoComplemento(true);
  auto& ds = cdsComplementos;
  // A row already being edited is reused and not appended again; that is why price and quantity
  // below are filled only when null.
  if (!janelas::EmEdicao(ds)) ds.Append();
  ds.FieldByName("TIPO").SetAsString("A");
  ds.FieldByName("CODPRODUTO").SetValue(cdsDados.FieldByName("CODIGO").Value());
  if (ds.FieldByName("PRECO").IsNull()) ds.FieldByName("PRECO").SetValue(Variant(0.0));
  if (ds.FieldByName("QUANTIDADE").IsNull()) ds.FieldByName("QUANTIDADE").SetValue(Variant(0.0));
  // Without a session the company field is left untouched.
  if (const auto* s = qv::core::Sessao()) ds.FieldByName("CODEMPRESA").SetValue(Variant(s->IDEmpresa()));
  edtCodProdutoVinculado->clear();
  if (auto* t = findChild<QComboBox*>(QStringLiteral("lcbTipoComplemento"))) t->setCurrentIndex(0);
  AtualizaProdutoVinculado();
  if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricaoComplemento"))) e->setFocus();
}

// Loads the two unbound editors from the row, because only the bound ones follow the dataset by
// themselves. Any type other than "A" selects "Remoção", in line with what the grid shows.
void TForm_Cadastro_Produto::AlteraComplemento() {
  if (cdsComplementos.IsEmpty()) {
    gui::API::Mensagem("Não existe itens para alteração!", qv::core::TmAviso);
    return;
  }
  cdsComplementos.Edit();
  edtCodProdutoVinculado->setText(QString::fromStdString(cdsComplementos.FieldByName("CODEXTPRODUTOINSUMO").AsString()));
  if (auto* t = findChild<QComboBox*>(QStringLiteral("lcbTipoComplemento")))
    t->setCurrentIndex(cdsComplementos.FieldByName("TIPO").AsString() == "A" ? 0 : 1);
  AtualizaProdutoVinculado();
  ExibeEdicaoComplemento(true);
  if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricaoComplemento"))) e->setFocus();
}

void TForm_Cadastro_Produto::ExcluiComplemento() {
  if (cdsComplementos.IsEmpty()) {
    gui::API::Mensagem("Não existe itens para exclusão!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::API::Mensagem("Deseja excluir o item selecionado?", qv::core::TmConfirma)) return;
  cdsComplementos.Delete();
}

// Brings the stock flag and quantity in line with the link, asks about a missing group, checks the
// required fields and only then posts. Each early return leaves the row in edit and the panel
// open, so nothing typed is lost.
void TForm_Cadastro_Produto::SalvaComplemento() {
  auto& ds = cdsComplementos;
  if (!janelas::EmEdicao(ds)) return;
  ds.FieldByName("ALTERAESTOQUE").SetAsString(ds.FieldByName("CODPRODUTOINSUMO").AsInteger() >= 1 ? "S" : "N");
  AtualizaProdutoVinculado();
  // The group is recommended but not required: the question appears only when it is null, and
  // refusing goes back to the item.
  if (ds.FieldByName("CODGRUPOCOMPLEMENTO").IsNull() &&
      !gui::API::Mensagem("É indicado informar o grupo de complemento. Deseja salvar sem informar?", qv::core::TmConfirma))
    return;
  // The missing fields are listed together in one message. Zero is accepted as a price or
  // quantity; only null counts as missing.
  std::string faltam;
  if (qv::text::Apara(ds.FieldByName("DESCRICAO").AsString()).empty()) faltam += "Descrição\n";
  if (ds.FieldByName("PRECO").IsNull()) faltam += "Preço\n";
  if (ds.FieldByName("QUANTIDADE").IsNull()) faltam += "Quantidade\n";
  if (!faltam.empty()) {
    gui::API::Mensagem("Preencha o(s) campo(s):\n" + faltam, qv::core::TmAdvertencia);
    return;
  }
  ds.Post();
  // The next item is started at once, so several can be entered in a row; "Cancelar" ends the
  // series and drops the blank one.
  IncluiComplemento();
}

void TForm_Cadastro_Produto::CancelaComplemento() {
  ExibeEdicaoComplemento(false);
  if (janelas::EmEdicao(cdsComplementos)) cdsComplementos.Cancel();
}

// Links a product to the item being edited, by external code or through the search dialog, and
// copies its key, name and external code to the row. Any route that ends without a product clears
// all three fields, so they never describe different products.
void TForm_Cadastro_Produto::PesquisaProdutoVinculado(const std::string& valor, bool abreDialogo) {
  auto& ds = cdsComplementos;
  if (!janelas::EmEdicao(ds)) return;
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  // An emptied code means "no linked product": the link is removed without opening the dialog.
  if (!abreDialogo && valor.empty()) {
    for (const char* c : {"CODPRODUTOINSUMO", "NOMEPRODUTOINSUMO", "CODEXTPRODUTOINSUMO"}) ds.FieldByName(c).Clear();
    AtualizaProdutoVinculado();
    return;
  }
  // A factory, because the lookup by code adds its own filter to the object; the dialog gets a
  // fresh one restricted only to active products.
  auto novo = [] {
    auto p = std::make_unique<TProduto>();
    p->SetCarregaSubClasses(false);
    p->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
    return p;
  };
  auto produto = novo();
  // Text that does not parse as an integer, or a code that no active product has, falls through to
  // the dialog below.
  if (!abreDialogo)
    if (const auto n = qv::data::ParseInteiro(valor)) {
      produto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*n));
      if (produto->Read()) escolhido = std::move(produto);
    }
  if (!escolhido) escolhido = gui::TPesquisa::PesquisaClasseProduto(novo());
  // The key is checked as well as the pointer, so an object returned without a stored product is
  // treated as no choice.
  if (escolhido && escolhido->GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
    ds.FieldByName("CODPRODUTOINSUMO").SetValue(escolhido->GetCampo("CODIGO"));
    ds.FieldByName("NOMEPRODUTOINSUMO").SetValue(escolhido->GetCampo("DESCRICAO"));
    ds.FieldByName("CODEXTPRODUTOINSUMO").SetValue(escolhido->GetCampo("CODIGOEXTERNO"));
    // The product's description only fills a blank; a text the user has already typed is kept.
    if (qv::text::Apara(ds.FieldByName("DESCRICAO").AsString()).empty())
      ds.FieldByName("DESCRICAO").SetValue(escolhido->GetCampo("DESCRICAO"));
    // After a choice in the dialog the editor still holds the old text, so it is set to the
    // external code of the product now linked.
    edtCodProdutoVinculado->setText(QString::fromStdString(escolhido->GetCampo("CODIGOEXTERNO").AsString()));
  } else {
    for (const char* c : {"CODPRODUTOINSUMO", "NOMEPRODUTOINSUMO", "CODEXTPRODUTOINSUMO"}) ds.FieldByName(c).Clear();
  }
  AtualizaProdutoVinculado();
  // The previous call shows the quantity only for a linked product, so the focus moves there just
  // when there is a quantity to enter; the text is selected so that typing replaces it.
  if (lblQuantidadeProdutoVinculado->isVisibleTo(tsComplementos)) {
    edtQuantidadeProdutoVinculado->setFocus();
    edtQuantidadeProdutoVinculado->selectAll();
  }
}

// A price or quantity left empty counts as 0; a negative one becomes 0 and is shown in light red.
void TForm_Cadastro_Produto::CorrigeValorComplemento(QLineEdit* editor, const char* campo) {
  auto& ds = cdsComplementos;
  // Editing can also finish when the panel is closed or loses focus with no row open; there is
  // then nothing to correct.
  if (!janelas::EmEdicao(ds)) return;
  auto& f = ds.FieldByName(campo);
  if (f.IsNull()) f.SetValue(Variant(0.0));
  // Typing -5 stores 0, returns the focus to the editor and colours it; the colour goes away the
  // next time editing ends with a value of 0 or more.
  if (f.AsFloat() < 0) {
    f.SetValue(Variant(0.0));
    editor->setFocus();
    editor->selectAll();
    editor->setStyleSheet(QStringLiteral("background-color: rgb(255, 210, 210)"));
  } else {
    editor->setStyleSheet(QString());
  }
}

}  // namespace qv::registers
