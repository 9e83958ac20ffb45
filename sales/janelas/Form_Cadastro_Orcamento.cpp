/*
 * Lets the user search, type, price, save, clone, delete and print quotations and turn one into an
 * order. The search tab fills cdsPesquisa a page at a time; Novo, Editar and Clonar load one
 * quotation into cdsDados and cdsItens, which the header editors and the item panel show, and
 * Incluir or Gravar pass both datasets to vOrcamento and write them as one batch. Item edits
 * travel as an ItemPreco: read from the current row, recalculated, written back, then summed into
 * the header by Soma, which does nothing until the item row is posted. The running quantities per
 * product must be rebuilt or cleared together with cdsItens. SilentAbort ends an action whose
 * message the user has already seen.
 */
#include "sales/janelas/Form_Cadastro_Orcamento.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <tuple>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/AvisoCadastro.h"
#include "core/data/Lote.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "registers/Produto.h"
#include "registers/janelas/PesquisaEnderecoController.h"
#include "reports/Consulta.h"
#include "sales/Orcamento.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/ImpressaoOrcamento.h"
#include "sales/janelas/LinhaItemVenda.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// Serves both as the window's object name and as the form key of the permission checks, so
// changing it changes which permissions are asked for.
constexpr const char* kJanela = "Form_Cadastro_Orcamento";
// Rows read per page of the search list.
constexpr int kOrcamentosPorPagina = 500;

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Surrounding blanks are dropped, so a field holding nothing but spaces becomes an empty string.
std::string S(const QString& s) { return s.trimmed().toStdString(); }
// True for a row being changed as well as for one being inserted. Handlers test it first, because
// the editors can lose focus when no quotation is open.
bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert;
}
// A null amount counts as zero, so sums and comparisons need no null test of their own.
Currency Moeda(const qv::data::Field& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }
// Goes through the value's text; what cannot be parsed, an empty value included, becomes zero.
Currency MoedaDe(const Variant& v) { return Currency::Parse(v.AsString()).value_or(Currency()); }
// Zero stands for "no usable code": " 12 " gives 12, while "", "12a", "0" and "-5" all give 0.
std::int64_t Codigo(const QString& texto) {
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n > 0 ? n : 0;
}
QString Dinheiro(Currency v) { return Q(v.Formata(2)); }
qv::data::Date DeQDate(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }
// A column the dataset does not have is passed over without an error, which lets one field list
// serve datasets of different shapes. A field name must therefore be checked by hand when it is
// changed.
void Poe(qv::data::DataSet& ds, std::string_view campo, const Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}

// The quotations section of the company configuration, read again at each use.
struct RegrasOrcamento {
  // Text a new quotation starts with in OBSERVACAO.
  std::string observacaoPadrao;
  // When on, SalvarItem refuses a quantity above the stock shown in the item panel.
  bool validaEstoque = false;
  // When on, the header shows the price table combo and its list is loaded.
  bool alteraTabelaPreco = false;
};
// Reads the quotation section for the session's company. A flag is on only when its stored text is
// exactly "S"; an empty or different value leaves it off.
RegrasOrcamento ConfiguracaoOrcamento() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocOrcamento);
  const auto& o = cfg.Orcamento();
  return {o.observacaopadrao(), o.validaestoqueorcamento() == "S", o.alteratabelaprecocliente() == "S"};
}

// A person of the header by the code typed in `editor`, with the role it must have; its key,
// external code and name written into `ds`. nullptr when the code is no number or nobody has it.
std::unique_ptr<qv::core::TClasseBase> PesquisaPessoa(qv::data::DataSet& ds, QLineEdit* editor, const char* papel,
                                                      const char* codigo, const char* externo, const char* nome,
                                                      const char* espera, const char* naoAchou) {
  // An emptied or non-numeric code clears key, external code and name without a message, so the
  // field can be left blank. The caller still gets nullptr and has to treat it like a person not
  // found.
  const std::int64_t numero = Codigo(editor->text());
  if (numero <= 0) {
    for (const char* f : {codigo, externo, nome}) ds.FieldByName(f).Clear();
    return nullptr;
  }
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  {
    // The wait object lives only in this block, so it is destroyed before the warning further down
    // is shown.
    qv::ui::EsperaAberta aguarde(espera);
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(numero));
    pessoa->SetFiltro(papel, qv::core::tcIgual, Variant("S"));
    // A read counts only when it brought a positive key; otherwise the object is dropped and the
    // not-found path below handles both cases.
    if (!pessoa->Read() || pessoa->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) pessoa.reset();
  }
  if (!pessoa) {
    // Name and internal key go, but the external code stays as typed, so the user can correct it
    // in the editor that gets the focus back.
    ds.FieldByName(nome).Clear();
    ds.FieldByName(codigo).Clear();
    editor->setFocus();
    API::Mensagem(naoAchou, TmAdvertencia);
    return nullptr;
  }
  Poe(ds, codigo, pessoa->GetCampo("CODIGO"));
  Poe(ds, externo, pessoa->GetCampo("CODIGOEXTERNO"));
  Poe(ds, nome, pessoa->GetCampo("NOME"));
  return pessoa;
}

// "Aberto" / "Capturado" for each row of a page read.
void LegendaStatus(qv::data::DataSet& lista) {
  // Controls are disabled during the pass so that the bound views do not follow the cursor through
  // the rows. The cursor ends past the last row; a caller that shows the list has to place it
  // again.
  lista.DisableControls();
  for (lista.First(); !lista.Eof(); lista.Next()) {
    const std::string status = lista.FieldByName("STATUSORCAMENTO").AsString();
    lista.Edit();
    // A letter other than A or C is shown as it is instead of being hidden.
    Poe(lista, "STATUS_STR", Variant(status == "A" ? "Aberto" : status == "C" ? "Capturado" : status));
    lista.Post();
  }
  lista.EnableControls();
}

}  // namespace

// The datasets come first because the header editors bind to cdsDados and its combos look up in
// cdsPrazo and cdsTabelaPrecoProduto. CriaDataSets also reads the flag that MontaDados uses to
// show or hide the price table.
TForm_Cadastro_Orcamento::TForm_Cadastro_Orcamento(QWidget* parent) : TJanelaDocumentoVenda(parent) {
  setObjectName(QString::fromLatin1(kJanela));
  setWindowTitle(QStringLiteral("Emissão de Orçamento"));
  // Closing the window deletes it, so a pointer to it must not be used once control has returned
  // to the event loop after close().
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TOrcamento";
  NomeClasseItem = "TOrcamentoItem";
  SetExibePesquisa(true);
  resize(1024, 640);
  CriaDataSets();
  MontaFiltros();
  MontaDados();
  MontaItens();
  MontaOpcoes();
}

// Child widgets are deleted by the QWidget base destructor, after the dataset members are already
// gone. The item model and the bound editors are therefore cut from their datasets here, while
// both sides still exist.
TForm_Cadastro_Orcamento::~TForm_Cadastro_Orcamento() {
  if (modeloItens_) modeloItens_->Desliga();
  qv::core::gui::DesligaEditores(this);
}

void TForm_Cadastro_Orcamento::CriaDataSets() {
  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // CODIGOORCAMENTO must stay the first column: the selection test, editing, cloning, deletion and
  // the order conversion all take the key from Fields(0).
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGOORCAMENTO", ftInteger, 0, "CODIGOORCAMENTO", false},
                                           {"CODEMPRESA", ftInteger, 0, "CODEMPRESA", false},
                                           {"NUMEROORCAMENTO", ftInteger, 0, "Número"},
                                           {"NOMEDESTINATARIO", ftString, 60, "Destinatário"},
                                           {"DATAEMISSAO", ftDate, 0, "Emissão"},
                                           {"STATUSORCAMENTO", ftString, 1, "STATUSORCAMENTO", false},
                                           {"VALORBRUTO", ftCurrency, 0, "Valor Bruto"},
                                           {"DESCONTO", ftCurrency, 0, "Desconto"},
                                           {"VALORLIQUIDO", ftCurrency, 0, "Valor Líquido"},
                                           {"NUMEROPEDIDO", ftInteger, 0, "Pedido Vinculado"},
                                           {"EMAILDESTINATARIO", ftString, 60, "EMAILDESTINATARIO", false},
                                           // Filled after the answer from the status letter.
                                           {"STATUS_STR", ftString, 10, "Status"}});
  cdsPrazo.AddFieldDef("CODIGO", ftInteger);
  cdsPrazo.AddFieldDef("DESCRICAO", ftString, 60);
  cdsPrazo.AddFieldDef("PADRAO", ftString, 1);
  cdsPrazo.CreateDataSet();
  // cdsDados is not active yet at this point, so this first load brings the default terms only;
  // the client's own come when a client is known.
  CarregaPrazos();
  cdsTabelaPrecoProduto.AddFieldDef("CODIGO", ftInteger);
  cdsTabelaPrecoProduto.AddFieldDef("DESCRICAO", ftString, 60);
  cdsTabelaPrecoProduto.CreateDataSet();
  // Read once per window: a configuration changed meanwhile shows in the next window opened. The
  // list of tables is loaded only when the combo will be visible.
  exibeTabelaPreco_ = ConfiguracaoOrcamento().alteraTabelaPreco;
  if (exibeTabelaPreco_) qv::core::TClasseBase("TProdutoPreco").BDToList(cdsTabelaPrecoProduto);
  TOrcamento().CriaCamposCDS(cdsDados, true);
  cdsDados.CreateDataSet();
  qv::core::TClasseBase("TOrcamentoItem").CriaCamposCDS(cdsItens, true);
  cdsItens.CreateDataSet();
  const std::pair<const char*, const char*> legendas[] = {
      {"ORDEMITEM", "Ordem"},          {"CODIGOEXTERNOPRODUTO", "Cód Produto"},
      {"NOMEPRODUTO", "Descrição"},    {"GRADEDESCRICAO", "Grade"},
      {"VALORUNITARIO", "Valor Unitário"}, {"QUANTIDADE", "Quantidade"},
      {"DESCONTO", "Desc Item"},       {"DESCONTOORCAMENTOITEM", "Desc. Orc. Item"},
      {"VALORLIQUIDO", "Valor Líquido"}, {"VALORICMSST", "Icms ST"}};
  // Captions are set by field name, and a name missing from the item class is skipped.
  for (const auto& [campo, legenda] : legendas)
    if (auto* f = cdsItens.FindField(campo)) f->DisplayLabel = legenda;
}

