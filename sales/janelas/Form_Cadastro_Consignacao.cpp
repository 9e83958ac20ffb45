/*
 * Runs the consignment window: a paged search list, a data tab with header and items, and an
 * options menu that acts on the selected row. Novo, Editar and Clonar create vConsignacao and fill
 * cdsDados (header) and cdsItens (lines); the controls then work on those datasets until Gravar
 * hands over to Incluir, which copies them back into the object and stores it as one batch. An
 * item saved or removed leads through SomaItens to CalculaTotal, so the header totals follow the
 * lines. Status changes, billing and reversal work on the stored document by the key in the first
 * column of cdsPesquisa and then repeat the search. Many steps return at once unless their dataset
 * is in edit or insert state, so the state has to be set before they are called.
 */
#include "sales/janelas/Form_Cadastro_Consignacao.h"
#include "core/gui/EditorDataHora.h"
#include "platform/text/Inteiro.h"
#include "sales/janelas/ImpressaoConsignacao.h"

#include <algorithm>
#include <array>
#include <cmath>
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
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "registers/Produto.h"
#include "reports/Consulta.h"
#include "sales/AcoesConsignacao.h"
#include "sales/Consignacao.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/Form_Movimento_ExportaConsignacaoPedido.h"
#include "sales/janelas/Form_Recebimento.h"
#include "sales/janelas/PedidoNFe.h"
#include "sales/nfe/NFeConsignacao.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "sales/janelas/LinhaItemVenda.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSetState;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kJanela = "Form_Cadastro_Consignacao";
// Shared by the first page in Pesquisar and the following ones in MaisConsignacoes, so both
// advance posicaoPagina_ by the same step.
constexpr int kConsignacoesPorPagina = 500;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.trimmed().toStdString(); }
// The guard used before writing to a dataset, and before cancelling pending changes when a dataset
// is about to be emptied.
bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert;
}
// Reads money from a field of either kind: a currency field directly, another type through its
// text. Null and text that does not parse both come back as zero, so the sums below need no null
// checks of their own.
Currency Moeda(const qv::data::Field& f) {
  if (f.IsNull()) return {};
  return f.DataType() == qv::data::ftCurrency ? f.AsCurrency() : Currency::Parse(f.AsString()).value_or(Currency());
}
// Accepts the text only when the whole of it is a positive number: " 42 " gives 42, while "",
// "12a" and "-3" give 0. Callers treat 0 as "no code given".
std::int64_t Codigo(const QString& texto) {
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n > 0 ? n : 0;
}
QString Dinheiro(Currency v) { return Q(v.Formata(2)); }
qv::data::Date DeQDate(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }
// A field the dataset does not have is passed over without an error. That lets one call serve
// datasets of different structure, but a misspelt name also writes nothing and says nothing.
void Poe(qv::data::DataSet& ds, std::string_view campo, const Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}
void Limpa(qv::data::DataSet& ds, std::string_view campo) {
  if (auto* f = ds.FindField(campo)) f->Clear();
}

// The consignment section of the company configuration, read again at each use.
struct RegrasConsignacao {
  // statusInicial and tipo are the defaults of a new document, where an empty one falls back to
  // "N" and "C". validaEstoque equal to "S" makes SalvarItem refuse more than the stock shown.
  // somenteProdutoConsignacao is copied by the constructor and handed to the product search.
  std::string statusInicial, tipo, somenteProdutoConsignacao, validaEstoque;
};
RegrasConsignacao Configuracao() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocConsignacao);
  const auto& c = cfg.Consignacao();
  // The members are filled by position and all four are strings, so a swapped pair would still
  // compile and exchange the rules. Keep this order equal to the struct's.
  return {c.statusinicial(), c.tipoconsignacao(), c.somenteprodutoconsignacao(), c.validaestoqueconsignacao()};
}

// The fields a billed document may still change: its dates, times, event and remarks.
constexpr const char* kCamposAposFaturar[] = {"DATARETORNO", "DATAPROVA", "HORAPROVA", "DATARETIRADA",
                                              "HORARETIRADA", "DESCRICAOEVENTO", "OBSERVACAO", "CODUSUARIO",
                                              "HORAEMISSAO", "DATAEMISSAO"};

}  // namespace

// The datasets have to exist before the pages are built, because the editors bind to their fields
// and the type combo looks up its texts in cdsTipoConsignacao. WA_DeleteOnClose means that close()
// also destroys the window, through a deferred delete once control is back in the event loop.
TForm_Cadastro_Consignacao::TForm_Cadastro_Consignacao(QWidget* parent) : TJanelaDocumentoVenda(parent) {
  setObjectName(QString::fromLatin1(kJanela));
  setWindowTitle(QStringLiteral("Consignação"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TConsignacao";
  NomeClasseItem = "TConsignacaoItem";
  SetExibePesquisa(true);
  resize(1024, 640);
  vFiltraSomenteProdutoConsignacao = Configuracao().somenteProdutoConsignacao;
  CriaDataSets();
  MontaFiltros();
  MontaDados();
  MontaItens();
  MontaOpcoes();
}

// The datasets are members and are destroyed before QWidget's destructor deletes the child
// controls. The item model and the bound editors are unhooked first, so that none of them still
// refers to a dataset that is gone.
TForm_Cadastro_Consignacao::~TForm_Cadastro_Consignacao() {
  if (modeloItens_) modeloItens_->Desliga();
  qv::core::gui::DesligaEditores(this);
}

// Creates the datasets the rest of the window works on. In the search list CODIGO has to stay the
// first field: the selection check, editing, deletion and the menu actions read the document's key
// as Fields(0). The fields ending in _STR are not part of the answer; LegendaPesquisa fills them
// afterwards.
void TForm_Cadastro_Consignacao::CriaDataSets() {
  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // In the order PESQUISACONSIGNACAO answers, then the texts the list shows.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"CODEMPRESA", ftInteger, 0, "CODEMPRESA", false},
                                           {"NUMEROCONSIGNACAO", ftInteger, 0, "Número"},
                                           {"CODEXDESTINATARIO", ftInteger, 0, "CODEXDESTINATARIO", false},
                                           {"NOMEDESTINATARIO", ftString, 60, "Destinatário"},
                                           {"CODEXVENDEDOR", ftInteger, 0, "CODEXVENDEDOR", false},
                                           {"NOMEVENDEDOR", ftString, 60, "NOMEVENDEDOR", false},
                                           {"DATAEMISSAO", ftDate, 0, "Emissão"},
                                           {"DATARETORNO", ftDate, 0, "Retorno"},
                                           {"STATUS", ftString, 1, "STATUS", false},
                                           {"NUMEROPEDIDO", ftInteger, 0, "NUMEROPEDIDO", false},
                                           {"NUMERONFE", ftInteger, 0, "NUMERONFE", false},
                                           {"VALORLIQUIDO", ftCurrency, 0, "Valor Total"},
                                           {"GEROUPEDIDO", ftString, 1, "GEROUPEDIDO", false},
                                           {"GEROUNFE", ftString, 1, "GEROUNFE", false},
                                           {"TIPOCONSIGNACAO", ftString, 1, "TIPOCONSIGNACAO", false},
                                           {"DATAPROVA", ftDate, 0, "DATAPROVA", false},
                                           {"DATARETIRADA", ftDate, 0, "DATARETIRADA", false},
                                           {"DATAENTREGA", ftDate, 0, "DATAENTREGA", false},
                                           {"STATUSFINANCEIRO", ftString, 1, "STATUSFINANCEIRO", false},
                                           {"DATAPROVA_STR", ftString, 10, "Data Prova"},
                                           {"DATARETIRADA_STR", ftString, 10, "Data Retirada"},
                                           {"STATUS_STR", ftString, 20, "Status"},
                                           {"FINANCEIRO_STR", ftString, 10, "Financeiro"},
                                           {"PEDIDO_STR", ftString, 10, "Nº Pedido"},
                                           {"NFE_STR", ftString, 10, "Nº NF-e"}});
  cdsTipoConsignacao.AddFieldDef("TIPOCONSIGNACAO", ftString, 1);
  cdsTipoConsignacao.AddFieldDef("DESCRICAO", ftString, 20);
  cdsTipoConsignacao.CreateDataSet();
  // The one-letter codes are what TIPOCONSIGNACAO stores. AplicaTipo tests for "A" and "L" and
  // handles the rest as a plain consignment, so a kind added here behaves like "C" until it gets a
  // branch there.
  for (const auto& [tipo, texto] : {std::pair{"C", "Consignação"}, {"A", "Aluguéis Roupa"}, {"L", "Locação"}}) {
    cdsTipoConsignacao.Append();
    Poe(cdsTipoConsignacao, "TIPOCONSIGNACAO", Variant(tipo));
    Poe(cdsTipoConsignacao, "DESCRICAO", Variant(texto));
    cdsTipoConsignacao.Post();
  }
  // The order of these four columns matters: PesquisaProduto copies the rows of the price query
  // into them by position, not by name.
  cdsTabelaPrecoProduto.AddFieldDef("CODIGO", ftInteger);
  cdsTabelaPrecoProduto.AddFieldDef("DESCRICAO", ftString, 60);
  cdsTabelaPrecoProduto.AddFieldDef("VALORAVISTA", ftCurrency);
  cdsTabelaPrecoProduto.AddFieldDef("VALORAPRAZO", ftCurrency);
  cdsTabelaPrecoProduto.CreateDataSet();
  // The header's fields come from the class and not from a list kept here, and the same holds for
  // the items below. The definitions have to be added before CreateDataSet builds the dataset from
  // them.
  TConsignacao().CriaCamposCDS(cdsDados, true);
  cdsDados.CreateDataSet();
  for (const char* campo : {"VALORBRUTO", "DESCONTO", "OUTROSVALORES", "VALORLIQUIDO"})
    if (auto* f = cdsDados.FindField(campo)) f->DisplayFormat = "###,###,##0.00";
  qv::core::TClasseBase("TConsignacaoItem").CriaCamposCDS(cdsItens, true);
  cdsItens.CreateDataSet();
  if (auto* f = cdsItens.FindField("QUANTIDADE")) f->DisplayFormat = "##,###,#0.000";
}

