/*
 * Runs the sales order window from the search to the save. Pesquisar fills cdsPesquisa; Novo and
 * Editar then put one order into cdsDados (header) and cdsItens (lines), with vPedido as the
 * object that writes it. Look-ups change the header only while it is in edit, and a changed line
 * is read with ItemAtual, checked, written with GravaItemAtual and summed by Soma into the header.
 * Incluir and Gravar copy both datasets into vPedido and write them in one batch. quantidades_
 * holds what the lines take of each product and has to follow each change of quantity, because the
 * stock checks rely on it.
 */
#include "sales/janelas/Form_Cadastro_Pedido.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "registers/janelas/PapeisPessoa.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "registers/Produto.h"
#include "registers/janelas/PesquisaEnderecoController.h"
#include "reports/Consulta.h"
#include "sales/AcoesPedido.h"
#include "sales/Consignacao.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Input_InfProdutoPedido.h"
#include "sales/janelas/CamposPedido.h"
#include "sales/janelas/OpcoesPedido.h"
#include "sales/janelas/PedidoNFe.h"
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

using pedido_detail::Dinheiro;
using pedido_detail::EmEdicao;
using pedido_detail::Moeda;
using pedido_detail::Q;

std::string S(const QString& s) { return s.trimmed().toStdString(); }
// Reads the value through its text; what does not parse as money counts as zero instead of raising
// an error.
Currency MoedaDe(const Variant& v) { return Currency::Parse(v.AsString()).value_or(Currency()); }
// A value that gives no whole number becomes 0, which the callers read as "no record linked".
std::int64_t Inteiro(const Variant& v) { return v.TryInt64().value_or(0); }
// A typed code: a whole number above zero, else 0.
std::int64_t Codigo(const QString& texto) {
  // toLongLong also reports failure for trailing letters and for numbers beyond 64 bits, so "12a",
  // "-3", an empty box and an overflowing number all come out as 0.
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n > 0 ? n : 0;
}
// Rounded through Currency, so the text has two decimals in the same format as the window's money
// values.
QString Quantidade(double q) { return Q(Currency::FromDouble(q).Formata(2)); }
qv::data::Date DeQDate(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

// Writes the field only if the dataset has it. A misspelt or missing name is skipped without any
// error, so a new field name has to be checked against the class or grid definition.
void Poe(qv::data::DataSet& ds, std::string_view campo, const Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}

// A header look-up of a person by the code typed in `editor`: the order's fields it fills and the
// role the person must have.
struct CamposPessoa {
  // The key by which the order points at the person, as opposed to `externo`, the code the user
  // types and sees.
  const char* codigo;
  const char* externo;
  const char* nome;
  // The TPessoa field that has to hold "S" for the person to be accepted in this role.
  const char* papel;
  const char* espera;
  const char* naoAchou;
};
constexpr CamposPessoa kDestinatario{"CODDESTINATARIO", "CODIGOEXTERNO", "NOMEDESTINATARIO", "CLIENTE",
                                     "Pesquisando Destinatário ...", "Destinatário não encontrado"};
constexpr CamposPessoa kVendedor{"CODVENDEDOR", "CODVENDEDOREXTERNO", "NOMEVENDEDOR", "FUNCIONARIO",
                                 "Pesquisando Funcionário...", "Funcionário não encontrado"};
constexpr CamposPessoa kTransportador{"CODTRANSPORTADOR", "CODTRANSPORTADOREXTERNO", "NOMETRANSPORTADOR",
                                      "TRANSPORTADOR", "Pesquisando Transportador...", "Transportador não encontrado"};

// A figure as the product texts show it: fixed decimals, decimal comma, no thousands separator.
std::string Fixo(double v, int casas = 2) { return QString::number(v, 'f', casas).replace('.', ',').toStdString(); }

// The person, its three fields written into `ds`; nullptr when the code is no number (the fields are
// cleared) or nobody has it (reported). `junto` queues reads that ride in the person's request,
// handed the program's select of the person's key as the server finds it.
std::unique_ptr<qv::core::TClasseBase> PesquisaPessoa(const CamposPessoa& c, qv::data::DataSet& ds, QLineEdit* editor,
                                                      const std::function<void(const std::string&)>& junto = {}) {
  bool ok = false;
  const qlonglong codigo = editor->text().trimmed().toLongLong(&ok);
  if (!ok || codigo <= 0) {
    for (const char* f : {c.codigo, c.externo, c.nome}) ds.FieldByName(f).Clear();
    return nullptr;
  }
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  {
    // The wait lives in this inner block, so it is over before the not-found message below is
    // shown.
    qv::ui::EsperaAberta espera(c.espera);
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(codigo)));
    pessoa->SetFiltro(c.papel, qv::core::tcIgual, Variant("S"));
    bool achou = false;
    if (!junto) achou = pessoa->Read();
    else qv::core::EmUmPedido([&] {
      achou = pessoa->Read();
      // The search's own conditions (the network's included) on the person's own columns.
      pessoa->AntesDePesquisar();
      const std::string tabela = pessoa->TabelaPropria();
      // The text handed to `junto` selects the person's key under the same conditions as the
      // search itself. Dependent reads can put it in an IN clause and need not know the key, which
      // has not come back yet when they are queued.
      junto("SELECT " + tabela + "." + pessoa->CampoByName("CODIGO")->NomeBancoDados() + " FROM " + tabela +
            " WHERE " + pessoa->MontaCondicao());
    });
    // A successful read is not enough: a record without a positive key is dropped and treated as
    // not found.
    if (!achou || pessoa->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) pessoa.reset();
  }
  if (!pessoa) {
    // Unlike the branch for an empty code, the typed code stays in its field and gets the focus
    // back, ready to be corrected.
    ds.FieldByName(c.nome).Clear();
    ds.FieldByName(c.codigo).Clear();
    editor->setFocus();
    API::Mensagem(c.naoAchou, TmAdvertencia);
    return nullptr;
  }
  Poe(ds, c.codigo, pessoa->GetCampo("CODIGO"));
  Poe(ds, c.externo, pessoa->GetCampo("CODIGOEXTERNO"));
  Poe(ds, c.nome, pessoa->GetCampo("NOME"));
  return pessoa;
}

// The orders section of the company configuration, read again at each use as the window does.
struct RegrasPedido {
  // Set when the company forbids selling beyond the stock; SalvarItem and ItemAlteradoNaGrade both
  // ask for it.
  bool bloqueiaEstoqueNegativo;
  bool avisaTituloVencido;
};
RegrasPedido ConfiguracaoPedido() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocPEDIDO);
  const auto& p = cfg.Pedido();
  // Each rule is switched on by one exact letter: the stock block by "N" and the overdue warning
  // by "S". Any other content, blank included, leaves the rule off.
  return {p.permitevendaestoqnegativo() == "N", p.validatituloreceberaberto() == "S"};
}

}  // namespace

TForm_Cadastro_Pedido::TForm_Cadastro_Pedido(QWidget* parent) : TJanelaDocumentoVenda(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Pedido"));
  setWindowTitle(QStringLiteral("Emissão de Pedido"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TPedido";
  NomeClasseItem = "TPedidoItem";
  SetExibePesquisa(true);
  resize(1024, 640);
  // The datasets come first because the editors and the route combo built by the next calls are
  // bound to them. The options are installed last, when the whole window exists.
  CriaDataSets();
  MontaFiltros();
  MontaDados();
  MontaItens();
  InstalaOpcoesPedido(*this);
  // Colours the status text column alone. The colour comes from the number in STATUSANDAMENTO and
  // not from the text shown, so rewording a status does not change its colour.
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
        return campo == "STATUSANDAMENTO_STR" ? CorStatusAndamento(modelo.Valor(linha, "STATUSANDAMENTO").TryInt64().value_or(0))
                                              : QColor();
      }));
}

// Maps the progress number to the list's colour. A new order starts with 3 (see
// PreencheDadosIniciaisPedido) and so shows in dark cyan; a number not listed gives an invalid
// QColor, which stands for no special colour.
QColor CorStatusAndamento(std::int64_t status) {
  switch (status) {
    case 2: return QColor(Qt::red);
    case 3: return QColor(Qt::darkCyan);
    case 4: return QColor(Qt::darkGreen);
    case 5: return QColor(Qt::blue);
    default: return QColor();
  }
}

TForm_Cadastro_Pedido::~TForm_Cadastro_Pedido() {
  // The model and the editors refer to datasets that are members of the window, while Qt deletes
  // the child widgets later, in the QWidget destructor. Both are disconnected here while the
  // datasets still exist.
  if (modeloItens_) modeloItens_->Desliga();
  qv::core::gui::DesligaEditores(this);
}

void TForm_Cadastro_Pedido::CriaDataSets() {
  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The view's columns in the order it answers; the key first, as the base window expects.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"CODEMPRESA", ftInteger, 0, "CODEMPRESA", false},
                                           {"NUMEROPEDIDO", ftInteger, 0, "Nº Pedido"},
                                           {"NOMEDESTINATARIO", ftString, 60, "Destinatário"},
                                           {"DATAEMISSAO", ftDate, 0, "Emissão"},
                                           {"DATAENTREGA", ftDate, 0, "Entrega"},
                                           {"STATUS", ftString, 1, "STATUS", false},
                                           {"STATUSFINANCEIRO", ftString, 1, "STATUSFINANCEIRO", false},
                                           {"VALORBRUTO", ftCurrency, 0, "Valor Bruto"},
                                           {"DESCONTO", ftCurrency, 0, "Desconto"},
                                           {"VALORLIQUIDO", ftCurrency, 0, "Valor Líquido"},
                                           {"TIPODOCUMENTO", ftInteger, 0, "TIPODOCUMENTO", false},
                                           {"CODPDV", ftInteger, 0, "CODPDV", false},
                                           {"NOMEPDV", ftString, 20, "PDV"},
                                           {"CODIGOEXTERNODESTINATARIO", ftInteger, 0, "CODIGOEXTERNODESTINATARIO",
                                            false},
                                           {"TIPOPEDIDO", ftInteger, 0, "TIPOPEDIDO", false},
                                           {"GERARESTOQUESALVAR", ftString, 1, "GERARESTOQUESALVAR", false},
                                           {"STATUSANDAMENTO", ftInteger, 0, "STATUSANDAMENTO", false},
                                           {"LOCALIZADOR", ftString, 60, "Localizador"},
                                           // Filled after the answer, from the columns above.
                                           {"STATUSANDAMENTO_STR", ftString, 30, "Status"},
                                           {"DOCUMENTO_STR", ftString, 20, "Vínculo"},
                                           // The mark of the orders billed together in one NF-e.
                                           {"MARCADO", qv::core::ftBoolean, 0, "Sel."}});
  // The columns of the header and the lines are taken from the classes that store them, so a field
  // added to the class reaches the datasets without a second list here.
  TPedido().CriaCamposCDS(cdsDados, true);
  cdsDados.CreateDataSet();
  qv::core::TClasseBase("TPedidoItem").CriaCamposCDS(cdsItens, true);
  cdsItens.CreateDataSet();
  const std::pair<const char*, const char*> legendas[] = {
      {"ORDEMITEM", "Ordem"},          {"CODIGOEXTERNOPRODUTO", "Cód Produto"},
      {"NOMEPRODUTO", "Descrição"},    {"GRADEDESCRICAO", "Sigla"},
      {"DESCRICAOGRADE", "Descrição Grade"}, {"VALORUNITARIO", "Valor Unitário"},
      {"QUANTIDADE", "Quantidade"},    {"DESCONTO", "Desc Item"},
      {"DESCONTOPEDIDOITEM", "Desc. Ped. Item"}, {"VALORLIQUIDO", "Valor Total"},
      {"VALORICMSST", "Valor Icms St"}};
  // A caption whose field the class does not have is passed over.
  for (const auto& [campo, legenda] : legendas)
    if (auto* f = cdsItens.FindField(campo)) f->DisplayLabel = legenda;
  // The routes are read once, when the window is built. Both the route combo and HintRota work on
  // this copy.
  qv::core::TClasseDeCima<qv::registers::PapelRota>::Cria()->BDToList(cdsRota);
}