void TForm_Cadastro_Orcamento::MontaFiltros() {
  auto* painel = PainelPesquisa();
  auto* grade = new QGridLayout;
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra Número Orçamento"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltraNumeroOrcamento"));
  edtNumero_ = new QLineEdit;
  edtNumero_->setObjectName(QStringLiteral("edtNumeroOrcamentoPesquisa"));
  chkDestinatario_ = new QCheckBox(QStringLiteral("Filtrar Destinatário"));
  chkDestinatario_->setObjectName(QStringLiteral("chkFiltrarDestinatario"));
  edtDestinatario_ = new QLineEdit;
  edtDestinatario_->setObjectName(QStringLiteral("edtDestinatarioPesquisa"));
  qv::core::gui::Maiusculas(edtDestinatario_);
  CriaFiltroData();
  cmbStatus_ = new QComboBox;
  cmbStatus_->setObjectName(QStringLiteral("rgStatus"));
  cmbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Capturados")});
  grade->addWidget(chkNumero_, 0, 0);
  grade->addWidget(edtNumero_, 0, 1);
  grade->addWidget(chkDestinatario_, 0, 2);
  grade->addWidget(edtDestinatario_, 0, 3);
  PoeFiltroData(grade, 1);
  grade->addWidget(new QLabel(QStringLiteral("Status")), 2, 0);
  grade->addWidget(cmbStatus_, 2, 1);
  grade->setColumnStretch(3, 1);
  // The filters go above whatever the base page already has when its layout is a box; with any
  // other result of the cast they are set as the panel's layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);
  // The search runs on the filters above only.
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  // The label is found by its caption, so a change of that text in the base page would bring it
  // back into view here.
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  // The number stands alone as a filter: switching it on switches the other two off, and each of
  // those runs its own handler to clear or disable its editors. Switching it off only empties and
  // locks the number box.
  connect(chkNumero_, &QCheckBox::toggled, this, [this](bool on) {
    edtNumero_->setReadOnly(!on);
    edtNumero_->clear();
    if (!on) return;
    chkDestinatario_->setChecked(false);
    chkData_->setChecked(false);
  });
  // While the number filter is on, this box switches itself off again. The nested call with `on`
  // false leaves the editor empty and read-only, so the number filter wins over the recipient.
  connect(chkDestinatario_, &QCheckBox::toggled, this, [this](bool on) {
    edtDestinatario_->setReadOnly(!on);
    edtDestinatario_->clear();
    if (on && chkNumero_->isChecked()) chkDestinatario_->setChecked(false);
  });
  // The opposite of the recipient box: choosing a period switches the number filter off. There is
  // no loop, because the number handler returns before touching the other boxes when it is
  // switched off.
  connect(chkData_, &QCheckBox::toggled, this, [this](bool on) {
    dtInicio_->setEnabled(on);
    dtFim_->setEnabled(on);
    if (on) chkNumero_->setChecked(false);
  });
  // The boxes start unchecked, and `toggled` is not emitted for a state that does not change, so
  // the locked state of the editors has to be set by hand once.
  edtNumero_->setReadOnly(true);
  edtDestinatario_->setReadOnly(true);
  // The default period covers three calendar days: opened on the 10th, it runs from the 8th to the
  // 10th.
  dtInicio_->setDate(QDate::currentDate().addDays(-2));
  dtFim_->setDate(QDate::currentDate());
  dtInicio_->setEnabled(false);
  dtFim_->setEnabled(false);
  // The page bar asks for the next page through this callback; its counts are refreshed by
  // Pesquisar and MaisOrcamentos after each read.
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("orçamento"), QStringLiteral("orçamentos"), QStringLiteral("Orcamentos")},
      [this] { qv::ui::guarded([this] { MaisOrcamentos(); }); });
}