void TForm_Cadastro_Consignacao::MontaFiltros() {
  auto* painel = PainelPesquisa();
  auto* grade = new QGridLayout;
  cbFiltroNumero_ = new QCheckBox(QStringLiteral("Filtra Número Consignação"));
  cbFiltroNumero_->setObjectName(QStringLiteral("cbFiltroNumeroConsignacao"));
  edtNumero_ = new QLineEdit;
  edtNumero_->setObjectName(QStringLiteral("edtNumeroConsignacaoPesquisa"));
  cbFiltroDestinatario_ = new QCheckBox(QStringLiteral("Filtra Destinatário"));
  cbFiltroDestinatario_->setObjectName(QStringLiteral("cbFiltroDestinatarioConsignacao"));
  edtDestinatarioPesquisa_ = new QLineEdit;
  edtDestinatarioPesquisa_->setObjectName(QStringLiteral("edtDestinatarioPesquisa"));
  qv::core::gui::Maiusculas(edtDestinatarioPesquisa_);
  CriaFiltroData();
  cbFiltroEntrada_ = new QCheckBox(QStringLiteral("Filtra Data Entrada"));
  cbFiltroEntrada_->setObjectName(QStringLiteral("cbFiltroDataEntrada"));
  dtEntradaInicio_ = new qv::core::gui::DateEdit;
  dtEntradaInicio_->setObjectName(QStringLiteral("dtEntradaInicio"));
  dtEntradaFim_ = new qv::core::gui::DateEdit;
  dtEntradaFim_->setObjectName(QStringLiteral("dtEntradaFim"));
  for (auto* d : {dtEntradaInicio_, dtEntradaFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  cmbStatus_ = new QComboBox;
  cmbStatus_->setObjectName(QStringLiteral("cmbStatus"));
  cmbStatus_->addItems({QStringLiteral("Todas"), QStringLiteral("Normal"), QStringLiteral("Finalizada"),
                        QStringLiteral("Aguardando Retirada")});
  grade->addWidget(cbFiltroNumero_, 0, 0);
  grade->addWidget(edtNumero_, 0, 1);
  grade->addWidget(cbFiltroDestinatario_, 0, 2);
  grade->addWidget(edtDestinatarioPesquisa_, 0, 3);
  PoeFiltroData(grade, 1);
  auto* entrega = new QGroupBox(QStringLiteral("Data Entrega"));
  auto* le = new QHBoxLayout(entrega);
  le->addWidget(cbFiltroEntrada_);
  le->addWidget(dtEntradaInicio_);
  le->addWidget(new QLabel(QStringLiteral("até")));
  le->addWidget(dtEntradaFim_);
  grade->addWidget(entrega, 2, 0, 1, 4);
  grade->addWidget(new QLabel(QStringLiteral("Status")), 3, 0);
  grade->addWidget(cmbStatus_, 3, 1);
  grade->setColumnStretch(3, 1);
  // The filters go above whatever the inherited search panel already holds. Only a panel without a
  // box layout receives the grid as its own layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);
  // This window has filters of its own, so the inherited quick filter is hidden together with its
  // label, which can be found only by its text.
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();

  // The number excludes the other filters; any of them unticks the number.
  connect(cbFiltroNumero_, &QCheckBox::toggled, this, [this](bool on) {
    edtNumero_->setReadOnly(!on);
    if (!on) return;
    // Unticking these boxes fires their own handler with on = false. That handler unticks the
    // number only when on is true, so the two handlers do not chase each other.
    for (QCheckBox* c : {cbFiltroDestinatario_, chkData_, cbFiltroEntrada_}) c->setChecked(false);
  });
  for (QCheckBox* c : {cbFiltroDestinatario_, chkData_, cbFiltroEntrada_})
    connect(c, &QCheckBox::toggled, this, [this](bool on) {
      if (on) cbFiltroNumero_->setChecked(false);
      // The state of every editor is worked out again from the boxes, whichever of the three
      // changed. One handler can therefore serve all of them, also when the number filter unticks
      // several in a row.
      edtDestinatarioPesquisa_->setReadOnly(!cbFiltroDestinatario_->isChecked());
      dtInicio_->setEnabled(chkData_->isChecked());
      dtFim_->setEnabled(chkData_->isChecked());
      dtEntradaInicio_->setEnabled(cbFiltroEntrada_->isChecked());
      dtEntradaFim_->setEnabled(cbFiltroEntrada_->isChecked());
    });
  // The handlers run only when a box changes, so the starting state of the editors has to be set
  // by hand.
  edtNumero_->setReadOnly(true);
  edtDestinatarioPesquisa_->setReadOnly(true);
  // The default period covers three days counting today: on the 10th it runs from the 8th to the
  // 10th.
  for (auto* d : {dtInicio_, dtEntradaInicio_}) d->setDate(QDate::currentDate().addDays(-2));
  for (auto* d : {dtFim_, dtEntradaFim_}) d->setDate(QDate::currentDate());
  chkData_->setChecked(true);
  dtEntradaInicio_->setEnabled(false);
  dtEntradaFim_->setEnabled(false);
  // The list in the window's column order.
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model()))
    m->SetColunas({"NUMEROCONSIGNACAO", "NOMEDESTINATARIO", "DATAEMISSAO", "DATARETORNO", "DATAPROVA_STR",
                   "DATARETIRADA_STR", "STATUS_STR", "FINANCEIRO_STR", "PEDIDO_STR", "NFE_STR", "VALORLIQUIDO"});
  // Paints the return date red when RetornoAtrasado says so for that date, the row's status and
  // today. An invalid QColor stands for no colour of its own, which is the answer for other
  // columns and for rows without a return date. The grid is passed as parent because
  // setItemDelegate does not take ownership.
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
        if (campo != "DATARETORNO") return QColor();
        const auto retorno = modelo.Valor(linha, "DATARETORNO");
        if (retorno.IsEmptyOrNull()) return QColor();
        return RetornoAtrasado(retorno.AsDate(), modelo.Valor(linha, "STATUS").AsString(), qv::data::Date::Hoje())
                   ? QColor(Qt::red)
                   : QColor();
      }));
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("consignação"), QStringLiteral("consignações"), QStringLiteral("Consignacoes")},
      [this] { qv::ui::guarded([this] { MaisConsignacoes(); }); });
}

void TForm_Cadastro_Consignacao::MontaDados() {
  using qv::core::gui::DbDateEdit;
  using qv::core::gui::DbEdit;
  using qv::core::gui::DbTimeEdit;
  using qv::core::gui::EditorLigado;
  auto* coluna = new QVBoxLayout(PaginaDados());
  coluna->setContentsMargins(4, 4, 4, 4);
  coluna->setSpacing(4);
  auto* gbDados = new QGroupBox(QStringLiteral("Dados Gerais"));
  gbDados->setObjectName(QStringLiteral("gbDadosGerais"));
  auto* g = new QGridLayout(gbDados);
  g->setVerticalSpacing(3);
  auto* numero = EditorLigado<DbEdit>("edtNumeroConsignacao", cdsDados, "NUMEROCONSIGNACAO");
  numero->setReadOnly(true);
  auto* emissao = EditorLigado<DbDateEdit>("dedtDataEmissao", cdsDados, "DATAEMISSAO");
  auto* horaEmissao = EditorLigado<DbTimeEdit>("tedtHoraEmissao", cdsDados, "HORAEMISSAO");
  edtDestinatario = EditorLigado<DbEdit>("edtbtnCodDestinatarioConsignacao", cdsDados, "CODEXDESTINATARIO");
  auto* nomeDest = EditorLigado<DbEdit>("edtNomeDestinatario", cdsDados, "NOMEDESTINATARIO");
  nomeDest->setReadOnly(true);
  edtVendedor_ = EditorLigado<DbEdit>("edtbtnCodVendedorConsignacao", cdsDados, "CODEXVENDEDOR");
  auto* nomeVend = EditorLigado<DbEdit>("edtNomeVendedor", cdsDados, "NOMEVENDEDOR");
  nomeVend->setReadOnly(true);
  // The search button and a code entered in the editor, connected further down, lead to the same
  // method, so both ways fill the key, the code and the name alike.
  BotaoPesquisaPessoa(edtDestinatario, "btnPesquisaDestinatario", "CLIENTE", [this] { PesquisaDestinatario(); });
  BotaoPesquisaPessoa(edtVendedor_, "btnPesquisaVendedor", "FUNCIONARIO", [this] { PesquisaVendedor(); });
  auto* tipo = EditorLigado<qv::core::gui::DbLookupCombo>("lcbTipoConsiginacao", cdsDados, "TIPOCONSIGNACAO");
  tipo->SetLookup(&cdsTipoConsignacao, "TIPOCONSIGNACAO", "DESCRICAO");
  auto* retorno = EditorLigado<DbDateEdit>("dedtDataRetornoConsignacao", cdsDados, "DATARETORNO");
  auto* prova = EditorLigado<DbDateEdit>("dedtDataProva", cdsDados, "DATAPROVA");
  auto* horaProva = EditorLigado<DbTimeEdit>("tedtHoraProva", cdsDados, "HORAPROVA");
  auto* retirada = EditorLigado<DbDateEdit>("dedtDataRetirada", cdsDados, "DATARETIRADA");
  auto* horaRetirada = EditorLigado<DbTimeEdit>("tedtHoraRetirada", cdsDados, "HORARETIRADA");
  auto* evento = EditorLigado<DbEdit>("edtEvento", cdsDados, "DESCRICAOEVENTO");
  evento->setMaxLength(120);
  qv::core::gui::Maiusculas(evento);
  auto* totalProdutos = EditorLigado<qv::core::gui::DbNumberEdit>("edtTotalProdutos", cdsDados, "VALORBRUTO");
  totalProdutos->setReadOnly(true);
  auto* outros = EditorLigado<qv::core::gui::DbNumberEdit>("edtOutrosValores", cdsDados, "OUTROSVALORES");
  // Not bound to the dataset, unlike the editors around it, because the user may type a percentage
  // such as "10%". CalculaDesconto turns the text into an amount, stores it in DESCONTO and has
  // MostraDesconto write that amount back.
  edtDesconto_ = new QLineEdit;
  edtDesconto_->setObjectName(QStringLiteral("edtDescontoConsignacao"));
  auto* total = EditorLigado<qv::core::gui::DbNumberEdit>("edtTotalConsignacao", cdsDados, "VALORLIQUIDO");
  total->setReadOnly(true);

  // A label and its editors as one piece, so the kind can show or hide them together.
  auto par = [](const char* rotulo, std::initializer_list<QWidget*> editores) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QString::fromUtf8(rotulo)));
    for (auto* e : editores) l->addWidget(e, 1);
    return w;
  };
  g->addWidget(new QLabel(QStringLiteral("Número")), 0, 0);
  g->addWidget(numero, 0, 1);
  g->addWidget(par("Data Emissão", {emissao}), 0, 2);
  g->addWidget(par("Hora Emissão", {horaEmissao}), 0, 3);
  g->addWidget(par("Tipo de Consignação", {tipo}), 0, 4, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Destinatário")), 1, 0);
  g->addWidget(edtDestinatario, 1, 1);
  g->addWidget(nomeDest, 1, 2, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Vendedor")), 2, 0);
  g->addWidget(edtVendedor_, 2, 1);
  g->addWidget(nomeVend, 2, 2, 1, 4);
  grupoProva_ = par("Data da Prova", {prova});
  horaProva_ = par("Hora da Prova", {horaProva});
  grupoRetirada_ = par("Data da Retirada", {retirada});
  horaRetirada_ = par("Hora da Retirada", {horaRetirada});
  grupoRetorno_ = par("Data Retorno", {retorno});
  grupoEvento_ = par("Evento", {evento});
  g->addWidget(grupoProva_, 3, 0, 1, 2);
  g->addWidget(horaProva_, 3, 2);
  g->addWidget(grupoRetirada_, 3, 3);
  g->addWidget(horaRetirada_, 3, 4);
  g->addWidget(grupoRetorno_, 3, 5);
  g->addWidget(grupoEvento_, 4, 0, 1, 6);
  g->addWidget(par("Total Produtos", {totalProdutos}), 5, 0, 1, 2);
  g->addWidget(par("Outros Valores", {outros}), 5, 2);
  auto* desconto = par("Desconto Consignação", {edtDesconto_});
  // The caption is created inside par, so it is fetched from the finished piece. AplicaTipo
  // changes its text later, between "Consignação" and "Locação".
  lblDesconto_ = desconto->findChild<QLabel*>();
  lblDesconto_->setObjectName(QStringLiteral("lblDescontoConsignacao"));
  g->addWidget(desconto, 5, 3);
  auto* totalDoc = par("Total Consignação", {total});
  lblTotal_ = totalDoc->findChild<QLabel*>();
  lblTotal_->setObjectName(QStringLiteral("lblTotalConsignacao"));
  g->addWidget(totalDoc, 5, 4, 1, 2);
  g->setColumnStretch(2, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(4, 1);
  coluna->addWidget(gbDados);

  auto* observacao = new QWidget;
  observacao->setObjectName(QStringLiteral("tabObservacao"));
  auto* lo = new QVBoxLayout(observacao);
  lo->addWidget(EditorLigado<qv::core::gui::DbMemo>("mmObservacao", cdsDados, "OBSERVACAO"), 1);
  PaginasDados()->setTabText(0, QStringLiteral("Dados Principais"));
  PaginasDados()->widget(0)->setObjectName(QStringLiteral("tabDadosPrincipal"));
  PaginasDados()->addTab(observacao, QStringLiteral("Observação"));

  qv::core::gui::AoInformarCodigo(edtDestinatario, [this] { PesquisaDestinatario(); });
  qv::core::gui::AoInformarCodigo(edtVendedor_, [this] { PesquisaVendedor(); });
  qv::core::gui::AoDeixarEditor(edtDesconto_, [this] { CalculaDesconto(); });
  connect(outros, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CalculaTotal(); }); });
  // activated fires only for a choice made by the user, not when the combo changes from code.
  // Loading a stored document therefore does not run AplicaTipo(true), which would replace its
  // dates.
  connect(tipo, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { AplicaTipo(true); }); });
  // The goods cannot come back before they leave. A date being typed is checked once the user leaves
  // it: digit by digit it passes through dates before the pick-up ("03/12" on the way to "03/01").
  const auto confereRetorno = [this] {
    qv::ui::guarded([this] {
      if (!EmEdicao(cdsDados)) return;
      const auto& ret = cdsDados.FieldByName("DATARETIRADA");
      const auto& volta = cdsDados.FieldByName("DATARETORNO");
      // A return before the pick-up is moved up to it: with pick-up on 10/05, a return of 08/05
      // becomes 10/05. Equal dates stand, and nothing is compared while either date is empty.
      if (!ret.IsNull() && !volta.IsNull() && volta.AsDate() < ret.AsDate()) Poe(cdsDados, "DATARETORNO", ret.Value());
    });
  };
  for (auto* d : {retirada, retorno}) {
    connect(d, &QDateEdit::dateChanged, this, [d, confereRetorno] {
      // While the editor has the focus its date may be half typed, so the check waits for
      // editingFinished. A change that arrives without the focus is checked at once.
      if (!d->hasFocus()) confereRetorno();
    });
    connect(d, &QDateEdit::editingFinished, this, confereRetorno);
  }
}