void TForm_Cadastro_Pedido::MontaFiltros() {
  auto* painel = PainelPesquisa();
  auto* grade = new QGridLayout;
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra Número Pedido"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltraNumeroPedido"));
  edtNumero_ = new QLineEdit;
  edtNumero_->setObjectName(QStringLiteral("edtNumeroPedidoPesquisa"));
  chkLocalizador_ = new QCheckBox(QStringLiteral("Filtrar Localizador"));
  chkLocalizador_->setObjectName(QStringLiteral("chkFiltrarLocalizador"));
  edtLocalizador_ = new QLineEdit;
  edtLocalizador_->setObjectName(QStringLiteral("edtLocalizadorPesquisa"));
  edtLocalizador_->setReadOnly(true);
  chkDestinatario_ = new QCheckBox(QStringLiteral("Filtrar Destinatário"));
  chkDestinatario_->setObjectName(QStringLiteral("chkFiltrarDestinatario"));
  edtDestinatario_ = new QLineEdit;
  edtDestinatario_->setObjectName(QStringLiteral("edtDestinatarioPesquisa"));
  CriaFiltroData();
  cmbStatus_ = new QComboBox;
  cmbStatus_->setObjectName(QStringLiteral("rgStatus"));
  cmbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Cancelados")});
  cmbFinanceiro_ = new QComboBox;
  cmbFinanceiro_->setObjectName(QStringLiteral("rgFinanceiro"));
  cmbFinanceiro_->addItems({QStringLiteral("Todos"), QStringLiteral("Não Faturados"), QStringLiteral("Faturados")});
  cmbTipo_ = new QComboBox;
  cmbTipo_->setObjectName(QStringLiteral("rgTipo"));
  cmbTipo_->addItems({QStringLiteral("Todos"), QStringLiteral("Venda"), QStringLiteral("Bonificação"),
                      QStringLiteral("Troca")});
  cmbVinculo_ = new QComboBox;
  cmbVinculo_->setObjectName(QStringLiteral("rgVinculo"));
  cmbVinculo_->addItems({QStringLiteral("Todos"), QStringLiteral("Sem Vínculo"), QStringLiteral("NF-e"),
                         QStringLiteral("NFC-e")});
  grade->addWidget(chkNumero_, 0, 0);
  grade->addWidget(edtNumero_, 0, 1);
  grade->addWidget(chkDestinatario_, 0, 2);
  grade->addWidget(edtDestinatario_, 0, 3, 1, 3);
  grade->addWidget(chkLocalizador_, 3, 0);
  grade->addWidget(edtLocalizador_, 3, 1);
  PoeFiltroData(grade, 1);
  grade->addWidget(new QLabel(QStringLiteral("Status")), 2, 0);
  grade->addWidget(cmbStatus_, 2, 1);
  grade->addWidget(new QLabel(QStringLiteral("Financeiro")), 2, 2, Qt::AlignRight);
  grade->addWidget(cmbFinanceiro_, 2, 3);
  grade->addWidget(new QLabel(QStringLiteral("Tipo")), 2, 4, Qt::AlignRight);
  grade->addWidget(cmbTipo_, 2, 5);
  grade->addWidget(new QLabel(QStringLiteral("Vínculo")), 3, 2, Qt::AlignRight);
  grade->addWidget(cmbVinculo_, 3, 3);
  chkDestUnico_ = new QCheckBox(QStringLiteral("Filtrar Destinatário Único"));
  chkDestUnico_->setObjectName(QStringLiteral("chkFiltrarDestinatarioUnico"));
  edtDestUnico_ = new qv::core::gui::TButtonEdit;
  edtDestUnico_->setObjectName(QStringLiteral("edtbtnCodExDestUnicoPesquisa"));
  edtDestUnico_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDestUnico_));
  edtNomeDestUnico_ = new QLineEdit;
  edtNomeDestUnico_->setObjectName(QStringLiteral("edtNomeDestUnicoPesquisa"));
  edtNomeDestUnico_->setReadOnly(true);
  chkPdv_ = new QCheckBox(QStringLiteral("Filtrar Pdv"));
  chkPdv_->setObjectName(QStringLiteral("chkFiltrarPdv"));
  edtPdv_ = new qv::core::gui::TButtonEdit;
  edtPdv_->setObjectName(QStringLiteral("edtbtnFiltroPdv"));
  edtPdv_->setReadOnly(true);
  grade->addWidget(chkDestUnico_, 4, 0);
  grade->addWidget(edtDestUnico_, 4, 1);
  grade->addWidget(edtNomeDestUnico_, 4, 2, 1, 2);
  grade->addWidget(chkPdv_, 4, 4);
  grade->addWidget(edtPdv_, 4, 5);
  grade->setColumnStretch(3, 1);
  // Inside an existing box layout the filters go above what the base window has put there;
  // otherwise the grid becomes the panel's own layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);
  // The order search runs on the filters above only: the base window's quick filter does not apply.
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  // The label is found by its exact caption, so if the base window words it differently it stays
  // visible.
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  // The number and the other filters exclude each other.
  // The number and the locator each exclude every other filter.
  auto exclusivo = [this](QCheckBox* dono, QLineEdit* editor, QCheckBox* outro) {
    connect(dono, &QCheckBox::toggled, this, [=, this](bool on) {
      editor->setReadOnly(!on);
      if (!on) editor->clear();
      // Switching off ends here, which also stops the chain: unchecking the other boxes below
      // calls their handlers with false, and those only lock and clear their own editors.
      if (!on) return;
      for (auto* c : {chkDestinatario_, chkData_, outro}) c->setChecked(false);
    });
  };
  exclusivo(chkNumero_, edtNumero_, chkLocalizador_);
  exclusivo(chkLocalizador_, edtLocalizador_, chkNumero_);
  // The number and the locator leave no room for a single recipient or a terminal either.
  for (auto* dono : {chkNumero_, chkLocalizador_})
    connect(dono, &QCheckBox::toggled, this, [this](bool on) {
      if (!on) return;
      chkDestUnico_->setChecked(false);
      chkPdv_->setChecked(false);
    });
  // Opens the editor and its button together with the box, and excludes the name filter, the
  // number and the locator. The emission period may stay on beside it.
  connect(chkDestUnico_, &QCheckBox::toggled, this, [this](bool on) {
    edtDestUnico_->setReadOnly(!on);
    edtDestUnico_->Botao()->setEnabled(on);
    if (!on) {
      // Tag holds the person's key, the value Pesquisar filters by; the text is only the code on
      // view. They are cleared together so that no key outlives its code.
      edtDestUnico_->Tag = 0;
      edtDestUnico_->clear();
      edtNomeDestUnico_->clear();
      return;
    }
    for (auto* c : {chkDestinatario_, chkNumero_, chkLocalizador_}) c->setChecked(false);
  });
  // The terminal is picked by the button alone, as its editor is read-only; Tag keeps the chosen
  // terminal's key. It can be combined with the recipient and date filters, but not with the
  // number or the locator.
  connect(chkPdv_, &QCheckBox::toggled, this, [this](bool on) {
    edtPdv_->Botao()->setEnabled(on);
    if (!on) {
      edtPdv_->Tag = 0;
      edtPdv_->clear();
      return;
    }
    for (auto* c : {chkNumero_, chkLocalizador_}) c->setChecked(false);
  });
  // A code typed by hand is resolved directly, while the button below goes through the search
  // window; both end in the same method.
  qv::core::gui::AoInformarCodigo(edtDestUnico_, [this] { PesquisaDestinatarioUnico(false); });
  connect(edtDestUnico_, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaDestinatarioUnico(true); }); });
  connect(edtPdv_, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaPdvFiltro(); }); });
  // toggled is emitted only when a box changes, and these boxes start unchecked, so their locked
  // state has to be set by hand once.
  edtDestUnico_->setReadOnly(true);
  edtDestUnico_->Botao()->setEnabled(false);
  edtPdv_->Botao()->setEnabled(false);
  connect(chkDestinatario_, &QCheckBox::toggled, this, [this](bool on) {
    edtDestinatario_->setReadOnly(!on);
    if (!on) edtDestinatario_->clear();
    if (!on) return;
    chkDestUnico_->setChecked(false);
    chkNumero_->setChecked(false);
    chkLocalizador_->setChecked(false);
  });
  // Switching the period on starts it again at the last 15 days up to today, discarding dates
  // chosen before; switching it off only disables the two editors.
  connect(chkData_, &QCheckBox::toggled, this, [this](bool on) {
    dtInicio_->setEnabled(on);
    dtFim_->setEnabled(on);
    if (on) {
      chkNumero_->setChecked(false);
      chkLocalizador_->setChecked(false);
      dtInicio_->setDate(QDate::currentDate().addDays(-15));
      dtFim_->setDate(QDate::currentDate());
    }
  });
  edtNumero_->setReadOnly(true);
  edtDestinatario_->setReadOnly(true);
  chkData_->setChecked(true);
  // Set again after the box because its handler runs only if the box really changed; the first
  // search thus has the 15-day period in either case.
  dtInicio_->setDate(QDate::currentDate().addDays(-15));
  dtFim_->setDate(QDate::currentDate());
}