// Most header editors are bound to cdsDados and follow it by themselves. The payment type, the
// discount, the address and the net total with ST are plain widgets, so code that loads or resets
// a quotation must set them too.
void TForm_Cadastro_Orcamento::MontaDados() {
  using qv::core::gui::DbDateEdit;
  using qv::core::gui::DbEdit;
  using qv::core::gui::EditorLigado;
  auto* coluna = new QVBoxLayout(PaginaDados());
  coluna->setContentsMargins(4, 4, 4, 4);
  auto* gbDados = new QGroupBox(QStringLiteral("Dados Orçamento"));
  gbDados->setObjectName(QStringLiteral("gbDadosOrcamento"));
  auto* g = new QGridLayout(gbDados);
  g->setVerticalSpacing(4);
  auto* numero = EditorLigado<DbEdit>("edtNumeroOrcamento", cdsDados, "NUMEROORCAMENTO");
  numero->setReadOnly(true);
  auto* emissao = EditorLigado<DbDateEdit>("edtDataEmissao", cdsDados, "DATAEMISSAO");
  emissao->setReadOnly(true);
  edtDestinatario = EditorLigado<DbEdit>("edtbtnCodDestinatarioOrcamento", cdsDados, "CODIGOEXTERNO");
  auto* nomeDest = EditorLigado<DbEdit>("edtNomeDestinatario", cdsDados, "NOMEDESTINATARIO");
  nomeDest->setReadOnly(true);
  edtVendedor = EditorLigado<DbEdit>("edtbtnCodFuncionarioOrcamento", cdsDados, "CODVENDEDOREXTERNO");
  auto* nomeVend = EditorLigado<DbEdit>("edtNomeVendedor", cdsDados, "NOMEVENDEDOR");
  BotaoPesquisaPessoa(edtDestinatario, "btnPesquisaDestinatario", "CLIENTE", [this] { PesquisaDestinatario(); });
  BotaoPesquisaPessoa(edtVendedor, "btnPesquisaFuncionario", "FUNCIONARIO", [this] { PesquisaFuncionario(); });
  nomeVend->setReadOnly(true);
  auto* tipoPagamento = new QWidget;
  tipoPagamento->setObjectName(QStringLiteral("rgTipoPagamento"));
  auto* lp = new QHBoxLayout(tipoPagamento);
  lp->setContentsMargins(0, 0, 0, 0);
  rgTipoPagamento_ = new QButtonGroup(this);
  // The button ids are the values kept in AVISTAAPRAZO: 0 for "À Vista", 1 for "A Prazo". Swapping
  // the order of the buttons would change the meaning of stored quotations.
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(i == 0 ? QStringLiteral("À Vista") : QStringLiteral("A Prazo"));
    rgTipoPagamento_->addButton(r, i);
    lp->addWidget(r);
  }
  auto* prazo = EditorLigado<qv::core::gui::DbLookupCombo>("lcbPrazo", cdsDados, "CODPRAZO");
  prazo->SetLookup(&cdsPrazo, "CODIGO", "DESCRICAO");
  // Not bound to DESCONTO: the typed text is parsed, written and summed when editing finishes, and
  // the amount is then shown formatted.
  edtDescontoOrcamento_ = new QLineEdit;
  edtDescontoOrcamento_->setObjectName(QStringLiteral("edtDescontoOrcamento"));
  lblEndereco_ = new QLabel;
  lblEndereco_->setObjectName(QStringLiteral("edtDescricaoEndereco"));
  lblEndereco_->setWordWrap(true);
  // The quotation's totals, each read-only beside its caption, three to a row to fit a 1024-pixel screen.
  auto* totais = new QGridLayout;
  totais->setContentsMargins(0, 0, 0, 0);
  totais->setHorizontalSpacing(12);
  int t = 0;
  const QString calculado = QStringLiteral("Calculado pelos itens do orçamento");
  // `t` numbers the cells, three to a row; the unbound total added after the loop takes the next
  // number.
  for (const auto& [legenda, nome, campo] :
       {std::tuple{"Desc. Total Itens", "edtDescontoItens", "DESCONTOITEM"}, {"Total Bruto", "edtTotalBruto", "VALORBRUTO"},
        {"Total Líquido", "edtTotalLiquido", "VALORLIQUIDO"}, {"Total Subst. Trib.", "edtTotalST", "VALORICMSST"}})
    PoeTotalVenda(*totais, t++, 3, QString::fromUtf8(legenda),
                  EditorLigado<qv::core::gui::DbNumberEdit>(nome, cdsDados, campo), calculado);
  // Net total with the tax substitution: not stored, the sum of the two above.
  edtTotalLiquidoST_ = new QLineEdit;
  edtTotalLiquidoST_->setObjectName(QStringLiteral("edtTotalLiquidoST"));
  qv::core::gui::MostraComoDinheiro(edtTotalLiquidoST_);
  PoeTotalVenda(*totais, t++, 3, QStringLiteral("Total Liq. Subst. Trib."), edtTotalLiquidoST_, calculado);
  auto* tabela = EditorLigado<qv::core::gui::DbLookupCombo>("lcbTabelaPreco", cdsDados, "CODIGOPRODUTOPRECO");
  tabela->SetLookup(&cdsTabelaPrecoProduto, "CODIGO", "DESCRICAO");
  lcbTabelaPreco_ = tabela;
  lblTabelaPreco_ = new QLabel(QStringLiteral("Tabela Preço"));
  auto* btnEndereco = new QPushButton(QStringLiteral("Alterar"));
  btnEndereco->setObjectName(QStringLiteral("btnAlteraEndereco"));

  g->addWidget(new QLabel(QStringLiteral("Cliente")), 0, 0);
  g->addWidget(edtDestinatario, 0, 1);
  g->addWidget(nomeDest, 0, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Número Orçamento")), 0, 5);
  g->addWidget(numero, 0, 6);
  g->addWidget(new QLabel(QStringLiteral("Vendedor")), 1, 0);
  g->addWidget(edtVendedor, 1, 1);
  g->addWidget(nomeVend, 1, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Data Emissão")), 1, 5);
  g->addWidget(emissao, 1, 6);
  g->addWidget(new QLabel(QStringLiteral("Tipo Pagamento")), 2, 0);
  g->addWidget(tipoPagamento, 2, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Desconto")), 2, 3);
  g->addWidget(edtDescontoOrcamento_, 2, 4);
  g->addWidget(new QLabel(QStringLiteral("Prazo")), 2, 5);
  g->addWidget(prazo, 2, 6);
  g->addWidget(new QLabel(QStringLiteral("Endereço")), 3, 0);
  g->addWidget(lblEndereco_, 3, 1, 1, 5);
  g->addWidget(btnEndereco, 3, 6);
  g->addWidget(lblTabelaPreco_, 4, 0);
  g->addWidget(tabela, 4, 1, 1, 2);
  g->addLayout(totais, 5, 0, 1, 7);
  g->setColumnStretch(2, 1);
  g->setColumnStretch(4, 1);
  coluna->addWidget(gbDados);

  auto* observacao = new QWidget;
  observacao->setObjectName(QStringLiteral("tabObservacao"));
  auto* lo = new QVBoxLayout(observacao);
  lo->addWidget(EditorLigado<qv::core::gui::DbMemo>("mmObservacao", cdsDados, "OBSERVACAO"), 1);
  PaginasDados()->setTabText(0, QStringLiteral("Dados Orçamento"));
  PaginasDados()->addTab(observacao, QStringLiteral("Observação"));

  connect(btnEndereco, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { EscolheEnderecoEntrega(); }); });
  qv::core::gui::AoInformarCodigo(edtDestinatario, [this] { PesquisaDestinatario(); });
  qv::core::gui::AoInformarCodigo(edtVendedor, [this] { PesquisaFuncionario(); });
  // idClicked comes from a user's click and not from setChecked, so loading a quotation can check
  // a button without repricing its items.
  connect(rgTipoPagamento_, &QButtonGroup::idClicked, this, [this](int id) {
    qv::ui::guarded([this, id] {
      // Clicking the type already stored does nothing, which keeps the item prices as they are
      // instead of recalculating them.
      if (!EmEdicao(cdsDados) || cdsDados.FieldByName("AVISTAAPRAZO").AsInteger() == id) return;
      Poe(cdsDados, "AVISTAAPRAZO", Variant(id));
      RecalculaValoresTrocaPrazo();
    });
  });
  // The table chosen is the quotation's own: kept with it and used for the items' prices.
  connect(tabela, &QComboBox::activated, this, [this] {
    qv::ui::guarded([this] {
      if (EmEdicao(cdsDados)) Poe(cdsDados, "CODPRODUTOPRECOORC", cdsDados.FieldByName("CODIGOPRODUTOPRECO").Value());
    });
  });
  ExibeTabelaPreco();
  // Text that is no amount counts as zero. The discount is written to cdsDados before the
  // calculation, so the sum works with the new value.
  connect(edtDescontoOrcamento_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      if (!EmEdicao(cdsDados)) return;
      Poe(cdsDados, "DESCONTO", Variant(Currency::Parse(S(edtDescontoOrcamento_->text())).value_or(Currency())));
      CalculaDescontoOrcamento();
      // Shows the value left in the field after the sum. When Soma refuses the discount and ends
      // the action, this line is not reached, and Soma has already put zero in the editor.
      edtDescontoOrcamento_->setText(Dinheiro(Moeda(cdsDados.FieldByName("DESCONTO"))));
    });
  });
}

void TForm_Cadastro_Orcamento::MontaItens() {
  // The description tells the shared item panel which columns, captions and names this window
  // wants. The panel is built before the connects below, which need its editors.
  DescricaoPainelItens d;
  d.titulo = "Itens do Orçamento";
  d.nomeGrupo = "gbItensOrcamento";
  d.colunas = {"ORDEMITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "GRADEDESCRICAO", "VALORUNITARIO",
               "QUANTIDADE", "DESCONTO", "DESCONTOORCAMENTOITEM", "VALORLIQUIDO", "VALORICMSST"};
  d.rotuloPreco = "Valor";
  d.rotuloValor = "Valor Líquido";
  d.nomeEstoque = "edtEstoque";
  d.colunasNome = 4;
  MontaPainelItens(d);
  // Only a price the user typed re-decides the editors: leaving the editor untouched changes nothing.
  connect(edtPrecoProduto_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      // Qt clears the modified flag on setText, so a price written by code does not pass this
      // test; only one changed by typing does.
      if (!EmEdicao(cdsItens) || !edtPrecoProduto_->isModified()) return;
      // Cleared by hand, so that leaving the editor a second time without typing is not taken for
      // a new price.
      edtPrecoProduto_->setModified(false);
      auto item = ItemAtual();
      item.valorUnitario = Currency::Parse(S(edtPrecoProduto_->text())).value_or(Currency());
      HabilitaDescontoItem(item);
    });
  });
  // A changed quantity drops a typed discount: it was reckoned on the quantity before. Leaving the
  // editor with the quantity as it was keeps it (the focus passes through here when the price editor
  // closes for a discount).
  connect(edtQtdProduto_, &QDoubleSpinBox::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      if (!EmEdicao(cdsItens)) return;
      auto item = ItemAtual();
      // The row still holds the quantity before the edit, so the comparison must come before the
      // new one is stored in `item`.
      const bool mudou = item.quantidade != edtQtdProduto_->value();
      item.quantidade = edtQtdProduto_->value();
      // With the policy flag on, a line of 2 units with a discount of 5,00 changed to 3 units ends
      // with a discount of 0,00; left at 2 units, it keeps the 5,00.
      if (kPoliticaOrcamento.quantidadeZeraDesconto && mudou && item.desconto > 0) {
        item.desconto = Currency();
        edtDescontoItem_->setText(Dinheiro(Currency()));
      }
      HabilitaDescontoItem(item);
    });
  });
  connect(edtDescontoItem_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      if (!EmEdicao(cdsItens)) return;
      auto item = ItemAtual();
      // The typed text is turned into an amount with the line's quantity and unit price, and that
      // amount replaces the text in the editor.
      item.desconto = CalculaDescontoItem(S(edtDescontoItem_->text()), item.quantidade, item.valorUnitario);
      edtDescontoItem_->setText(Dinheiro(item.desconto));
      HabilitaDescontoItem(item);
      btnSalvarItem_->setFocus();
    });
  });
}

// An item is sold at a changed price or with a discount from the list price, never both.
void TForm_Cadastro_Orcamento::HabilitaDescontoItem(ItemPreco& item) {
  // The decision is taken first; editors, total and row are then all filled from the same `item`,
  // so the panel and cdsItens agree. The item is the caller's own object, and the caller sees what
  // changes in it.
  const auto editores = HabilitaEditoresItem(item, kPoliticaOrcamento);
  edtPrecoProduto_->setEnabled(editores.preco);
  edtDescontoItem_->setEnabled(editores.desconto);
  edtPrecoProduto_->setText(Dinheiro(item.valorUnitario));
  // Rewritten only when the editor closes. While it is open the text stays the user's, and the
  // discount handler formats it itself.
  if (!editores.desconto) edtDescontoItem_->setText(Dinheiro(item.desconto));
  // The total must be ready before the row is written, because GravaItemAtual stores the item and
  // shows its net value in the panel.
  CalculaTotalItem(item);
  GravaItemAtual(item);
}