// Builds the shared item panel from a description and then adapts it to consignments. The price
// table combo and the cash or term choice are extra here; PesquisaProduto fills the combo for each
// product found.
void TForm_Cadastro_Consignacao::MontaItens() {
  DescricaoPainelItens d;
  d.titulo = "Itens";
  d.nomeGrupo = "gbItensConsignacao";
  d.colunas = {"ORDEMITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "VALORUNITARIO", "VALORLIQUIDO"};
  d.rotuloPreco = "Valor";
  d.rotuloValor = "Valor Líquido";
  d.nomeEstoque = "edtEstoque";
  d.colunasNome = 4;
  auto* g = MontaPainelItens(d);
  const std::pair<const char*, const char*> legendas[] = {
      {"ORDEMITEM", "Ordem"},           {"CODIGOEXTERNOPRODUTO", "Código"},   {"NOMEPRODUTO", "Descrição Produto"},
      {"QUANTIDADE", "Quantidade"},     {"VALORUNITARIO", "Valor Unitário"}, {"VALORLIQUIDO", "Valor Total"}};
  for (const auto& [campo, legenda] : legendas)
    if (auto* f = cdsItens.FindField(campo)) f->DisplayLabel = legenda;
  // A consignment item has no discount of its own and is changed by removing it and adding it again.
  btnAlterarItem_->hide();
  edtDescontoItem_->hide();
  for (auto* rotulo : gbDadosItem_->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Desconto")) rotulo->hide();
  // Quantities are whole units starting at one, so the spin box itself keeps out 0 and fractions.
  edtQtdProduto_->setDecimals(0);
  edtQtdProduto_->setMinimum(1);
  lcbTabelaPreco_ = new QComboBox;
  lcbTabelaPreco_->setObjectName(QStringLiteral("lcbTabelaPreco"));
  rbValorAvista_ = new QRadioButton(QStringLiteral("Valor À Vista"));
  rbValorAvista_->setObjectName(QStringLiteral("rbValorAvista"));
  rbValorAprazo_ = new QRadioButton(QStringLiteral("Valor À Prazo"));
  rbValorAprazo_->setObjectName(QStringLiteral("rbValorAprazo"));
  auto* grupo = new QButtonGroup(this);
  grupo->addButton(rbValorAvista_);
  grupo->addButton(rbValorAprazo_);
  g->addWidget(new QLabel(QStringLiteral("Tabela de Preço")), 3, 0);
  g->addWidget(lcbTabelaPreco_, 3, 1, 1, 2);
  g->addWidget(rbValorAvista_, 3, 3);
  g->addWidget(rbValorAprazo_, 3, 4);
  // This also fires when the combo is emptied. The index is then -1 and the method returns without
  // touching the price.
  connect(lcbTabelaPreco_, &QComboBox::currentIndexChanged, this,
          [this] { qv::ui::guarded([this] { AbasteceValorProdutoTabelaPreco(); }); });
  // clicked answers to the user alone. When AbasteceValorProdutoTabelaPreco ticks the cash button
  // from code, this handler does not run and the price is not set twice.
  for (auto* rb : {rbValorAvista_, rbValorAprazo_})
    connect(rb, &QRadioButton::clicked, this, [this] {
      qv::ui::guarded([this] {
        const int i = lcbTabelaPreco_->currentIndex();
        // The combo carries the table's code as item data. Locate makes that row current in the
        // dataset, so the price read next belongs to the table chosen; with nothing chosen or no
        // such row the price stays as it is.
        if (i < 0 || !cdsTabelaPrecoProduto.Locate("CODIGO", {Variant(lcbTabelaPreco_->itemData(i).toLongLong())}))
          return;
        const auto& f = cdsTabelaPrecoProduto.FieldByName(rbValorAprazo_->isChecked() ? "VALORAPRAZO" : "VALORAVISTA");
        edtPrecoProduto_->setText(Dinheiro(Moeda(f)));
        RecalculaValorItem();
      });
    });
  connect(edtPrecoProduto_, &QLineEdit::editingFinished, this, [this] { RecalculaValorItem(); });
  connect(edtQtdProduto_, &QDoubleSpinBox::editingFinished, this, [this] { RecalculaValorItem(); });
}

void TForm_Cadastro_Consignacao::MontaOpcoes() {
  auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  auto* linha = faixa ? qobject_cast<QHBoxLayout*>(faixa->layout()) : nullptr;
  // Without the ribbon, or when its layout is not a horizontal one, the window goes on without the
  // options menu.
  if (!linha) return;
  auto* opcoes = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  opcoes->setObjectName(QStringLiteral("bmOpcoesConsignacao"));
  auto* botao = opcoes->addButton(QStringLiteral("btnOpcoesConsignacao"), QStringLiteral("Opções Consignação"));
  auto* menu = new QMenu(botao);
  botao->setMenu(menu);
  botao->setPopupMode(QToolButton::InstantPopup);
  // Adds one menu entry. A section name opens a new heading, null continues the current one, and
  // an entry without a function is shown disabled. Each function runs through guarded, so the
  // methods below can refuse by throwing.
  auto acao = [&](const char* secao, const char* nome, const char* texto, std::function<void()> f) {
    if (secao) menu->addSection(QString::fromUtf8(secao));
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    if (f) connect(a, &QAction::triggered, this, [f = std::move(f)] { qv::ui::guarded(f); });
    else a->setEnabled(false);
  };
  using enum AcaoStatusConsignacao;
  acao("Impressão", "dxBarLargeButtonImprimir", "Imprimir", [this] { ImprimeConsignacao(*this); });
  acao(nullptr, "dxBarLargeButtonImprimirRecibo", "Imprimir Recibo", [this] { ImprimeReciboConsignacao(*this); });
  acao(nullptr, "dxBarLargeButtonContrato", "Contrato", [this] { ImprimeContratoConsignacao(*this); });
  acao("Clone", "dxBarLargeButton8", "Clonar", [this] { Clonar(); });
  acao("Gerar", "dxBarLargeButton9", "Gerar Pedido", [this] { GerarPedido(); });
  acao(nullptr, "dxBarLargeButton10", "Gerar NF-e", [this] { GerarNFe(); });
  acao("Alterar Status", "dxBarLargeButton16", "Aguardando Retirada", [this] { AlteraStatus(AguardandoRetirada); });
  acao(nullptr, "dxBarLargeButton17", "Normal", [this] { AlteraStatus(Normal); });
  acao(nullptr, "dxBarLargeButton11", "Finalizar", [this] { AlteraStatus(Finalizar); });
  acao("Faturamento de Consignação", "dxBarLargeButton12", "Faturar", [this] { Faturar(); });
  acao(nullptr, "dxBarLargeButton18", "Estornar Fatura", [this] { EstornarFatura(); });
  acao("Cancelamento", "dxBarLargeButton15", "Cancelar", [this] { AlteraStatus(Cancelar); });
  // Inserted before the last element of the row, which stays at the end: with five elements the
  // group takes index 4. max covers an empty row, where the index would be -1.
  linha->insertWidget(std::max(0, linha->count() - 1), opcoes);
  // The actions work on the row selected in the search list, so the group is shown only while that
  // tab is in front.
  connect(PageControl(), &QTabWidget::currentChanged, opcoes,
          [this, opcoes] { opcoes->setVisible(PageControl()->currentWidget() == AbaPesquisa()); });
}

// ---- search ----

std::string TForm_Cadastro_Consignacao::FiltroStatus() const {
  // The cases follow the order in which MontaFiltros adds the combo's entries: 1 is "Normal", 2
  // "Finalizada" and 3 "Aguardando Retirada". Index 0, "Todas", gives an empty status. Reordering
  // the entries without changing this would filter by the wrong letter.
  switch (cmbStatus_->currentIndex()) {
    case 1: return "N";
    case 2: return "F";
    case 3: return "A";
    default: return {};
  }
}

// Reads the filters, fetches the first page and returns whether anything was found. Callers use
// that result before positioning the grid on a document. A ticked filter with an empty text throws
// before the current list is touched.
bool TForm_Cadastro_Consignacao::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Consignações.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  FiltroConsignacao filtro;
  // A number stands alone: status, dates and recipient are then not even read from the controls.
  if (cbFiltroNumero_->isChecked()) {
    if (edtNumero_->text().trimmed().isEmpty()) {
      edtNumero_->setFocus();
      throw AppError("Atenção", "Digite o número da consignação!");
    }
    filtro.numero = Codigo(edtNumero_->text());
  } else {
    if (cbFiltroDestinatario_->isChecked()) {
      if (edtDestinatarioPesquisa_->text().trimmed().isEmpty()) {
        edtDestinatarioPesquisa_->setFocus();
        throw AppError("Atenção", "Digite o nome do destinatário!");
      }
      filtro.destinatario = S(edtDestinatarioPesquisa_->text().toUpper());
    }
    filtro.status = FiltroStatus();
    if (chkData_->isChecked()) {
      filtro.emissaoInicio = DeQDate(dtInicio_->date());
      filtro.emissaoFim = DeQDate(dtFim_->date());
    }
    if (cbFiltroEntrada_->isChecked()) {
      filtro.entregaInicio = DeQDate(dtEntradaInicio_->date());
      filtro.entregaFim = DeQDate(dtEntradaFim_->date());
    }
  }
  // The position has to go back to the start before the first page; otherwise the new filter would
  // continue from where the previous list stopped.
  posicaoPagina_.Reinicia();
  const auto total = PaginaConsignacoes(filtro, cdsPesquisa, kConsignacoesPorPagina, posicaoPagina_);
  // A copy of the filter is kept for MaisConsignacoes. The user may change the controls after
  // searching, and further pages still have to belong to the list on screen.
  filtroPagina_ = std::make_unique<FiltroConsignacao>(filtro);
  totalPesquisa_ = total.quantidade;
  totalParcial_ = total.parcial;
  LegendaPesquisa(cdsPesquisa);
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.First();
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Consignacao::MaisConsignacoes() {
  // Nothing is fetched before a first search or once the list is complete. With 500 rows of 1200
  // it goes on, with 1200 of 1200 it stops. A partial total is not a reliable end, so in that case
  // the page is requested anyway.
  if (!filtroPagina_ || !cdsPesquisa.Active() || (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  // The new page is read into a dataset of its own, gets its texts there and is then appended. The
  // rows already listed are not worked through a second time.
  qv::data::DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  {
    qv::ui::EsperaAberta espera("Pesquisando Consignações.");
    const auto total = PaginaConsignacoes(*filtroPagina_, pagina, kConsignacoesPorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  LegendaPesquisa(pagina);
  qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

// The list's texts: the states in words, " - " for a date or a number that is not there. The
// fitting and pick-up columns show only when a clothes rental is listed.
void TForm_Cadastro_Consignacao::LegendaPesquisa(qv::data::DataSet& lista) {
  bool aluguel = false;
  auto data = [&lista](const char* campo) {
    const auto& f = lista.FieldByName(campo);
    return f.IsNull() ? std::string(" - ") : f.AsDate().ToString();
  };
  auto numero = [&lista](const char* campo) {
    const auto n = lista.FieldByName(campo).AsInteger();
    return n > 0 ? std::to_string(n) : std::string(" - ");
  };
  // The grid is kept from following the cursor while every row is visited and edited; without this
  // it would be refreshed at each step.
  lista.DisableControls();
  for (lista.First(); !lista.Eof(); lista.Next()) {
    aluguel = aluguel || lista.FieldByName("TIPOCONSIGNACAO").AsString() == "A";
    lista.Edit();
    Poe(lista, "DATAPROVA_STR", Variant(data("DATAPROVA")));
    Poe(lista, "DATARETIRADA_STR", Variant(data("DATARETIRADA")));
    Poe(lista, "STATUS_STR", Variant(TextoStatusConsignacao(lista.FieldByName("STATUS").AsString())));
    Poe(lista, "FINANCEIRO_STR",
        Variant(TextoStatusFinanceiroConsignacao(lista.FieldByName("STATUSFINANCEIRO").AsString())));
    Poe(lista, "PEDIDO_STR", Variant(numero("NUMEROPEDIDO")));
    Poe(lista, "NFE_STR", Variant(numero("NUMERONFE")));
    lista.Post();
  }
  lista.EnableControls();
  // A further page only needs its texts. Columns and widths belong to the main list and are set
  // when that one is passed in.
  if (&lista != &cdsPesquisa) return;
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) {
    std::vector<std::string> colunas{"NUMEROCONSIGNACAO", "NOMEDESTINATARIO", "DATAEMISSAO", "DATARETORNO"};
    if (aluguel) colunas.insert(colunas.end(), {"DATAPROVA_STR", "DATARETIRADA_STR"});
    colunas.insert(colunas.end(), {"STATUS_STR", "FINANCEIRO_STR", "PEDIDO_STR", "NFE_STR", "VALORLIQUIDO"});
    m->SetColunas(colunas);
    // Every column in sight at 1024 wide: the customer's name takes what is left.
    auto* cabecalho = Grid()->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Section 1 is NOMEDESTINATARIO in the column list just set. The call for all sections has to
    // come first, since it would otherwise overwrite the stretch given to this one.
    cabecalho->setSectionResizeMode(1, QHeaderView::Stretch);
  }
}

bool TForm_Cadastro_Consignacao::LinhaSelecionada(const char* mensagem) const {
  auto& lista = const_cast<qv::data::DataSet&>(cdsPesquisa);
  // Moves the dataset to the row marked in the grid, which is why the constness is cast away:
  // callers read cdsPesquisa right after this check and get that row. Grid rows count from 0 and
  // records from 1, so row 0 is record 1.
  if (auto i = Grid()->currentIndex(); i.isValid() && lista.Active() && !lista.IsEmpty()) lista.SetRecNo(i.row() + 1);
  if (lista.Active() && !lista.IsEmpty() && !lista.Fields(0).IsNull()) return true;
  API::Mensagem(mensagem, TmAdvertencia);
  return false;
}

// ---- new, edit, save ----

void TForm_Cadastro_Consignacao::Novo() {
  // Starts an empty document. The state left by a document edited before, such as locked buttons,
  // a read-only discount and the two change flags, is reset first, since the window is reused.
  const auto cfg = Configuracao();
  vConsignacao = std::make_unique<TConsignacao>();
  Incluindo = true;
  alteracaoPermitida_ = true;
  alteracaoSoDatas_ = false;
  gridItens_->setEnabled(true);
  btnIncluirItem_->setEnabled(true);
  btnExcluirItem_->setEnabled(true);
  edtDesconto_->setReadOnly(false);
  LimpaDados();
  // A pending edit is cancelled before the dataset is emptied, and only then is the single header
  // row appended.
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  Inserindo();
  cdsDados.Append();
  const auto hoje = qv::data::Date::Hoje();
  const auto agora = qv::data::Time::Agora();
  Poe(cdsDados, "DATAEMISSAO", Variant(hoje));
  Poe(cdsDados, "DATARETORNO", Variant(hoje));
  const std::string status = cfg.statusInicial;
  const std::string tipo = cfg.tipo;
  // Without a configured value the document starts as "N", and the type below as "C".
  Poe(cdsDados, "STATUS", Variant(status.empty() ? "N" : status));
  Poe(cdsDados, "STATUSFINANCEIRO", Variant("A"));
  Poe(cdsDados, "TIPOCONSIGNACAO", Variant(tipo.empty() ? "C" : tipo));
  Poe(cdsDados, "GEROUPEDIDO", Variant("N"));
  Poe(cdsDados, "GEROUNFE", Variant("N"));
  for (const char* h : {"HORAEMISSAO", "HORAPROVA", "HORARETIRADA"}) Poe(cdsDados, h, Variant(agora));
  for (const char* v : {"VALORBRUTO", "DESCONTO", "OUTROSVALORES", "VALORLIQUIDO"}) Poe(cdsDados, v, Variant(Currency()));
  Poe(cdsDados, "CODUSUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  MostraDesconto();
  // Runs after the type and the dates are set because it depends on both. For a plain consignment
  // it sets the return date to the issue date and clears the fitting and pick-up times just
  // filled; for a clothes rental those times stay and the fitting and pick-up dates become today.
  AplicaTipo(true);
  ExibeDadosItem(false);
  PaginasDados()->setCurrentIndex(0);
  DepoisDeDeEditar();
  SetStatus(QStringLiteral("Inserindo"));
  edtDestinatario->setFocus();
}

void TForm_Cadastro_Consignacao::Editar() {
  if (!LinhaSelecionada("Informe uma consignação para continuar!")) throw SilentAbort();
  {
    qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
    // The document is read into a local object and becomes vConsignacao only once the read has
    // succeeded. A record that is not found throws before the member is replaced.
    auto consignacao = std::make_unique<TConsignacao>();
    if (EmEdicao(cdsDados)) cdsDados.Cancel();
    cdsDados.EmptyDataSet();
    if (!consignacao->Read(cdsDados, cdsPesquisa.Fields(0).AsString()))
      throw AppError("Registro não localizado", cdsPesquisa.Fields(0).AsString());
    // A read into a dataset runs no read hook: the items come with it here.
    consignacao->DepoisDoRead();
    vConsignacao = std::move(consignacao);
    Incluindo = false;
    // Has to come before the items are copied in, because it empties cdsItens. It leaves cdsDados
    // alone, so the header just read survives.
    LimpaDados();
    cdsDados.Edit();
    Poe(cdsDados, "CODUSUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
    // From here on cdsItens is the working copy of the lines. The object's own list is emptied,
    // and preencheItensOld receives the lines as they were loaded, so it has to run before the
    // user can change them. Incluir hands the edited lines back with preencheItens.
    qv::core::TClasseBase::ListToClientDataSet(vConsignacao->ListaConsignacaoItens(), cdsItens);
    vConsignacao->LimpaItens();
    vConsignacao->preencheItensOld("TConsignacaoItem", cdsItens);
    PreencheQuantidades();
    MostraDesconto();
    ExibeDadosItem(false);
    PaginasDados()->setCurrentIndex(0);
    // A stored document shows its own dates: only a kind changed by the user resets them.
    AplicaTipo(false);
    DepoisDeDeEditar();
    Editando();
  }
  const std::string status = cdsDados.FieldByName("STATUS").AsString();
  // Two levels of restriction: status "F" gives the warning and locks the item controls, while a
  // document billed but not finished, with STATUSFINANCEIRO "F", is limited to the fields in
  // kCamposAposFaturar, which Gravar enforces.
  alteracaoPermitida_ = status != "F";
  alteracaoSoDatas_ = alteracaoPermitida_ && cdsDados.FieldByName("STATUSFINANCEIRO").AsString() == "F";
  if (!alteracaoPermitida_) API::Mensagem("Consignação já finalizada.\r\nAlteração não permitida.", TmAdvertencia);
  // ExibeDadosItem(false) enabled the grid and both buttons a moment ago, so the locks have to be
  // applied after it.
  gridItens_->setEnabled(alteracaoPermitida_ && !alteracaoSoDatas_);
  btnIncluirItem_->setEnabled(alteracaoPermitida_ && !alteracaoSoDatas_);
  btnExcluirItem_->setEnabled(alteracaoPermitida_ && !alteracaoSoDatas_);
  edtDesconto_->setReadOnly(alteracaoSoDatas_);
}

void TForm_Cadastro_Consignacao::Incluir() {
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Consignação sem itens!", TmAdvertencia);
    throw SilentAbort();
  }
  // Applies a discount whose editor was not left yet, and checks the amount again against the
  // current items, which may have been removed since it was typed.
  if (!edtDesconto_->text().trimmed().isEmpty()) CalculaDesconto();
  CalculaTotal();
  PaginasDados()->setCurrentIndex(0);
  // An open panel means that cdsItens still has an unposted line. Storing now would leave it
  // undecided, so the user has to confirm or cancel it first.
  if (PainelItemAberto()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw SilentAbort();
  }
  if (cdsDados.FieldByName("TIPOCONSIGNACAO").AsString() == "A") {
    // Both missing dates are collected, so that the user sees them in one message. Only clothes
    // rentals need them.
    std::string faltam;
    if (cdsDados.FieldByName("DATAPROVA").IsNull()) faltam += " - Data da Prova. \r\n";
    if (cdsDados.FieldByName("DATARETIRADA").IsNull()) faltam += " - Data da Retirada. \r\n";
    if (!faltam.empty()) {
      API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltam, TmAdvertencia);
      throw SilentAbort();
    }
  }
  qv::ui::EsperaAberta espera("Gravando, aguarde...");
  // The header row is posted before it is copied into the object. When storing fails, the catch
  // block opens it for editing again.
  if (EmEdicao(cdsDados)) cdsDados.Post();
  const bool novo = Incluindo;
  if (!vConsignacao) vConsignacao = std::make_unique<TConsignacao>();
  try {
    // Header and items are stored as one batch. Inside it, errors that the object only collects
    // are turned into exceptions, so a refused document leaves the batch as a failure and reaches
    // the catch block.
    qv::core::EmLote("TConsignacao", [&] {
      vConsignacao->ClientDatasetToObjeto(cdsDados);
      vConsignacao->preencheItens("TConsignacaoItem", cdsItens);
      if (novo) {
        vConsignacao->Insere();
      } else {
        if (!vConsignacao->Valida()) {
          // The object's messages are joined with line breaks into a single text, without a break
          // before the first.
          std::string detalhe;
          for (const auto& e : vConsignacao->Erro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
          throw AppError("Erro ao Alterar", detalhe);
        }
        vConsignacao->Atualiza();
      }
      if (!vConsignacao->Erro().empty()) {
        std::string detalhe;
        for (const auto& e : vConsignacao->Erro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
        throw AppError(novo ? "Erro ao Incluir" : "Erro ao Alterar", detalhe);
      }
    });
  } catch (...) {
    if (novo) {
      // The keys handed out belong to no row now; a new attempt takes fresh ones.
      vConsignacao->SetCampo("CODIGO", Variant());
      // Walks through the lines to remove the key of each one, as was done for the header, so that
      // none goes into the next attempt with a key from the failed one.
      for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
        cdsItens.Edit();
        cdsItens.FieldByName("CODIGO").Clear();
        cdsItens.Post();
      }
    }
    // Back to edit state with the user's values still there; the exception then goes on to the
    // caller. Without this the bound editors and the calculations would find a dataset that takes
    // no changes.
    cdsDados.Edit();
    throw;
  }
  // The key is taken out before the object is released. After this point the window holds no
  // document, and Gravar refuses until one is opened again.
  ValorCampoChaveMasterEmEdicao = vConsignacao->GetCampo("CODIGO").AsInt64();
  vConsignacao.reset();
  LimpaDados();
}

void TForm_Cadastro_Consignacao::Gravar() {
  // vConsignacao exists only between opening a document and storing or cancelling it.
  if (!vConsignacao) throw AppError("Erro ao Alterar", "Consignação não carregada");
  if (alteracaoSoDatas_) {
    // A billed document keeps the items, prices and totals its money was recorded for.
    for (const auto& c : vConsignacao->Campos()) {
      const std::string nome = c.NomeCampo();
      if (std::find_if(std::begin(kCamposAposFaturar), std::end(kCamposAposFaturar),
                       [&](const char* p) { return nome == p; }) != std::end(kCamposAposFaturar))
        continue;
      // The object holds the values it was loaded with and the dataset those on screen, so a
      // difference is a change by the user. With VALORLIQUIDO stored as 100 and 90 on screen,
      // saving is refused. Fields stored empty are not compared.
      if (auto* f = cdsDados.FindField(nome); f && !c.Valor().IsEmpty() && !(f->Value() == c.Valor())) {
        API::Mensagem("Consignação já faturada.\r\nSomente datas, horários, evento e observação podem ser alterados.",
                      TmAdvertencia);
        throw SilentAbort();
      }
    }
  }
  Incluir();
}

bool TForm_Cadastro_Consignacao::Excluir() {
  if (!LinhaSelecionada("Informe consignação para continuar!")) return false;
  // Finished and billed documents are refused by the state shown in the list row, before the user
  // is asked to confirm.
  if (cdsPesquisa.FieldByName("STATUS").AsString() == "F") {
    API::Mensagem("Consignação já finalizada. Exclusão não permitida.", TmAdvertencia);
    return false;
  }
  if (cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString() == "F") {
    API::Mensagem("Consignação já faturada. Exclusão não permitida.", TmAdvertencia);
    return false;
  }
  // The key is kept in a local variable because the search that follows the deletion refills the
  // list.
  const std::int64_t codigo = cdsPesquisa.Fields(0).AsInteger();
  {
    qv::ui::EsperaAberta espera("Excluindo consignação...");
    if (!API::Mensagem("Confirma exclusão?", TmConfirma)) return false;
    ExcluiConsignacao(codigo);
  }
  Pesquisar();
  return true;
}

void TForm_Cadastro_Consignacao::CancelaEdicao() {
  // The item goes first: its unposted line belongs to cdsItens and its panel has to be closed
  // before the header is cancelled and everything is emptied.
  if (PainelItemAberto()) CancelaItem();
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  vConsignacao.reset();
  LimpaDados();
  Incluindo = false;
  SetStatus(QStringLiteral("Sem Operação"));
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// Clears what belongs to the items: lines, price tables, counted quantities and the product in the
// panel. The header is left alone on purpose, because Editar and Clonar call this with cdsDados
// already loaded.
void TForm_Cadastro_Consignacao::LimpaDados() {
  if (EmEdicao(cdsItens)) cdsItens.Cancel();
  cdsItens.EmptyDataSet();
  cdsTabelaPrecoProduto.EmptyDataSet();
  quantidades_.clear();
  LimpaDadosProduto();
  vDadosProduto = {};
  AlterandoItem = false;
}

// The stock shown already counts a stored document's goods as consigned while it holds them: only
// what the edit adds (or, negative, frees) is taken off again. A document that holds nothing counts
// all of its items.
void TForm_Cadastro_Consignacao::PreencheQuantidades() {
  quantidades_.clear();
  const std::string status = cdsDados.FieldByName("STATUS").AsString();
  // For a stored document in "N" or "A" with 3 units of a product the map stays empty, and adding
  // 2 more makes it 2. In another status the 3 units are counted here, and the same addition makes
  // it 5.
  if (status == "N" || status == "A") return;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    quantidades_[cdsItens.FieldByName("CODPRODUTO").AsInteger()] += cdsItens.FieldByName("QUANTIDADE").AsFloat();
}

// ---- header ----

void TForm_Cadastro_Consignacao::AplicaTipo(bool padroes) {
  // Adapts the header to the kind of document. Visibility and captions are always renewed here;
  // dates and times are reset only with padroes, which is for a new document or a kind chosen by
  // the user. Without an open header row nothing happens, so cdsDados has to be in edit or insert
  // state.
  if (!EmEdicao(cdsDados)) return;
  const std::string tipo = cdsDados.FieldByName("TIPOCONSIGNACAO").AsString();
  const bool aluguelRoupa = tipo == "A", locacao = tipo == "L";
  grupoProva_->setVisible(aluguelRoupa);
  horaProva_->setVisible(aluguelRoupa);
  grupoRetirada_->setVisible(aluguelRoupa || locacao);
  horaRetirada_->setVisible(aluguelRoupa);
  grupoRetorno_->setVisible(aluguelRoupa || locacao);
  grupoEvento_->setVisible(aluguelRoupa);
  const QString documento = aluguelRoupa || locacao ? QStringLiteral("Locação") : QStringLiteral("Consignação");
  lblDesconto_->setText(QStringLiteral("Desconto ") + documento);
  lblTotal_->setText(QStringLiteral("Total ") + documento);
  if (!padroes) return;
  const auto hoje = Variant(qv::data::Date::Hoje());
  if (aluguelRoupa) {
    Poe(cdsDados, "DATAPROVA", hoje);
    Poe(cdsDados, "DATARETIRADA", hoje);
  } else if (locacao) {
    Limpa(cdsDados, "DATAPROVA");
    Poe(cdsDados, "DATARETIRADA", hoje);
    for (const char* c : {"DESCRICAOEVENTO", "HORAPROVA", "HORARETIRADA"}) Limpa(cdsDados, c);
  } else {
    // The return date is hidden for a plain consignment, so it is tied to the issue date, and the
    // rental fields are emptied. Otherwise values from a kind chosen earlier would be stored
    // without being visible.
    Poe(cdsDados, "DATARETORNO", cdsDados.FieldByName("DATAEMISSAO").Value());
    for (const char* c : {"DATAPROVA", "DATARETIRADA", "DESCRICAOEVENTO", "HORAPROVA", "HORARETIRADA"})
      Limpa(cdsDados, c);
  }
}

namespace {

// The person of the header by the code typed, with the role it must have; when nobody has that code
// the search window opens over everyone with the role. Its key, external code and name go into the
// three fields; an empty code clears them.
void PesquisaPessoaCabecalho(qv::data::DataSet& ds, const QLineEdit* editor, const char* papel,
                             const std::array<const char*, 3>& campos) {
  if (!EmEdicao(ds)) return;
  const std::int64_t numero = Codigo(editor->text());
  if (numero <= 0) {
    for (const char* f : campos) Limpa(ds, f);
    return;
  }
  // Builds a fresh object with just the role filter. It is used twice: once with the typed code
  // added, and once without it, so that the search window offers everyone with the role and not
  // only the code that was not found.
  auto comPapel = [papel] {
    auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
    pessoa->SetFiltro(papel, qv::core::tcIgual, Variant("S"), {}, true);
    return pessoa;
  };
  auto pessoa = comPapel();
  pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(numero));
  std::unique_ptr<qv::core::TClasseBase> escolhida;
  if (pessoa->Read()) escolhida = std::move(pessoa);
  else escolhida = qv::core::gui::TPesquisa::PesquisaClasse(comPapel());
  // Closing the search window without a choice leaves the three fields as they were.
  if (!escolhida) return;
  Poe(ds, campos[0], escolhida->GetCampo("CODIGO"));
  Poe(ds, campos[1], escolhida->GetCampo("CODIGOEXTERNO"));
  Poe(ds, campos[2], escolhida->GetCampo("NOME"));
}

}  // namespace

void TForm_Cadastro_Consignacao::PesquisaDestinatario() {
  PesquisaPessoaCabecalho(cdsDados, edtDestinatario, "CLIENTE", {"CODDESTINATARIO", "CODEXDESTINATARIO", "NOMEDESTINATARIO"});
}

void TForm_Cadastro_Consignacao::PesquisaVendedor() {
  PesquisaPessoaCabecalho(cdsDados, edtVendedor_, "FUNCIONARIO", {"CODVENDEDOR", "CODEXVENDEDOR", "NOMEVENDEDOR"});
}

// Shows the stored amount, so a percentage typed by the user is replaced by its result: "10%" on a
// gross value of 250 is shown as 25 with two decimals.
void TForm_Cadastro_Consignacao::MostraDesconto() {
  edtDesconto_->setText(Dinheiro(Moeda(cdsDados.FieldByName("DESCONTO"))));
}

void TForm_Cadastro_Consignacao::CalculaDesconto() {
  if (!EmEdicao(cdsDados)) return;
  const Currency bruto = Moeda(cdsDados.FieldByName("VALORBRUTO"));
  // Without a gross value there is nothing to discount from, so the field returns to zero with a
  // message. This also keeps a percentage of nothing from being worked out.
  if (bruto <= 0) {
    Poe(cdsDados, "DESCONTO", Variant(Currency()));
    MostraDesconto();
    API::Mensagem("Não e permitido dar desconto com valor da consignação zerada!", TmAdvertencia);
    return;
  }
  const std::string texto = S(edtDesconto_->text());
  Currency desconto;
  if (!texto.empty() && texto.back() == '%') {
    const auto percentual = Currency::Parse(texto.substr(0, texto.size() - 1)).value_or(Currency());
    // Both raw values carry the scale kEscala, so their product carries it twice; the divisor
    // removes both and the 100 of the percentage. For 10% of 250 that is 2500 / 100 = 25. The
    // product is formed in 128 bits because two scaled values multiplied could exceed 64.
    desconto = Currency::ArredondaAbnt(qv::data::Int128(bruto.Raw()) * percentual.Raw(),
                                       qv::data::Int128(Currency::kEscala) * Currency::kEscala * 100);
  } else {
    // Text that is not a number counts as no discount.
    desconto = Currency::Parse(texto).value_or(Currency());
  }
  // A discount beyond what the document charges would store and bill a negative total.
  const Currency teto = bruto + Moeda(cdsDados.FieldByName("OUTROSVALORES"));
  // With a gross value of 200 and other values of 30 the limit is 230: a discount of 230 is
  // accepted and brings the total to zero, one of 230.01 is refused and set to zero. The total is
  // recalculated in both cases, so it never keeps an earlier discount.
  if (desconto < 0 || desconto > teto) {
    Poe(cdsDados, "DESCONTO", Variant(Currency()));
    MostraDesconto();
    CalculaTotal();
    API::Mensagem("Valor de desconto maior que o valor bruto da consignação!", TmAdvertencia);
    return;
  }
  Poe(cdsDados, "DESCONTO", Variant(desconto));
  MostraDesconto();
  CalculaTotal();
}

void TForm_Cadastro_Consignacao::CalculaTotal() {
  if (!EmEdicao(cdsDados)) return;
  // Other values of 30, a gross value of 200 and a discount of 50 give 180. Null fields count as
  // zero through Moeda.
  const Currency liquido = Moeda(cdsDados.FieldByName("OUTROSVALORES")) + Moeda(cdsDados.FieldByName("VALORBRUTO")) -
                           Moeda(cdsDados.FieldByName("DESCONTO"));
  Poe(cdsDados, "VALORLIQUIDO", Variant(liquido.Arredonda(2)));
}

void TForm_Cadastro_Consignacao::SomaItens() {
  // Adds up price times quantity of the lines and rounds only the sum: 3 at 10.50 and 2 at 4.25
  // give 40.00. The loop leaves cdsItens at its end, so callers have to choose the current line
  // again afterwards.
  Currency bruto;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    bruto += Moeda(cdsItens.FieldByName("VALORUNITARIO")) *
             Currency::FromDouble(cdsItens.FieldByName("QUANTIDADE").AsFloat());
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  Poe(cdsDados, "VALORBRUTO", Variant(bruto.Arredonda(2)));
  CalculaTotal();
}

// ---- item panel ----

void TForm_Cadastro_Consignacao::ExibeDadosItem(bool exibe) {
  // While the panel is open the grid and its buttons are locked, so that the user cannot move away
  // from the unposted line. Closing it enables them again without looking at the document's
  // restrictions, which is why Editar sets its locks later.
  gbDadosItem_->setVisible(exibe);
  gridItens_->setEnabled(!exibe);
  btnIncluirItem_->setEnabled(!exibe);
  btnExcluirItem_->setEnabled(!exibe);
  if (!exibe) btnIncluirItem_->setFocus();
}

void TForm_Cadastro_Consignacao::IncluirItem() {
  // The recipient has to be known before the first item; the key is tested, not the typed code, so
  // a person who was not found does not count.
  if (cdsDados.FieldByName("CODDESTINATARIO").AsInteger() <= 0) {
    API::Mensagem("Informe o Destinatário para Continuar!", TmAdvertencia);
    return;
  }
  ExibeDadosItem(true);
  LimpaDadosProduto();
  vDadosProduto = {};
  cdsTabelaPrecoProduto.EmptyDataSet();
  lcbTabelaPreco_->clear();
  // Opens the line that SalvarItem fills and posts, or that cancelling drops. PesquisaProduto and
  // SalvarItem do nothing unless this insert is pending.
  cdsItens.Append();
  edtCodProduto_->setFocus();
}

void TForm_Cadastro_Consignacao::Estoque(std::int64_t produto, std::int64_t) {
  // The previous answer is closed and its field definitions dropped, so that the query starts from
  // an empty structure for each product.
  cdsEstoqueProdutoConsignacao.Close();
  cdsEstoqueProdutoConsignacao.ClearFieldDefs();
  qv::reports::TConsulta().EstoqueProduto(produto, cdsEstoqueProdutoConsignacao);
  const auto livre = EstoquePrincipalVenda(cdsEstoqueProdutoConsignacao, QuantidadeNoDocumento(produto));
  MostraEstoque(livre);
}

void TForm_Cadastro_Consignacao::PesquisaProduto() {
  if (!EmEdicao(cdsItens)) return;
  const std::int64_t codigo = Codigo(edtCodProduto_->text());
  // The quantity typed before the product stays the line's.
  const double quantidade = QuantidadeDaLinha();
  LimpaDadosProduto();
  vDadosProduto = {};
  if (codigo <= 0) {
    edtCodProduto_->setFocus();
    return;
  }
  // Writes the code back as it was understood: " 007" becomes "7".
  edtCodProduto_->setText(QString::number(codigo));
  qv::data::DataSet produto;
  {
    qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
    qv::registers::TProduto::PesquisaProdutoConsignacao(codigo, produto, vFiltraSomenteProdutoConsignacao);
  }
  const std::int64_t chave = produto.IsEmpty() ? 0 : produto.FieldByName("CODIGO").AsInteger();
  // Exactly one product with a valid key is accepted. No match and several matches are handled
  // alike: the code is cleared and the user types again.
  if (produto.RecordCount() != 1 || chave <= 0) {
    edtCodProduto_->clear();
    edtCodProduto_->setFocus();
    API::Mensagem("Produto não encontrado", TmAdvertencia);
    return;
  }
  if (cdsDados.FieldByName("TIPOCONSIGNACAO").AsString() == "A") {
    const auto& retirada = cdsDados.FieldByName("DATARETIRADA");
    const auto& retorno = cdsDados.FieldByName("DATARETORNO");
    // A missing pick-up counts as today and a missing return as the pick-up day, so the period
    // checked has both ends. With pick-up on 10/05 and no return, the check covers 10/05 alone.
    const auto inicio = retirada.IsNull() ? qv::data::Date::Hoje() : retirada.AsDate();
    const auto fim = retorno.IsNull() ? inicio : retorno.AsDate();
    // The document's own key goes along with the check, so that an edited document can be told
    // apart from the others. It is 0 for one not stored yet.
    const std::int64_t proprio = vConsignacao ? vConsignacao->GetCampo("CODIGO").TryInt64().value_or(0) : 0;
    if (qv::reports::TConsulta().VerificaRetiradaRetornoAntesConfirmarItem(chave, inicio, fim, proprio)) {
      edtCodProduto_->clear();
      edtCodProduto_->setFocus();
      API::Mensagem("Produto Pesquisado já apresenta consignação no intervalo de retirada e retorno apresentado",
                    TmErro);
      return;
    }
  }
  // Filled only after the product was found and the period checked. A search that fails leaves the
  // key at its empty value, and SalvarItem refuses a line without a key.
  vDadosProduto.Codigo = chave;
  vDadosProduto.CodigoExterno = produto.FieldByName("CODIGOEXTERNO").AsString();
  vDadosProduto.Descricao = produto.FieldByName("DESCRICAO").AsString();
  vDadosProduto.ValorVenda = Moeda(produto.FieldByName("PRECO"));
  vDadosProduto.ValorCusto = Moeda(produto.FieldByName("CUSTO")).Arredonda(2);
  // Rounded to two decimals: 1.236 becomes 1.24.
  vDadosProduto.Peso = std::round(produto.FieldByName("PESO").AsFloat() * 100) / 100;
  lblNomeProduto_->setText(Q(vDadosProduto.Descricao));
  Estoque(chave, 0);
  // Consigned in whole units, from one.
  edtQtdProduto_->setMinimum(1);
  edtQtdProduto_->setValue(quantidade);

  // The register's price first, then the product's price tables.
  {
    qv::ui::EsperaAberta espera("Pesquisando Tabela de Preço.");
    qv::data::DataSet tabelas;
    qv::reports::TConsulta().PesquisaTabelPrecoConsignacao(tabelas, chave);
    cdsTabelaPrecoProduto.EmptyDataSet();
    cdsTabelaPrecoProduto.Append();
    // The register's price enters as table 0, with the same value for cash and term. The code 0
    // later tells AbasteceValorProdutoTabelaPreco that there is no choice between the two.
    Poe(cdsTabelaPrecoProduto, "CODIGO", Variant(std::int64_t{0}));
    Poe(cdsTabelaPrecoProduto, "DESCRICAO", Variant("PREÇO CADASTRO"));
    Poe(cdsTabelaPrecoProduto, "VALORAVISTA", Variant(vDadosProduto.ValorVenda));
    Poe(cdsTabelaPrecoProduto, "VALORAPRAZO", Variant(vDadosProduto.ValorVenda));
    cdsTabelaPrecoProduto.Post();
    for (tabelas.First(); !tabelas.Eof(); tabelas.Next()) {
      cdsTabelaPrecoProduto.Append();
      for (int i = 0; i < 4; ++i) cdsTabelaPrecoProduto.Fields(i).SetValue(tabelas.Fields(i).Value());
      cdsTabelaPrecoProduto.Post();
    }
  }
  // Emptying and filling the combo would set the price at intermediate states. The signals stay
  // blocked until the method ends, so the price is set by the explicit call below.
  const QSignalBlocker bloqueio(lcbTabelaPreco_);
  lcbTabelaPreco_->clear();
  for (cdsTabelaPrecoProduto.First(); !cdsTabelaPrecoProduto.Eof(); cdsTabelaPrecoProduto.Next())
    lcbTabelaPreco_->addItem(Q(cdsTabelaPrecoProduto.FieldByName("DESCRICAO").AsString()),
                             QVariant::fromValue<qlonglong>(cdsTabelaPrecoProduto.FieldByName("CODIGO").AsInteger()));
  lcbTabelaPreco_->setCurrentIndex(0);
  // With the register's price alone there is nothing to choose.
  lcbTabelaPreco_->setEnabled(cdsTabelaPrecoProduto.RecordCount() > 1);
  AbasteceValorProdutoTabelaPreco();
  edtQtdProduto_->setFocus();
}

void TForm_Cadastro_Consignacao::AbasteceValorProdutoTabelaPreco() {
  const int i = lcbTabelaPreco_->currentIndex();
  if (i < 0) return;
  const qlonglong tabela = lcbTabelaPreco_->itemData(i).toLongLong();
  if (!cdsTabelaPrecoProduto.Locate("CODIGO", {Variant(static_cast<std::int64_t>(tabela))})) return;
  edtPrecoProduto_->setText(Dinheiro(Moeda(cdsTabelaPrecoProduto.FieldByName("VALORAVISTA"))));
  rbValorAvista_->setChecked(true);
  // Table 0 has a single price, so the choice between cash and term opens only for a real price
  // table. The cash price is the starting point in both cases.
  rbValorAvista_->setEnabled(tabela != 0);
  rbValorAprazo_->setEnabled(tabela != 0);
  RecalculaValorItem();
}

// For display only, with three decimals. SalvarItem works the value out again and stores it with
// two, so nothing should read the amount back from this label.
void TForm_Cadastro_Consignacao::RecalculaValorItem() {
  const Currency valor = Currency::Parse(S(edtPrecoProduto_->text())).value_or(Currency());
  lblValorItem_->setText(Q((valor * Currency::FromDouble(edtQtdProduto_->value())).Formata(3)));
}

void TForm_Cadastro_Consignacao::SalvarItem() {
  if (!EmEdicao(cdsItens)) return;
  const double quantidade = edtQtdProduto_->value();
  const Currency valor = Currency::Parse(S(edtPrecoProduto_->text())).value_or(Currency());
  // The rules are read at this moment, so a change in the configuration applies to the next item
  // without reopening the window.
  const auto cfg = Configuracao();
  // Each step leaves the panel as it is, the editor at fault focused.
  if (cfg.validaEstoque == "S" && vDadosProduto.Codigo > 0 && quantidade > estoqueMostrado_) {
    edtQtdProduto_->setFocus();
    API::Mensagem("Não é possível gravar item, pois o estoque está ou ficará negativo.\r\nEstoque Atual do produto " +
                      S(edtEstoque_->text()),
                  TmErro);
    return;
  }
  if (vDadosProduto.Codigo <= 0 || vDadosProduto.Descricao.empty()) {
    edtCodProduto_->setFocus();
    API::Mensagem("Produto não encontrado!", TmAdvertencia);
    return;
  }
  if (valor <= 0) {
    edtPrecoProduto_->selectAll();
    edtPrecoProduto_->setFocus();
    API::Mensagem("Valor do Item deve ser maior que zero!", TmAdvertencia);
    return;
  }
  if (quantidade <= 0) {
    edtQtdProduto_->setFocus();
    API::Mensagem("Quantidade inválida!", TmAdvertencia);
    return;
  }
  Poe(cdsItens, "ORDEMITEM", Variant(cdsItens.RecordCount() + 1));
  Poe(cdsItens, "CODPRODUTO", Variant(vDadosProduto.Codigo));
  Poe(cdsItens, "CODIGOEXTERNOPRODUTO", Variant(vDadosProduto.CodigoExterno));
  Poe(cdsItens, "NOMEPRODUTO", Variant(vDadosProduto.Descricao));
  Poe(cdsItens, "QUANTIDADE", Variant(quantidade));
  Poe(cdsItens, "VALORUNITARIO", Variant(valor));
  // Rounded per line, whereas SomaItens adds the unrounded products and rounds the sum.
  Poe(cdsItens, "VALORLIQUIDO", Variant((valor * Currency::FromDouble(quantidade)).Arredonda(2)));
  Poe(cdsItens, "CUSTOUNITARIO", Variant(vDadosProduto.ValorCusto));
  Poe(cdsItens, "PESO", Variant(vDadosProduto.Peso));
  cdsItens.Post();
  // Added to and not replaced, because the same product may appear on several lines: 2 units and
  // then 3 more count as 5.
  quantidades_[vDadosProduto.Codigo] += quantidade;
  SomaItens();
  // SomaItens leaves the cursor at the end of the lines; this makes the line just added the
  // current one.
  cdsItens.Last();
  LimpaDadosProduto();
  vDadosProduto = {};
  ExibeDadosItem(false);
}

void TForm_Cadastro_Consignacao::ExcluirItem() {
  const int ordem = RemoveItemSelecionado();
  if (ordem <= 0) return;
  // The line that now carries the removed order becomes current. If there is none, as after
  // removing the last line, the selection falls back to the new last one.
  if (!cdsItens.Locate("ORDEMITEM", {Variant(ordem)})) cdsItens.Last();
  // The position is noted before SomaItens walks through the lines and restored after it. It is
  // not positive when no line is left, and then there is nothing to restore.
  const int linha = cdsItens.RecNo();
  SomaItens();
  if (linha > 0) cdsItens.SetRecNo(linha);
}

ItemPreco TForm_Cadastro_Consignacao::ItemAtual() const {
  ItemPreco i;
  i.ordem = qv::text::Estreito<int>(cdsItens.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  i.nome = cdsItens.FieldByName("NOMEPRODUTO").AsString();
  i.quantidade = cdsItens.FieldByName("QUANTIDADE").AsFloat();
  i.valorUnitario = Moeda(cdsItens.FieldByName("VALORUNITARIO"));
  return i;
}

// The way back from ItemAtual: of the values read there, only quantity and unit price are written
// into the current line, while order and name stay as they are.
void TForm_Cadastro_Consignacao::GravaItemAtual(const ItemPreco& item) {
  Poe(cdsItens, "QUANTIDADE", Variant(item.quantidade));
  Poe(cdsItens, "VALORUNITARIO", Variant(item.valorUnitario));
}

// ---- "Opções Consignação" ----

void TForm_Cadastro_Consignacao::AlteraStatus(AcaoStatusConsignacao acao) {
  using enum AcaoStatusConsignacao;
  if (!LinhaSelecionada("Informe consignação para continuar!")) return;
  const std::int64_t codigo = cdsPesquisa.Fields(0).AsInteger();
  // An empty text means the change is allowed. The decision uses the status shown in the list row,
  // before any question is asked.
  if (const auto recusa = RecusaStatusConsignacao(acao, cdsPesquisa.FieldByName("STATUS").AsString()); !recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  const char* pergunta = acao == Finalizar ? "Deseja realmente finalizar a consignação?"
                         : acao == Cancelar ? "Deseja realmente cancelar a consignação faturada?"
                                            : "Deseja realmente alterar o status da consignação?";
  // Cancelling a document that is not billed goes ahead without a question. The other actions, and
  // cancelling a billed one, need the user's confirmation.
  if ((acao != Cancelar || cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString() == "F") &&
      !API::Mensagem(pergunta, TmConfirma))
    return;
  const char* espera = acao == Finalizar  ? "Finalizando consignação, aguarde..."
                       : acao == Cancelar ? "Cancelando consignação, aguarde..."
                                          : "Alterando Status da consignação, aguarde...";
  // Repeats the search when the method ends, also when the change throws, so the list shows the
  // stored state. It is created after the refusals, which therefore do not search. guarded matters
  // in the destructor: an exception escaping while another is in flight would end the program.
  struct Pesquisa {
    TForm_Cadastro_Consignacao* j;
    std::int64_t codigo;
    ~Pesquisa() {
      qv::ui::guarded([this] {
        if (j->Pesquisar()) j->PosicionaGrid(codigo);
      });
    }
  } depois{this, codigo};
  // Declared after the object above and so destroyed before it: this wait ends before the search
  // opens its own.
  qv::ui::EsperaAberta aguarde(espera);
  AlteraStatusConsignacao(codigo, acao);
}

void TForm_Cadastro_Consignacao::Clonar() {
  if (!LinhaSelecionada("Informe um pedido para continuar!")) return;
  qv::ui::EsperaAberta espera("Clonando consignação, aguarde...");
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  // The source is read into an object of its own. vConsignacao is a fresh one, so that storing
  // inserts a new document and leaves the source untouched.
  TConsignacao origem;
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  if (!origem.Read(cdsDados, cdsPesquisa.Fields(0).AsString()))
    throw AppError("Registro não localizado", cdsPesquisa.Fields(0).AsString());
  origem.DepoisDoRead();
  vConsignacao = std::make_unique<TConsignacao>();
  Incluindo = true;
  alteracaoPermitida_ = true;
  alteracaoSoDatas_ = false;
  LimpaDados();
  Inserindo();
  qv::core::TClasseBase::ListToClientDataSet(origem.ListaConsignacaoItens(), cdsItens);
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    // The line keys and the link to the source document are removed, so the copied lines are
    // stored as new ones under the clone.
    Limpa(cdsItens, "CODIGO");
    Limpa(cdsItens, "CODCONSIGNACAO");
    cdsItens.Post();
  }
  cdsItens.First();
  cdsDados.Edit();
  // These belong to the source alone: its identity, its remarks, its order and NF-e, and its
  // delivery date. The states set below likewise start over as normal, unbilled and without an
  // order or NF-e.
  for (const char* c : {"CODIGO", "NUMEROCONSIGNACAO", "OBSERVACAO", "CODPEDIDO", "CODNFE", "DATAENTREGA"})
    Limpa(cdsDados, c);
  const auto hoje = Variant(qv::data::Date::Hoje());
  Poe(cdsDados, "DATAEMISSAO", hoje);
  Poe(cdsDados, "DATARETORNO", hoje);
  Poe(cdsDados, "STATUS", Variant("N"));
  Poe(cdsDados, "STATUSFINANCEIRO", Variant("A"));
  Poe(cdsDados, "GEROUPEDIDO", Variant("N"));
  Poe(cdsDados, "GEROUNFE", Variant("N"));
  Poe(cdsDados, "CODUSUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  PreencheQuantidades();
  gridItens_->setEnabled(true);
  btnIncluirItem_->setEnabled(true);
  btnExcluirItem_->setEnabled(true);
  edtDesconto_->setReadOnly(false);
  MostraDesconto();
  // CalculaDesconto reads the text of the editor, so MostraDesconto has to run first. The copied
  // discount is thereby checked against the limit and the total is renewed.
  if (Moeda(cdsDados.FieldByName("DESCONTO")) > 0) CalculaDesconto();
  // Only visibility and captions: the fitting and pick-up data copied from the source stay.
  AplicaTipo(false);
  ExibeDadosItem(false);
  PaginasDados()->setCurrentIndex(0);
  DepoisDeDeEditar();
  SetStatus(QStringLiteral("Inserindo"));
}

void TForm_Cadastro_Consignacao::Faturar() {
  if (!LinhaSelecionada("Informe consignação para continuar!")) return;
  const std::int64_t codigo = cdsPesquisa.Fields(0).AsInteger();
  if (cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString() == "F") {
    API::Mensagem("Consignação já faturada. Não é possível efetuar o faturamento.", TmAdvertencia);
    return;
  }
  {
    qv::ui::EsperaAberta espera("Obtendo dados.");
    if (const auto recusa = RecusaRecebimentoDinheiroConsignacao(); !recusa.empty()) {
      // The wait window is taken down before the message, which needs an answer from the user.
      API::TelaEspera(false);
      API::Mensagem(recusa, TmAdvertencia);
      return;
    }
  }
  TForm_Recebimento_Consignacao tela(this);
  {
    qv::ui::EsperaAberta espera("Buscando Dados de Crédito");
    tela.IniciaRecebimento(codigo);
  }
  tela.exec();
  // The list is read again whatever the outcome of the payment window, and the grid returns to the
  // same document if it is still listed.
  if (Pesquisar()) PosicionaGrid(codigo);
}

void TForm_Cadastro_Consignacao::EstornarFatura() {
  if (!LinhaSelecionada("Informe uma consignação para continuar!")) return;
  const std::int64_t codigo = cdsPesquisa.Fields(0).AsInteger();
  // The search row's flags first; the document is read again for the reversal.
  qv::core::TClasseBase linha("TConsignacao");
  // The refusal rule takes an object, so a temporary one receives just these four values from the
  // list row, with no read from the database.
  for (const char* c : {"CODIGO", "STATUSFINANCEIRO", "GEROUPEDIDO", "GEROUNFE"})
    linha.SetCampo(c, cdsPesquisa.FieldByName(c).Value());
  if (const auto recusa = RecusaEstornarConsignacao(linha); !recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja realmente estornar a consignação?", TmConfirma)) return;
  {
    qv::ui::EsperaAberta espera("Estornando consignação, aguarde...");
    EstornaConsignacao(codigo);
  }
  API::Mensagem("Consignação estornada com sucesso", TmAviso);
  if (Pesquisar()) PosicionaGrid(codigo);
}

// The remittance of the consigned goods as a new NF-e, built with no window and then opened on the
// NF-e window for the user's review: one item per document
// item with the product's output tax data, CFOP 5.917 (6.917 for a recipient of another state), no
// payment. Saving the note there links it to the document.
void TForm_Cadastro_Consignacao::GerarNFe() {
  if (!LinhaSelecionada("Informe consignação para continuar!")) return;
  const std::int64_t codigo = cdsPesquisa.Fields(0).AsInteger();
  TConsignacao c;
  c.ConsignacaoImportacao = true;
  if (!c.Read(std::to_string(codigo))) throw AppError("Informe consignação para continuar!");
  // Tested on the document just read and not on the list row, so an NF-e generated since the last
  // search is noticed.
  if (c.GetCampo("GEROUNFE").AsString() == "S") {
    API::Mensagem("Consignação já gerou NF-e.Não é possível gerar NF-e novamente.", TmAdvertencia);
    return;
  }
  auto nfe = std::make_unique<qv::nfe::TNFeEmMontagem>();
  // This window closes once the building starts (after the NF-e window opens), also after an error
  // or without a recipient.
  std::unique_ptr<FechaAoConcluir> fecha;
  // The callback creates the closing object when the building starts. Because it is a local
  // variable of this method, the window closes when the method is left, whichever way that
  // happens. The note passes to the NF-e window only when the building succeeds; otherwise it is
  // discarded here.
  if (MontaNFeConsignacao(c, codigo, *nfe, [this, &fecha] { fecha = std::make_unique<FechaAoConcluir>(this); }))
    qv::nfe::AbreNaJanelaNFe(std::move(nfe));
}

// "Gerar Pedido": the quantities sold, then a new order on the order window with them; saving the
// order there links it to the document.
TForm_Cadastro_Pedido* TForm_Cadastro_Consignacao::GerarPedido() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma consignação para continuar!", TmAviso);
    return nullptr;
  }
  // Called for its effect: it places cdsPesquisa on the row marked in the grid, so that the key
  // read next is the user's choice.
  LinhaSelecionada("Informe uma consignação para continuar!");
  const std::int64_t codigo = cdsPesquisa.Fields(0).AsInteger();
  TConsignacao consignacao;
  TForm_Movimento_ExportaConsignacaoPedido dialogo(this);
  {
    qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
    if (!consignacao.Read(std::to_string(codigo))) throw AppError("Informe uma consignação para continuar!");
    if (consignacao.GetCampo("GEROUPEDIDO").AsString() == "S") {
      API::TelaEspera(false);
      API::Mensagem("Consignação já gerou pedido!", TmAviso);
      return nullptr;
    }
    dialogo.Carrega(consignacao);
  }
  dialogo.exec();
  // The capture flag is how the dialog reports that the quantities were confirmed. Closing it in
  // another way creates no order.
  if (!dialogo.vCaptura) {
    API::Mensagem("Operação cancelada!", TmAviso);
    return nullptr;
  }
  TForm_Cadastro_Pedido* pedido = nullptr;
  if (!API::CriaForm(pedido, "TForm_Cadastro_Pedido") || !pedido) return nullptr;
  // The order window may already hold an order being typed. If that one is not given up, nothing
  // is filled in and this window stays open.
  if (!pedido->DescartaDigitacao()) return nullptr;
  qv::ui::EsperaAberta espera("Montando Pedido, Aguarde...");
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) {
    close();
    return pedido;
  }
  pedido->NovoPara(consignacao.GetCampo("CODEXDESTINATARIO"), consignacao.GetCampo("CODEXVENDEDOR"));
  auto& dados = pedido->cdsDados;
  Poe(dados, "OBSERVACAO", consignacao.GetCampo("OBSERVACAO"));
  const bool mei = EmpresaRegimeMei();
  auto& itens = pedido->cdsItens;
  auto& vendidos = dialogo.cdsItens;
  // Counts only the lines that go into the order, so the numbering has no gaps: of three lines
  // with the second returned in full, the others become 1 and 2.
  int ordem = 0;
  for (vendidos.First(); !vendidos.Eof(); vendidos.Next()) {
    const double quantidade = vendidos.FieldByName("QUANTIDADEPEDIDO").AsFloat();
    // What went back with the customer's return is not sold.
    if (quantidade <= 0) continue;
    const Currency unitario = Moeda(vendidos.FieldByName("VALORUNITARIO"));
    const Currency custo = Moeda(vendidos.FieldByName("CUSTOUNITARIO"));
    const Currency q = Currency::FromDouble(quantidade);
    itens.Append();
    Poe(itens, "ORDEMITEM", Variant(++ordem));
    for (const char* f : {"CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO"}) Poe(itens, f, vendidos.FieldByName(f).Value());
    Poe(itens, "QUANTIDADE", Variant(quantidade));
    Poe(itens, "VALORUNITARIO", Variant(unitario));
    Poe(itens, "VALORUNITARIOATUAL", Variant(unitario));
    // The value of what was sold, not of what was consigned.
    Poe(itens, "VALORLIQUIDO", Variant((unitario * q).Arredonda(2)));
    Poe(itens, "CUSTOUNITARIO", Variant(custo));
    Poe(itens, "VALORCUSTOTOTAL", Variant((custo * q).Arredonda(2)));
    Poe(itens, "DESCONTO", Variant(Currency()));
    Poe(itens, "CANCELADO", Variant("N"));
    // The line's total weight, rounded to two decimals: 0.35 for each of 3 units gives 1.05.
    Poe(itens, "PESOTOTALITEM", Variant(std::round(vendidos.FieldByName("PESO").AsFloat() * quantidade * 100) / 100));
    Poe(itens, "ALTERA_ESTOQUE", Variant(mei ? "S" : "N"));
    itens.Post();
  }
  // The order's totals are calculated after the last line is in, since the lines were written
  // straight into its dataset.
  pedido->Soma();
  pedido->PreencheDataSetTempQuantidadeItensAlteracao();
  pedido->IncluindoViaConsignacao = true;
  pedido->vCodigoConsignacao = codigo;
  pedido->ReabreOrigem = true;
  // The deletion that follows closing is deferred, so the locals that belong to this window can
  // still be released and the order returned to the caller.
  close();
  return pedido;
}

}  // namespace qv::vendas