// Lays out the data page. Most editors are bound to cdsDados and follow it by themselves; the
// payment and order type buttons, the order discount, the address line and the total with tax
// substitution are not, so loading an order has to fill them explicitly.
void TForm_Cadastro_Pedido::MontaDados() {
  using qv::core::gui::DbDateEdit;
  using qv::core::gui::DbEdit;
  using qv::core::gui::DbLookupCombo;
  using qv::core::gui::EditorLigado;
  auto* pagina = PaginaDados();
  auto* coluna = new QVBoxLayout(pagina);
  coluna->setContentsMargins(4, 4, 4, 4);
  auto* gbDados = new QGroupBox(QStringLiteral("Dados Pedido"));
  gbDados->setObjectName(QStringLiteral("gbDadosPedido"));
  auto* g = new QGridLayout(gbDados);
  g->setVerticalSpacing(4);

  edtDestinatario = EditorLigado<DbEdit>("edtbtnCodDestinatarioPedido", cdsDados, "CODIGOEXTERNO");
  auto* nomeDest = EditorLigado<DbEdit>("edtNomeDestinatario", cdsDados, "NOMEDESTINATARIO");
  nomeDest->setReadOnly(true);
  nomeDestinatario_ = nomeDest;
  auto* numero = EditorLigado<DbEdit>("edtNumeroPedido", cdsDados, "NUMEROPEDIDO");
  numero->setReadOnly(true);
  // A new order's number is drawn when it is saved, so an insert the user cancels uses none up.
  numero->setPlaceholderText(QStringLiteral("Gerado ao salvar"));
  auto* emissao = EditorLigado<DbDateEdit>("edtDataEmissao", cdsDados, "DATAEMISSAO");
  auto* entrega = EditorLigado<DbDateEdit>("edtDataEntrega", cdsDados, "DATAENTREGA");
  edtDataEntrega_ = entrega;
  edtVendedor = EditorLigado<DbEdit>("edtbtnCodFuncionarioPedido", cdsDados, "CODVENDEDOREXTERNO");
  auto* nomeVend = EditorLigado<DbEdit>("edtNomeVendedor", cdsDados, "NOMEVENDEDOR");
  nomeVend->setReadOnly(true);
  nomeVendedor_ = nomeVend;
  lcbRota_ = EditorLigado<DbLookupCombo>("lcbRotaPedido", cdsDados, "CODROTA");
  // The combo shows ROTA and stores CODIGO in the order's CODROTA.
  lcbRota_->SetLookup(&cdsRota, "CODIGO", "ROTA");

  auto* tipoPagamento = new QWidget;
  tipoPagamento->setObjectName(QStringLiteral("rgTipoPagamento"));
  auto* lp = new QHBoxLayout(tipoPagamento);
  lp->setContentsMargins(0, 0, 0, 0);
  rgTipoPagamento_ = new QButtonGroup(this);
  // The button ids are the values stored in AVISTAAPRAZO: 0 for "À Vista" and 1 for "A Prazo".
  // Changing the order of the buttons would change what is saved.
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(i == 0 ? QStringLiteral("À Vista") : QStringLiteral("A Prazo"));
    rgTipoPagamento_->addButton(r, i);
    lp->addWidget(r);
  }
  auto* tipoPedido = new QWidget;
  tipoPedido->setObjectName(QStringLiteral("rgTipoPedido"));
  auto* lt = new QHBoxLayout(tipoPedido);
  lt->setContentsMargins(0, 0, 0, 0);
  rgTipoPedido_ = new QButtonGroup(this);
  // The position in this array is the value stored in TIPOPEDIDO, from 0 for "Venda" to 2 for
  // "Troca"; the search combo counts on the same order.
  const char* tipos[] = {"Venda", "Bonificação", "Troca"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(tipos[i]));
    rgTipoPedido_->addButton(r, i);
    lt->addWidget(r);
  }
  // Not bound to the dataset: the typed value has to pass the discount rules in Soma before the
  // box shows what was accepted.
  edtDescontoPedido_ = new QLineEdit;
  edtDescontoPedido_->setObjectName(QStringLiteral("edtDescontoPedido"));
  edtTransportador_ = EditorLigado<DbEdit>("edtbtnCodTransportadorPedido", cdsDados, "CODTRANSPORTADOREXTERNO");
  BotaoPesquisaPessoa(edtDestinatario, "btnPesquisaDestinatario", kDestinatario.papel, [this] { PesquisaDestinatario(); });
  BotaoPesquisaPessoa(edtVendedor, "btnPesquisaFuncionario", kVendedor.papel, [this] { PesquisaFuncionario(); });
  BotaoPesquisaPessoa(edtTransportador_, "btnPesquisaTransportador", kTransportador.papel,
                      [this] { PesquisaTransportador(); });
  auto* nomeTransp = EditorLigado<DbEdit>("edtNomeTransportador", cdsDados, "NOMETRANSPORTADOR");
  nomeTransp->setReadOnly(true);
  lblEndereco_ = new QLabel;
  lblEndereco_->setObjectName(QStringLiteral("edtDescricaoEndereco"));
  lblEndereco_->setWordWrap(true);
  // The order's totals, each read-only beside its caption; four to a row so seven fit a 1024-pixel screen.
  auto* totais = new QGridLayout;
  totais->setContentsMargins(0, 0, 0, 0);
  totais->setHorizontalSpacing(12);
  // Running cell number of the totals: with four to a row, the seventh total lands in the second
  // row.
  int t = 0;
  const auto total = [&](const char* legenda, QLineEdit* caixa) {
    PoeTotalVenda(*totais, t++, 4, QString::fromUtf8(legenda), caixa, QStringLiteral("Calculado pelos itens do pedido"));
  };
  for (const auto& [legenda, nome, campo] :
       {std::tuple{"Total Bruto", "edtTotalBruto", "VALORBRUTO"}, {"Desc. Total Itens", "edtDescontoItens", "DESCONTOITEM"},
        {"Total Líquido", "edtTotalLiquido", "VALORLIQUIDO"}, {"Total Subst. Trib.", "edtTotalST", "VALORICMSST"}})
    total(legenda, EditorLigado<qv::core::gui::DbNumberEdit>(nome, cdsDados, campo));
  // Net total with the tax substitution: not stored, the sum of the two above.
  edtTotalLiquidoST_ = new QLineEdit;
  edtTotalLiquidoST_->setObjectName(QStringLiteral("edtTotalLiquidoST"));
  qv::core::gui::MostraComoDinheiro(edtTotalLiquidoST_);
  total("Total Liq. Subst. Trib.", edtTotalLiquidoST_);
  total("Total Peso dos itens", EditorLigado<qv::core::gui::DbNumberEdit>("edtPesoTotal", cdsDados, "PESOTOTAL"));
  total("Total Frete", EditorLigado<qv::core::gui::DbNumberEdit>("edtTotalFrete", cdsDados, "VALORFRETE"));

  int l = 0;
  g->addWidget(new QLabel(QStringLiteral("Destinatário")), l, 0);
  g->addWidget(edtDestinatario, l, 1);
  g->addWidget(nomeDest, l, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Número")), l, 5);
  g->addWidget(numero, l, 6);
  ++l;
  g->addWidget(new QLabel(QStringLiteral("Vendedor")), l, 0);
  g->addWidget(edtVendedor, l, 1);
  g->addWidget(nomeVend, l, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Emissão")), l, 5);
  g->addWidget(emissao, l, 6);
  ++l;
  g->addWidget(new QLabel(QStringLiteral("Rota")), l, 0);
  g->addWidget(lcbRota_, l, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Tipo Pagamento")), l, 3);
  g->addWidget(tipoPagamento, l, 4);
  g->addWidget(new QLabel(QStringLiteral("Entrega")), l, 5);
  g->addWidget(entrega, l, 6);
  ++l;
  g->addWidget(new QLabel(QStringLiteral("Tipo Pedido")), l, 0);
  g->addWidget(tipoPedido, l, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Desconto Pedido")), l, 3);
  g->addWidget(edtDescontoPedido_, l, 4);
  ++l;
  g->addWidget(new QLabel(QStringLiteral("Transportador")), l, 0);
  g->addWidget(edtTransportador_, l, 1);
  g->addWidget(nomeTransp, l, 2, 1, 3);
  ++l;
  auto* btnEndereco = new QPushButton(QStringLiteral("Alterar"));
  btnEndereco->setObjectName(QStringLiteral("btnAlteraEnderecoRemetente"));
  g->addWidget(new QLabel(QStringLiteral("Endereço Entrega")), l, 0);
  g->addWidget(lblEndereco_, l, 1, 1, 5);
  g->addWidget(btnEndereco, l, 6);
  ++l;
  g->addLayout(totais, l, 0, 1, 7);
  g->setColumnStretch(2, 1);
  g->setColumnStretch(4, 1);
  coluna->addWidget(gbDados);
  connect(btnEndereco, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { EscolheEnderecoEntrega(); }); });
  // The hints are built when asked for, from what the look-ups kept.
  for (QWidget* w : {static_cast<QWidget*>(nomeDest), static_cast<QWidget*>(nomeVend), static_cast<QWidget*>(lcbRota_)})
    w->installEventFilter(this);

  // "Observação/Envio": the order's note and its shipping data.
  auto* observacao = new QWidget;
  observacao->setObjectName(QStringLiteral("tabObservacao"));
  auto* lo = new QVBoxLayout(observacao);
  lo->addWidget(EditorLigado<qv::core::gui::DbMemo>("mmObservacao", cdsDados, "OBSERVACAO"), 1);
  auto* envio = new QGroupBox(QStringLiteral("Dados Envio"));
  auto* le = new QGridLayout(envio);
  auto* codigoEnvio = EditorLigado<DbEdit>("edtCodigoEnvio", cdsDados, "CODIGOENVIO");
  qv::core::gui::Maiusculas(codigoEnvio);
  le->addWidget(new QLabel(QStringLiteral("Código de Envio")), 0, 0);
  le->addWidget(codigoEnvio, 0, 1);
  le->addWidget(new QLabel(QStringLiteral("Data de Envio")), 0, 2);
  le->addWidget(EditorLigado<DbDateEdit>("edtDataEnvio", cdsDados, "DATAENVIO"), 0, 3);
  le->setColumnStretch(1, 1);
  lo->addWidget(envio);
  // The inherited first tab is renamed and the note's tab placed after it.
  PaginasDados()->setTabText(0, QStringLiteral("Dados Pedido"));
  PaginasDados()->addTab(observacao, QStringLiteral("Observação/Envio"));

  qv::core::gui::AoInformarCodigo(edtDestinatario, [this] { PesquisaDestinatario(); });
  qv::core::gui::AoInformarCodigo(edtVendedor, [this] { PesquisaFuncionario(); });
  qv::core::gui::AoInformarCodigo(edtTransportador_, [this] { PesquisaTransportador(); });
  // idClicked comes from the user's click and not from setChecked, so Novo and Editar can set the
  // buttons without triggering the question about new prices.
  connect(rgTipoPagamento_, &QButtonGroup::idClicked, this, [this](int id) {
    qv::ui::guarded([this, id] {
      if (!EmEdicao(cdsDados)) return;
      // Stored before TrocaTipoPagamento runs, so a recalculation of the lines already works with
      // the new payment type.
      Poe(cdsDados, "AVISTAAPRAZO", Variant(id));
      TrocaTipoPagamento();
    });
  });
  connect(rgTipoPedido_, &QButtonGroup::idClicked, this, [this](int id) {
    if (EmEdicao(cdsDados)) Poe(cdsDados, "TIPOPEDIDO", Variant(id));
  });
  connect(edtDescontoPedido_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      if (!EmEdicao(cdsDados)) return;
      // Text that is no amount counts as a zero discount.
      Poe(cdsDados, "DESCONTO", Variant(Currency::Parse(S(edtDescontoPedido_->text())).value_or(Currency())));
      CalculaDescontoPedido();
      // The box is filled again from the field, because the calculation may have refused the
      // discount and left another value there.
      edtDescontoPedido_->setText(Dinheiro(Moeda(cdsDados.FieldByName("DESCONTO"))));
    });
  });
}