void TForm_Cadastro_Orcamento::MontaOpcoes() {
  // The ribbon comes from the base window and is found by object name. Without it, or with a
  // layout of another kind, the window simply has no options menu.
  auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  auto* linha = faixa ? qobject_cast<QHBoxLayout*>(faixa->layout()) : nullptr;
  if (!linha) return;
  auto* opcoes = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  opcoes->setObjectName(QStringLiteral("Opccoes"));
  auto* botao = opcoes->addButton(QStringLiteral("btnOpcoesOrcamento"), QStringLiteral("Opções Orçamento"));
  auto* menu = new QMenu(botao);
  botao->setMenu(menu);
  botao->setPopupMode(QToolButton::InstantPopup);
  // Adds one menu entry, guarded so that an exception from the action does not escape into Qt's
  // event handling. A null `secao` leaves the entry under the section opened before it.
  auto acao = [&](const char* secao, const char* nome, const char* texto, std::function<void()> f) {
    if (secao) menu->addSection(QString::fromUtf8(secao));
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [f = std::move(f)] { qv::ui::guarded(f); });
  };
  acao("Impressão", "btnImprimir", "Imprimir", [this] { ImprimeOrcamento(*this, TLayoutOrcamento::pprImpressao); });
  acao(nullptr, "btnImprimirViaDupla", "Imprimir Via Dupla",
       [this] { ImprimeOrcamento(*this, TLayoutOrcamento::pprImpressaoViaDupla); });
  acao(nullptr, "btnImprimirSemValorItem", "Imprimir Sem Valor Item",
       [this] { ImprimeOrcamento(*this, TLayoutOrcamento::pprImpressaoSemValorItem); });
  acao("Clonar Orçamento", "btnClonar", "Clonar", [this] { Clonar(); });
  acao("Pedido", "btnGerarPedido", "Gerar Pedido", [this] { GerarPedido(); });
  acao("Envio E-mail", "btnEnviarEmail", "Enviar Orçamento Por Email", [this] { EnviarOrcamentoPorEmail(*this); });
  // Placed just before the last element of the ribbon: with 4 elements it goes in at position 3,
  // and in an empty layout at 0.
  linha->insertWidget(std::max(0, linha->count() - 1), opcoes);
  // The options act on the selected row of the search list only.
  connect(PageControl(), &QTabWidget::currentChanged, opcoes,
          [this, opcoes] { opcoes->setVisible(PageControl()->currentWidget() == AbaPesquisa()); });
}

// ---- search ----