// Describes the lines' panel to the shared sales window, which builds it, and then connects the
// parts particular to the order: the product information and the recalculation while a line is
// typed.
void TForm_Cadastro_Pedido::MontaItens() {
  DescricaoPainelItens d;
  d.titulo = "Itens do Pedido";
  d.nomeGrupo = "gbItensPedido";
  d.colunas = {"ORDEMITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "GRADEDESCRICAO", "DESCRICAOGRADE", "VALORUNITARIO",
               "QUANTIDADE", "DESCONTO", "DESCONTOPEDIDOITEM", "VALORLIQUIDO", "VALORICMSST"};
  d.rotuloPreco = "Preço";
  d.rotuloValor = "Valor Total";
  d.nomeEstoque = "edtQuantEstoqueLocal";
  d.colunasNome = 5;
  // These three columns can be typed over in the grid itself; such a change bypasses the panel and
  // is checked in ItemAlteradoNaGrade instead.
  d.editaveis = {"VALORUNITARIO", "QUANTIDADE", "DESCONTO"};
  auto* g = MontaPainelItens(d);
  auto* btnInfProduto = new QPushButton(QStringLiteral("Inf. Produto"));
  btnInfProduto->setObjectName(QStringLiteral("imgProduto"));
  g->addWidget(btnInfProduto, 0, 5);

  connect(btnInfProduto, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // Without a product on the line there is nothing to show.
      if (cdsItens.FieldByName("CODPRODUTO").AsInteger() <= 0) return;
      TForm_Input_InfProdutoPedido dialogo(this);
      dialogo.Preenche(InfProduto());
      dialogo.exec();
    });
  });
  // Shared by price and quantity, since either one changes the line's total and which of the price
  // and discount editors may be used.
  auto recalcula = [this] {
    qv::ui::guarded([this] {
      // Qt emits editingFinished also when an editor merely loses the focus, for instance as the
      // panel closes. With no line open there is nothing to compute.
      if (!EmEdicao(cdsItens)) return;
      auto item = ItemAtual();
      item.valorUnitario = Currency::Parse(S(edtPrecoProduto_->text())).value_or(Currency());
      item.quantidade = edtQtdProduto_->value();
      const auto editores = HabilitaEditoresItem(item, kPoliticaPedido);
      edtPrecoProduto_->setEnabled(editores.preco);
      edtDescontoItem_->setEnabled(editores.desconto);
      // A closed discount editor shows zero, so no old figure stays in view.
      if (!editores.desconto) edtDescontoItem_->setText(Dinheiro(Currency()));
      CalculaTotalItem(item);
      // The line is in edit here, so this writes the values and leaves it open; SalvarItem or the
      // cancel decides what becomes of it.
      GravaItemAtual(item);
    });
  };
  connect(edtPrecoProduto_, &QLineEdit::editingFinished, this, recalcula);
  connect(edtQtdProduto_, &QDoubleSpinBox::editingFinished, this, recalcula);
  connect(edtDescontoItem_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      if (!EmEdicao(cdsItens)) return;
      auto item = ItemAtual();
      // The text goes in with the quantity and the unit price, and the amount that comes back is
      // what the box shows and the line keeps.
      item.desconto = CalculaDescontoItem(S(edtDescontoItem_->text()), item.quantidade, item.valorUnitario);
      edtDescontoItem_->setText(Dinheiro(item.desconto));
      const auto editores = HabilitaEditoresItem(item, kPoliticaPedido);
      // The price editor follows the new discount at once, because the two are alternatives on a
      // line.
      edtPrecoProduto_->setEnabled(editores.preco);
      CalculaTotalItem(item);
      GravaItemAtual(item);
    });
  });
}

// ---- search ----

bool TForm_Cadastro_Pedido::Pesquisar() {
  // The marking of several orders is left first, since the rows it refers to are about to be
  // replaced.
  SaiMarcacaoVariosPedidos(*this);
  qv::ui::EsperaAberta espera("Pesquisando Pedido(s).");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta q;
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  using qv::core::tcLike;
  // This condition goes into every search, whatever filters are chosen, so the list is limited to
  // the session's company.
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  // The number wins over everything else, then the locator. In both cases the combos are ignored
  // even when they show a choice, so an order can be found whatever its status, type or link.
  if (chkNumero_->isChecked()) {
    if (edtNumero_->text().trimmed().isEmpty()) {
      edtNumero_->setFocus();
      throw AppError("Atenção", "Digite o número do pedido!");
    }
    // Text that is no positive whole number is searched as 0.
    const auto numero = Codigo(edtNumero_->text());
    q.SetFiltroView("NUMEROPEDIDO", qv::core::ftInteger, tcIgual, Variant(numero));
  } else if (chkLocalizador_->isChecked()) {
    if (edtLocalizador_->text().trimmed().isEmpty()) throw AppError("Atenção", "Digite o localizador do pedido!");
    q.SetFiltroView("LOCALIZADOR", qv::core::ftString, tcLike, Variant(S(edtLocalizador_->text())));
  } else {
    if (chkDestinatario_->isChecked()) {
      if (edtDestinatario_->text().trimmed().isEmpty()) throw AppError("Atenção", "Digite o nome do destinatário!");
      q.SetFiltroView("NOMEDESTINATARIO", qv::core::ftString, tcLike, Variant(S(edtDestinatario_->text())));
    }
    if (chkDestUnico_->isChecked()) {
      // The code alone is not enough: a Tag of 0 means that it was not resolved to a person, and
      // the search would have no key to filter by.
      if (edtDestUnico_->text().trimmed().isEmpty() || edtDestUnico_->Tag <= 0)
        throw AppError("Atenção", "Informe o destinatário!");
      q.SetFiltroView("CODDESTINATARIO", qv::core::ftInteger, tcIgual,
                      Variant(static_cast<std::int64_t>(edtDestUnico_->Tag)));
    }
    // A box switched on without a terminal chosen adds no condition and raises no message, unlike
    // the recipient's filters.
    if (chkPdv_->isChecked() && edtPdv_->Tag > 0)
      q.SetFiltroView("CODPDV", qv::core::ftInteger, tcIgual, Variant(static_cast<std::int64_t>(edtPdv_->Tag)));
    if (cmbStatus_->currentIndex() > 0)
      q.SetFiltroView("STATUSPEDIDO", qv::core::ftString, tcIgual,
                      Variant(std::string(cmbStatus_->currentIndex() == 1 ? "N" : "C")));
    if (cmbFinanceiro_->currentIndex() > 0)
      q.SetFiltroView("STATUSFINANCEIRO", qv::core::ftString, tcIgual,
                      Variant(std::string(cmbFinanceiro_->currentIndex() == 1 ? "N" : "R")));
    if (cmbTipo_->currentIndex() > 0)
      q.SetFiltroView("TIPOPEDIDO", qv::core::ftInteger, tcIgual, Variant(cmbTipo_->currentIndex() - 1));
    // The same shift: "Sem Vínculo" searches for 0, "NF-e" for 1 and "NFC-e" for 2, matching the
    // texts in kDocumentos below.
    if (cmbVinculo_->currentIndex() > 0)
      q.SetFiltroView("TIPODOCUMENTO", qv::core::ftInteger, tcIgual, Variant(cmbVinculo_->currentIndex() - 1));
    if (chkData_->isChecked())
      q.SetFiltroView("DATAEMISSAO", qv::core::ftDate, tcBetween, Variant(DeQDate(dtInicio_->date())),
                      Variant(DeQDate(dtFim_->date())));
  }
  // The old list is emptied only now, after the filters have been accepted; a search refused above
  // leaves it on screen.
  if (cdsPesquisa.Active()) cdsPesquisa.EmptyDataSet();
  q.pesquisaPedido(cdsPesquisa);
  // Each row is edited and posted for its two text columns; with the controls disabled the grid
  // does not follow every step.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    static constexpr std::string_view kDocumentos[] = {"Sem Vínculo", "NF-e", "NFC-e"};
    const auto documento = cdsPesquisa.FieldByName("TIPODOCUMENTO").AsInteger();
    cdsPesquisa.Edit();
    Poe(cdsPesquisa, "STATUSANDAMENTO_STR",
        Variant(std::string(TextoStatusAndamento(cdsPesquisa.FieldByName("STATUSANDAMENTO").AsInteger()))));
    // The number is tested before it indexes the table, so a document type outside 0 to 2 shows "
    // - ".
    Poe(cdsPesquisa, "DOCUMENTO_STR",
        Variant(std::string(documento >= 0 && documento <= 2 ? kDocumentos[documento] : " - ")));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// ---- new, edit, save, delete ----

void TForm_Cadastro_Pedido::Novo() {
  // Whatever edit is still open in the header is dropped before the new order takes its place.
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  // A vPedido in place while the data page is on view is what EdicaoPendente reports as unsaved
  // work.
  vPedido = std::make_unique<TPedido>();
  Incluindo = true;
  alteracaoPermitida_ = true;
  // A new order is delivered from today on; an existing one keeps whatever date it has. The
  // editor's lowest date stands for "no date", so that mark is the day before: today stays a date.
  edtDataEntrega_->setMinimumDate(QDate::currentDate().addDays(-1));
  // Editar may have locked the grid for an order that could not be altered; a new order has to
  // open it again.
  gridItens_->setEnabled(true);
  LimpaDados();
  PreencheDadosIniciaisPedido();
  ExibeDadosItem(false);
  DepoisDeDeEditar();
  SetStatus(QStringLiteral("Inserindo"));
}

// Opens the header row of a new order with its starting values. They are written to the dataset
// and, for the parts that are not bound to it, to the widgets as well; the two have to agree.
void TForm_Cadastro_Pedido::PreencheDadosIniciaisPedido() {
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  cdsDados.Append();
  const auto hoje = qv::data::Date::Hoje();
  Poe(cdsDados, "NUMEROPEDIDO", Variant::Null());
  Poe(cdsDados, "DATAEMISSAO", Variant(hoje));
  Poe(cdsDados, "DATAENTREGA", Variant(hoje));
  // Not cancelled, not billed and no stock taken at saving: the states that Editar and Excluir
  // test later all start at "N".
  for (const char* f : {"STATUS", "STATUSFINANCEIRO", "GERARESTOQUEAOSALVAR"}) Poe(cdsDados, f, Variant("N"));
  // "A Prazo" is the default; the button with id 1 is checked further down to match.
  Poe(cdsDados, "AVISTAAPRAZO", Variant(1));
  Poe(cdsDados, "TIPODOCUMENTO", Variant(0));
  Poe(cdsDados, "TIPOPEDIDO", Variant(0));
  for (const char* f : {"VALORBRUTO", "VALORLIQUIDO", "VALORICMSST", "VALORFRETE", "DESCONTO", "DESCONTOITEM"})
    Poe(cdsDados, f, Variant(Currency()));
  Poe(cdsDados, "PESOTOTAL", Variant(0.0));
  // The progress number that the list shows in dark cyan.
  Poe(cdsDados, "STATUSANDAMENTO", Variant(3));
  Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocPEDIDO);
  Poe(cdsDados, "OBSERVACAO", Variant(cfg.Pedido().observacaopadrao()));
  rgTipoPagamento_->button(1)->setChecked(true);
  rgTipoPedido_->button(0)->setChecked(true);
  edtDescontoPedido_->setText(Dinheiro(Currency()));
  lblEndereco_->clear();
  MostraTotais();
}