bool TForm_Cadastro_Orcamento::Pesquisar() {
  // One kind of filter is used per search: the number if checked, else the recipient, else the
  // status with the optional period. The result tells whether anything was found.
  qv::ui::EsperaAberta espera("Pesquisando Orçamento(s).");
  PageControl()->setCurrentWidget(AbaPesquisa());
  FiltroOrcamento filtro;
  if (chkNumero_->isChecked()) {
    if (edtNumero_->text().trimmed().isEmpty()) {
      // The focus is set before the exception, so the user is already in the empty box when the
      // message has been read.
      edtNumero_->setFocus();
      throw AppError("Atenção", "Digite o número do orçamento!");
    }
    filtro.numero = Codigo(edtNumero_->text());
  } else if (chkDestinatario_->isChecked()) {
    if (edtDestinatario_->text().trimmed().isEmpty()) {
      edtDestinatario_->setFocus();
      throw AppError("Atenção", "Digite o nome do destinatário!");
    }
    filtro.destinatario = S(edtDestinatario_->text().toUpper());
  } else {
    static constexpr char kStatus[] = {0, 'A', 'C'};
    filtro.status = kStatus[std::clamp(cmbStatus_->currentIndex(), 0, 2)];
    if (chkData_->isChecked()) {
      filtro.emissaoInicio = DeQDate(dtInicio_->date());
      filtro.emissaoFim = DeQDate(dtFim_->date());
    }
  }
  // A new search starts from the first page; the position left by the previous one would make it
  // begin in the middle.
  posicaoPagina_.Reinicia();
  const auto total = PaginaOrcamentos(filtro, cdsPesquisa, kOrcamentosPorPagina, posicaoPagina_);
  // The filter is kept as it was for this search, so later pages follow it even if the user has
  // changed the boxes meanwhile.
  filtroPagina_ = std::make_unique<FiltroOrcamento>(filtro);
  totalPesquisa_ = total.quantidade;
  totalParcial_ = total.parcial;
  // Needed before the list is shown, since STATUS_STR is worked out here from the status letter.
  LegendaStatus(cdsPesquisa);
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.First();
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Orcamento::MaisOrcamentos() {
  // Nothing to do before a first search or when the list is complete. With 500 rows read of a
  // final total of 1200 another page is read, at 1200 it stops; while the total is only partial,
  // reading goes on whatever the count says.
  if (!filtroPagina_ || !cdsPesquisa.Active() || (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  // The page gets a dataset of its own, so the status pass walks just the new rows and the cursor
  // of the visible list stays where it is until they are appended.
  qv::data::DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  {
    qv::ui::EsperaAberta espera("Pesquisando Orçamento(s).");
    const auto total = PaginaOrcamentos(*filtroPagina_, pagina, kOrcamentosPorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  LegendaStatus(pagina);
  qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

// Needs an open list with a key in the current row's first column; otherwise it shows `mensagem`
// and returns false. Editar turns that false into a SilentAbort, while the other callers just
// leave.
bool TForm_Cadastro_Orcamento::LinhaSelecionada(const char* mensagem) const {
  // The cast only gives access to the dataset's non-const interface; the checks change nothing in
  // it.
  auto& lista = const_cast<qv::data::DataSet&>(cdsPesquisa);
  if (lista.Active() && !lista.IsEmpty() && !lista.Fields(0).IsNull()) return true;
  API::Mensagem(mensagem, TmAdvertencia);
  return false;
}

// ---- new, edit, save, delete ----

void TForm_Cadastro_Orcamento::Novo() {
  vOrcamento = std::make_unique<TOrcamento>();
  Incluindo = true;
  // Undoes the lock Editar leaves behind after opening a captured quotation.
  alteracaoPermitida_ = true;
  gridItens_->setEnabled(true);
  // Items and running quantities of the previous quotation go before the new header is prepared,
  // since MostraTotais decides from cdsItens whether the price table may be changed.
  LimpaDados();
  PreencheDadosIniciaisOrcamento();
  ExibeDadosItem(false);
  DepoisDeDeEditar();
  SetStatus(QStringLiteral("Inserindo"));
  edtDestinatario->setFocus();
}

void TForm_Cadastro_Orcamento::PreencheDadosIniciaisOrcamento() {
  // A row still being edited is given up before the dataset is emptied, leaving exactly one new
  // row for the editors.
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  cdsDados.Append();
  Poe(cdsDados, "NUMEROORCAMENTO", Variant(TOrcamento::GetNumeroOrcamento()));
  Poe(cdsDados, "DATAEMISSAO", Variant(qv::data::Date::Hoje()));
  Poe(cdsDados, "STATUS", Variant("A"));
  // Has to match the button checked below: 1 is "A Prazo".
  Poe(cdsDados, "AVISTAAPRAZO", Variant(1));
  // The totals start at zero instead of null, so the bound editors show an amount from the
  // beginning.
  for (const char* f : {"VALORBRUTO", "VALORLIQUIDO", "VALORICMSST", "DESCONTO", "DESCONTOITEM"})
    Poe(cdsDados, f, Variant(Currency()));
  Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  Poe(cdsDados, "OBSERVACAO", Variant(ConfiguracaoOrcamento().observacaoPadrao));
  rgTipoPagamento_->button(1)->setChecked(true);
  edtDescontoOrcamento_->setText(Dinheiro(Currency()));
  lblEndereco_->clear();
  // No client or seller is set yet, so this empties the details kept from the previous quotation
  // and refreshes both tooltips.
  MostraDicas(nullptr);
  // Loaded again because the list may still hold the terms of the previous client; with no client
  // it comes down to the defaults.
  CarregaPrazos();
  MostraTotais();
}

// Loads the selected quotation for editing. A captured one is opened as well, but only to be
// looked at: the lock is set at the end.
void TForm_Cadastro_Orcamento::Editar() {
  if (!LinhaSelecionada("Informe um orçamento para continuar!")) throw SilentAbort();
  const bool capturado = cdsPesquisa.FieldByName("STATUSORCAMENTO").AsString() == "C";
  {
    qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
    auto orcamento = std::make_unique<TOrcamento>();
    if (EmEdicao(cdsDados)) cdsDados.Cancel();
    cdsDados.EmptyDataSet();
    // The header goes straight into cdsDados; the items arrive in the object's list and are copied
    // to cdsItens further down.
    if (!orcamento->Read(cdsDados, cdsPesquisa.Fields(0).AsString()))
      throw AppError("Registro não localizado", cdsPesquisa.Fields(0).AsString());
    // A read into a dataset runs no read hook: the items come with it here.
    orcamento->DepoisDoRead();
    vOrcamento = std::move(orcamento);
    Incluindo = false;
    // Must come before the items are copied: it empties cdsItens and the running quantities.
    LimpaDados();
    cdsDados.Edit();
    Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
    // The quotation's own price table wins over the one read with the client, and afterwards both
    // fields are equal: own 7 and client 3 give 7 in both, own 0 and client 3 give 3 in both.
    if (cdsDados.FieldByName("CODPRODUTOPRECOORC").AsInteger() != 0)
      Poe(cdsDados, "CODIGOPRODUTOPRECO", cdsDados.FieldByName("CODPRODUTOPRECOORC").Value());
    else
      Poe(cdsDados, "CODPRODUTOPRECOORC", cdsDados.FieldByName("CODIGOPRODUTOPRECO").Value());
    qv::core::TClasseBase::ListToClientDataSet(vOrcamento->ListItem(), cdsItens);
    // Hands over the items as loaded, so it has to run before the user can change cdsItens.
    vOrcamento->preencheItensOld("TOrcamentoItem", cdsItens);
    // Built from the items just copied; run earlier, it would count nothing.
    PreencheQuantidades();
    // Checked by code, so no idClicked follows and the saved prices are left as they are.
    rgTipoPagamento_->button(cdsDados.FieldByName("AVISTAAPRAZO").AsInteger() == 0 ? 0 : 1)->setChecked(true);
    edtDescontoOrcamento_->setText(Dinheiro(Moeda(cdsDados.FieldByName("DESCONTO"))));
    CarregaPrazos();
    MostraEndereco();
    ExibeDadosItem(false);
    MostraTotais();
    DepoisDeDeEditar();
    Editando();
  }
  // Shown after the block, when the wait object is gone and the quotation is already on screen.
  if (capturado) API::Mensagem("Orçamento já Capturado.\r\nAlteração não permitida.", TmAdvertencia);
  alteracaoPermitida_ = !capturado;
  // Must follow ExibeDadosItem(false), which enables the grid; in the opposite order a captured
  // quotation would get its grid back.
  gridItens_->setEnabled(alteracaoPermitida_);
}

// A delivery address chosen in the quotation comes first. If it cannot be read the label stays
// empty, with no fall back to the principal address; that one is used only when no delivery
// address is set. With neither, the label is blank.
void TForm_Cadastro_Orcamento::MostraEndereco() {
  const auto destinatario = cdsDados.FieldByName("CODDESTINATARIO").AsInteger();
  const auto entrega = cdsDados.FieldByName("CODENDERECOENTREGA").AsInteger();
  std::unique_ptr<qv::registers::TPessoaEndereco> endereco;
  if (entrega > 0) {
    endereco = std::make_unique<qv::registers::TPessoaEndereco>();
    if (!endereco->Read(std::to_string(entrega))) endereco.reset();
  } else if (destinatario > 0) {
    endereco = qv::registers::TPesquisaEnderecoController::PesquisaEnderecoPrincipal(destinatario);
  }
  lblEndereco_->setText(endereco ? Q(endereco->EnderecoFormatado()) : QString());
  MostraDicas(endereco.get());
}

void TForm_Cadastro_Orcamento::MostraDicas(const qv::registers::TPessoaEndereco* entrega) {
  // Clears before reading, so a missing or unreadable person leaves empty details and not those of
  // the person before. A given address replaces the one in the person's own record.
  auto le = [](TDadosDestinatario& dados, std::int64_t codigo, const qv::registers::TPessoaEndereco* endereco) {
    dados.Limpa();
    qv::core::TClasseBase p("TPessoa");
    if (codigo <= 0 || !p.Read(std::to_string(codigo))) return;
    dados.PreencheDocumentos(p);
    if (endereco) dados.PreencheEndereco(*endereco);
    else dados.PreencheEndereco(p);
  };
  le(vDadosDestinatario, cdsDados.FieldByName("CODDESTINATARIO").AsInteger(), entrega);
  // The seller gets no address from the quotation, so the one in the seller's own record is used.
  le(vDadosFuncionario, cdsDados.FieldByName("CODVENDEDOR").AsInteger(), nullptr);
  // The name editors are local to MontaDados and found here by object name; if one is renamed
  // there, its tooltip silently stops being updated.
  if (auto* w = findChild<QWidget*>(QStringLiteral("edtNomeDestinatario"))) w->setToolTip(Q(HintDestinatario()));
  if (auto* w = findChild<QWidget*>(QStringLiteral("edtNomeVendedor"))) w->setToolTip(Q(HintFuncionario()));
}

// The base window handles the choice first; the tooltip is then rebuilt with the new address.
void TForm_Cadastro_Orcamento::EnderecoEntregaEscolhido(const qv::registers::TPessoaEndereco& endereco) {
  TJanelaDocumentoVenda::EnderecoEntregaEscolhido(endereco);
  MostraDicas(&endereco);
}

std::string TForm_Cadastro_Orcamento::HintDestinatario() const {
  // Without an open header the code passed is 0, the same as for a quotation without a client.
  return HintPessoaOrcamento(vDadosDestinatario, cdsDados.Active() ? cdsDados.FieldByName("CODDESTINATARIO").AsInteger() : 0);
}

std::string TForm_Cadastro_Orcamento::HintFuncionario() const {
  return HintPessoaOrcamento(vDadosFuncionario, cdsDados.Active() ? cdsDados.FieldByName("CODVENDEDOR").AsInteger() : 0);
}

// Saves a new quotation. The checks warn and throw SilentAbort, so the caller stops without a
// second message and the typed data stays in place.
void TForm_Cadastro_Orcamento::Incluir() {
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Orçamento sem itens!", TmAdvertencia);
    throw SilentAbort();
  }
  PaginasDados()->setCurrentIndex(0);
  // An open panel means an item row not yet confirmed, which would otherwise be saved half typed
  // or left out.
  if (PainelItemAberto()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw SilentAbort();
  }
  qv::ui::EsperaAberta espera("Gravando, aguarde...");
  // The header row is posted before it is copied to the object, so the last edits are in the
  // dataset's row.
  if (EmEdicao(cdsDados)) cdsDados.Post();
  if (!vOrcamento) vOrcamento = std::make_unique<TOrcamento>();
  vOrcamento->ClientDatasetToObjeto(cdsDados);
  try {
    qv::core::EmLote("TOrcamento", [&] {
      // After a failed attempt the same object is still here with its items; emptying the list
      // keeps a second attempt from carrying them twice.
      vOrcamento->LimpaItens();
      vOrcamento->preencheItens("TOrcamentoItem", cdsItens);
      vOrcamento->Insere();
      // Insere reports refusals in Erro() instead of throwing. They are turned into an exception
      // here, so that it leaves the batch as a failure, with the messages joined one per line.
      if (!vOrcamento->Erro().empty()) {
        std::string detalhe;
        for (const auto& e : vOrcamento->Erro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
        throw AppError("Erro ao Incluir", detalhe);
      }
    });
  } catch (...) {
    // The keys handed out belong to no row now; a new attempt takes fresh ones.
    vOrcamento->SetCampo("CODIGO", Variant());
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      cdsItens.Edit();
      cdsItens.FieldByName("CODIGO").Clear();
      cdsItens.Post();
    }
    // Back to edit mode after the Post above, so the user can correct the header and save again.
    cdsDados.Edit();
    throw;
  }
  // Taken before the object is released on the next line; the key tells which quotation was just
  // saved.
  ValorCampoChaveMasterEmEdicao = vOrcamento->GetCampo("CODIGO").AsInt64();
  vOrcamento.reset();
  LimpaDados();
}

// Saves changes to a quotation opened by Editar, after the same two checks as Incluir. On failure
// object and items stay, and the header returns to edit mode for another attempt.
void TForm_Cadastro_Orcamento::Gravar() {
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Orçamento sem itens!", TmAdvertencia);
    throw SilentAbort();
  }
  PaginasDados()->setCurrentIndex(0);
  if (PainelItemAberto()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw SilentAbort();
  }
  // An update needs the object Editar loaded, with its previous items; unlike Incluir, a new one
  // cannot take its place.
  if (!vOrcamento) throw AppError("Erro ao Alterar", "Orçamento não carregado");
  qv::ui::EsperaAberta espera("Gravando, aguarde...");
  if (EmEdicao(cdsDados)) cdsDados.Post();
  try {
    qv::core::EmLote("TOrcamento", [&] {
      vOrcamento->ClientDatasetToObjeto(cdsDados);
      vOrcamento->preencheItens("TOrcamentoItem", cdsItens);
      // Validation runs on the object filled just above and before Atualiza, so a refused
      // quotation throws before any update is asked for.
      if (!vOrcamento->Valida()) {
        std::string detalhe;
        for (const auto& e : vOrcamento->Erro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
        throw AppError("Erro ao Alterar", detalhe);
      }
      vOrcamento->Atualiza();
    });
  } catch (...) {
    cdsDados.Edit();
    throw;
  }
  ValorCampoChaveMasterEmEdicao = vOrcamento->GetCampo("CODIGO").AsInt64();
  vOrcamento.reset();
  LimpaDados();
}

// Returns true only after the quotation was deleted; a missing permission, no selected row, a
// captured quotation or a "no" from the user gives false.
bool TForm_Cadastro_Orcamento::Excluir() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Excluir", true)) return false;
  if (!LinhaSelecionada("Informe orçamento para continuar!")) return false;
  if (cdsPesquisa.FieldByName("STATUSORCAMENTO").AsString() == "C") {
    API::Mensagem("Orçamento já capturado. Exclusão não permitida.", TmAdvertencia);
    return false;
  }
  qv::ui::EsperaAberta espera("Excluindo orçamento...");
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return false;
  TOrcamento orcamento;
  // The list row has only some of the columns, so the quotation is read in full by its key before
  // it is deleted.
  if (!orcamento.Read(cdsPesquisa.Fields(0).AsString())) throw AppError("Registro não localizado");
  orcamento.Apagar();
  // Repeats the search with the filters now on screen, which starts again from the first page
  // without the deleted row.
  Pesquisar();
  return true;
}

void TForm_Cadastro_Orcamento::CancelaEdicao() {
  // The open item is cancelled first, while its row and the running quantities still exist;
  // LimpaDados then empties both.
  if (PainelItemAberto()) CancelaItem();
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  vOrcamento.reset();
  LimpaDados();
  Incluindo = false;
  SetStatus(QStringLiteral("Sem Operação"));
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// Each quotation starts with its own running quantities: they are the quotation's items, nothing
// carried over from the one before.
void TForm_Cadastro_Orcamento::LimpaDados() {
  // A pending item row is cancelled before the dataset is emptied.
  if (EmEdicao(cdsItens)) cdsItens.Cancel();
  cdsItens.EmptyDataSet();
  quantidades_.clear();
  LimpaDadosProduto();
  AlterandoItem = false;
}

// Adds the lines up by product, so a product on two lines with 2 and 3 units counts 5. The pass
// moves the cursor of cdsItens to the end.
void TForm_Cadastro_Orcamento::PreencheQuantidades() {
  quantidades_.clear();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    quantidades_[cdsItens.FieldByName("CODPRODUTO").AsInteger()] += cdsItens.FieldByName("QUANTIDADE").AsFloat();
}

// ---- "Opções Orçamento" ----

void TForm_Cadastro_Orcamento::Clonar() {
  if (!LinhaSelecionada("Informe um orçamento para continuar!")) return;
  qv::ui::EsperaAberta espera("Clonando orçamento, aguarde...");
  // A clone is saved as a new quotation, so the permission asked for is the one to insert.
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  LimpaDados();
  TOrcamento origem;
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  if (!origem.Read(cdsDados, cdsPesquisa.Fields(0).AsString()))
    throw AppError("Registro não localizado", cdsPesquisa.Fields(0).AsString());
  // As in Editar, the items are loaded by this explicit call and not by the read into a dataset.
  origem.DepoisDoRead();
  qv::core::TClasseBase::ListToClientDataSet(origem.ListItem(), cdsItens);
  cdsDados.Edit();
  // Without its key the header no longer points to the original, and without CODPEDIDO the copy is
  // not tied to the original's order.
  cdsDados.FieldByName("CODIGO").Clear();
  cdsDados.FieldByName("CODPEDIDO").Clear();
  Poe(cdsDados, "NUMEROORCAMENTO", Variant(TOrcamento::GetNumeroOrcamento()));
  Poe(cdsDados, "DATAEMISSAO", Variant(qv::data::Date::Hoje()));
  Poe(cdsDados, "STATUS", Variant("A"));
  Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  // Each item loses its own key and its link to the original quotation; otherwise saving the copy
  // would refer to the original's rows.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    cdsItens.FieldByName("CODIGO").Clear();
    cdsItens.FieldByName("CODIGOORCAMENTO").Clear();
    cdsItens.Post();
  }
  PreencheQuantidades();
  CarregaPrazos();
  // A fresh object and not `origem`, which still carries the original's key and items. Together
  // with Incluindo it makes the copy a new quotation.
  vOrcamento = std::make_unique<TOrcamento>();
  Incluindo = true;
  alteracaoPermitida_ = true;
  gridItens_->setEnabled(true);
  rgTipoPagamento_->button(cdsDados.FieldByName("AVISTAAPRAZO").AsInteger() == 0 ? 0 : 1)->setChecked(true);
  edtDescontoOrcamento_->setText(Dinheiro(Moeda(cdsDados.FieldByName("DESCONTO"))));
  MostraEndereco();
  ExibeDadosItem(false);
  MostraTotais();
  DepoisDeDeEditar();
  SetStatus(QStringLiteral("Inserindo"));
  edtVendedor->setFocus();
}

// Fills the order window from the selected quotation and returns it; the order itself is not saved
// here. nullptr means the conversion stopped before the order was started: no row, already
// captured, stock missing, or the order window not available.
TForm_Cadastro_Pedido* TForm_Cadastro_Orcamento::GerarPedido() {
  if (!LinhaSelecionada("Informe orçamento para continuar!")) return nullptr;
  if (cdsPesquisa.FieldByName("STATUSORCAMENTO").AsString() == "C") {
    API::Mensagem("Orçamento já capturado. Não é possível gerar pedido.", TmAdvertencia);
    return nullptr;
  }
  const std::int64_t codigo = cdsPesquisa.Fields(0).AsInteger();
  // Goods the company may not sell below zero block the order, listed by product.
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocPEDIDO);
    // The stock check runs only when the configuration says exactly "N"; any other value lets the
    // conversion go on.
    if (cfg.Pedido().permitevendaestoqnegativo() == "N") {
      qv::reports::TConsulta q;
      // Asks for this quotation's products whose remaining stock is below zero. A product left
      // with exactly zero does not block the order.
      q.SetFiltroView("TOTALRESTESTOQUE", qv::core::ftFloat, qv::core::tcMenorQue, Variant(0.0));
      q.SetFiltroView("CODORCAMENTO", qv::core::ftInteger, qv::core::tcIgual, Variant(codigo));
      qv::data::DataSet falta;
      q.VerificaEstoqueProdutoOrcamento(falta);
      std::string lista;
      for (falta.First(); !falta.Eof(); falta.Next())
        lista += " * " + falta.FieldByName("CODIGOEXPRODUTO").AsString() + " - " +
                 falta.FieldByName("NOMEDOPRODUTO").AsString() + "\r";
      // One product per line, such as " * 12 - NOME"; an empty list means nothing is lacking.
      if (!lista.empty()) {
        API::Mensagem("O(s) Produto(s) abaixo não apresenta(m) estoque para a conversão. Favor corrigir para "
                      "prosseguir:\r" + lista,
                      TmAdvertencia);
        return nullptr;
      }
    }
  }
  TForm_Cadastro_Pedido* pedido = nullptr;
  if (!API::CriaForm(pedido, "TForm_Cadastro_Pedido") || !pedido) return nullptr;
  // The order window may already hold something being typed. If that is not given up, the
  // conversion ends before anything there is changed.
  if (!pedido->DescartaDigitacao()) return nullptr;
  qv::ui::EsperaAberta espera("Montando Pedido, Aguarde...");
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) {
    close();
    return pedido;
  }
  TOrcamento orcamento;
  // Read again in full, because the search list lacks the discount, notes, address and items
  // needed below.
  if (!orcamento.Read(std::to_string(codigo))) throw AppError("Registro não localizado", std::to_string(codigo));
  // Starts the new order with the client and seller codes. The quotation's values are written
  // after it, so they replace what the new order starts with.
  pedido->NovoPara(orcamento.GetCampo("CODIGOEXTERNO"), orcamento.GetCampo("CODVENDEDOREXTERNO"));
  auto& dados = pedido->cdsDados;
  // The delivery address chosen in the quotation stays.
  if (orcamento.GetCampo("CODENDERECOENTREGA").TryInt64().value_or(0) > 0)
    Poe(dados, "CODENDERECOENTREGA", orcamento.GetCampo("CODENDERECOENTREGA"));
  Poe(dados, "DESCONTO", orcamento.GetCampo("DESCONTO"));
  Poe(dados, "OBSERVACAO", orcamento.GetCampo("OBSERVACAO"));
  // The order's discount box is filled by hand through its object name; writing the field alone is
  // not relied on to show it.
  if (auto* d = pedido->findChild<QLineEdit*>(QStringLiteral("edtDescontoPedido")))
    d->setText(Dinheiro(MoedaDe(orcamento.GetCampo("DESCONTO"))));
  // Asked once before the loop, since the answer is the same for all items.
  const bool mei = EmpresaRegimeMei();
  auto& itens = pedido->cdsItens;
  for (const auto& item : orcamento.ListItem()) {
    itens.Append();
    // These columns have the same name in both item classes and are copied as they are; those that
    // differ in name or meaning follow below.
    for (const char* f : {"ORDEMITEM", "CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "QUANTIDADE",
                          "VALORUNITARIO", "VALORLIQUIDO", "CUSTOUNITARIO", "VALORCUSTOTAL", "DESCONTO", "PERCDESCMXM",
                          "PERCACRECMXM", "VALORICMSST", "PERCENTUALREDBC", "PERREDUCAOZERADA", "CODCST", "CODCSOSN",
                          "MVA", "VALORUNITARIOATUAL"})
      Poe(itens, f, item->GetCampo(f));
    Poe(itens, "CANCELADO", Variant("N"));
    // The item's share of the quotation's discount becomes its share of the order's discount,
    // under the order's own column name.
    Poe(itens, "DESCONTOPEDIDOITEM", item->GetCampo("DESCONTOORCAMENTOITEM"));
    // The grade goes along only when the item has one; otherwise both columns keep the value of
    // the new row.
    if (item->GetCampo("GRADE").TryInt64().value_or(0) > 0) {
      Poe(itens, "GRADE", item->GetCampo("GRADE"));
      Poe(itens, "GRADEDESCRICAO", item->GetCampo("GRADEDESCRICAO"));
    }
    Poe(itens, "ALTERA_ESTOQUE", Variant(mei ? "S" : "N"));
    // The item carries the product's unit weight; the order row holds the weight of its quantity.
    Poe(itens, "PESOTOTALITEM", Variant(item->GetCampo("QUANTIDADE").TryDouble().value_or(0) *
                                        item->GetCampo("PESOTOTALITEM").TryDouble().value_or(0)));
    itens.Post();
  }
  // The order matters: the rows are posted, then summed, then the header discount is applied to
  // those totals, and the quantities are taken last.
  pedido->Soma();
  pedido->CalculaDescontoPedido();
  pedido->PreencheDataSetTempQuantidadeItensAlteracao();
  // Marks the order as coming from a quotation, and the next line tells it which one.
  pedido->IncluindoViaOrcamento = true;
  pedido->vCodigoOrcamento = codigo;
  pedido->ReabreOrigem = true;
  // With WA_DeleteOnClose, Qt deletes the window later from the event loop, so returning the local
  // pointer after this is valid.
  close();
  return pedido;
}

// ---- header look-ups ----

void TForm_Cadastro_Orcamento::PesquisaDestinatario() {
  // Leaving the code editor can bring control here with no quotation in edit; nothing may be
  // written then.
  if (!EmEdicao(cdsDados)) return;
  if (DestinatarioBloqueado()) return;
  const auto pessoa = PesquisaPessoa(cdsDados, edtDestinatario, "CLIENTE", "CODDESTINATARIO", "CODIGOEXTERNO",
                                     "NOMEDESTINATARIO", "Pesquisando Destinatário ...", "Destinatário não encontrado");
  // The price table belonged to the client before, so it goes when the new code finds nobody.
  if (!pessoa) {
    cdsDados.FieldByName("CODIGOPRODUTOPRECO").Clear();
    return;
  }
  // Keeps the last accepted code on the editor itself, next to what the user types over it.
  edtDestinatario->setProperty("codigoAnterior", Q(pessoa->GetCampo("CODIGOEXTERNO").AsString()));
  // A new client brings its own price table, written to both fields so that the combo and the
  // quotation's own table stay equal.
  Poe(cdsDados, "CODIGOPRODUTOPRECO", pessoa->GetCampo("CODIGOPRODUTOPRECO"));
  Poe(cdsDados, "CODPRODUTOPRECOORC", pessoa->GetCampo("CODIGOPRODUTOPRECO"));
  Poe(cdsDados, "UFDESTINATARIO", pessoa->GetCampo("UF"));
  // The client's usual seller only fills an empty field; a seller already given is kept.
  if (cdsDados.FieldByName("CODVENDEDOR").AsInteger() <= 0 &&
      pessoa->GetCampo("CODVENDEDOR").TryInt64().value_or(0) > 0) {
    Poe(cdsDados, "CODVENDEDOR", pessoa->GetCampo("CODVENDEDOR"));
    Poe(cdsDados, "CODVENDEDOREXTERNO", pessoa->GetCampo("CODEXVENDEDOR"));
    Poe(cdsDados, "NOMEVENDEDOR", pessoa->GetCampo("NOMEVENDEDOR"));
  }
  // The quotation is delivered to the client's principal address unless another is chosen.
  cdsDados.FieldByName("CODENDERECOENTREGA").Clear();
  // A client without a principal address leaves the field null, as it was cleared just above.
  if (const auto principal = qv::registers::TPesquisaEnderecoController::PesquisaEnderecoPrincipal(
          cdsDados.FieldByName("CODDESTINATARIO").AsInteger()))
    Poe(cdsDados, "CODENDERECOENTREGA", principal->GetCampo("CODIGO"));
  MostraEndereco();
  // The list of terms depends on the client, so it is rebuilt after the client's key is in
  // cdsDados.
  CarregaPrazos();
  // The seller still to give is the quotation's next field; with one given, the cursor stays where the
  // user took it (the keys typed next are a field's, never a press of "Incluir Item").
  if (cdsDados.FieldByName("CODVENDEDOR").AsInteger() <= 0) edtVendedor->setFocus();
}

void TForm_Cadastro_Orcamento::PesquisaFuncionario() {
  // The result is not needed: PesquisaPessoa itself writes or clears the seller's fields and warns
  // when nobody is found.
  if (!EmEdicao(cdsDados)) return;
  PesquisaPessoa(cdsDados, edtVendedor, "FUNCIONARIO", "CODVENDEDOR", "CODVENDEDOREXTERNO", "NOMEVENDEDOR",
                 "Pesquisando Funcionário...", "Funcionário não encontrado");
  // Called for its last step, which reads the seller again and renews the tooltip; the address
  // itself has not changed.
  MostraEndereco();
}

// The default terms and the chosen client's own, filled again when the terms are written meanwhile
// (a term made in Cadastro › Prazo while the quotation is open).
void TForm_Cadastro_Orcamento::CarregaPrazos() {
  // The function is handed over so that the list can be filled again later; it therefore reads the
  // client at the time it runs instead of capturing a key.
  qv::core::ListaDoCadastro(cdsPrazo, "TPrazo", [this](DataSet& lista) {
    // Emptied on each run, otherwise the terms would pile up with every refill.
    lista.EmptyDataSet();
    const auto acrescenta = [&lista](const Variant& codigo, const Variant& descricao, const char* padrao) {
      lista.Append();
      Poe(lista, "CODIGO", codigo);
      Poe(lista, "DESCRICAO", descricao);
      Poe(lista, "PADRAO", Variant(padrao));
      lista.Post();
    };
    qv::core::TClasseBase padroes("TPrazo");
    padroes.SetFiltro("PADRAO", qv::core::tcIgual, Variant("S"));
    for (const auto& p : padroes.BDToList()) acrescenta(p->GetCampo("CODIGO"), p->GetCampo("DESCRICAO"), "S");
    // Zero without an open header or client, in which case only the defaults are listed.
    const auto cliente = cdsDados.Active() ? cdsDados.FieldByName("CODDESTINATARIO").AsInteger() : 0;
    if (cliente > 0) {
      qv::core::TClasseBase doCliente("TClientePrazo");
      doCliente.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(cliente));
      doCliente.SetFiltro("CODFORMAPAGAMENTO", qv::core::tcIgual, Variant(4));
      for (const auto& p : doCliente.BDToList())
        acrescenta(p->GetCampo("CODPRAZO"), p->GetCampo("DESCRICAOPRAZO"), "N");
    }
    lista.Last();
  });
}

// ---- totals ----

ItemPreco TForm_Cadastro_Orcamento::ItemAtual() const { return LeItemVenda(cdsItens, "DESCONTOORCAMENTOITEM"); }

void TForm_Cadastro_Orcamento::GravaItemAtual(const ItemPreco& i) {
  // Two situations: with the item panel open the row is already in edit and stays so, for the user
  // to confirm or cancel; otherwise the row is opened, written and posted here.
  const bool posta = !EmEdicao(cdsItens);
  if (posta) cdsItens.Edit();
  EscreveItemVenda(cdsItens, i, "DESCONTOORCAMENTOITEM");
  if (posta) cdsItens.Post();
  if (lblValorItem_) lblValorItem_->setText(Dinheiro(i.valorLiquido));
}

void TForm_Cadastro_Orcamento::Soma() {
  // An item still being typed must not enter the totals, so callers post it first. Without a
  // header row there is nowhere to write them.
  if (EmEdicao(cdsItens) || (cdsDados.IsEmpty() && !EmEdicao(cdsDados))) return;
  TotaisPedido t;
  const auto aviso = SomaItens(t, kPoliticaOrcamento);
  // The totals are stored and shown before the warning, so header and screen already agree if the
  // exception below ends the action.
  AplicaTotais(t);
  if (aviso) {
    edtDescontoOrcamento_->setText(Dinheiro(Currency()));
    API::Mensagem(aviso->mensagem, TmAdvertencia);
    // The quotation's policy: a refused discount ends the action that brought it.
    if (aviso->encerraAcao) throw SilentAbort();
  }
}