// Loads the list's order for alteration. An order that may not be altered is still opened, so that
// it can be read: the refusals are collected first and shown at the end, and alteracaoPermitida_
// then blocks the changes.
void TForm_Cadastro_Pedido::Editar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe um pedido para continuar!", TmAdvertencia);
    throw SilentAbort();
  }
  std::vector<std::string> recusas;
  if (cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString() == "R")
    recusas.push_back("Pedido já recebido.\r\nAlteração não permitida.");
  // The reserve without billing is undone before an alteration only while the order is not billed: a billed
  // order's stock is its invoice's.
  const std::string financeiro = cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString();
  // A blank financial status counts as not billed, the same as "N".
  if (cdsPesquisa.FieldByName("GERARESTOQUESALVAR").AsString() == "S" && (financeiro.empty() || financeiro == "N"))
    recusas.push_back("Pedido gerou estoque sem faturamento, para realizar a alteração é necessário o estorno em "
                      "Opções Pedido - Estornar Reserva Sem Faturar.\r\nAlteração não permitida.");
  // Applies to "Bonificação" and "Troca" only: a "Venda" with type 0 is not refused here for being
  // linked to a document.
  if (cdsPesquisa.FieldByName("TIPOPEDIDO").AsInteger() != 0 &&
      cdsPesquisa.FieldByName("TIPODOCUMENTO").AsInteger() != 0)
    recusas.push_back("Pedido já vinculado a um documento fiscal.\r\nAlteração não permitida.");
  qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
  auto pedido = std::make_unique<TPedido>();
  // Lowered before the order is read: the minimum set by Novo is yesterday, and a date editor does
  // not accept a value below its minimum, so an older delivery date would be changed by being
  // shown.
  edtDataEntrega_->setMinimumDate(QDate(1900, 1, 1));
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  // The first column of the list is the order's key, which is why CriaDataSets keeps CODIGO in
  // front.
  if (!pedido->Read(cdsDados, cdsPesquisa.Fields(0).AsString()))
    throw AppError("Registro não localizado", cdsPesquisa.Fields(0).AsString());
  // A read into a dataset runs no read hook: the items come with it here.
  pedido->DepoisDoRead();
  // The object takes over only after the order and its lines were read; if the read fails, vPedido
  // is not replaced by a half-loaded order.
  vPedido = std::move(pedido);
  Incluindo = false;
  LimpaDados();
  cdsDados.Edit();
  Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  qv::core::TClasseBase::ListToClientDataSet(vPedido->ListItem(), cdsItens);
  // The lines as stored are handed over as the old ones before the user can touch them, so that
  // the save has the earlier state beside the new one.
  vPedido->preencheItensOld("TPedidoItem", cdsItens);
  // Has to follow the loading of the lines, as the quantities per product are taken from them for
  // the stock checks.
  PreencheDataSetTempQuantidadeItensAlteracao();
  // Any value but 0 selects "A Prazo", so one of the two buttons is marked whatever was stored.
  rgTipoPagamento_->button(qv::text::Estreito<int>(cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), "AVISTAAPRAZO") == 0 ? 0 : 1)
      ->setChecked(true);
  // Clamped to the three existing buttons: a stored 5 marks "Troca" and a negative value "Venda",
  // so button() finds one in each case.
  rgTipoPedido_->button(std::clamp(qv::text::Estreito<int>(cdsDados.FieldByName("TIPOPEDIDO").AsInteger(), "TIPOPEDIDO"), 0, 2))
      ->setChecked(true);
  edtDescontoPedido_->setText(Dinheiro(Moeda(cdsDados.FieldByName("DESCONTO"))));
  const auto destinatario = cdsDados.FieldByName("CODDESTINATARIO").AsInteger();
  const auto entrega = cdsDados.FieldByName("CODENDERECOENTREGA").AsInteger();
  std::unique_ptr<qv::registers::TPessoaEndereco> endereco;
  // The order's own delivery address goes first, and without one the client's principal address is
  // taken. A delivery address that can no longer be read gives none at all, and MostraEndereco
  // then clears the line.
  if (entrega > 0) {
    endereco = std::make_unique<qv::registers::TPessoaEndereco>();
    if (!endereco->Read(std::to_string(entrega))) endereco.reset();
  } else {
    endereco = qv::registers::TPesquisaEnderecoController::PesquisaEnderecoPrincipal(destinatario);
  }
  // Comes before MostraEndereco because filling the recipient's record clears it first; in the
  // other order the address just written into it would be lost.
  PreencheRecordDadosDestinatario(destinatario);
  PreencheRecordDadosFuncionario(cdsDados.FieldByName("CODVENDEDOR").AsInteger());
  MostraEndereco(endereco.get(), false);
  ExibeDadosItem(false);
  MostraTotais();
  DepoisDeDeEditar();
  Editando();
  // Shown once the order is on screen, so the user sees which order the refusal is about.
  for (const auto& r : recusas) API::Mensagem(r, TmAdvertencia);
  alteracaoPermitida_ = recusas.empty();
  // Stays after ExibeDadosItem(false), which enables the grid for any order.
  gridItens_->setEnabled(alteracaoPermitida_);
}

// Resolves the single recipient of the filter, from the typed code or through the search window.
// Only persons in the "CLIENTE" role are asked for.
void TForm_Cadastro_Pedido::PesquisaDestinatarioUnico(bool porBotao) {
  auto limpa = [this] {
    edtDestUnico_->Tag = 0;
    edtDestUnico_->clear();
    edtNomeDestUnico_->clear();
  };
  const std::int64_t codigo = Codigo(edtDestUnico_->text());
  // Leaving the box empty or with an invalid code clears the filter's person; the button goes on
  // without a code, since the person is chosen in the window.
  if (!porBotao && codigo <= 0) return limpa();
  const auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", codigo, porBotao);
  if (!pessoa) return;
  edtDestUnico_->Tag = pessoa->GetCampo("CODIGO").TryInt64().value_or(0);
  // The code is written back from the record found, so the box, the name and the key in Tag belong
  // to the same person.
  edtDestUnico_->setText(Q(pessoa->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeDestUnico_->setText(Q(pessoa->GetCampo("NOME").AsString()));
}

void TForm_Cadastro_Pedido::PesquisaPdvFiltro() {
  const auto pdv = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TPdv"));
  // Closing the search without a choice keeps the terminal selected before.
  if (!pdv || pdv->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  edtPdv_->Tag = pdv->GetCampo("CODIGO").TryInt64().value_or(0);
  edtPdv_->setText(Q(pdv->GetCampo("DESCRICAO").AsString()));
}

// Run by both saves before anything is copied to vPedido or any batch is opened, so a refusal
// leaves the order on screen exactly as typed.
void TForm_Cadastro_Pedido::VerificaAntesDeGravar() {
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Pedido sem itens!", TmAdvertencia);
    throw SilentAbort();
  }
  // A line still open in the panel is not posted and not in the totals, so saving now would store
  // an order without what the user is typing.
  if (PainelItemAberto()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw SilentAbort();
  }
}

// Saves a new order. Header, lines, billing and the mark on the source document go in one batch:
// either all of them are stored or the order stays on screen to be saved again.
void TForm_Cadastro_Pedido::Incluir() {
  VerificaAntesDeGravar();
  if (!vPedido) vPedido = std::make_unique<TPedido>();
  vPedido->ClientDatasetToObjeto(cdsDados);
  try {
    qv::core::EmLote("TPedido", [this] {
      // After a failed attempt vPedido still holds the lines of that attempt; without this a
      // second save would add them twice.
      vPedido->LimpaItens();
      vPedido->preencheItens("TPedidoItem", cdsItens);
      vPedido->Insere();
      LeFaturamentoNaGravacao(*this, *vPedido);
      // The new order's key is drawn in the save's own request; a quote or consignment it came from
      // names it, so only then is it asked before the commit.
      if ((IncluindoViaOrcamento && vCodigoOrcamento > 0) || (IncluindoViaConsignacao && vCodigoConsignacao > 0))
        MarcaOrigem(vPedido->GetCampo("CODIGO").AsInt64());
    });
  } catch (...) {
    // The keys handed out belong to no row now; a new attempt takes fresh ones.
    vPedido->SetCampo("CODIGO", Variant());
    // The lines' keys live in the dataset too, so they are cleared row by row; the error then goes
    // on to the caller.
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      cdsItens.Edit();
      cdsItens.FieldByName("CODIGO").Clear();
      cdsItens.Post();
    }
    throw;
  }
  // Taken before vPedido is released, as nothing else here holds the new order's key.
  ValorCampoChaveMasterEmEdicao = vPedido->GetCampo("CODIGO").AsInt64();
  // Cleared only after success, so a save that failed still knows its quote or consignment on the
  // next attempt. With ReabreOrigem off, closing the window no longer reopens the source window.
  IncluindoViaOrcamento = IncluindoViaConsignacao = ReabreOrigem = false;
  vCodigoOrcamento = vCodigoConsignacao = 0;
  vPedido.reset();
  LimpaDados();
}

// Saves an existing order in one batch. In contrast to Incluir it needs the object that Editar
// loaded, because that one carries the old lines; a fresh object would not know them.
void TForm_Cadastro_Pedido::Gravar() {
  VerificaAntesDeGravar();
  if (!vPedido) throw AppError("Erro ao Alterar", "Pedido não carregado");
  qv::core::EmLote("TPedido", [this] {
    vPedido->ClientDatasetToObjeto(cdsDados);
    vPedido->preencheItens("TPedidoItem", cdsItens);
    // Checked before Atualiza, so a refusal leaves the batch without the update having been asked
    // for. All the messages are joined into one, one per line.
    if (!vPedido->Valida()) {
      std::string detalhe;
      for (const auto& e : vPedido->Erro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
      throw AppError("Erro ao Alterar", detalhe);
    }
    vPedido->Atualiza();
    LeFaturamentoNaGravacao(*this, *vPedido);
  });
  ValorCampoChaveMasterEmEdicao = vPedido->GetCampo("CODIGO").AsInt64();
  vPedido.reset();
  LimpaDados();
}

// Cancels the list's order after the refusals and the confirmation. The return value tells whether
// it was done; a refusal or a "no" gives false and leaves the list alone.
bool TForm_Cadastro_Pedido::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.Fields(0).IsNull()) {
    API::Mensagem("Informe pedido para continuar!", TmAdvertencia);
    return false;
  }
  const std::string status = cdsPesquisa.FieldByName("STATUS").AsString();
  const std::string financeiro = cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString();
  const auto documento = cdsPesquisa.FieldByName("TIPODOCUMENTO").AsInteger();
  // The first matching reason is the one reported: an order that is both cancelled and billed is
  // refused as cancelled. The financial status "B" is refused like "R".
  const char* recusa = status == "C"                              ? "Pedido já cancelado. Exclusão não permitida."
                       : financeiro == "R" || financeiro == "B"   ? "Pedido já recebido. Finalização não permitida."
                       : status == "F"                            ? "Pedido já finalizado não é possível excluir."
                       : documento == 1 ? "Pedido já capturado por uma NFe. Exclusão não permitida."
                       : documento == 2 ? "Pedido já capturado por uma NFC-e. Exclusão não permitida."
                                        : nullptr;
  if (recusa) {
    API::Mensagem(recusa, TmAdvertencia);
    return false;
  }
  qv::ui::EsperaAberta espera("Excluindo pedido...");
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return false;
  TPedido pedido;
  // The order is read again by its key, since the list holds only some columns and Apagar needs
  // the whole object.
  if (!pedido.Read(cdsPesquisa.Fields(0).AsString())) throw AppError("Registro não localizado");
  // Goods reserved or taken come back through the delete hook.
  pedido.SetCampo("STATUS", "C");
  pedido.SetCampo("GERARESTOQUEAOSALVAR", "N");
  pedido.Apagar();
  // The list is searched again with the current filters, so the order appears in its new state or
  // leaves the list.
  Pesquisar();
  return true;
}

// Tells the caller whether the data page may be reused: true at once when nothing is being typed,
// true after the user agrees and the edit is cancelled, false when the user keeps the order.
bool TForm_Cadastro_Pedido::DescartaDigitacao() {
  if (!Incluindo && !EmEdicao(cdsDados)) return true;
  if (!API::Mensagem("O pedido em digitação ainda não foi gravado e será perdido.\rDeseja continuar?", TmConfirma))
    return false;
  CancelaEdicao();
  return true;
}

void TForm_Cadastro_Pedido::CancelaEdicao() {
  // The open line goes first, while the header it belongs to is still in edit.
  if (PainelItemAberto()) CancelaItem();
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  vPedido.reset();
  // The hand-over ends with the cancel; only the source window's reopening stays, with its kind.
  if (IncluindoViaConsignacao || IncluindoViaOrcamento) reabreConsignacao_ = IncluindoViaConsignacao;
  IncluindoViaOrcamento = IncluindoViaConsignacao = false;
  vCodigoOrcamento = vCodigoConsignacao = 0;
  LimpaDados();
  Incluindo = false;
  SetStatus(QStringLiteral("Sem Operação"));
  PageControl()->setCurrentWidget(AbaPesquisa());
}