void TForm_Cadastro_Orcamento::AplicaTotais(const TotaisPedido& t) {
  GravaTotais(t);
  MostraTotais();
}

void TForm_Cadastro_Orcamento::MostraTotais() {
  // Shown totals go with changed items, so this is also where the price table is locked by the
  // first item and released when none is left.
  BloqueiaTabelaPreco();
  const Currency liquido = Moeda(cdsDados.FieldByName("VALORLIQUIDO"));
  const Currency st = Moeda(cdsDados.FieldByName("VALORICMSST"));
  // Net 100,00 and ST 8,50 show 108,50. The sum exists only in this editor, so it has to be
  // refreshed whenever either part changes.
  edtTotalLiquidoST_->setText(Dinheiro(liquido + st));
}

void TForm_Cadastro_Orcamento::ExibeTabelaPreco() {
  lblTabelaPreco_->setVisible(exibeTabelaPreco_);
  lcbTabelaPreco_->setVisible(exibeTabelaPreco_);
}

// Items already priced by one table are not moved to another behind the user's back.
void TForm_Cadastro_Orcamento::BloqueiaTabelaPreco() {
  lcbTabelaPreco_->setEnabled(cdsItens.IsEmpty());
}

void TForm_Cadastro_Orcamento::RecalculaValoresTrocaPrazo() {
  // Without items there is nothing to price; the new payment type is used when the first product
  // is looked up.
  if (cdsItens.IsEmpty()) return;
  qv::ui::EsperaAberta espera("Recalculando orçamento!");
  // The items are repriced first and summed afterwards, since the header totals come from the item
  // rows.
  RecalculaPrecosItens();
  Soma();
}