bool TForm_Cadastro_Pedido::EdicaoPendente() const {
  // The order counts as pending from the moment it is loaded on the data page, even if no field
  // was changed; what the shared sales window considers pending counts as well.
  return (vPedido && PageControl()->currentWidget() == AbaDados()) || TJanelaDocumentoVenda::EdicaoPendente();
}

void TForm_Cadastro_Pedido::closeEvent(QCloseEvent* e) {
  // The user's answer comes before everything else; a refused close leaves the window and the
  // reopening flag untouched.
  if (!PodeFechar()) {
    e->ignore();
    return;
  }
  if (ReabreOrigem) {
    // Switched off before the source window is created, so it is reopened once at most.
    ReabreOrigem = false;
    // After a cancel the code is already 0 and reabreConsignacao_ decides instead. Neither of them
    // set means that the order came from a quotation.
    const char* origem = vCodigoConsignacao > 0 || reabreConsignacao_ ? "TForm_Cadastro_Consignacao"
                                                                        : "TForm_Cadastro_Orcamento";
    QWidget* janela = nullptr;
    // A window class that is not registered is left out and the close goes on.
    if (qv::core::gui::TRegistroJanelas::Registrada(origem)) API::CriaForm(janela, origem);
  }
  TForm_heranca_cadastro_Ribbon::closeEvent(e);
}

// The quotation or consignment the order came from is marked in the order's own batch, so a failed
// save leaves neither; their records belong to their own windows, which mark them through the class
// registry when they exist in this build.
void TForm_Cadastro_Pedido::NovoPara(const Variant& destinatarioExterno, const Variant& vendedorExterno) {
  // Starts a new order for the client and seller of another document, passing through the same
  // look-ups as codes typed by hand, so that the price table, address and route come along.
  Novo();
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  Poe(cdsDados, "DESTIDENTIFICADO", Variant("S"));
  auto digita = [this](const char* editor, const Variant& valor) {
    // The look-up reads the code from the editor's text and not from the dataset, so it has to be
    // put there as well.
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(editor))) e->setText(QString::fromStdString(valor.AsString()));
  };
  Poe(cdsDados, "CODIGOEXTERNO", destinatarioExterno);
  digita("edtbtnCodDestinatarioPedido", destinatarioExterno);
  PesquisaDestinatario();
  // The seller comes after the client on purpose: the client's look-up may bring the client's
  // usual seller, and the source document's seller has to replace that one.
  Poe(cdsDados, "CODVENDEDOREXTERNO", vendedorExterno);
  digita("edtbtnCodFuncionarioPedido", vendedorExterno);
  PesquisaFuncionario();
}

// Links the source document to the order just inserted. It runs inside the save's batch, so an
// error raised here undoes the order too.
void TForm_Cadastro_Pedido::MarcaOrigem(std::int64_t pedido) {
  if (IncluindoViaOrcamento && vCodigoOrcamento > 0) {
    auto orcamento = qv::core::TRegistroClasses::CriaOuGenerica("TOrcamento");
    // A class without the CODPEDIDO field, or a document that is not found, is skipped and the
    // order is saved without the mark.
    if (orcamento->CampoExiste("CODPEDIDO") && orcamento->Read(std::to_string(vCodigoOrcamento))) {
      // The quote is closed with "C" and points at the order it became.
      orcamento->SetCampo("STATUS", "C");
      orcamento->SetCampo("CODPEDIDO", pedido);
      orcamento->Atualiza();
    }
  }
  if (IncluindoViaConsignacao && vCodigoConsignacao > 0) {
    auto consignacao = qv::core::TRegistroClasses::CriaOuGenerica("TConsignacao");
    if (consignacao->CampoExiste("CODPEDIDO") && consignacao->Read(std::to_string(vCodigoConsignacao))) {
      // A consignment gives one order: another workstation's order made first fails this save whole.
      ConfereStatusConsignacao(vCodigoConsignacao, "", "", "MARCARPEDIDO");
      consignacao->SetCampo("GEROUPEDIDO", "S");
      consignacao->SetCampo("CODPEDIDO", pedido);
      consignacao->Atualiza();
    }
  }
}

// ---- header look-ups ----

// The record of a person of the order, read again by its key (as a read of the record takes it, in
// whatever role), in two halves: the read queued into `lido` (inside a read batch it joins the batch's
// request), then the record filled from what it poured; untouched when there is none.
static void LePessoaPorChave(std::int64_t pessoa, qv::data::DataSet& lido) {
  // Without a key nothing is read and `lido` stays inactive, which the filling half takes as "no
  // person".
  if (pessoa <= 0) return;
  qv::core::TClasseBase p("TPessoa");
  p.SetFiltro("CODIGO", qv::core::tcIgual, Variant(pessoa));
  p.CriaCamposCDS(lido, true);
  p.BDToClientDataset(lido);
}

static void PreencheRecordPessoaLida(TDadosDestinatario& dados, qv::data::DataSet& lido, bool destinatario) {
  if (!lido.Active() || lido.IsEmpty()) return;
  // The read is by key, so a second row would mean that the data shown could be another person's.
  if (lido.RecordCount() > 1)
    throw qv::core::AppError("Leitura de Registro retornou mais de um registro chave!", "Linhas múltiplas!");
  lido.First();
  qv::core::TClasseBase p("TPessoa");
  p.ClientDatasetToObjeto(lido, true);
  // Cleared only after a row is certain to exist; an empty answer leaves the record as it was.
  dados.Limpa();
  dados.PreencheDocumentos(p);
  // The recipient's address is the delivery's, shown apart; the seller's is the person's own.
  if (destinatario) dados.Rota = p.GetCampo("ROTA").AsString();
  else dados.PreencheEndereco(p);
}

// Takes the client from the typed code and carries into the order what depends on it: price table,
// state, the seller if the order has none, route and address, followed by the warning about
// overdue titles. Works only with the header in edit and the recipient not blocked.
void TForm_Cadastro_Pedido::PesquisaDestinatario() {
  if (!EmEdicao(cdsDados)) return;
  if (DestinatarioBloqueado()) return;
  vDadosDestinatario.Limpa(false);
  // Emptied at the start and filled again only when a client is found, so it names the last code
  // that was accepted.
  edtDestinatario->setProperty("codigoAnterior", QString());
  // The seller the client brings and the client's principal address ride in the client's request,
  // found by the server from the typed code: read whether or not they are used below.
  const bool semVendedor = cdsDados.FieldByName("CODVENDEDOR").AsInteger() <= 0;
  qv::data::DataSet vendedorLido, enderecoLido;
  bool lidosJuntos = false;
  const auto achada = PesquisaPessoa(kDestinatario, cdsDados, edtDestinatario, [&](const std::string& cliente) {
    if (semVendedor) {
      // The client's seller column, through the person's own link to it.
      qv::core::TClasseBase modelo("TPessoa");
      // Table and column names come from the class's own field mapping. The result asks for the
      // person whose key is in the seller column of the person whose key is in `cliente`: two
      // nested selects that the server resolves without a round trip for the key.
      const qv::core::TCampos* v = modelo.CampoByName("CODVENDEDOR");
      qv::core::TClasseBase p("TPessoa");
      p.SetFiltroLista("CODIGO", qv::core::tcIn,
                       qv::core::TListaIn::SubConsulta("SELECT " + v->Tabela() + "." + v->NomeBancoDados() + " FROM " +
                                                       v->Tabela() + " WHERE " + v->Tabela() + "." +
                                                       v->CampoLigacao() + " IN (" + cliente + ")"));
      p.CriaCamposCDS(vendedorLido, true);
      p.BDToClientDataset(vendedorLido);
    }
    qv::registers::TPesquisaEnderecoController::LeEnderecoPrincipalDe(cliente, enderecoLido);
    lidosJuntos = true;
  });
  if (!achada) {
    // Without a client there is no price table either; a leftover one would price the next lines
    // for the client before.
    cdsDados.FieldByName("CODIGOPRODUTOPRECO").Clear();
    return;
  }
  const auto& pessoa = *achada;
  // PesquisaProduto and AlterarItem read the price table from here, so a client's special prices
  // apply from the next line on.
  Poe(cdsDados, "CODIGOPRODUTOPRECO", pessoa.GetCampo("CODIGOPRODUTOPRECO"));
  Poe(cdsDados, "UFDESTINATARIO", pessoa.GetCampo("UF"));
  edtDestinatario->setProperty("codigoAnterior", Q(pessoa.GetCampo("CODIGOEXTERNO").AsString()));
  // Without a batch to ride in they are read now, by the client's row: one request.
  const bool trazVendedor = semVendedor && Inteiro(pessoa.GetCampo("CODVENDEDOR")) > 0;
  if (!lidosJuntos)
    qv::core::EmUmPedido([&] {
      if (trazVendedor) LePessoaPorChave(Inteiro(pessoa.GetCampo("CODVENDEDOR")), vendedorLido);
      qv::registers::TPesquisaEnderecoController::LeEnderecoPrincipal(Inteiro(pessoa.GetCampo("CODIGO")), enderecoLido);
    });
  // A seller already on the order is kept: this runs only when the order had none before the
  // look-up and the client has one.
  if (trazVendedor) {
    Poe(cdsDados, "CODVENDEDOR", pessoa.GetCampo("CODVENDEDOR"));
    Poe(cdsDados, "CODVENDEDOREXTERNO", pessoa.GetCampo("CODEXVENDEDOR"));
    Poe(cdsDados, "NOMEVENDEDOR", pessoa.GetCampo("NOMEVENDEDOR"));
    // The seller's hint then tells about the seller the client brought.
    PreencheRecordPessoaLida(vDadosFuncionario, vendedorLido, false);
  }
  const std::int64_t rotaCliente = Inteiro(pessoa.GetCampo("CODROTA"));
  const std::int64_t rotaPedido = cdsDados.FieldByName("CODROTA").AsInteger();
  // An order without a route takes the client's silently. If the order has route 3 and the client
  // 7, the user is asked; if the client has none, a "yes" clears the order's route. Equal routes,
  // or none on either side, ask nothing.
  if (rotaCliente > 0 && rotaPedido <= 0) {
    Poe(cdsDados, "CODROTA", Variant(rotaCliente));
  } else if (rotaCliente != rotaPedido &&
             API::Mensagem("A rota atual diverge da rota do destinatário. Deseja alterá-la?", TmConfirma)) {
    if (rotaCliente > 0) Poe(cdsDados, "CODROTA", Variant(rotaCliente));
    else cdsDados.FieldByName("CODROTA").Clear();
  }
  vDadosDestinatario.PreencheDocumentos(pessoa);
  // The hint's route line shows the recipient's own route.
  vDadosDestinatario.Rota = pessoa.GetCampo("ROTA").AsString();
  // The address object lives only until the end of this statement; that suffices because
  // MostraEndereco copies what it needs into the recipient's record.
  MostraEndereco(qv::registers::TPesquisaEnderecoController::EnderecoPrincipalLido(enderecoLido).get());
  // The setting is tested first, so the overdue titles are not queried for companies that do not
  // want the warning.
  if (ConfiguracaoPedido().avisaTituloVencido &&
      qv::reports::TConsulta().VerificaPessoaPossuiTituloVencido(Inteiro(pessoa.GetCampo("CODIGO"))))
    API::Mensagem("Cliente apresenta títulos financeiros em atraso!", TmAdvertencia);
  // The seller still to give is the order's next field; with one given, the cursor stays where the user
  // took it (the keys typed next are a field's, never a press of "Incluir Item").
  if (cdsDados.FieldByName("CODVENDEDOR").AsInteger() <= 0) edtVendedor->setFocus();
}