void TForm_Cadastro_Orcamento::CalculaDescontoOrcamento() {
  // With a gross total of zero there is nothing to take a discount from, so no sum is made.
  if (!EmEdicao(cdsDados) || Moeda(cdsDados.FieldByName("VALORBRUTO")) <= 0) return;
  Soma();
}

// ---- items ----

void TForm_Cadastro_Orcamento::ExibeDadosItem(bool exibe) {
  // Opens or closes the item panel. While it is open, header, grid and item buttons are out of
  // reach, so client, payment type and price table cannot change under the item being typed. On
  // closing, the price table lock is set again from the items there are.
  if (!exibe) BloqueiaTabelaPreco();
  gbDadosItem_->setVisible(exibe);
  edtPrecoProduto_->setEnabled(exibe);
  // Closed in both cases; the discount opens later, in HabilitaDescontoItem or AlterarItem, once
  // the item's price is known.
  edtDescontoItem_->setEnabled(false);
  gridItens_->setEnabled(!exibe);
  findChild<QGroupBox*>(QStringLiteral("gbDadosOrcamento"))->setEnabled(!exibe);
  btnIncluirItem_->setVisible(!exibe);
  btnAlterarItem_->setVisible(!exibe);
  btnExcluirItem_->setVisible(!exibe);
}

void TForm_Cadastro_Orcamento::AlterarItem() {
  if (cdsItens.IsEmpty()) return;
  const auto item = AbreItemSelecionado();
  // A line with a discount opens with only the discount editable. Without one the price is open,
  // and the discount too only while the price is the list price: 10,00 of 10,00 opens both, 9,00
  // of 10,00 opens the price alone.
  edtPrecoProduto_->setEnabled(item.desconto <= 0);
  edtDescontoItem_->setEnabled(item.desconto > 0 || item.valorUnitario == item.valorUnitarioAtual);
  edtCodProduto_->setFocus();
}

void TForm_Cadastro_Orcamento::Estoque(std::int64_t produto, std::int64_t grade) {
  // The quantity this quotation already holds of the product goes into the calculation, so lines
  // typed earlier count against the stock shown.
  const auto livre = EstoqueParaVenda(produto, grade, QuantidadeProdutoOrcamento(produto));
  MostraEstoque(livre);
}

void TForm_Cadastro_Orcamento::PesquisaProduto() {
  // Passed empty to the look-up, which can open it; once opened, the wait lasts to the end of this
  // method, through the price and stock queries.
  std::optional<qv::ui::EsperaAberta> espera;
  if (!ConsultaProdutoDigitado(espera)) return;
  const std::int64_t tabela = cdsDados.FieldByName("CODIGOPRODUTOPRECO").AsInteger();
  const std::int64_t produto = cdsItens.FieldByName("CODPRODUTO").AsInteger();
  const auto& p = cdsProduto;
  ProdutoConsultado consultado = ProdutoConsultadoDe(p);
  if (p.FieldByName("GRADE").AsString() == "S") {
    // A product with grades needs one chosen; without it the method stops before any price is
    // written.
    if (!EscolheGrade(produto, consultado)) return;
  } else {
    // The row may still hold the grade of a product typed before, which does not apply to this
    // one.
    cdsItens.FieldByName("GRADE").Clear();
    cdsItens.FieldByName("GRADEDESCRICAO").Clear();
  }
  // Narrows the 64-bit field value to int; the field name goes along to identify the value.
  const int prazo = qv::text::Estreito<int>(cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), "AVISTAAPRAZO");
  // The price depends on the quotation's price table and on whether it is paid in cash or on
  // terms, so both must be set in the header first.
  const auto preco = PrecoItemConsultado(consultado, tabela, prazo);
  // Price and list price start equal. They differ once the user types another price, and
  // AlterarItem compares the two to decide whether a discount may be typed.
  Poe(cdsItens, "VALORUNITARIO", Variant(preco.valorUnitario));
  Poe(cdsItens, "VALORUNITARIOATUAL", Variant(preco.valorUnitario));
  Poe(cdsItens, "CUSTOUNITARIO", Variant(preco.custoUnitario));
  Poe(cdsItens, "PERCDESCMXM", p.FieldByName("PERCDESCONTOMAXIMO").Value());
  Poe(cdsItens, "PERCACRECMXM", p.FieldByName("PERCACRESCIMOMINIMO").Value());
  // This is the weight of one unit; GerarPedido multiplies it by the quantity when it fills the
  // order.
  Poe(cdsItens, "PESOTOTALITEM", p.FieldByName("PESO").Value());
  for (const char* f : {"CODCST", "CODCSOSN", "PERCENTUALREDBC", "PERREDUCAOZERADA", "MVA"})
    Poe(cdsItens, f, p.FieldByName(f).Value());
  // A product without this percentage gets zero in the row instead of null.
  if (cdsItens.FieldByName("PERCENTUALREDBC").IsNull()) Poe(cdsItens, "PERCENTUALREDBC", Variant(0.0));
  Estoque(produto, cdsItens.FieldByName("GRADE").AsInteger());
  lblNomeProduto_->setText(Q(p.FieldByName("NOMEPRODUTO").AsString()));
  AplicaUnidade(p.FieldByName("CODUNIDADESAIDA").AsInteger());
  // The quantity the look-up gave the line: the one typed before the product, or 1.
  edtQtdProduto_->setValue(cdsItens.FieldByName("QUANTIDADE").AsFloat());
  edtDescontoItem_->setText(Dinheiro(Currency()));
  auto item = ItemAtual();
  HabilitaDescontoItem(item);
  // Enabled whatever HabilitaDescontoItem decided, because a disabled editor could not take the
  // focus on the next line.
  edtPrecoProduto_->setEnabled(true);
  edtPrecoProduto_->setFocus();
  edtPrecoProduto_->selectAll();
}

void TForm_Cadastro_Orcamento::SalvarItem() {
  if (!EmEdicao(cdsItens)) return;
  auto item = ItemAtual();
  // Price and quantity are read from the editors again, so a value typed last counts even if its
  // handler has not stored it yet.
  item.valorUnitario = Currency::Parse(S(edtPrecoProduto_->text())).value_or(Currency());
  item.quantidade = edtQtdProduto_->value();
  // A quantity equal to the stock shown passes: with 5 in stock, 5 is accepted and 6 refused. The
  // refusal leaves the panel open on the quantity.
  if (ConfiguracaoOrcamento().validaEstoque && estoqueMostrado_ < item.quantidade) {
    edtQtdProduto_->setFocus();
    API::Mensagem("Não é possível gravar item, pois o estoque está ou ficará negativo.\r\nEstoque Atual do produto " +
                      S(edtEstoque_->text()),
                  TmErro);
    return;
  }
  // A closed discount editor is not read; the item then keeps the discount already in its row.
  if (edtDescontoItem_->isEnabled())
    item.desconto = CalculaDescontoItem(S(edtDescontoItem_->text()), item.quantidade, item.valorUnitario);
  GravaItem(item);
}

// The panel's item into the quotation, once checked: its values, its order and its product's running
// quantity; the panel closes.
void TForm_Cadastro_Orcamento::GravaItem(ItemPreco& item) {
  const auto produto = cdsItens.FieldByName("CODPRODUTO").AsInteger();
  // A refused item leaves row and panel open and the running quantities untouched.
  if (ItemRecusado(item, produto)) return;
  GravaItemAtual(item);
  // Only a new line gets the next number; an edited one keeps its place.
  if (!AlterandoItem) Poe(cdsItens, "ORDEMITEM", Variant(cdsItens.RecordCount() + 1));
  // Remembered before the Post, so the same line can be found again afterwards.
  const int ordem = qv::text::Estreito<int>(cdsItens.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  // Adds the full quantity for new and edited lines alike, so an edited line's former quantity
  // must already have left the total by now.
  quantidades_[produto] += item.quantidade;
  cdsItens.Post();
  LimpaDadosProduto();
  ExibeDadosItem(false);
  AlterandoItem = false;
  // Puts the cursor back on the saved line, or on the last one if the number is not found.
  if (!cdsItens.Locate("ORDEMITEM", {Variant(ordem)})) cdsItens.Last();
  btnIncluirItem_->setFocus();
  // Comes after the Post, because Soma returns at once while an item row is open. It is also the
  // last step, since a refused discount can end the action here with the item already saved.
  Soma();
}

void TForm_Cadastro_Orcamento::ExcluirItem() {
  const int ordem = RemoveItemSelecionado();
  // Zero means nothing was removed, so cursor and totals stay as they are.
  if (ordem == 0) return;
  // Goes to the line that has the returned number, or to the last one when there is none, as can
  // happen after the final line is removed.
  if (!cdsItens.Locate("ORDEMITEM", {Variant(ordem)})) cdsItens.Last();
  Soma();
}

}  // namespace qv::vendas