void TForm_Cadastro_Pedido::PesquisaFuncionario() {
  if (!EmEdicao(cdsDados)) return;
  // Cleared before the search, so a code that is not found does not leave the earlier seller's
  // data in the hint.
  vDadosFuncionario.Limpa();
  const auto vendedor = PesquisaPessoa(kVendedor, cdsDados, edtVendedor);
  if (!vendedor) return;
  vDadosFuncionario.PreencheDocumentos(*vendedor);
  vDadosFuncionario.PreencheEndereco(*vendedor);
}

void TForm_Cadastro_Pedido::MostraEndereco(const qv::registers::TPessoaEndereco* endereco, bool pais) {
  if (!endereco) {
    lblEndereco_->clear();
    return;
  }
  // The address goes into the same record that the recipient's hint is built from, so the line on
  // the page and the hint tell the same.
  vDadosDestinatario.PreencheEndereco(*endereco, pais);
  lblEndereco_->setText(Q(vDadosDestinatario.DadosFormatado()));
}

void TForm_Cadastro_Pedido::EnderecoEntregaEscolhido(const qv::registers::TPessoaEndereco& endereco) {
  MostraEndereco(&endereco);
}

// Reads and fills in one go, for callers that have no batch of reads to join.
static void PreencheRecordPessoa(TDadosDestinatario& dados, std::int64_t pessoa, bool destinatario) {
  qv::data::DataSet lido;
  LePessoaPorChave(pessoa, lido);
  PreencheRecordPessoaLida(dados, lido, destinatario);
}

void TForm_Cadastro_Pedido::PreencheRecordDadosDestinatario(std::int64_t pessoa) {
  PreencheRecordPessoa(vDadosDestinatario, pessoa, true);
}

void TForm_Cadastro_Pedido::PreencheRecordDadosFuncionario(std::int64_t pessoa) {
  PreencheRecordPessoa(vDadosFuncionario, pessoa, false);
}

// A header field of the order shown, 0 when there is none.
std::int64_t TForm_Cadastro_Pedido::CampoCabecalho(const char* campo) const {
  // A header being appended is not posted yet and still counts as empty, so the edit state is
  // tested as well; otherwise a new order would show no hints.
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && !EmEdicao(cdsDados))) return 0;
  return cdsDados.FieldByName(campo).AsInteger();
}

std::string TForm_Cadastro_Pedido::HintDestinatario() const {
  return qv::vendas::HintDestinatario(vDadosDestinatario, CampoCabecalho("CODDESTINATARIO"));
}

std::string TForm_Cadastro_Pedido::HintFuncionario() const {
  return qv::vendas::HintFuncionario(vDadosFuncionario, CampoCabecalho("CODVENDEDOR"));
}

// Looks the order's route up in the list loaded at the opening. No route, an empty list or a route
// missing from it gives an empty hint.
std::string TForm_Cadastro_Pedido::HintRota() const {
  const std::int64_t rota = CampoCabecalho("CODROTA");
  if (rota == 0) return {};
  // Locate moves the dataset's cursor and so is not const; the rows themselves are not changed.
  auto& rotas = const_cast<qv::data::DataSet&>(cdsRota);
  if (!rotas.Active() || !rotas.Locate("CODIGO", {Variant(rota)})) return {};
  // The description is taken from DESCRICAOROTA when the list has that column and from DESCRICAO
  // otherwise.
  const auto* descricao = rotas.FindField("DESCRICAOROTA");
  if (!descricao) descricao = rotas.FindField("DESCRICAO");
  return descricao ? descricao->AsString() : std::string();
}

bool TForm_Cadastro_Pedido::eventFilter(QObject* o, QEvent* e) {
  // The text is renewed at the moment Qt asks for the tooltip and the event is then passed on, so
  // the tooltip that opens shows the current person or route.
  if (e->type() == QEvent::ToolTip) {
    auto* w = static_cast<QWidget*>(o);
    if (o == nomeDestinatario_) w->setToolTip(Q(HintDestinatario()));
    else if (o == nomeVendedor_) w->setToolTip(Q(HintFuncionario()));
    else if (o == lcbRota_) w->setToolTip(Q(HintRota()));
  }
  return TJanelaDocumentoVenda::eventFilter(o, e);
}

void TForm_Cadastro_Pedido::PesquisaTransportador() {
  if (!EmEdicao(cdsDados)) return;
  PesquisaPessoa(kTransportador, cdsDados, edtTransportador_);
}

// Offers to price the lines again for the payment type just stored. Without lines there is no
// question, and a "no" keeps the prices as they are.
void TForm_Cadastro_Pedido::TrocaTipoPagamento() {
  if (cdsItens.IsEmpty() || !API::Mensagem("Deseja atualizar os valores de venda?", TmConfirma)) return;
  qv::ui::EsperaAberta espera("Recalculando pedido!");
  RecalculaPrecosItens();
  // Needed after the new prices, as the header totals and the shared order discount still reflect
  // the old ones.
  Soma();
}

// ---- totals ----

ItemPreco TForm_Cadastro_Pedido::ItemAtual() const { return LeItemVenda(cdsItens, "DESCONTOPEDIDOITEM"); }

// Writes the calculated line back and respects who opened it: a line already in edit stays open
// for its panel to post or cancel, and one that was only selected is opened and posted here.
void TForm_Cadastro_Pedido::GravaItemAtual(const ItemPreco& i) {
  const bool posta = !EmEdicao(cdsItens);
  if (posta) cdsItens.Edit();
  EscreveItemVenda(cdsItens, i, "DESCONTOPEDIDOITEM");
  if (posta) cdsItens.Post();
  if (lblValorItem_) lblValorItem_->setText(Dinheiro(i.valorLiquido));
}

// Adds up the posted lines and writes the totals to the header. It does nothing while a line is
// open, so callers have to post the line before they call it.
void TForm_Cadastro_Pedido::Soma() {
  // A header being appended counts as a row.
  if (EmEdicao(cdsItens) || (cdsDados.IsEmpty() && !EmEdicao(cdsDados))) return;
  TotaisPedido t;
  const auto aviso = SomaItens(t, kPoliticaPedido);
  AplicaTotais(t);
  // The totals are stored first; a warning from the sum then sets the discount box to zero and is
  // shown, over figures that are already consistent.
  if (aviso) {
    edtDescontoPedido_->setText(Dinheiro(Currency()));
    API::Mensagem(aviso->mensagem, TmAdvertencia);
  }
}

// The weight is written here, apart from the money totals that the shared window stores.
void TForm_Cadastro_Pedido::AplicaTotais(const TotaisPedido& t) {
  GravaTotais(t);
  Poe(cdsDados, "PESOTOTAL", Variant(t.pesoTotal));
  MostraTotais();
}

void TForm_Cadastro_Pedido::CalculaDescontoPedido() {
  // Without a gross total there is nothing to share the discount over, so no sum is made and the
  // typed value simply stays in DESCONTO.
  if (!EmEdicao(cdsDados) || Moeda(cdsDados.FieldByName("VALORBRUTO")) <= 0) return;
  Soma();
}

// ---- items ----

void TForm_Cadastro_Pedido::ExibeDadosItem(bool exibe) {
  gbDadosItem_->setVisible(exibe);
  // An opened line starts with the price free and the discount closed. AlterarItem sets both again
  // afterwards, according to the discount the line has.
  edtPrecoProduto_->setEnabled(exibe);
  edtDescontoItem_->setEnabled(!exibe);
  btnSalvarItem_->setVisible(exibe);
  btnCancelarItem_->setVisible(exibe);
  gridItens_->setEnabled(!exibe);
  // Found by name without a null test, so the group created in MontaDados must keep this object
  // name.
  findChild<QGroupBox*>(QStringLiteral("gbDadosPedido"))->setEnabled(!exibe);
  btnIncluirItem_->setVisible(!exibe);
  btnAlterarItem_->setVisible(!exibe);
  btnExcluirItem_->setVisible(!exibe);
}

void TForm_Cadastro_Pedido::LimpaDadosProduto() {
  TJanelaDocumentoVenda::LimpaDadosProduto();
  // Otherwise the weight of the last product would be counted for the next line.
  pesoProduto_ = 0;
}

QString TForm_Cadastro_Pedido::TextoEstoque() const { return edtEstoque_->text(); }

// Opens the selected line in the panel. The product is looked up again for its weight and its
// information, while the price and discount stay those of the line.
void TForm_Cadastro_Pedido::AlterarItem() {
  if (cdsItens.IsEmpty()) return;
  if (cdsDados.FieldByName("CODDESTINATARIO").AsInteger() <= 0) {
    API::Mensagem("Informe o cliente para Continuar!", TmAdvertencia);
    return;
  }
  const auto item = AbreItemSelecionado();
  // The product's figures for the information dialog and its weight, without touching the row's prices.
  cdsProduto.Close();
  cdsProduto.ClearFieldDefs();
  // A price table below zero is passed as 0.
  const std::int64_t tabela = std::max<std::int64_t>(cdsDados.FieldByName("CODIGOPRODUTOPRECO").AsInteger(), 0);
  qv::registers::TProduto::PesquisaProduto(item.codigoExterno, tabela, cdsProduto);
  // If the product is no longer found, the line can still be altered but counts with weight 0.
  pesoProduto_ = cdsProduto.IsEmpty() ? 0 : cdsProduto.FieldByName("PESO").AsFloat();
  // Price and discount exclude each other on a line: with a discount of 5,00 the discount editor
  // is open and the price closed, and without any discount it is the other way round.
  edtPrecoProduto_->setEnabled(item.desconto <= 0);
  edtDescontoItem_->setEnabled(item.desconto > 0);
  edtQtdProduto_->setFocus();
}

void TForm_Cadastro_Pedido::Estoque(std::int64_t produto, std::int64_t grade) {
  // What the order's lines already take of the product is passed along, so that the figure shown
  // is what is left for this line.
  const auto livre = EstoqueParaVenda(produto, grade, QuantidadeProdutoPedido(produto));
  MostraEstoque(livre);
}

void TForm_Cadastro_Pedido::PesquisaProduto() {
  // Declared here and opened by the look-up, so that the wait lasts until this method ends and not
  // just until the look-up returns.
  std::optional<qv::ui::EsperaAberta> espera;
  if (!ConsultaProdutoDigitado(espera)) return;
  const std::int64_t tabela = cdsDados.FieldByName("CODIGOPRODUTOPRECO").AsInteger();
  const std::int64_t produto = cdsItens.FieldByName("CODPRODUTO").AsInteger();
  const auto& p = cdsProduto;
  ProdutoConsultado consultado = ProdutoConsultadoDe(p);
  if (p.FieldByName("GRADE").AsString() == "S") {
    // Giving up the choice of the grade stops here, before any price is written to the line.
    if (!EscolheGrade(produto, consultado)) return;
  } else {
    // A product without grades may replace one that had them on the same line, so the earlier
    // grade is removed.
    cdsItens.FieldByName("GRADE").Clear();
    cdsItens.FieldByName("GRADEDESCRICAO").Clear();
  }
  const int prazo = qv::text::Estreito<int>(cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), "AVISTAAPRAZO");
  // The price depends on the client's table and on the payment type, which is why changing the
  // type later offers a recalculation.
  const auto preco = PrecoItemConsultado(consultado, tabela, prazo);
  // Both prices start as the one just found; the user's typing afterwards goes into VALORUNITARIO.
  Poe(cdsItens, "VALORUNITARIO", Variant(preco.valorUnitario));
  Poe(cdsItens, "VALORUNITARIOATUAL", Variant(preco.valorUnitario));
  Poe(cdsItens, "CUSTOUNITARIO", Variant(preco.custoUnitario));
  Poe(cdsItens, "PERCDESCMXM", p.FieldByName("PERCDESCONTOMAXIMO").Value());
  Poe(cdsItens, "PERCACRECMXM", p.FieldByName("PERCACRESCIMOMINIMO").Value());
  // The tax fields have the same names in the product's answer and in the line, so they are copied
  // one to one.
  for (const char* f : {"CODCST", "CODCSOSN", "PERCENTUALREDBC", "PERREDUCAOZERADA", "MVA"})
    Poe(cdsItens, f, p.FieldByName(f).Value());
  pesoProduto_ = p.FieldByName("PESO").AsFloat();
  Estoque(produto, cdsItens.FieldByName("GRADE").AsInteger());
  lblNomeProduto_->setText(Q(p.FieldByName("NOMEPRODUTO").AsString()));
  edtPrecoProduto_->setText(Dinheiro(preco.valorUnitario));
  AplicaUnidade(p.FieldByName("CODUNIDADESAIDA").AsInteger());
  // The quantity the look-up gave the line: the one typed before the product, or 1.
  edtQtdProduto_->setValue(cdsItens.FieldByName("QUANTIDADE").AsFloat());
  edtDescontoItem_->setText(Dinheiro(Currency()));
  // The line is read back after all its fields are set, so that the total uses the new price
  // together with the quantity already there.
  auto item = ItemAtual();
  CalculaTotalItem(item);
  GravaItemAtual(item);
  // A new product has no discount yet, so the price is the open editor. Its text is selected, and
  // typing replaces the suggested price.
  edtPrecoProduto_->setEnabled(true);
  edtDescontoItem_->setEnabled(false);
  edtPrecoProduto_->setFocus();
  edtPrecoProduto_->selectAll();
}

// Turns the last product looked up into pairs of caption and text for the information dialog. A
// figure that does not apply becomes an empty text and not a zero; with no product the list is
// empty.
std::vector<std::pair<std::string, std::string>> TForm_Cadastro_Pedido::InfProduto() const {
  if (cdsProduto.IsEmpty()) return {};
  const auto& p = cdsProduto;
  const std::string fator = p.FieldByName("FATORMULTDIV").AsString();
  // Only M and D, in either case, count as a factor; with anything else the three rows about the
  // factor stay blank.
  const bool temFator = fator == "M" || fator == "m" || fator == "D" || fator == "d";
  const double preco = MoedaDe(p.FieldByName("PRECO").Value()).ToDouble();
  const auto inicio = p.FieldByName("INICIOPROMOCAO").Value();
  std::string periodo, promocional;
  // A start date up to 01/01/1970 counts as no promotion. A promotion without an end shows its
  // start and " a ".
  if (!inicio.IsEmptyOrNull() && inicio.AsDate() > qv::data::Date(1970, 1, 1)) {
    const auto fim = p.FieldByName("FINALPROMOCAO").Value();
    periodo = inicio.AsDate().Formata("dd/mm/yyyy") + " a " +
              (fim.IsEmptyOrNull() ? "" : fim.AsDate().Formata("dd/mm/yyyy"));
    const double v = MoedaDe(p.FieldByName("VALOR_PROMOCIONAL").Value()).ToDouble();
    // Unless the mark is "N", the promotional value is a percentage off: a price of 50 with 10
    // shows 45,00. With "N" it is the price itself and shows 10,00.
    promocional = Fixo(p.FieldByName("DESCPERCENTPROMOCIONAL").AsString() != "N" ? preco - preco * v / 100 : v);
  }
  return {{"Quantidade Atual", Fixo(p.FieldByName("QUANT_ATUAL").AsFloat())},
          {"Fator Mult/Div", temFator ? (fator == "M" || fator == "m" ? "Multiplicador" : "Divisor") : ""},
          {"Fator", temFator ? Fixo(p.FieldByName("FATOR").AsFloat()) : ""},
          {"Valor Venda", Fixo(preco)},
          {"Valor Venda com Fator", temFator ? Fixo(p.FieldByName("FATOR").AsFloat() * preco) : ""},
          {"Desconto Máximo", Fixo(p.FieldByName("PERCDESCONTOMAXIMO").AsFloat()) + " % "},
          {"Acréscimo Máximo", Fixo(p.FieldByName("PERCACRESCIMOMINIMO").AsFloat()) + " % "},
          {"Período Promocional", periodo},
          {"Valor Promocional", promocional},
          {"Valor de Custo", Fixo(MoedaDe(p.FieldByName("PRECO_CUSTO").Value()).ToDouble())},
          {"Peso", Fixo(p.FieldByName("PESO").AsFloat(), 3)},
          {"Quantidade Mínima", Fixo(p.FieldByName("QUANT_MINIMA").AsFloat())},
          {"Código Barras", p.FieldByName("CODIGOBARRAS").AsString()}};
}

// Checks and posts the line of the panel. A refusal returns with the line still open, so the user
// can correct it; only an accepted line is counted, summed and closed.
void TForm_Cadastro_Pedido::SalvarItem() {
  if (!EmEdicao(cdsItens)) return;
  auto item = ItemAtual();
  // Price and quantity are taken from the editors again, so the line is saved with what they show
  // at this moment.
  item.valorUnitario = Currency::Parse(S(edtPrecoProduto_->text())).value_or(Currency());
  item.quantidade = edtQtdProduto_->value();
  // Exactly the free stock may still be sold: with 5 free, a quantity of 5 passes and 6 is
  // refused.
  if (ConfiguracaoPedido().bloqueiaEstoqueNegativo && item.quantidade > estoqueMostrado_) {
    edtQtdProduto_->setFocus();
    API::Mensagem("Sistema bloqueado para venda de produtos com estoque negativo.\r\nEstoque Atual do produto " +
                      S(edtEstoque_->text()),
                  TmErro);
    return;
  }
  // While the discount editor is closed its text is not read, and the line keeps the discount it
  // has.
  if (edtDescontoItem_->isEnabled())
    item.desconto = CalculaDescontoItem(S(edtDescontoItem_->text()), item.quantidade, item.valorUnitario);
  const auto produto = cdsItens.FieldByName("CODPRODUTO").AsInteger();
  if (ItemRecusado(item, produto)) return;
  const bool mei = EmpresaRegimeMei();
  // The weight on the product is per unit: 0,5 with a quantity of 4 gives a line weight of 2.
  item.pesoTotal = pesoProduto_ * item.quantidade;
  GravaItemAtual(item);
  // A new row follows the posted ones.
  if (!AlterandoItem) Poe(cdsItens, "ORDEMITEM", Variant(cdsItens.RecordCount() + 1));
  Poe(cdsItens, "CANCELADO", Variant("N"));
  // Decided when the line is created, from the company's tax regime; altering the line later keeps
  // the mark it got then.
  if (!AlterandoItem) Poe(cdsItens, "ALTERA_ESTOQUE", Variant(mei ? "S" : "N"));
  // Remembered while the line is still the current one, to find it again after the sum.
  const int ordem = qv::text::Estreito<int>(cdsItens.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  // Adds the whole quantity, so the map must not contain this line while it is open in the panel;
  // otherwise an altered line would be counted twice.
  quantidades_[produto] += item.quantidade;
  // Has to come before Soma, which returns without summing while a line is in edit.
  cdsItens.Post();
  Soma();
  LimpaDadosProduto();
  ExibeDadosItem(false);
  AlterandoItem = false;
  PosicionaItem(ordem);
  btnIncluirItem_->setFocus();
}

// A price, quantity or discount typed into the grid passes the checks of the item panel: the
// product's limits and, when the company forbids it, stock below zero; refused, the cell gets its
// old value back. Accepted, the order is priced and summed again.
void TForm_Cadastro_Pedido::ItemAlteradoNaGrade(int linha, const std::string& campo, const Variant& anterior) {
  if (linha < 0 || linha >= cdsItens.RecordCount()) return;
  // The grid counts its rows from 0 and the dataset its records from 1.
  cdsItens.SetRecNo(linha + 1);
  const auto produto = cdsItens.FieldByName("CODPRODUTO").AsInteger();
  auto item = ItemAtual();
  // The row already holds the new value, so the old quantity is known only from `anterior`. For a
  // price or discount the quantity did not change, and the difference used further down is 0.
  const double antes = campo == "QUANTIDADE" ? anterior.TryDouble().value_or(0) : item.quantidade;
  std::optional<std::string> recusa;
  // An empty text means a refusal without a message: the cell simply returns to its old value when
  // the order is not open for alteration.
  if (!EmEdicao(cdsDados) || !alteracaoPermitida_) recusa = std::string();
  // Only an increase is tested against the stock; lowering a quantity is accepted even if the
  // product has run out.
  if (!recusa && campo == "QUANTIDADE" && item.quantidade > antes && ConfiguracaoPedido().bloqueiaEstoqueNegativo) {
    // What is free is the principal location's stock less the order's other rows of the product.
    Estoque(produto, cdsItens.FieldByName("GRADE").AsInteger());
    // The quantities still include this row's old value, so it is added back: with 2 free and the
    // row going from 3 to 6, 2 + 3 = 5 is available and 6 is refused.
    const double livre = estoqueMostrado_ + antes;
    if (item.quantidade > livre)
      recusa = "Sistema bloqueado para venda de produtos com estoque negativo.\r\nEstoque Atual do produto " +
               S(Quantidade(livre));
  }
  if (!recusa) {
    HabilitaEditoresItem(item, kPoliticaPedido);
    if (auto r = ValidaItem(item, produto)) recusa = r->mensagem;
  }
  if (recusa) {
    // The row is selected again before the old value is written, so that it goes back into the
    // cell it came from.
    cdsItens.SetRecNo(linha + 1);
    cdsItens.Edit();
    cdsItens.FieldByName(campo).SetValue(anterior);
    cdsItens.Post();
    // The model is reloaded so that the grid shows the restored value.
    modeloItens_->Recarrega();
    if (!recusa->empty()) API::Mensagem(*recusa, TmAdvertencia);
    return;
  }
  // Only the difference is added, since the old quantity of the row is already counted.
  quantidades_[produto] += item.quantidade - antes;
  // The weight is scaled from the row itself, as the product is not looked up here: 2 units
  // weighing 3 become 7,5 for 5 units. From an old quantity of 0 no unit weight can be derived,
  // and the weight stays.
  if (antes > 0) item.pesoTotal = item.pesoTotal / antes * item.quantidade;
  // The row is not in edit at this point, so this posts it, as Soma requires.
  GravaItemAtual(item);
  Soma();
  PosicionaItem(static_cast<int>(item.ordem));
}

// Selects the line with this number, or the last one when the number no longer exists, as after
// removing the final line.
void TForm_Cadastro_Pedido::PosicionaItem(int ordem) {
  if (!cdsItens.Locate("ORDEMITEM", {Variant(ordem)})) cdsItens.Last();
}

void TForm_Cadastro_Pedido::ExcluirItem() {
  const int ordem = RemoveItemSelecionado();
  // 0 means that no line was removed, so totals and selection stay as they are.
  if (ordem == 0) return;
  Soma();
  PosicionaItem(ordem);
}

}  // namespace qv::vendas
