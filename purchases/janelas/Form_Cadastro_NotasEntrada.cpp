#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"

#include "platform/text/Inteiro.h"
#include "purchases/janelas/CamposNotaEntrada.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <utility>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/data/Mapeamento.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EscolhaGrade.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/janelas/FormaPagamentoNFe.h"
#include "platform/data/DateTime.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "purchases/ImpressaoNotaEntrada.h"
#include "purchases/NotaEntrada.h"
#include "purchases/VinculoProduto.h"
#include "purchases/calc/CalculoEntrada.h"
#include "purchases/janelas/DialogosNotaEntrada.h"
#include "purchases/janelas/Form_Input_Divergencia_PedidoCompra_NotaEntrada.h"
#include "reports/Consulta.h"
#include "reports/framework/VisualizadorRelatorio.h"

namespace qv::compras {

using qv::core::AppError;
using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Date;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kAbaItem = "Dados do item";
constexpr const char* kAbaIbsCbs = "Totais IBS/CBS/IS";
constexpr const char* kAbaInformacoes = "Informações Adicionais";
constexpr const char* kAbaReferencia = "Referência NFe";
constexpr const char* kAbaForma = "Dados Forma Pagamento";
constexpr const char* kCamposInvalidos =
    "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:";

using namespace campos;
// Two decimals by the ABNT rule, as every rounded amount of the invoice.
Currency Arredonda(Currency v) { return Currency::ArredondaAbnt(v.Raw(), Currency::kEscala); }

std::chrono::year_month_day Ymd(const Date& d) {
  using namespace std::chrono;
  return year_month_day(year(d.Ano()), month(static_cast<unsigned>(d.Mes())), day(static_cast<unsigned>(d.Dia())));
}
Date DeYmd(std::chrono::year_month_day d) {
  return Date(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
              static_cast<int>(static_cast<unsigned>(d.day())));
}
Date DeQDate(const QDate& d) { return Date(d.year(), d.month(), d.day()); }
std::optional<Date> DataDe(const Variant& v) {
  if (v.IsEmptyOrNull()) return std::nullopt;
  if (const auto* d = v.Get<Date>()) return *d;
  if (const auto* dt = v.Get<qv::data::DateTime>()) return dt->GetDate();
  return Date::Parse(v.AsString());
}

// Fixed rows of a list: code and text.
void Lista(DataSet& cds, qv::core::TFieldType tipoCodigo, const char* campoCodigo,
           std::initializer_list<std::pair<Variant, const char*>> linhas) {
  cds.Close();
  cds.ClearFieldDefs();
  cds.AddFieldDef(campoCodigo, tipoCodigo, tipoCodigo == qv::core::ftString ? 2 : 0);
  cds.AddFieldDef("DESCRICAO", qv::core::ftString, 200);
  cds.CreateDataSet();
  for (const auto& [codigo, texto] : linhas) {
    cds.Append();
    cds.FieldByName(campoCodigo).SetValue(codigo);
    cds.FieldByName("DESCRICAO").SetValue(Variant(texto));
    cds.Post();
  }
  cds.First();
}

// The fields a window dataset has beside the record's.
void Extras(DataSet& cds, std::initializer_list<std::pair<const char*, qv::core::TFieldType>> campos) {
  for (const auto& [nome, tipo] : campos)
    if (!cds.FindField(nome)) cds.AddFieldDef(nome, tipo, tipo == qv::core::ftString ? 200 : 0);
}

void Registro(DataSet& cds, const char* classe,
              std::initializer_list<std::pair<const char*, qv::core::TFieldType>> extras = {}) {
  cds.Close();
  cds.ClearFieldDefs();
  qv::core::TClasseBase(classe).CriaCamposCDS(cds, true);
  cds.Close();
  Extras(cds, extras);
  cds.CreateDataSet();
}


// The emitter's CNPJ field of an access key (positions 7 to 20), letters of an alphanumeric CNPJ kept.
std::string CnpjDaChave(const std::string& chave) { return chave.size() >= 20 ? chave.substr(6, 14) : std::string(); }
// The supplier's document as the key carries it: CNPJ as it is, a CPF left-padded to 14.
std::string DocumentoNaChave(const std::string& documento) {
  std::string d;
  for (char c : documento)
    if (std::isalnum(static_cast<unsigned char>(c))) d += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return d.size() < 14 && !d.empty() ? std::string(14 - d.size(), '0') + d : d;
}

}  // namespace

TForm_Cadastro_NotasEntrada::TForm_Cadastro_NotasEntrada(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(kJanela));
  setWindowTitle(QStringLiteral("Entrada de Notas"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);
  qv::core::gui::EnterComoTab(this);
  if (auto* dao = qv::core::TDAOConexao::Instancia())
    CFOPIndustrializacao = qv::text::Apara(dao->CampoEmpresa("TIPOEMPRESA")) == "1";
  // An imported supplier file goes on only once its items agree with the purchase orders they cite.
  conferePedidoCompra_ = [this](const std::string& caminho, const NFeFornecedor&) {
    return ComparaPedidoCompraNota(ItensPedidoCompraDoXml(caminho), caminho, this);
  };
  CriaDataSets();
  // A location or cost centre registered while the entry is open can be chosen at once.
  auto* raiz = new QVBoxLayout(this);
  MontaRibbon();
  // Folds what a narrow window has no room for, as every ribbon does.
  raiz->addWidget(qv::ui::RibbonTab::wrap(findChild<QWidget*>(QStringLiteral("dxRibbon1"))));
  abas_ = new QTabWidget;
  abas_->setObjectName(QStringLiteral("cxPageControl1"));
  abas_->tabBar()->hide();
  raiz->addWidget(qv::ui::scrolling(abas_), 1);
  MontaPesquisa();
  MontaDados();
  // Lists of long texts (CFOP descriptions) must not widen the window past a small screen.
  for (auto* c : findChildren<QComboBox*>()) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
  }
  MostraBarras();
  LimpaFiltroPesquisa();
  // The delete's open-title question is asked by this window's user.
  TNotaEntrada::SetConfirmacao([](const std::string& p) { return API::Mensagem(p, TmConfirma); });
}

TForm_Cadastro_NotasEntrada::~TForm_Cadastro_NotasEntrada() {
  for (auto* m : {modeloPesquisa_.get(), modeloItens_.get(), modeloLotes_.get(), modeloContas_.get(), modeloFormas_.get()})
    if (m) m->Desliga();
  qv::core::gui::DesligaEditores(this);
}

// ---------------------------------------------------------------- datasets and lists

void TForm_Cadastro_NotasEntrada::CriaDataSets() {
  using namespace qv::core;
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"NUMERONF", ftInteger, 0, "Número"},
                                           {"DATAEMISSAO", ftDate, 0, "Data Emissão"},
                                           {"DATAENTRADA", ftDate, 0, "Data Entrada"},
                                           {"NOMEFORNECEDOR", ftString, 60, "Fornecedor"},
                                           {"TOTALPRODUTOS", ftCurrency, 0, "Total Produtos"},
                                           {"TOTALNOTA", ftCurrency, 0, "Total Nota"},
                                           {"CFOP", ftString, 5, "Cfop"}});
  Registro(cdsDados, "TNotaEntrada",
           {{"CODCENTROCUSTOFORN", ftInteger}, {"UFFORNECEDOR", ftString}, {"CODPLANOCONTAFOR", ftInteger},
            {"CODIGOPLANOCONTAFOR", ftString}, {"NOMEPLANOCONTAFOR", ftString}, {"CODIGOEXAJAAPURACAO", ftString}});
  Registro(cdsItens, "TNotaEntradaItem",
           {{"VALORTOTAL", ftCurrency}, {"CODIGOEXAJAAPURACAO", ftString}, {"CUSTOITEM", ftCurrency},
            {"MARKUPCALCULADO", ftCurrency}, {"LOCALIZADOVINCULO", ftString}, {"INSEREVINCULOPRODUTO", ftString},
            {"PRODUTOGRADE", ftString}, {"ESTOQUEATUAL", ftFloat}, {"GRADEDESCRICAO", ftString}});
  cdsItens.Close();
  for (const auto& [nome, tipo] : campos::kCamposXmlItem)
    if (!cdsItens.FindField(nome)) cdsItens.AddFieldDef(nome, tipo, tipo == ftString ? 120 : 0);
  cdsItens.CreateDataSet();
  // The display columns the grid shows beside the record's, captioned as the single-item dialog names them.
  cdsItens.FieldByName("CUSTOITEM").DisplayLabel = "Custo";
  cdsItens.FieldByName("MARKUPCALCULADO").DisplayLabel = "Markup";
  // A markup is a rate over the cost, not an amount: "166,67", never "R$ 166,67".
  cdsItens.FieldByName("MARKUPCALCULADO").DisplayFormat = "#,##0.00";
  // The window's own flags read as the record's do, "Sim" or "Não".
  for (const char* flag : {"LOCALIZADOVINCULO", "INSEREVINCULOPRODUTO", "PRODUTOGRADE"})
    cdsItens.FieldByName(flag).SimNao = true;
  Registro(cdsItemRastreabilidade, "TNotaEntradaItemRastreabilidade", {{"QUANTIDADEENTRADA", ftFloat}});
  cdsItemRastreabilidade.FieldByName("QUANTIDADEENTRADA").DisplayLabel = "Qtde Entrada";
  qv::core::gui::DefineGrade(cdsEstoqueProduto, {{"CODLOCALESTOQUE", ftInteger, 0, "CODLOCALESTOQUE", false},
                                                 {"NOMELOCALESTOQUE", ftString, 20, "Local"},
                                                 {"QUANTIDADE", ftFloat, 0, "Quantidade"}});
  Registro(cdsContasPagar, "TTituloPagar",
           {{"CODIGOEXTERNO", ftInteger}, {"NOMEFORNECEDOR", ftString}, {"CODEXFORNECEDOR", ftInteger},
            {"NOMECENTROCUSTO", ftString}, {"NOMEPLANOCONTA", ftString}, {"CODIGOPLANO", ftString},
            {"PARCELA", ftInteger}, {"NUMPARCELAS", ftInteger}});
  Registro(cdsreferencianfe, "TNotaEntradaReferenciaNFe");
  Registro(cdsFormaPagamento, "TNotaEntradaFormaPagamento");

  Lista(cdsModelos, ftInteger, "MODELONOTA",
        {{Variant(1), "1 - Nota Fiscal Modelo 1"}, {Variant(2), "2 - Nota Fiscal de Venda a Consumidor"},
         {Variant(4), "4 - Nota Fiscal de Produtor"}, {Variant(55), "55 - Nota Fiscal Eletrônica"},
         {Variant(68), "68 - Pedido Quorvane via Xml"}});
  Lista(cdsMotivoDesoneracao, ftInteger, "MOTIVO",
        {{Variant(1), "Táxi"},
         {Variant(2), "Deficiente Físico"},
         {Variant(3), "Produtor Agropecuário"},
         {Variant(4), "Frotista/Locadora"},
         {Variant(5), "Diplomático/Consular"},
         {Variant(6), "Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio (Resolução 714/88 e "
                      "790/94 – CONTRAN e suas alterações)"},
         {Variant(7), "SUFRAMA"},
         {Variant(8), "Venda a Órgãos Públicos"},
         {Variant(9), "outros. (v2.0)"},
         {Variant(10), "Deficiente Condutor (Convênio ICMS 38/12). (v3.1)"},
         {Variant(11), "Deficiente não Condutor (Convênio ICMS 38/12). (v3.1)"},
         {Variant(12), "Órgão Fomento"},
         {Variant(16), "Olimpíadas Rio 2016"},
         {Variant(90), "Solicitado pelo Fisco"}});
  qv::nfe::PreencheTiposPagamento(cdsTiposPagamento);
  for (auto* cds : {&cdsCfop, &cdsCfopItens})
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger}, {"TIPO", ftString, 1}, {"CFOP", ftString, 5},
                                      {"DESCRICAO", ftString, 500}, {"OBSERVACAO", ftString, 500},
                                      {"IDDESTINO", ftString, 1}, {"ALTERAESTOQUE", ftString, 1},
                                      {"MOVIMENTAESTOQUE", ftString, 1}, {"CFOPDESCRICAO", ftString, 600},
                                      {"FIMVIGENCIA", qv::core::ftDate}});
  qv::core::gui::DefineGrade(cdsLocalEstoque, {{"CODIGO", ftInteger}, {"DESCRICAO", ftString, 60},
                                               {"PRINCIPAL", ftString, 1}});
  qv::core::gui::DefineGrade(cdsCentroCusto, {{"CODIGO", ftInteger}, {"DESCRICAO", ftString, 60}});
  for (auto* cds : {&cdsAjusteApuracao, &cdsAjusteApuracaoItem})
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger}, {"CODIGOAJUSTE", ftString, 10},
                                      {"DESCRICAO", ftString, 200}});
  // Each list keeps its code beside its key: an imported file names the unit, origin, CST and CSOSN by
  // their codes, and the items take the keys the lists find for them.
  struct Codigo {
    DataSet* cds;
    const char* campo;
  };
  for (const auto& [cds, campo] :
       {Codigo{&cdsUnidade, "UNIDADE"}, Codigo{&cdsCstOrigem, "ORIGEM"}, Codigo{&cdsCst, "CST"},
        Codigo{&cdsCsosn, "CSOSN"}, Codigo{&cdsCstIpi, "CSTIPI"}, Codigo{&cdsCstPis, "CSTPIS"},
        Codigo{&cdsCstCofins, "CSTCOFINS"}})
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger}, {"DESCRICAO", ftString, 300}, {campo, ftString, 6}});
}

// ---------------------------------------------------------------- ribbon and states

void TForm_Cadastro_NotasEntrada::MontaRibbon() {
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  auto liga = [this](QToolButton* b, std::function<void()> f) {
    connect(b, &QToolButton::clicked, this, [f] { qv::ui::guarded(f); });
    return b;
  };
  barraNavegacao_ = new qv::ui::RibbonGroup(QStringLiteral("Ações"), faixa);
  barraNavegacao_->setObjectName(QStringLiteral("dxBarNavegacao"));
  auto* insere = barraNavegacao_->addButton(QStringLiteral("btnInsere"), QStringLiteral("Insere"));
  auto* menuInsere = new QMenu(insere);
  connect(menuInsere->addAction(QStringLiteral("Entrada Manual")), &QAction::triggered, this,
          [this] { qv::ui::guarded([this] { EntradaManual(); }); });
  connect(menuInsere->addAction(QStringLiteral("Importar XML")), &QAction::triggered, this, [this] {
    qv::ui::guarded([this] {
      ImportadoViaMDe = false;
      IncluirNFXML({});
    });
  });
  insere->setMenu(menuInsere);
  insere->setPopupMode(QToolButton::InstantPopup);
  liga(barraNavegacao_->addButton(QStringLiteral("btnAlterar"), QStringLiteral("&Alterar")), [this] { BotaoEditar(); });
  liga(barraNavegacao_->addButton(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir")), [this] { BotaoExcluir(); });
  liga(barraNavegacao_->addButton(QStringLiteral("btnManifestarNota"), QStringLiteral("Manifestar Nota")),
       [this] { AbreJanelaPorNome("TForm_Cadastro_MDe"); });
  liga(barraNavegacao_->addButton(QStringLiteral("btnMDe"), QStringLiteral("MDe - Manifesto do Destinatário")),
       [this] { AbreJanelaPorNome("TForm_Cadastro_MDe"); });

  barraEdicao_ = new qv::ui::RibbonGroup(QStringLiteral("Edição"), faixa);
  barraEdicao_->setObjectName(QStringLiteral("dxBarEdicao"));
  btnSalvar_ = liga(barraEdicao_->addButton(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar")),
                    [this] { btnSalvarClick(); });
  liga(barraEdicao_->addButton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar")),
       [this] { btnCancelarClick(); });
  btnFaixa_ = liga(barraEdicao_->addButton(QStringLiteral("btnInserirProdutoFaixa"),
                                           QStringLiteral("Inserir Produto Por Faixa de Código")),
                   [this] { blbInsereProdutoPorFaixaClick(); });
  btnFaixa_->setEnabled(false);

  barraVinculo_ = new qv::ui::RibbonGroup(QStringLiteral("Vínculos"), faixa);
  barraVinculo_->setObjectName(QStringLiteral("dxBarVinculo"));
  liga(barraVinculo_->addButton(QStringLiteral("btnSalvarVinculos"), QStringLiteral("Salvar Produtos Vinculados")),
       [this] {
         if (!Incluindo || Txt(cdsDados, "VIAXML") != "S") return;
         // In a batch of their own; a refused batch is dropped without a word and the links wait
         // for the invoice's save.
         try {
           qv::core::EmLote("TVinculoproduto", [&] { GravaVinculosProduto(); });
           vinculosDesfeitos_.clear();
           // Stored now: the invoice's save must not write them a second time.
           for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
             if (Int(cdsItens, "CODPRODUTO") > 0 && Txt(cdsItens, "INSEREVINCULOPRODUTO") == "S") {
               cdsItens.Edit();
               Poe(cdsItens, "INSEREVINCULOPRODUTO", Variant("N"));
               cdsItens.Post();
             }
           cdsItens.First();
         } catch (...) {
         }
       });
  liga(barraVinculo_->addButton(QStringLiteral("btnDesvincularVarios"), QStringLiteral("Desvincular Vários Produtos")),
       [this] { DesvincularVariosProdutos(); });

  barraOpcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  barraOpcoes_->setObjectName(QStringLiteral("dxBarOpcoes"));
  auto* opcoes = barraOpcoes_->addButton(QStringLiteral("btnOpcoes"), QStringLiteral("Opções Entrada Notas"));
  auto* menu = new QMenu(opcoes);
  auto item = [this, menu](const char* texto, std::function<void()> f) {
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromUtf8(texto));
    connect(a, &QAction::triggered, this, [f] { qv::ui::guarded(f); });
  };
  auto imprime = [this](bool completa) {
    if (!qv::core::gui::VerificaPermissao(kJanela, "Imprimir", true)) return;
    if (CodigoAtual() <= 0) {
      API::Mensagem("Informe uma nota para continuar!", TmAviso);
      return;
    }
    completa ? ImprimeNotaEntradaCompleta(CodigoAtual()) : ImprimeNotaEntrada(CodigoAtual());
  };
  auto etiqueta = [this] {
    if (CodigoAtual() <= 0) {
      API::Mensagem("Informe a nota entrada para continuar!", TmAviso);
      return;
    }
    AbreJanelaPorNome("TForm_Utilitario_Etiqueta");
  };
  item("Gerar Etiqueta", etiqueta);
  item("Gerar Etiqueta Única", etiqueta);
  item("Imprimir", [imprime] { imprime(false); });
  item("Impressão Completa", [imprime] { imprime(true); });
  item("Comparar", [this] { AbreJanelaPorNome("TForm_Input_Divergencia_PedidoCompra_NotaEntrada"); });
  item("Enviar por Email", [this] { EnviaNotaEntradaCompletaPorEmail(CodigoAtual()); });
  item("Eventos do IBS/CBS", [this] { EventosIbsCbs(); });
  opcoes->setMenu(menu);
  opcoes->setPopupMode(QToolButton::InstantPopup);

  barraFiltro_ = new qv::ui::RibbonGroup(QStringLiteral("Filtro"), faixa);
  barraFiltro_->setObjectName(QStringLiteral("dxBarFiltro"));
  liga(barraFiltro_->addButton(QStringLiteral("btnFiltrar"), QStringLiteral("Filtrar")), [this] {
    if (abas_->currentWidget() == tsPesquisa_) ExibeFiltroPesquisa(!pnFiltro_->isVisible());
  });
  for (auto* g : {barraNavegacao_, barraEdicao_, barraVinculo_, barraOpcoes_, barraFiltro_}) linha->addWidget(g);
  linha->addStretch(1);
}

QString TForm_Cadastro_NotasEntrada::AbaAtual() const { return paginas_->tabText(paginas_->currentIndex()); }
bool TForm_Cadastro_NotasEntrada::PodeSalvar() const { return Alterando && btnSalvar_->isEnabled(); }
QString TForm_Cadastro_NotasEntrada::DicaSalvar() const { return btnSalvar_->toolTip(); }

std::int64_t TForm_Cadastro_NotasEntrada::CodigoAtual() const {
  return cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? Int(cdsPesquisa, "CODIGO") : 0;
}

void TForm_Cadastro_NotasEntrada::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  Alterando = false;
  abas_->setCurrentWidget(tsPesquisa_);
  MostraBarras();
  // After the window is visible and an opener has set its properties.
  QMetaObject::invokeMethod(
      this,
      [this] {
        qv::ui::guarded([this] {
          RestauraLayoutGrid();
          ExibeFiltroPesquisa(false);
          CarregaListas();
          if (!Incluindo && !FAbreEmEdicao) PesquisaNotas();
        });
      },
      Qt::QueuedConnection);
}

void TForm_Cadastro_NotasEntrada::closeEvent(QCloseEvent* e) {
  if (Incluindo && !API::Mensagem("Deseja cancelar a operação?", TmConfirma)) {
    e->ignore();
    return;
  }
  try {
    CancelaEdicaoNota();
    GravaLayoutGrid();
  } catch (...) {
  }
  e->accept();
}

namespace {

// The item grid's layout as the user left it, per column: width, place and whether it shows.
std::filesystem::path ArquivoLayoutItens() {
  return qv::os::InstallRoot::Conf() / "Grid" / "Cadastro_Notas_Entrada_Itens.ini";
}

}  // namespace

void TForm_Cadastro_NotasEntrada::GravaLayoutGrid() {
  std::filesystem::create_directories(ArquivoLayoutItens().parent_path());
  qv::os::IniFile ini;
  ini.SetArquivo(ArquivoLayoutItens());
  auto* cabecalho = gridItens_->horizontalHeader();
  for (int c = 0; c < modeloItens_->columnCount(); ++c) {
    const std::string campo = modeloItens_->CampoDaColuna(c);
    ini.WriteInteger(campo, "Largura", gridItens_->columnWidth(c));
    ini.WriteInteger(campo, "Posicao", cabecalho->visualIndex(c));
    ini.WriteBool(campo, "Visivel", !gridItens_->isColumnHidden(c));
  }
  ini.Save();
}

void TForm_Cadastro_NotasEntrada::RestauraLayoutGrid() {
  const qv::os::IniFile ini(ArquivoLayoutItens());
  if (!ini.Existe()) return;
  auto* cabecalho = gridItens_->horizontalHeader();
  std::vector<std::pair<int, int>> posicoes;
  for (int c = 0; c < modeloItens_->columnCount(); ++c) {
    const std::string campo = modeloItens_->CampoDaColuna(c);
    if (!ini.SectionExists(campo)) continue;
    if (const int largura = ini.ReadInteger(campo, "Largura", 0); largura > 0) gridItens_->setColumnWidth(c, largura);
    gridItens_->setColumnHidden(c, !ini.ReadBool(campo, "Visivel", true));
    posicoes.emplace_back(ini.ReadInteger(campo, "Posicao", c), c);
  }
  std::sort(posicoes.begin(), posicoes.end());
  for (const auto& [posicao, coluna] : posicoes)
    if (posicao >= 0 && posicao < cabecalho->count()) cabecalho->moveSection(cabecalho->visualIndex(coluna), posicao);
}

// ---------------------------------------------------------------- the list page

void TForm_Cadastro_NotasEntrada::MontaPesquisa() {
  tsPesquisa_ = new QWidget;
  tsPesquisa_->setObjectName(QStringLiteral("tsPesquisa"));
  auto* v = new QVBoxLayout(tsPesquisa_);
  pnFiltro_ = new QGroupBox(QStringLiteral("Filtro"));
  pnFiltro_->setObjectName(QStringLiteral("pnFiltro"));
  auto* f = new QGridLayout(pnFiltro_);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaNotas(); }); });
  auto* fecha = new QToolButton;
  fecha->setObjectName(QStringLiteral("btnFechaFiltro"));
  fecha->setText(QStringLiteral("X"));
  connect(fecha, &QToolButton::clicked, this, [this] { ExibeFiltroPesquisa(!pnFiltro_->isVisible()); });
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra Número"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltraNumero"));
  edNumero_ = new QLineEdit;
  edNumero_->setObjectName(QStringLiteral("edNumero"));
  edNumero_->setValidator(new QIntValidator(0, 999999999, edNumero_));
  chkFornecedor_ = new QCheckBox(QStringLiteral("Filtra Fornecedor"));
  chkFornecedor_->setObjectName(QStringLiteral("chkFiltraFornecedor"));
  edFornecedor_ = new QLineEdit;
  edFornecedor_->setObjectName(QStringLiteral("edFornecedor"));
  edFornecedor_->setMaxLength(60);
  chkEmissao_ = new QCheckBox(QStringLiteral("Filtra Data Emissão"));
  chkEmissao_->setObjectName(QStringLiteral("chkFiltraDataEmissao"));
  chkEntrada_ = new QCheckBox(QStringLiteral("Filtra Data Entrada"));
  chkEntrada_->setObjectName(QStringLiteral("chkFiltraDataEntrada"));
  dtInicio_ = API::EditorData("dtInicio");
  dtFim_ = API::EditorData("dtFim");
  f->addWidget(pesquisar, 0, 0);
  f->addWidget(chkEntrada_, 0, 1);
  f->addWidget(chkEmissao_, 0, 2);
  f->addWidget(new QLabel(QStringLiteral("Início")), 0, 3);
  f->addWidget(dtInicio_, 0, 4);
  f->addWidget(new QLabel(QStringLiteral("Fim")), 0, 5);
  f->addWidget(dtFim_, 0, 6);
  f->addWidget(fecha, 0, 8, Qt::AlignRight);
  f->addWidget(chkNumero_, 1, 1);
  f->addWidget(edNumero_, 1, 2);
  f->addWidget(chkFornecedor_, 1, 3);
  f->addWidget(edFornecedor_, 1, 4, 1, 3);
  f->setColumnStretch(7, 1);
  auto datas = [this] {
    const bool alguma = chkEmissao_->isChecked() || chkEntrada_->isChecked();
    dtInicio_->setEnabled(alguma);
    dtFim_->setEnabled(alguma);
  };
  connect(chkEmissao_, &QCheckBox::toggled, this, [this, datas](bool on) {
    if (on) chkEntrada_->setChecked(false);
    datas();
  });
  connect(chkEntrada_, &QCheckBox::toggled, this, [this, datas](bool on) {
    if (on) chkEmissao_->setChecked(false);
    datas();
  });
  for (auto [chk, ed] : {std::pair{chkNumero_, edNumero_}, std::pair{chkFornecedor_, edFornecedor_}}) {
    connect(chk, &QCheckBox::toggled, this, [ed](bool on) {
      ed->clear();
      ed->setEnabled(on);
    });
    ed->setEnabled(false);
  }
  v->addWidget(pnFiltro_);
  pnFiltro_->hide();
  grid_ = qv::core::gui::GradeLeitura("cxGrid1", cdsPesquisa, modeloPesquisa_,
                {"NUMERONF", "DATAEMISSAO", "DATAENTRADA", "NOMEFORNECEDOR", "TOTALPRODUTOS", "TOTALNOTA", "CFOP"});
  connect(grid_, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { BotaoEditar(); }); });
  v->addWidget(grid_, 1);
  abas_->addTab(tsPesquisa_, QStringLiteral("Pesquisa"));
}

void TForm_Cadastro_NotasEntrada::LimpaFiltroPesquisa() {
  const QDate hoje = QDate::currentDate();
  chkEntrada_->setChecked(true);
  dtInicio_->setDate(hoje.addDays(-15));
  dtFim_->setDate(hoje);
  dtInicio_->setEnabled(true);
  dtFim_->setEnabled(true);
  chkFornecedor_->setChecked(false);
  chkNumero_->setChecked(false);
}

void TForm_Cadastro_NotasEntrada::ExibeFiltroPesquisa(bool visivel) {
  LimpaFiltroPesquisa();
  pnFiltro_->setVisible(visivel);
  barraFiltro_->setVisible(!visivel && !Alterando);
  // The list is narrower while the panel shows: the columns after the sixth make room.
  if (const int c = modeloPesquisa_->ColunaDoCampo("CFOP"); c >= 0) grid_->setColumnHidden(c, visivel);
}

void TForm_Cadastro_NotasEntrada::PesquisaNotas() {
  const qv::ui::EsperaAberta espera("Pesquisando Notas Fiscais.");
  TNotaEntrada::FiltroPesquisa f;
  f.numero = chkNumero_->isChecked();
  f.textoNumero = StdStr(edNumero_->text());
  f.fornecedor = chkFornecedor_->isChecked();
  f.textoFornecedor = StdStr(edFornecedor_->text());
  f.emissao = chkEmissao_->isChecked();
  f.entrada = chkEntrada_->isChecked();
  f.inicio = Variant(DeQDate(dtInicio_->date()));
  f.fim = Variant(DeQDate(dtFim_->date()));
  if (f.numero && qv::text::Apara(f.textoNumero).empty()) edNumero_->setFocus();
  if (f.fornecedor && qv::text::Apara(f.textoFornecedor).empty()) edFornecedor_->setFocus();
  DataSet linhas;
  TNotaEntrada::PesquisaNotas(f, linhas);
  cdsPesquisa.DisableControls();
  cdsPesquisa.EmptyDataSet();
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    cdsPesquisa.Append();
    for (int i = 0; i < cdsPesquisa.FieldCount(); ++i)
      if (const auto* c = linhas.FindField(cdsPesquisa.Fields(i).FieldName())) {
        if (cdsPesquisa.Fields(i).DataType() == qv::core::ftCurrency && !c->IsNull())
          cdsPesquisa.Fields(i).SetValue(Variant(Currency::FromDouble(c->AsFloat())));
        else
          cdsPesquisa.Fields(i).SetValue(c->Value());
      }
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  grid_->resizeColumnsToContents();
}

// ---------------------------------------------------------------- the data page

void TForm_Cadastro_NotasEntrada::MontaDados() {
  tsDados_ = new QWidget;
  tsDados_->setObjectName(QStringLiteral("tsDados"));
  auto* v = new QVBoxLayout(tsDados_);
  paginas_ = new QTabWidget;
  paginas_->setObjectName(QStringLiteral("pcDados"));
  v->addWidget(paginas_, 1);
  abas_->addTab(tsDados_, QStringLiteral("Dados"));
  // The two tall pages scroll on a small screen rather than squeezing their editors.
  auto rolavel = [](QWidget* pagina) {
    auto* area = new QScrollArea;
    area->setWidget(pagina);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
  };
  paginas_->addTab(rolavel(MontaCabecalho()), QString::fromUtf8(kAbaNota));
  paginas_->addTab(rolavel(MontaItens()), QString::fromUtf8(kAbaItem));
  // The item fields' hints follow the row the editors show.
  for (const char* nome : {"lcbCfopItem", "lcbCstOrigem", "lcbCst", "lcbCsosn", "lcbCstIpi", "lcbCstPis", "lcbCstCofins"})
    if (auto* c = findChild<QComboBox*>(QString::fromLatin1(nome)))
      connect(c, &QComboBox::currentIndexChanged, this, [this] { qv::ui::guarded([this] { DicasItem(); }); });
  for (const char* nome : {"edFatorMultDiv", "edtbtnAjusteApuracaoItem"})
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome)))
      connect(e, &QLineEdit::textChanged, this, [this] { qv::ui::guarded([this] { DicasItem(); }); });
  // The IBS, CBS and IS totals have a page of their own: on the note's page they pushed its payables out
  // of a 1024x640 screen.
  paginas_->addTab(MontaTotaisIbsCbs(), QString::fromUtf8(kAbaIbsCbs));
  paginas_->addTab(MontaInformacoes(), QString::fromUtf8(kAbaInformacoes));
  paginas_->addTab(MontaReferencia(), QString::fromUtf8(kAbaReferencia));
  paginas_->addTab(MontaFormaPagamento(), QString::fromUtf8(kAbaForma));
  // Changing tabs is always allowed; the header's ICMS totals follow the items.
  connect(paginas_, &QTabWidget::currentChanged, this, [this](int) {
    qv::ui::guarded([this] {
      if (Alterando && cdsItens.Active() && !PainelItemAberto()) TotalizaIcmsNota();
      if (Alterando) AtualizaTotaisFormaPagamento();
    });
  });
}

QWidget* TForm_Cadastro_NotasEntrada::MontaCabecalho() {
  using namespace qv::core::gui;
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("tsDadosNota"));
  auto* v = new QVBoxLayout(w);
  // Rows close enough for the note's header, its totals and three lines of its payables to show whole at
  // 1024x640.
  v->setSpacing(2);
  auto* nfe = new QGroupBox(QStringLiteral("Dados da NF-e"));
  auto* g = new QGridLayout(nfe);
  g->setVerticalSpacing(2);
  int l = 0;
  auto campo = [&](const char* rotulo, QWidget* e, int col, int span = 1) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, col);
    g->addWidget(e, l, col + 1, 1, span);
  };
  campo("Número NF", EditorLigado<DbNumberEdit>("edNumeroNF", cdsDados, "NUMERONF"), 0);
  auto* modelo = EditorLigado<DbLookupCombo>("lcbModelo", cdsDados, "MODELONOTA");
  modelo->SetLookup(&cdsModelos, "MODELONOTA", "DESCRICAO");
  connect(modelo, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { ModeloAlterado(); }); });
  campo("Modelo", modelo, 2);
  campo("Série", EditorLigado<DbNumberEdit>("edSerie", cdsDados, "SERIENOTA"), 4);
  campo("Sub Série", EditorLigado<DbNumberEdit>("edSubSerie", cdsDados, "SUBSERIENOTA"), 6);
  ++l;
  campo("Data Emissão", EditorLigado<DbDateEdit>("edDataEmissao", cdsDados, "DATAEMISSAO"), 0);
  campo("Data Entrada", EditorLigado<DbDateEdit>("edDataEntrada", cdsDados, "DATAENTRADA"), 2);
  {
    auto* frete = new QWidget;
    frete->setObjectName(QStringLiteral("rgSituacaoFrete"));
    auto* h = new QHBoxLayout(frete);
    h->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
      auto* r = new QRadioButton(i == 0 ? QStringLiteral("CIF") : QStringLiteral("FOB"));
      r->setObjectName(i == 0 ? QStringLiteral("rbCIF") : QStringLiteral("rbFOB"));
      r->setToolTip(i == 0 ? QStringLiteral(" CIF: \n Neste tipo de frete, o fornecedor é responsável por todos os "
                                            "custos e riscos com a entrega da mercadoria,\n incluindo o seguro e frete. "
                                            "Esta responsabilidade finda quando a mercadoria\n chega ao destino "
                                            "designado pelo comprador. ")
                           : QStringLiteral("FOB: \n Neste tipo de frete, o comprador assume todos os riscos e custos "
                                            "com o transporte da mercadoria,\n assim que ela é colocada a transporte. "
                                            "Por conta e risco do fornecedor fica a obrigação de\n colocar a "
                                            "mercadoria a transporte. "));
      connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
        if (on && Alterando && cdsDados.Active() && Int(cdsDados, "SITUACAOFRETE") != i) {
          Edita(cdsDados);
          Poe(cdsDados, "SITUACAOFRETE", Variant(i));
        }
      });
      h->addWidget(r);
    }
    campo("Situação do Frete", frete, 4, 3);
  }
  ++l;
  {
    auto* caixa = new QWidget;
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    edFornecedorCodigo_ = EditorLigado<DbNumberEdit>("edtbtnFornecedor", cdsDados, "CODIGOEXTERNO");
    qv::core::gui::AoInformarCodigo(edFornecedorCodigo_, [this] {
      const std::string t = StdStr(edFornecedorCodigo_->text());
      if (!t.empty() && t != "0") PesquisaFornecedorNota(t, false);
    });
    auto* busca = new QToolButton;
    busca->setObjectName(QStringLiteral("btnPesquisaFornecedor"));
    busca->setText(QStringLiteral("..."));
    connect(busca, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaFornecedorNota({}, true); }); });
    h->addWidget(edFornecedorCodigo_, 1);
    h->addWidget(busca);
    campo("Fornecedor", caixa, 0);
    auto* nome = EditorLigado<DbEdit>("edNomeFornecedor", cdsDados, "NOMEFORNECEDOR");
    nome->setReadOnly(true);
    // Laid under the "Data Entrada" caption's column, it would take that name.
    nome->setAccessibleName(QStringLiteral("Nome do Fornecedor"));
    g->addWidget(nome, l, 2, 1, 6);
  }
  ++l;
  lcbCfop_ = EditorLigado<DbLookupCombo>("lcbCfop", cdsDados, "CODCFOP");
  lcbCfop_->SetLookup(&cdsCfop, "CODIGO", "CFOPDESCRICAO");
  connect(lcbCfop_, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { CfopAlterado(); }); });
  campo("CFOP", lcbCfop_, 0, 5);
  {
    auto* aplica = new QPushButton(QStringLiteral("Aplicar a todos itens"));
    aplica->setObjectName(QStringLiteral("btnAplicaCfopItens"));
    connect(aplica, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SubstituiCfopItens(); }); });
    g->addWidget(aplica, l, 6, 1, 2);
  }
  ++l;
  edChave_ = EditorLigado<DbEdit>("edChaveAcesso", cdsDados, "CHAVEACESSO");
  edChave_->setMaxLength(44);
  connect(edChave_, &QLineEdit::textEdited, edChave_, [this](const QString& t) {
    if (t != t.toUpper()) edChave_->setText(t.toUpper());
  });
  connect(edChave_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { ChaveAcessoExit(); }); });
  campo("Chave da NF:", edChave_, 0, 5);
  auto* avulsa = EditorLigado<DbCheckBox>("chkAvulsa", cdsDados, "AVULSA");
  avulsa->setText(QStringLiteral("Avulsa"));
  g->addWidget(avulsa, l, 6);
  ++l;
  auto* altera = EditorLigado<DbCheckBox>("chkAlteraEstoque", cdsDados, "ALTERAESTOQUE");
  altera->setText(QStringLiteral("Altera Estoque"));
  g->addWidget(altera, l, 1);
  lcbLocal_ = EditorLigado<DbLookupCombo>("lcbLocalEstoque", cdsDados, "LOCALESTOQUE");
  lcbLocal_->SetLookup(&cdsLocalEstoque, "CODIGO", "DESCRICAO");
  connect(altera, &QCheckBox::toggled, lcbLocal_, &QWidget::setEnabled);
  campo("Local Estoque", lcbLocal_, 2, 3);
  {
    auto* aplica = new QPushButton(QStringLiteral("Aplicar a todos itens"));
    aplica->setObjectName(QStringLiteral("btnAplicaLocalItens"));
    connect(aplica, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SubstituiLocalEstoqueItens(); }); });
    g->addWidget(aplica, l, 6, 1, 2);
  }
  v->addWidget(nfe);

  auto* imposto = new QGroupBox(QStringLiteral("Cálculo de Imposto"));
  auto* t = new QGridLayout(imposto);
  t->setVerticalSpacing(2);
  struct Total {
    const char* rotulo;
    const char* campo;
  };
  const Total totais[] = {{"Base Cálculo ICMS", "TOTALBCICMS"},     {"Valor ICMS", "TOTALICMS"},
                          {"Base Cálculo ICMS ST", "TOTALBCICMSST"}, {"Valor ICMS ST", "TOTALICMSST"},
                          {"Valor Produtos", "TOTALPRODUTOS"},     {"Valor Frete", "TOTALFRETE"},
                          {"Valor Seguro", "TOTALSEGURO"},         {"Desconto", "TOTALDESCONTO"},
                          {"Outras Despesas", "TOTALOUTRASDESPESAS"}, {"Valor IPI", "TOTALIPI"},
                          {"Valor FCP", "TOTALFCP"},               {"Valor FCP ST", "TOTALFCPST"},
                          {"Valor do ICMS Des.", "TOTALICMSDESONERACAO"}, {"Valor Total Nota", "TOTALNOTA"}};
  int k = 0;
  for (const auto& [rotulo, campoTotal] : totais) {
    auto* e = EditorLigado<DbNumberEdit>(("ed" + std::string(campoTotal)).c_str(), cdsDados, campoTotal);
    if (std::string_view(campoTotal) == "TOTALICMSDESONERACAO") e->setToolTip(QStringLiteral("Valor do ICMS Desonerado."));
    if (std::string_view(campoTotal) == "TOTALNOTA")
      e->setToolTip(QStringLiteral(
          "O valor da Nota Fiscal Eletrônica deve ser resultante do somatório dos seguintes campos: \r\n"
          " - Somatório do valor de todos os produtos da NF-e (+). \r\n"
          " - Somatório do desconto de todos os produtos da NF-e (-). \r\n"
          " - Somatório do valor do ICMS com Substituição Tributária de todos os produtos da NF-e (+). \r\n"
          " - Somatório do valor do ICMS com desoneração de todos os produtos da NF-e (-). \r\n"
          " - Somatório do valor do Frete de todos os produtos da NF-e (+). \r\n"
          " - Somatório do valor do seguro de todos os produtos da NF-e (+). \r\n"
          " - Somatório do valor de outras despesas de todos os produtos da NF-e (+). \r\n"
          " - Somatório do valor do Imposto de Importação de todos os produtos da NF-e (+). \r\n"
          " - Somatório do valor do IPI de todos os produtos da NF-e (+). \r\n"
          " - Somatório do valor do serviço de todos os itens da NF-e (+). \r\n"
          " - Somatório do valor de FCP com Substituição Tributária de todos os produtos da NF-e(+). \r\n \r\n"
          " Resumo: Todos os totalizadores devem ser somados e descontados do valor total do desconto. Esta operação "
          "resultará no valor final da NF. "));
    t->addWidget(new QLabel(QString::fromUtf8(rotulo)), k / 4, (k % 4) * 2);
    t->addWidget(e, k / 4, (k % 4) * 2 + 1);
    ++k;
  }
  {
    auto* caixa = new QWidget;
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    edAjusteApuracao_ = EditorLigado<DbEdit>("edtbtnAjusteApuracao", cdsDados, "CODIGOEXAJAAPURACAO");
    edAjusteApuracao_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edAjusteApuracao_));
    qv::core::gui::AoInformarCodigo(edAjusteApuracao_, [this] {
      PesquisaAjusteApuracao(StdStr(edAjusteApuracao_->text()), false);
    });
    auto* busca = new QToolButton;
    busca->setObjectName(QStringLiteral("btnPesquisaAjusteApuracao"));
    busca->setText(QStringLiteral("..."));
    connect(busca, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaAjusteApuracao({}, true); }); });
    h->addWidget(edAjusteApuracao_, 1);
    h->addWidget(busca);
    const int linhaAjuste = (k + 3) / 4;
    t->addWidget(new QLabel(QStringLiteral("Código de Ajuste de apuração - E111")), linhaAjuste, 0, 1, 2);
    t->addWidget(caixa, linhaAjuste, 2, 1, 2);
    edValorApuracao_ = EditorLigado<DbNumberEdit>("edValorApuracao", cdsDados, "VALORAPURACAO");
    edValorApuracao_->setEnabled(false);
    t->addWidget(new QLabel(QStringLiteral("Valor da apuração")), linhaAjuste, 4);
    t->addWidget(edValorApuracao_, linhaAjuste, 5);
  }
  v->addWidget(imposto);

  auto* contas = new QGroupBox(QStringLiteral("Dados Conta a Pagar"));
  auto* cv = new QVBoxLayout(contas);
  cv->setSpacing(2);
  painelConta_ = new QWidget;
  painelConta_->setObjectName(QStringLiteral("pnEdicaoContaPagar"));
  {
    auto* f = new QGridLayout(painelConta_);
    f->setContentsMargins(0, 0, 0, 0);
    auto* numero = EditorLigado<DbEdit>("edNumeroTitulo", cdsContasPagar, "NUMEROTITULO");
    qv::core::gui::Maiusculas(numero);
    auto* centro = EditorLigado<DbLookupCombo>("lcbCentroCusto", cdsContasPagar, "CODCENTROCUSTO");
    centro->SetLookup(&cdsCentroCusto, "CODIGO", "DESCRICAO");
    auto* plano = EditorLigado<DbEdit>("edCodigoPlano", cdsContasPagar, "CODIGOPLANO");
    plano->setReadOnly(true);
    auto* nomePlano = EditorLigado<DbEdit>("edNomePlanoConta", cdsContasPagar, "NOMEPLANOCONTA");
    nomePlano->setReadOnly(true);
    int c = 0;
    auto par = [&](const char* rotulo, QWidget* e) {
      f->addWidget(new QLabel(QString::fromUtf8(rotulo)), c / 4, (c % 4) * 2);
      f->addWidget(e, c / 4, (c % 4) * 2 + 1);
      ++c;
    };
    par("Nº Título", numero);
    par("Data Vencimento", EditorLigado<DbDateEdit>("edVencimento", cdsContasPagar, "VENCIMENTO"));
    par("Valor Título", EditorLigado<DbNumberEdit>("edValorTitulo", cdsContasPagar, "VALOR"));
    par("Parcela", EditorLigado<DbNumberEdit>("edParcela", cdsContasPagar, "PARCELA"));
    par("Nº Parcelas", EditorLigado<DbNumberEdit>("edNumParcelas", cdsContasPagar, "NUMPARCELAS"));
    par("Centro Custo", centro);
    par("Plano de Contas", plano);
    par("", nomePlano);
  }
  painelConta_->hide();
  cv->addWidget(painelConta_);
  botoesConta_ = qv::nfe::LinhaBotoes(this, {{"btnIncluirConta", "I&ncluir", [this] { IncluiContaPagar(); }},
                               {"btnAlterarConta", "A&lterar", [this] { AlteraContaPagar(); }},
                               {"btnExcluirConta", "E&xcluir", [this] { ExcluiContaPagar(); }}});
  botoesContaEdicao_ = qv::nfe::LinhaBotoes(this, {{"btnSalvarConta", "Sal&var", [this] { GravaContaPagar(); }},
                                     {"btnCancelarConta", "Ca&ncelar", [this] { CancelaContaPagar(); }}});
  cv->addWidget(botoesConta_);
  cv->addWidget(botoesContaEdicao_);
  gridContas_ = qv::core::gui::GradeLeitura("grContasPagar", cdsContasPagar, modeloContas_,
                      {"NUMEROTITULO", "VENCIMENTO", "VALOR", "PARCELA", "CODIGOPLANO", "CODCENTROCUSTO"});
  cv->addWidget(gridContas_, 1);
  v->addWidget(contas, 1);
  AtualizaBotoesContaPagar(true);
  return w;
}

QWidget* TForm_Cadastro_NotasEntrada::MontaItens() {
  using namespace qv::core::gui;
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("tsDadosItem"));
  auto* v = new QVBoxLayout(w);
  // The grid lists every column of the item, the first ones as the user checks them against the
  // supplier's note and prices them (which product, its CFOP, the quantity invoiced and the one that
  // enters stock, the amounts, the cost and the price), then the rest of the item and its taxes: the
  // grid scrolls sideways for them. Only the keys the note links by stay out.
  struct ColunaItem {
    const char* campo;
    const char* legenda;
  };
  static const ColunaItem kColunasItem[] = {
      {"CONTROLEITEM", nullptr}, {"CODIGOEXTERNOPRODUTO", "Cód. Prod"}, {"CODPRODFORNECEDOR", "Cód. Fornec."},
      {"NOMEPRODUTO", nullptr}, {"CODCFOP", "Cfop"}, {"QUANTIDADE", "Quant."}, {"QUANTIDADEENTRADA", "Qtde Entrada"},
      {"VALORUNITARIO", nullptr}, {"VALORTOTALLIQUIDO", nullptr}, {"CUSTOITEM", nullptr}, {"VALORVENDAATUAL", "Valor Venda"},
      {"MARKUPCALCULADO", nullptr}, {"REFERENCIA", "Referência"}, {"CODIGOBARRAS", "Código de Barras"},
      {"GRADEDESCRICAO", "Grade"}, {"CODUNIDADE", "Un."}, {"FATOR", "Fator"}, {"FATORMULTDIV", "Fator Mult/Div"},
      {"DESCONTO", "Desconto"}, {"DESCONTOPERCENTUAL", "Desconto em %"}, {"VALORDESCONTO", "Valor Desconto"},
      {"VALORFRETE", "Frete"}, {"VALORSEGURO", "Seguro"}, {"VALOROUTRASDESPESAS", "Outras Despesas"},
      {"VALORTOTAL", "Valor Bruto"}, {"CODCSTORIGEM", "CST Origem"}, {"CODCST", "CST"}, {"CODCSOSN", "CSOSN"},
      {"ALIQUOTAICMS", "Alíquota ICMS"}, {"PERCENTUALREDBC", "Redução Base ICMS %"}, {"VALORBCICMS", "Base ICMS"},
      {"VALORICMS", "Valor ICMS"}, {"VALORBCICMSST", "Base ICMS ST"}, {"VALORICMSST", "Valor ICMS ST"},
      {"VALORBCFCP", "Base FCP"}, {"ALIQUOTAFCP", "Alíquota FCP"}, {"VALORFCP", "Valor FCP"},
      {"VALORFCPRET", "FCP Retido"}, {"VALORBCFCPST", "Base FCP ST"}, {"ALIQUOTAFCPST", "Alíquota FCP ST"},
      {"VALORFCPST", "Valor FCP ST"}, {"VALORFCPSTRET", "FCP ST Retido"}, {"IPI", "IPI"}, {"IPIPERCENTUAL", "IPI em %"},
      {"VALORIPI", "Valor IPI"}, {"CODCSTIPI", "CST IPI"}, {"CODCSTPIS", "CST PIS"}, {"VALORBCPIS", "Base PIS"},
      {"ALIQUOTAPIS", "Alíquota PIS"}, {"VALORPIS", "Valor PIS"}, {"CODCSTCOFINS", "CST Cofins"},
      {"VALORBCCOFINS", "Base Cofins"}, {"ALIQUOTACOFINS", "Alíquota Cofins"}, {"VALORCOFINS", "Valor Cofins"},
      {"CSTIBSCBS", "CST IBS/CBS"}, {"CCLASSTRIB", "cClassTrib"}, {"VALORBCIBSCBS", "Base IBS/CBS"},
      {"VALORIBSUF", "IBS Estadual"}, {"VALORIBSMUN", "IBS Municipal"}, {"VALORIBS", "Valor IBS"},
      {"VALORCBS", "Valor CBS"}, {"VALORCREDPRESIBS", "Créd. Pres. IBS"}, {"VALORCREDPRESCBS", "Créd. Pres. CBS"},
      {"VALORIS", "Valor IS"},
      {"VALORICMSDESONERACAO", "ICMS Desonerado"}, {"MOTIVOICMSDESONERACAO", "Motivo Desoneração"},
      {"VALORBCICMSSTRETIDO", "Base ST Retido"}, {"PERCENTUALST", "Alíquota ST Retido"},
      {"VALORICMSSUBSTITUTO", "ICMS Substituto"}, {"VALORICMSSTRETIDO", "ICMS ST Retido"},
      {"VALORBCICMSSTRETIDODEST", "Base ST Retido Destino"}, {"VALORICMSSTRETIDODEST", "ICMS ST Retido Destino"},
      {"ALIQUOTAICMSORIGINAL", "Alíquota ICMS Original"}, {"PERCENTUALREDBCORIGINAL", "Redução Base ICMS % Original"},
      {"VALORBCICMSORIGINAL", "Base ICMS Original"}, {"VALORICMSORIGINAL", "Valor ICMS Original"},
      {"CODCSTORIGINAL", "CST Original"}, {"CODCSOSNORIGINAL", "CSOSN Original"},
      {"VALORBCICMSSTORIGINAL", "Base ICMS ST Original"}, {"VALORICMSSTORIGINAL", "Valor ICMS ST Original"},
      {"VALORBCFCPSTORIGINAL", "Base FCP ST Original"}, {"ALIQUOTAFCPSTORIGINAL", "Alíquota FCP ST Original"}, {"VALORFCPSTORIGINAL", "Valor FCP ST Original"},
      {"ALTERAESTOQUE", "Altera Estoque"},
      {"MOVIMENTAESTOQUE", "Movimenta Estoque"}, {"LOCALIZADOVINCULO", "Vinculado"},
      {"INDICADORTOTAL", "Indicador Total"}, {"CUSTOATUAL", "Custo Atual"}, {"QUANTIDADEATUAL", "Quantidade Atual"},
      {"ESTOQUEATUAL", "Estoque Atual"}, {"DATACUSTO", "Data Custo"}, {"INFADICIONAIS", "Informações Adicionais"}};
  std::vector<std::string> colunas;
  for (const auto& [campo, legenda] : kColunasItem) {
    colunas.emplace_back(campo);
    if (qv::data::Field* f = cdsItens.FindField(campo); f && legenda) f->DisplayLabel = legenda;
  }
  // Quantities and amounts read as the note prints them (they read "1250" and "56875").
  for (const char* campo : {"QUANTIDADE", "QUANTIDADEENTRADA"}) cdsItens.FieldByName(campo).DisplayFormat = "#,##0.####";
  for (const char* campo : {"VALORUNITARIO", "CUSTOITEM"}) cdsItens.FieldByName(campo).DisplayFormat = "R$ #,##0.00##";
  for (const char* campo : {"VALORTOTALLIQUIDO", "VALORVENDAATUAL"}) cdsItens.FieldByName(campo).Currency = true;
  gridItens_ = qv::core::gui::GradeLeitura("grItens", cdsItens, modeloItens_, std::move(colunas));
  // Past the screen's width the columns keep their captions and the grid scrolls; the product's name
  // still reads whole, as wide as the longest name shown.
  if (const int nome = modeloItens_->ColunaDoCampo("NOMEPRODUTO"); nome >= 0)
    gridItens_->horizontalHeader()->setSectionResizeMode(nome, QHeaderView::ResizeToContents);
  connect(gridItens_, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { EditaItemNota(); }); });
  // A register code reads as the code the note prints ("1.102", "00", "UN"), not as the key it stores.
  struct CodigoDaLista {
    const char* campo;
    DataSet* lista;
    const char* codigo;
  };
  for (const auto& [campo, lista, codigo] :
       {CodigoDaLista{"CODCFOP", &cdsCfopTodos, "CFOP"}, {"CODUNIDADE", &cdsUnidade, "UNIDADE"},
        {"CODCSTORIGEM", &cdsCstOrigem, "ORIGEM"}, {"CODCST", &cdsCst, "CST"}, {"CODCSTORIGINAL", &cdsCst, "CST"},
        {"CODCSOSN", &cdsCsosn, "CSOSN"}, {"CODCSOSNORIGINAL", &cdsCsosn, "CSOSN"}, {"CODCSTIPI", &cdsCstIpi, "CSTIPI"},
        {"CODCSTPIS", &cdsCstPis, "CSTPIS"}, {"CODCSTCOFINS", &cdsCstCofins, "CSTCOFINS"}})
    modeloItens_->SetTextoDoCampo(campo, [lista = lista, codigo = std::string(codigo)](const Variant& chave) {
      const auto* codigoCampo = std::as_const(*lista).FindField("CODIGO");
      const auto* textoCampo = std::as_const(*lista).FindField(codigo);
      const int k = codigoCampo ? codigoCampo->Index() : -1, t = textoCampo ? textoCampo->Index() : -1;
      if (!chave.IsEmptyOrNull() && k >= 0 && t >= 0)
        for (int linha = 0; linha < lista->RecordCount(); ++linha)
          if (lista->ValorNaLinha(linha, k).AsString() == chave.AsString())
            return QString::fromStdString(lista->ValorNaLinha(linha, t).AsString());
      return chave.IsEmptyOrNull() ? QString() : QString::fromStdString(chave.AsString());
    });
  gridItens_->setMinimumHeight(48);
  v->addWidget(gridItens_, 1);
  botoesItem_ = qv::nfe::LinhaBotoes(this, {{"btnIncluirItem", "I&ncluir", [this] { NovoItemNota(); }},
                              {"btnAlterarItem", "A&lterar", [this] { EditaItemNota(); }},
                              {"btnExcluirItem", "E&xcluir", [this] { ExcluiItemNota(); }},
                              {"btnExcluirTodosItens", "Exclu. Todos", [this] { ExcluiTodosItensNota(); }},
                              {"btnAtualizaValorVendaVarios", "Atual. Vl. Venda",
                               [this] { btnAtualizaValorVendaVariosClick(); }},
                              {"btnDesvincularProduto", "Desvinc&ular Produto", [this] { DesvinculaProdutoItem(); }},
                              {"btnCadastrarProduto", "Cadast&rar Produto", [this] { CadastraProdutoItem(); }},
                              {"btnCadastrarProdutoXML", "Cadast&rar Produto XML", [this] { CadastraProdutosXml(); }}});
  botoesItemEdicao_ = qv::nfe::LinhaBotoes(this, {{"btnSalvarItem", "Sal&var", [this] { GravaItemNota(); }},
                                    {"btnCancelarItem", "Ca&ncelar", [this] { CancelaItemNota(); }}});
  v->addWidget(botoesItem_);
  v->addWidget(botoesItemEdicao_);
  botoesItemEdicao_->hide();
  MontaVinculoGrade();
  MontaValorVendaGrade();
  MontaEdicaoGrade();

  painelItem_ = new QWidget;
  painelItem_->setObjectName(QStringLiteral("pnItem"));
  auto* pv = new QVBoxLayout(painelItem_);
  pv->setContentsMargins(0, 0, 0, 0);
  paginasItem_ = new QTabWidget;
  paginasItem_->setObjectName(QStringLiteral("pcItem"));
  pv->addWidget(paginasItem_);
  v->addWidget(painelItem_, 2);
  painelItem_->hide();

  // Every editor that feeds a calculation runs the item's chain when left.
  auto recalcula = [this](QLineEdit* e, std::function<void()> f) {
    connect(e, &QLineEdit::editingFinished, this, [this, f] {
      qv::ui::guarded([this, f] {
        if (EmEdicao(cdsItens)) f();
        CalculaCustoMarkup();
      });
    });
  };
  auto grade = [](QWidget* pagina) {
    auto* g = new QGridLayout(pagina);
    for (int c = 1; c < 8; c += 2) g->setColumnStretch(c, 1);
    return g;
  };
  auto par = [](QGridLayout* g, int& c, const char* rotulo, QWidget* e, int porLinha = 4) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), c / porLinha, (c % porLinha) * 2);
    g->addWidget(e, c / porLinha, (c % porLinha) * 2 + 1);
    ++c;
  };
  auto lista = [this](const char* nome, const char* campo, DataSet& cds, const char* chave, const char* texto) {
    auto* e = EditorLigado<DbLookupCombo>(nome, cdsItens, campo);
    e->SetLookup(&cds, chave, texto);
    return e;
  };
  auto somenteLeitura = [](QLineEdit* e) {
    e->setReadOnly(true);
    return e;
  };

  // Dados Gerais
  {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsDadosGerais"));
    auto* g = grade(p);
    int c = 0;
    edCodProduto_ = EditorLigado<DbNumberEdit>("edtbtnCodProduto", cdsItens, "CODIGOEXTERNOPRODUTO");
    // Taken by Enter and on leaving the box, as every code box: an unknown code keeps nothing.
    qv::core::gui::AoInformarCodigo(edCodProduto_, [this] {
      const QString t = edCodProduto_->text().trimmed();
      if (!t.isEmpty()) PesquisaProdutoItem(t.toLongLong());
    });
    par(g, c, "Produto", edCodProduto_);
    auto* nome = somenteLeitura(EditorLigado<DbEdit>("edNomeProduto", cdsItens, "NOMEPRODUTO"));
    g->addWidget(nome, 0, 3, 1, 5);
    // The name lies two columns on, past an empty cell: named to the code's rule.
    edCodProduto_->setProperty("qvNomeDoCodigo", QVariant::fromValue<QObject*>(nome));
    c = 4;
    lcbCfopItem_ = lista("lcbCfopItem", "CODCFOP", cdsCfopItens, "CODIGO", "CFOPDESCRICAO");
    connect(lcbCfopItem_, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { RegrasCfopItem(); }); });
    par(g, c, "Cfop", lcbCfopItem_);
    par(g, c, "Un.", lista("lcbUnidade", "CODUNIDADE", cdsUnidade, "CODIGO", "DESCRICAO"));
    auto* qtde = EditorLigado<DbNumberEdit>("edQuantidade", cdsItens, "QUANTIDADE");
    recalcula(qtde, [this] {
      CalculaQuantidadeEntrada();
      AplicaRegrasCst();
      CalculaValorTotalItem();
      CalculaPisCofinsItem();
    });
    par(g, c, "Qtde", qtde);
    auto* fator = EditorLigado<DbNumberEdit>("edFator", cdsItens, "FATOR");
    recalcula(fator, [this] {
      CalculaQuantidadeEntrada();
      CalculaValorTotalItem();
      CalculaPisCofinsItem();
    });
    par(g, c, "Fator Mult/Div.", fator);
    auto* multdiv = EditorLigado<DbEdit>("edFatorMultDiv", cdsItens, "FATORMULTDIV");
    multdiv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MD]")), multdiv));
    multdiv->setToolTip(QStringLiteral("M - Multiplicador, D - Divisor"));
    recalcula(multdiv, [this] {
      CalculaQuantidadeEntrada();
      CalculaValorTotalItem();
      CalculaPisCofinsItem();
    });
    par(g, c, "Fator Utilizável", multdiv);
    par(g, c, "Qtde Entrada", somenteLeitura(EditorLigado<DbNumberEdit>("edQuantidadeEntrada", cdsItens, "QUANTIDADEENTRADA")));
    auto* unitario = EditorLigado<DbNumberEdit>("edValorUnitario", cdsItens, "VALORUNITARIO");
    recalcula(unitario, [this] {
      if (Moeda(cdsItens, "IPI") > 0) CalculaIpiItem();
      CalculaValorTotalItem();
      AplicaRegrasCst();
      CalculaPisCofinsItem();
    });
    par(g, c, "Vr. Unitário", unitario);
    auto* desconto = EditorLigado<DbNumberEdit>("edDesconto", cdsItens, "DESCONTO");
    recalcula(desconto, [this] {
      CalculaDescontoItem();
      CalculaPisCofinsItem();
    });
    par(g, c, "Desc.", desconto);
    auto* percentual = EditorLigado<DbCheckBox>("chkDescontoPercentual", cdsItens, "DESCONTOPERCENTUAL");
    percentual->setText(QStringLiteral("%"));
    connect(percentual, &QCheckBox::clicked, this, [this] {
      qv::ui::guarded([this] {
        if (EmEdicao(cdsItens)) CalculaDescontoItem();
      });
    });
    par(g, c, "", percentual);
    par(g, c, "Vr. Desc", somenteLeitura(EditorLigado<DbNumberEdit>("edValorDesconto", cdsItens, "VALORDESCONTO")));
    par(g, c, "Total Bruto", somenteLeitura(EditorLigado<DbNumberEdit>("edValorTotal", cdsItens, "VALORTOTAL")));
    par(g, c, "Total Líquido", somenteLeitura(EditorLigado<DbNumberEdit>("edValorTotalLiquido", cdsItens, "VALORTOTALLIQUIDO")));
    par(g, c, "CST Origem", lista("lcbCstOrigem", "CODCSTORIGEM", cdsCstOrigem, "CODIGO", "DESCRICAO"));
    auto* cst = lista("lcbCst", "CODCST", cdsCst, "CODIGO", "DESCRICAO");
    connect(cst, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { AplicaRegrasCst(); }); });
    par(g, c, "CST", cst);
    par(g, c, "CSOSN", lista("lcbCsosn", "CODCSOSN", cdsCsosn, "CODIGO", "DESCRICAO"));
    for (const auto& [nome, campo, rotulo] : {std::tuple{"edAliquotaIcms", "ALIQUOTAICMS", "Aliq.ICMS"},
                                              std::tuple{"edPercentualRedBc", "PERCENTUALREDBC", "Per. Red. BC"},
                                              std::tuple{"edValorBcIcms", "VALORBCICMS", "Bc ICMS"},
                                              std::tuple{"edValorIcms", "VALORICMS", "Valor ICMS"}}) {
      auto* e = EditorLigado<DbNumberEdit>(nome, cdsItens, campo);
      recalcula(e, [this] { AplicaRegrasCst(); });
      par(g, c, rotulo, e);
    }
    for (const auto& [nome, campo, rotulo] : {std::tuple{"edValorBcIcmsSt", "VALORBCICMSST", "Bc ICMS ST"},
                                              std::tuple{"edValorIcmsSt", "VALORICMSST", "Valor ICMS ST"},
                                              std::tuple{"edValorFrete", "VALORFRETE", "Frete"},
                                              std::tuple{"edValorSeguro", "VALORSEGURO", "Seguro"},
                                              std::tuple{"edValorOutras", "VALOROUTRASDESPESAS", "Despesas"}}) {
      auto* e = EditorLigado<DbNumberEdit>(nome, cdsItens, campo);
      recalcula(e, [] {});
      par(g, c, rotulo, e);
    }
    auto* altera = EditorLigado<DbCheckBox>("chkAlteraEstoqueItem", cdsItens, "ALTERAESTOQUE");
    altera->setText(QStringLiteral("Altera Estoque"));
    auto* local = lista("lcbLocalEstoqueItem", "LOCALESTOQUE", cdsLocalEstoque, "CODIGO", "DESCRICAO");
    local->setEnabled(false);
    par(g, c, "", altera);
    par(g, c, "Local Estoque", local);
    for (const auto& [nome, campo, rotulo] : {std::tuple{"edCustoAtual", "CUSTOATUAL", "Custo Atual"},
                                              std::tuple{"edValorVendaAtual", "VALORVENDAATUAL", "Vr. Venda Atual"},
                                              std::tuple{"edQuantidadeAtual", "QUANTIDADEATUAL", "Estoque Atual"}})
      par(g, c, rotulo, somenteLeitura(EditorLigado<DbNumberEdit>(nome, cdsItens, campo)));
    auto* atualiza = new QPushButton(QStringLiteral("Atualizar"));
    atualiza->setObjectName(QStringLiteral("btnAtualizaValorVenda"));
    connect(atualiza, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AtualizaPrecoVenda(); }); });
    par(g, c, "", atualiza);
    // The product's stock per location (of the chosen grade, for a grade product) and its sum.
    auto* estoque = new QGroupBox(QStringLiteral("Estoque por Local"));
    estoque->setObjectName(QStringLiteral("grpEstoqueProduto"));
    auto* ev = new QVBoxLayout(estoque);
    ev->setContentsMargins(4, 2, 4, 2);
    gridEstoque_ = qv::core::gui::GradeLeitura("grEstoqueProduto", cdsEstoqueProduto, modeloEstoque_,
                                               {"NOMELOCALESTOQUE", "QUANTIDADE"});
    gridEstoque_->setMinimumHeight(48);
    lblTotalEstoque_ = new QLabel;
    lblTotalEstoque_->setObjectName(QStringLiteral("lblTotalEstoque"));
    lblTotalEstoque_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ev->addWidget(gridEstoque_, 1);
    ev->addWidget(lblTotalEstoque_);
    g->addWidget(estoque, g->rowCount(), 0, 1, 8);
    MostraTotalEstoque();
    paginasItem_->addTab(p, QStringLiteral("Dados Gerais"));
  }

  // Outros Impostos
  {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsOutrosImpostos"));
    auto* g = grade(p);
    int c = 0;
    auto* ipi = EditorLigado<DbNumberEdit>("edIpi", cdsItens, "IPI");
    recalcula(ipi, [this] { CalculaIpiItem(); });
    par(g, c, "Ipi", ipi);
    auto* ipiPercentual = EditorLigado<DbCheckBox>("chkIpiPercentual", cdsItens, "IPIPERCENTUAL");
    ipiPercentual->setText(QStringLiteral("%"));
    connect(ipiPercentual, &QCheckBox::clicked, this, [this] {
      qv::ui::guarded([this] {
        if (EmEdicao(cdsItens)) CalculaIpiItem();
      });
    });
    par(g, c, "", ipiPercentual);
    par(g, c, "Vr. Ipi", somenteLeitura(EditorLigado<DbNumberEdit>("edValorIpi", cdsItens, "VALORIPI")));
    par(g, c, "CST IPI", lista("lcbCstIpi", "CODCSTIPI", cdsCstIpi, "CODIGO", "DESCRICAO"));
    auto* cstPis = lista("lcbCstPis", "CODCSTPIS", cdsCstPis, "CODIGO", "DESCRICAO");
    auto* cstCofins = lista("lcbCstCofins", "CODCSTCOFINS", cdsCstCofins, "CODIGO", "DESCRICAO");
    // PIS and COFINS share their situation: choosing one sets the other.
    connect(cstPis, &QComboBox::activated, this, [this] {
      qv::ui::guarded([this] {
        Edita(cdsItens);
        Poe(cdsItens, "CODCSTCOFINS", cdsItens.FieldByName("CODCSTPIS").Value());
        CalculaPisCofinsItem();
      });
    });
    connect(cstCofins, &QComboBox::activated, this, [this] {
      qv::ui::guarded([this] {
        Edita(cdsItens);
        Poe(cdsItens, "CODCSTPIS", cdsItens.FieldByName("CODCSTCOFINS").Value());
        CalculaPisCofinsItem();
      });
    });
    par(g, c, "CST PIS", cstPis);
    par(g, c, "CST Cofins", cstCofins);
    for (const auto& [nome, campo, rotulo] : {std::tuple{"edBcPis", "VALORBCPIS", "Bc PIS"},
                                              std::tuple{"edAliquotaPis", "ALIQUOTAPIS", "Aliq. PIS"},
                                              std::tuple{"edBcCofins", "VALORBCCOFINS", "Bc COFINS"},
                                              std::tuple{"edAliquotaCofins", "ALIQUOTACOFINS", "Aliq. COFINS"}}) {
      auto* e = EditorLigado<DbNumberEdit>(nome, cdsItens, campo);
      recalcula(e, [this] { CalculaPisCofinsItem(); });
      par(g, c, rotulo, e);
    }
    par(g, c, "Valor PIS", somenteLeitura(EditorLigado<DbNumberEdit>("edValorPis", cdsItens, "VALORPIS")));
    par(g, c, "Valor COFINS", somenteLeitura(EditorLigado<DbNumberEdit>("edValorCofins", cdsItens, "VALORCOFINS")));
    for (const auto& [nome, campo, rotulo] : {std::tuple{"edBcFcp", "VALORBCFCP", "Bc FCP"},
                                              std::tuple{"edAliquotaFcp", "ALIQUOTAFCP", "Aliq. FCP"}}) {
      auto* e = EditorLigado<DbNumberEdit>(nome, cdsItens, campo);
      recalcula(e, [this] { CalculaFcpItem(); });
      par(g, c, rotulo, e);
    }
    par(g, c, "Valor FCP", somenteLeitura(EditorLigado<DbNumberEdit>("edValorFcp", cdsItens, "VALORFCP")));
    {
      auto* e = EditorLigado<DbNumberEdit>("edValorFcpRetido", cdsItens, "VALORFCPRET");
      recalcula(e, [this] { CalculaPisCofinsItem(); });
      par(g, c, "Valor FCP Retido", e);
    }
    for (const auto& [nome, campo, rotulo] : {std::tuple{"edBcFcpSt", "VALORBCFCPST", "Bc FCP ST"},
                                              std::tuple{"edAliquotaFcpSt", "ALIQUOTAFCPST", "Aliq. FCP ST"}}) {
      auto* e = EditorLigado<DbNumberEdit>(nome, cdsItens, campo);
      recalcula(e, [this] { CalculaFcpStItem(); });
      par(g, c, rotulo, e);
    }
    par(g, c, "Valor FCP ST", somenteLeitura(EditorLigado<DbNumberEdit>("edValorFcpSt", cdsItens, "VALORFCPST")));
    {
      auto* e = EditorLigado<DbNumberEdit>("edValorFcpStRetido", cdsItens, "VALORFCPSTRET");
      recalcula(e, [this] { CalculaPisCofinsItem(); });
      par(g, c, "Valor FCP ST Retido", e);
    }
    par(g, c, "ICMS Desoneração", EditorLigado<DbNumberEdit>("edIcmsDesoneracao", cdsItens, "VALORICMSDESONERACAO"));
    par(g, c, "Motivo", lista("lcbMotivoDesoneracao", "MOTIVOICMSDESONERACAO", cdsMotivoDesoneracao, "MOTIVO", "DESCRICAO"));
    // Aj. Apuração - C197
    grupoAjusteItem_ = new QGroupBox(QStringLiteral("Aj. Apuração - C197"));
    grupoAjusteItem_->setObjectName(QStringLiteral("gbAjusteApuracaoItem"));
    auto* a = new QGridLayout(grupoAjusteItem_);
    edAjusteApuracaoItem_ = EditorLigado<DbEdit>("edtbtnAjusteApuracaoItem", cdsItens, "CODIGOEXAJAAPURACAO");
    edAjusteApuracaoItem_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edAjusteApuracaoItem_));
    qv::core::gui::AoInformarCodigo(edAjusteApuracaoItem_, [this] {
      PesquisaAjusteApuracaoItem(StdStr(edAjusteApuracaoItem_->text()), false);
    });
    a->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    a->addWidget(edAjusteApuracaoItem_, 0, 1);
    int ca = 2;
    for (const auto& [nome, campo, rotulo] :
         {std::tuple{"edBcAjusteApuracao", "VALORBCICMSAJUSTEAPURACAO", "Base Cálculo"},
          std::tuple{"edAliquotaAjusteApuracao", "ALIQUOTAICMSAJUSTEAPURACAO", "Alíquota"},
          std::tuple{"edIcmsAjusteApuracao", "VALORICMSAJUSTEAPURACAO", "Valor ICMS"},
          std::tuple{"edOutrosAjusteApuracao", "VALOROUTROSAJUSTEAPURACAO", "Valor Outros"}}) {
      auto* e = EditorLigado<DbNumberEdit>(nome, cdsItens, campo);
      e->setEnabled(false);
      if (std::string_view(campo) == "VALORBCICMSAJUSTEAPURACAO" || std::string_view(campo) == "ALIQUOTAICMSAJUSTEAPURACAO")
        recalcula(e, [this] { CalculaIcmsAjusteApuracao(); });
      a->addWidget(new QLabel(QString::fromUtf8(rotulo)), ca / 4, ca % 4);
      a->addWidget(e, ca / 4 + 1, ca % 4);
      ++ca;
    }
    g->addWidget(grupoAjusteItem_, (c + 3) / 4, 0, 1, 8);
    // The ST an earlier link of the chain retained: typed as the supplier's note states it.
    auto* stRetido = new QGroupBox(QStringLiteral("Icms St Retido"));
    stRetido->setObjectName(QStringLiteral("gbIcmsStRetidoItem"));
    auto* sr = new QGridLayout(stRetido);
    int cs = 0;
    for (const auto& [nome, campo, rotulo] :
         {std::tuple{"edBcIcmsStRetido", "VALORBCICMSSTRETIDO", "Bc ST Retido"},
          std::tuple{"edPercentualSt", "PERCENTUALST", "Aliq. ST"},
          std::tuple{"edIcmsSubstituto", "VALORICMSSUBSTITUTO", "ICMS Substituto"},
          std::tuple{"edIcmsStRetido", "VALORICMSSTRETIDO", "Valor ST Retido"},
          std::tuple{"edBcIcmsStRetidoDest", "VALORBCICMSSTRETIDODEST", "Bc ST Retido Destino"},
          std::tuple{"edIcmsStRetidoDest", "VALORICMSSTRETIDODEST", "Valor ST Retido Destino"}})
      par(sr, cs, rotulo, EditorLigado<DbNumberEdit>(nome, cdsItens, campo), 3);
    g->addWidget(stRetido, (c + 3) / 4 + 1, 0, 1, 8);
    paginasItem_->addTab(p, QStringLiteral("Outros Impostos"));
  }
  paginasItem_->addTab(MontaPaginaIbsCbsItem(), QStringLiteral("IBS/CBS/IS"));

  // Rastreabilidade
  {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsRastreabilidade"));
    auto* lv = new QVBoxLayout(p);
    painelLote_ = new QWidget;
    painelLote_->setObjectName(QStringLiteral("pnLote"));
    auto* g = grade(painelLote_);
    int c = 0;
    par(g, c, "Número Lote", EditorLigado<DbEdit>("edNumeroLote", cdsItemRastreabilidade, "NUMERO"), 3);
    auto* quant = EditorLigado<DbNumberEdit>("edQuantidadeLote", cdsItemRastreabilidade, "QUANTIDADE");
    connect(quant, &QLineEdit::editingFinished, this, [this] {
      qv::ui::guarded([this] {
        if (!EmEdicao(cdsItemRastreabilidade)) return;
        const auto q = calc::QuantidadeEntrada(Moeda(cdsItemRastreabilidade, "QUANTIDADE"),
                                               Txt(cdsItens, "FATORMULTDIV").empty() ? ' ' : Txt(cdsItens, "FATORMULTDIV")[0],
                                               Moeda(cdsItens, "FATOR"));
        Poe(cdsItemRastreabilidade, "QUANTIDADEENTRADA", Variant(q.ToDouble()));
      });
    });
    par(g, c, "Quant", quant, 3);
    par(g, c, "Data Fabricação", EditorLigado<DbDateEdit>("edDataFabricacao", cdsItemRastreabilidade, "DATAFABRICACAO"), 3);
    par(g, c, "Data Validade", EditorLigado<DbDateEdit>("edDataValidade", cdsItemRastreabilidade, "DATAVALIDADE"), 3);
    par(g, c, "Código Agregação", EditorLigado<DbEdit>("edCodigoAgregacao", cdsItemRastreabilidade, "CODIGOAGREGACAO"), 3);
    painelLote_->hide();
    lv->addWidget(painelLote_);
    botoesLote_ = qv::nfe::LinhaBotoes(this, {{"btnIncluirLote", "I&ncluir", [this] { IncluiRastreabilidade(); }},
                                {"btnAlterarLote", "A&lterar", [this] { AlteraRastreabilidade(); }},
                                {"btnExcluirLote", "E&xcluir", [this] { ExcluiRastreabilidade(); }}});
    botoesLoteEdicao_ = qv::nfe::LinhaBotoes(this, {{"btnGravarLote", "Gravar", [this] { GravaRastreabilidade(); }},
                                      {"btnCancelarLote", "Ca&ncelar", [this] { CancelaRastreabilidade(); }}});
    botoesLoteEdicao_->hide();
    lv->addWidget(botoesLote_);
    lv->addWidget(botoesLoteEdicao_);
    gridLotes_ = qv::core::gui::GradeLeitura("grLotes", cdsItemRastreabilidade, modeloLotes_,
                       {"NUMERO", "QUANTIDADE", "QUANTIDADEENTRADA", "DATAFABRICACAO", "DATAVALIDADE", "CODIGOAGREGACAO"});
    lv->addWidget(gridLotes_, 1);
    paginasItem_->addTab(p, QStringLiteral("Rastreabilidade"));
  }

  // Inf. Adicionais
  {
    auto* p = new QWidget;
    auto* iv = new QVBoxLayout(p);
    // What the item's product is, as its register has it, and the markup its current price makes over
    // the item's cost: read-only, beside the item's own notes.
    auto* produto = new QGroupBox(QStringLiteral("Produto"));
    produto->setObjectName(QStringLiteral("grpProdutoItem"));
    auto* g = new QGridLayout(produto);
    int c = 0;
    for (const auto& [nome, campo, rotulo] : {std::tuple{"edReferenciaItem", "REFERENCIA", "Referência"},
                                              std::tuple{"edCodigoBarrasItem", "CODIGOBARRAS", "Cód. Barras"},
                                              std::tuple{"edGradeItem", "GRADEDESCRICAO", "Grade"}})
      par(g, c, rotulo, somenteLeitura(EditorLigado<DbEdit>(nome, cdsItens, campo)));
    par(g, c, "Data Custo", somenteLeitura(EditorLigado<DbEdit>("edDataCustoItem", cdsItens, "DATACUSTO")));
    par(g, c, "Markup", somenteLeitura(EditorLigado<DbNumberEdit>("edMarkupItem", cdsItens, "MARKUPCALCULADO")));
    for (int k = 1; k < 8; k += 2) g->setColumnStretch(k, 1);
    iv->addWidget(produto);
    iv->addWidget(new QLabel(QStringLiteral("Informações adicionais do item (máximo 500 caracteres)")));
    iv->addWidget(EditorLigado<DbMemo>("mmInfAdicionaisItem", cdsItens, "INFADICIONAIS"), 1);
    paginasItem_->addTab(p, QStringLiteral("Inf. Adicionais"));
  }
  return w;
}

QWidget* TForm_Cadastro_NotasEntrada::MontaInformacoes() {
  using namespace qv::core::gui;
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  for (const auto& [rotulo, nome, campo] :
       {std::tuple{"Informações Complementares", "mmInfComplementar", "INFCOMPLEMENTAR"},
        std::tuple{"Informações Fisco", "mmInfFisco", "INFFISCO"}, std::tuple{"Observações", "mmObservacoes", "OBSERVACOES"}}) {
    auto* g = new QGroupBox(QString::fromUtf8(rotulo));
    auto* gv = new QVBoxLayout(g);
    gv->addWidget(EditorLigado<DbMemo>(nome, cdsDados, campo));
    v->addWidget(g, 1);
  }
  return w;
}

QWidget* TForm_Cadastro_NotasEntrada::MontaReferencia() {
  using namespace qv::core::gui;
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  auto* grupo = new QGroupBox(QStringLiteral("Dados Referência"));
  auto* f = new QFormLayout(grupo);
  edChaveReferencia_ = EditorLigado<DbEdit>("edChaveReferencia", cdsreferencianfe, "CHAVENFE");
  edChaveReferencia_->setMaxLength(44);
  edChaveReferencia_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edChaveReferencia_));
  connect(edChaveReferencia_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { ChaveReferenciaExit(); }); });
  f->addRow(QStringLiteral("Chave da NFe"), edChaveReferencia_);
  for (const auto& [rotulo, nome, campo] : {std::tuple{"Número NFe", "edNumeroReferencia", "NUMERONFE"},
                                            std::tuple{"Modelo da NFe", "edModeloReferencia", "MODELONFE"},
                                            std::tuple{"Série da NFe", "edSerieReferencia", "SERIENFE"},
                                            std::tuple{"Sub Série da NFe", "edSubSerieReferencia", "SUBSERIENFE"}}) {
    auto* e = EditorLigado<DbNumberEdit>(nome, cdsreferencianfe, campo);
    e->setReadOnly(true);
    f->addRow(QString::fromUtf8(rotulo), e);
  }
  v->addWidget(grupo);
  v->addStretch(1);
  return w;
}

QWidget* TForm_Cadastro_NotasEntrada::MontaFormaPagamento() {
  using namespace qv::core::gui;
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->addWidget(qv::nfe::MontaTotaisFormaPagamento(cdsDados, edTotalRecebido_, edTotalRestante_));
  painelForma_ = new QGroupBox(QStringLiteral("Dados Forma Pagamento"));
  painelForma_->setObjectName(QStringLiteral("gbDadosFormaPagamento"));
  auto* f = new QHBoxLayout(painelForma_);
  auto* tipo = EditorLigado<DbLookupCombo>("lcbTipoPagamento", cdsFormaPagamento, "TIPOPAGAMENTO");
  tipo->SetLookup(&cdsTiposPagamento, "CODIGO", "DESCRICAO");
  f->addWidget(new QLabel(QStringLiteral("Tipo Pg")));
  f->addWidget(tipo, 1);
  f->addWidget(new QLabel(QStringLiteral("Valor")));
  f->addWidget(EditorLigado<DbNumberEdit>("edValorFormaPagamento", cdsFormaPagamento, "VALOR"));
  painelForma_->hide();
  v->addWidget(painelForma_);
  botoesForma_ = qv::nfe::LinhaBotoes(this, {{"btnIncluirForma", "Incluir", [this] { IncluiFormaPagamentoClick(); }},
                               {"btnExcluirForma", "Excluir", [this] { ExcluiFormaPagamento(); }},
                               {"btnExcluiTodasFormas", "Exclui Todas", [this] { ExcluiTodasFormasPagamento(); }}});
  botoesFormaEdicao_ = qv::nfe::LinhaBotoes(this, {{"btnGravarForma", "Gravar", [this] { GravaFormaPagamento(); }},
                                     {"btnCancelarForma", "Cancelar", [this] { CancelaFormaPagamento(); }}});
  botoesFormaEdicao_->hide();
  v->addWidget(botoesForma_);
  v->addWidget(botoesFormaEdicao_);
  gridFormas_ = qv::core::gui::GradeLeitura("grFormaPagamento", cdsFormaPagamento, modeloFormas_, {"TIPOPAGAMENTO", "VALOR"});
  v->addWidget(gridFormas_, 1);
  return w;
}

// ---------------------------------------------------------------- life-cycle

bool TForm_Cadastro_NotasEntrada::MesDaEntradaFechado(const Variant& entrada) const {
  const auto data = DataDe(entrada);
  const Date fechamento = TNotaEntrada::GetUltimoFechamento();
  return data && !fechamento.IsZero() && calc::MesFechado(Ymd(fechamento), Ymd(*data));
}

void TForm_Cadastro_NotasEntrada::BotaoEditar() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Alterar", true)) return;
  if (CodigoAtual() <= 0 && FCodigoNotaEntradaAbreEmEdicao == 0) {
    API::Mensagem("Informe uma Nota para continuar!", TmAviso);
    return;
  }
  CarregaListas();
  CarregaLocais();
  Editar(FAbreEmEdicao ? FCodigoNotaEntradaAbreEmEdicao : CodigoAtual());
  Alterando = true;
  Incluindo = false;
  ImportadoViaMDe = false;
  AbreDados(kAbaNota);
  if (const int c = modeloItens_->ColunaDoCampo("CODPRODFORNECEDOR"); c >= 0) gridItens_->setColumnHidden(c, true);
  AplicaEstadoSalvar();
}

void TForm_Cadastro_NotasEntrada::AplicaEstadoSalvar() {
  // The invoice of a closed month opens for viewing and printing only.
  if (MesDaEntradaFechado(cdsDados.FieldByName("DATAENTRADA").Value())) {
    const char* aviso = "Não é possível salvar alterações nesta nota.\nCaso necessário desfaça o Fechamento de Estoque!";
    btnSalvar_->setEnabled(false);
    btnSalvar_->setToolTip(QString::fromUtf8(aviso));
    API::Mensagem(aviso, TmAviso);
  } else {
    btnSalvar_->setEnabled(true);
    btnSalvar_->setToolTip(QStringLiteral("Salvar"));
  }
}

void TForm_Cadastro_NotasEntrada::Editar(std::int64_t pCodigo) {
  const qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
  LimpaDataSet();
  auto nota = std::make_unique<TNotaEntrada>();
  if (!nota->Read(std::to_string(pCodigo))) throw AppError("Registro não localizado", std::to_string(pCodigo));
  cdsDados.Append();
  for (int i = 0; i < cdsDados.FieldCount(); ++i) {
    auto& f = cdsDados.Fields(i);
    if (nota->CampoExiste(f.FieldName())) f.SetValue(nota->GetCampo(f.FieldName()));
  }
  cdsDados.Post();
  vNota = std::move(nota);
  // In edit before the supplier's state is put in: the dataset was just posted.
  cdsDados.Edit();
  // The supplier's data for the tooltip, the CFOP lists and the "Avulsa" rule.
  {
    qv::core::TClasseBase p("TPessoa");
    DataSet r;
    if (p.Read(r, std::to_string(Int(cdsDados, "CODFORNECEDOR"))) && !r.IsEmpty()) {
      r.First();
      vDadosFornecedor = {};
      if (!Txt(r, "CNPJ").empty()) {
        vDadosFornecedor.Cnpj = Txt(r, "CNPJ");
        vDadosFornecedor.IE = Txt(r, "IEJURIDICA");
      } else {
        vDadosFornecedor.Cpf = Txt(r, "CPF");
        vDadosFornecedor.IE = Txt(r, "IEFISICA");
      }
      vDadosFornecedor.UF = Txt(r, "UF");
      Poe(cdsDados, "UFFORNECEDOR", Variant(vDadosFornecedor.UF));
    }
  }
  if (auto* rb = findChild<QRadioButton*>(Int(cdsDados, "SITUACAOFRETE") == 1 ? QStringLiteral("rbFOB") : QStringLiteral("rbCIF")))
    rb->setChecked(true);
  Editando();
  FiltraCfopFornecedor();
  ModeloAlterado();
  AjusteApuracaoAlterado();
}

void TForm_Cadastro_NotasEntrada::Editando() {
  qv::core::TClasseBase::ListToClientDataSet(vNota->ListItem, cdsItens);
  qv::core::TClasseBase::ListToClientDataSet(vNota->ListContasPagar, cdsContasPagar);
  qv::core::TClasseBase::ListToClientDataSet(vNota->ListaDadosRastreabilidade, cdsItemRastreabilidade);
  qv::core::TClasseBase::ListToClientDataSet(vNota->ListaNFeReferencia, cdsreferencianfe);
  qv::core::TClasseBase::ListToClientDataSet(vNota->ListaFormaPagamento, cdsFormaPagamento);
  // The gross total is the window's own column: it comes back from quantity and price.
  cdsItens.DisableControls();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    const auto v = calc::CalculaValoresItem(Moeda(cdsItens, "QUANTIDADE"), Moeda(cdsItens, "VALORUNITARIO"),
                                            Moeda(cdsItens, "DESCONTO"), Txt(cdsItens, "DESCONTOPERCENTUAL") == "S");
    PoeMoeda(cdsItens, "VALORTOTAL", v.VALORTOTAL);
    cdsItens.Post();
  }
  cdsItens.First();
  cdsItens.EnableControls();
  // The adjustment codes are shown by their official text, kept only as keys.
  auto codigoAjuste = [](DataSet& lista, const Variant& chave) {
    if (chave.IsEmptyOrNull() || !lista.Locate("CODIGO", {chave})) return Variant::Null();
    return Variant(lista.FindField("CODIGOAJUSTE") ? Txt(lista, "CODIGOAJUSTE") : Txt(lista, "CODIGO"));
  };
  Poe(cdsDados, "CODIGOEXAJAAPURACAO", codigoAjuste(cdsAjusteApuracao, cdsDados.FieldByName("CODIGOAJAPURACAO").Value()));
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    CalculaCustoMarkup();
    if (Int(cdsItens, "CODAJUSTEAPURACAO") > 0) {
      cdsItens.Edit();
      Poe(cdsItens, "CODIGOEXAJAAPURACAO", codigoAjuste(cdsAjusteApuracaoItem, cdsItens.FieldByName("CODAJUSTEAPURACAO").Value()));
      cdsItens.Post();
    }
  }
  cdsItens.First();
  vNota->LimpaItens();
  vNota->ItensOldNotaEntrada.clear();
  vNota->preencheItensOldItens(cdsItens, {vNota->ListaDadosRastreabilidade});
  vNota->preencheItensOld("TNotaEntradaReferenciaNFe", cdsreferencianfe);
  vNota->preencheItensOld("TTituloPagar", cdsContasPagar);
  vNota->preencheItensOld("TNotaEntradaFormaPagamento", cdsFormaPagamento);
  AtualizaTotaisFormaPagamento();
}

void TForm_Cadastro_NotasEntrada::BotaoExcluir() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Excluir", true)) return;
  if (CodigoAtual() <= 0) {
    API::Mensagem("Informe uma nota fiscal para continuar!", TmAviso);
    return;
  }
  if (MesDaEntradaFechado(cdsPesquisa.FieldByName("DATAENTRADA").Value())) {
    API::Mensagem("Não é possível Excluir a nota.\nCaso necessário desfaça o Fechamento de Estoque!", TmAviso);
    return;
  }
  {
    const qv::ui::EsperaAberta espera("Excluindo nota...");
    if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return;
    TNotaEntrada nota;
    if (nota.Read(std::to_string(CodigoAtual()))) {
      try {
        nota.Apagar();
      } catch (const qv::core::SilentAbort&) {
        return;
      }
    }
  }
  PesquisaNotas();
}

void TForm_Cadastro_NotasEntrada::btnCancelarClick() {
  if (!API::Mensagem("Deseja cancelar a operação?", TmConfirma)) return;
  if (PainelItemAberto()) CancelaItemNota();
  CancelaEdicaoNota();
}

// ---------------------------------------------------------------- header rules

void TForm_Cadastro_NotasEntrada::CfopAlterado() {
  if (!EmEdicao(cdsDados)) return;
  if (cdsCfop.Locate("CODIGO", {cdsDados.FieldByName("CODCFOP").Value()}))
    Poe(cdsDados, "ALTERAESTOQUE", Variant(Txt(cdsCfop, "ALTERAESTOQUE") == "N" ? "N" : "S"));
  lcbCfop_->setToolTip(QStr(Txt(cdsCfop, "OBSERVACAO")));
}

void TForm_Cadastro_NotasEntrada::ChaveAcessoExit() {
  if (!Alterando) return;
  const std::string chave = qv::text::Maiusculas(Txt(cdsDados, "CHAVEACESSO"));
  if (!chave.empty() && !qv::core::API::ValidaChaveNFE(chave)) throw AppError("Chave Inválida\rVerifique a chave!");
  // The key's emitter field against the supplier's document, both normalised: a CPF is left-padded
  // to 14 in the key and the letters of an alphanumeric CNPJ count.
  std::string documento = DocumentoNaChave(qv::core::API::RemoveMascara(vDadosFornecedor.Cnpj));
  if (documento.empty()) documento = DocumentoNaChave(qv::core::API::RemoveMascara(vDadosFornecedor.Cpf));
  const bool modelo55 = Int(cdsDados, "MODELONOTA") == 55;
  const std::string avulsa = Txt(cdsDados, "AVULSA");
  Edita(cdsDados);
  if (!documento.empty() && !chave.empty() && modelo55 && avulsa != "S") {
    if (documento != CnpjDaChave(chave)) Poe(cdsDados, "AVULSA", Variant("S"));
    return;
  }
  if (!documento.empty() && !chave.empty() && modelo55 && avulsa == "S") {
    if (documento == CnpjDaChave(chave)) Poe(cdsDados, "AVULSA", Variant("N"));
    return;
  }
  Poe(cdsDados, "AVULSA", Variant("N"));
}

void TForm_Cadastro_NotasEntrada::ChaveReferenciaExit() {
  if (!Alterando) return;
  const std::string chave = StdStr(edChaveReferencia_->text());
  if (chave.size() == 44) {
    PreencheReferenciaNFe(chave);
  } else if (chave.empty() && (!cdsreferencianfe.IsEmpty() || EmEdicao(cdsreferencianfe))) {
    if (cdsreferencianfe.State() == DataSetState::dsInsert) cdsreferencianfe.Cancel();
    else {
      if (EmEdicao(cdsreferencianfe)) cdsreferencianfe.Cancel();
      cdsreferencianfe.Delete();
    }
  }
}

namespace {

// A code typed in an adjustment field: its key and code in the list, or the look-up's pick.
std::optional<std::pair<Variant, std::string>> AjusteEscolhido(DataSet& lista, const char* classe, const std::string& valor,
                                                                 bool pesquisa) {
  const bool temCodigo = lista.FindField("CODIGOAJUSTE") != nullptr;
  auto codigoDe = [&](const DataSet& ds) { return temCodigo ? Txt(ds, "CODIGOAJUSTE") : Txt(ds, "CODIGO"); };
  if (!pesquisa && !valor.empty() &&
      lista.Locate(temCodigo ? "CODIGOAJUSTE" : "CODIGO", {temCodigo ? Variant(valor) : Variant(Variant(valor).TryInt64().value_or(0))}))
    return std::pair{lista.FieldByName("CODIGO").Value(), codigoDe(lista)};
  // Not in the list (or the button): the search window picks.
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>(classe), &lista);
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return std::nullopt;
  const std::string codigo = escolhido->CampoExiste("CODIGOAJUSTE") ? escolhido->GetCampo("CODIGOAJUSTE").AsString()
                                                                     : escolhido->GetCampo("CODIGO").AsString();
  return std::pair{escolhido->GetCampo("CODIGO"), codigo};
}

}  // namespace

void TForm_Cadastro_NotasEntrada::PesquisaAjusteApuracao(const std::string& valor, bool pPesquisa) {
  Edita(cdsDados);
  const std::string texto(qv::text::Apara(valor));
  Poe(cdsDados, "CODIGOAJAPURACAO", Variant::Null());
  Poe(cdsDados, "CODIGOEXAJAAPURACAO", Variant::Null());
  if (!pPesquisa && texto.empty()) {
    AjusteApuracaoAlterado();
    return;
  }
  if (auto e = AjusteEscolhido(cdsAjusteApuracao, "TAjusteApuracao", texto, pPesquisa)) {
    Poe(cdsDados, "CODIGOAJAPURACAO", e->first);
    Poe(cdsDados, "CODIGOEXAJAAPURACAO", Variant(e->second));
  }
  AjusteApuracaoAlterado();
}

void TForm_Cadastro_NotasEntrada::PesquisaAjusteApuracaoItem(const std::string& valor, bool pPesquisa) {
  Edita(cdsItens);
  const std::string texto(qv::text::Apara(valor));
  Poe(cdsItens, "CODAJUSTEAPURACAO", Variant::Null());
  Poe(cdsItens, "CODIGOEXAJAAPURACAO", Variant::Null());
  if (!pPesquisa && texto.empty()) {
    AjusteApuracaoItemAlterado();
    return;
  }
  if (auto e = AjusteEscolhido(cdsAjusteApuracaoItem, "TAjusteApuracaoDiferencial", texto, pPesquisa)) {
    Poe(cdsItens, "CODAJUSTEAPURACAO", e->first);
    Poe(cdsItens, "CODIGOEXAJAAPURACAO", Variant(e->second));
  }
  AjusteApuracaoItemAlterado();
}

void TForm_Cadastro_NotasEntrada::AjusteApuracaoItemAlterado() {
  const bool tem = Int(cdsItens, "CODAJUSTEAPURACAO") > 0;
  static const char* const campos[] = {"VALORBCICMSAJUSTEAPURACAO", "ALIQUOTAICMSAJUSTEAPURACAO",
                                       "VALORICMSAJUSTEAPURACAO", "VALOROUTROSAJUSTEAPURACAO"};
  for (auto* e : grupoAjusteItem_->findChildren<qv::core::gui::DbNumberEdit*>()) e->setEnabled(tem);
  if (!EmEdicao(cdsItens)) return;
  if (!tem) {
    for (const char* c : campos) PoeMoeda(cdsItens, c, Currency());
  } else if (Txt(cdsDados, "VIAXML") == "S") {
    Poe(cdsItens, "VALORBCICMSAJUSTEAPURACAO", cdsItens.FieldByName("VALORBCICMSORIGINAL").Value());
    Poe(cdsItens, "ALIQUOTAICMSAJUSTEAPURACAO", cdsItens.FieldByName("ALIQUOTAICMSORIGINAL").Value());
    Poe(cdsItens, "VALORICMSAJUSTEAPURACAO", cdsItens.FieldByName("VALORICMSORIGINAL").Value());
  }
}

void TForm_Cadastro_NotasEntrada::CalculaIcmsAjusteApuracao() {
  if (!EmEdicao(cdsItens)) return;
  PoeMoeda(cdsItens, "VALORICMSAJUSTEAPURACAO",
           calc::CalculaPercentual(Moeda(cdsItens, "ALIQUOTAICMSAJUSTEAPURACAO"), Moeda(cdsItens, "VALORBCICMSAJUSTEAPURACAO")));
}

// ---------------------------------------------------------------- items

void TForm_Cadastro_NotasEntrada::AbrePainelItem() {
  botoesItem_->hide();
  botoesItemEdicao_->show();
  painelItem_->show();
  paginasItem_->setCurrentIndex(0);
  gridItens_->setEnabled(false);
}

void TForm_Cadastro_NotasEntrada::NovoItemNota() {
  Posta(cdsItens);
  AbrePainelItem();
  IncluindoItem = true;
  const int n = cdsItens.RecordCount();
  cdsItens.Append();
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODIGO", Variant(0)}, {"CONTROLEITEM", Variant(n + 1)}, {"DESCONTOPERCENTUAL", Variant("N")},
           {"IPIPERCENTUAL", Variant("N")}, {"INDICADORTOTAL", Variant(1)}, {"LOCALIZADOVINCULO", Variant("N")},
           {"INSEREVINCULOPRODUTO", Variant("N")}, {"FATORMULTDIV", Variant("M")},
           {"CODCFOP", cdsDados.FieldByName("CODCFOP").Value()}, {"ALTERAESTOQUE", cdsDados.FieldByName("ALTERAESTOQUE").Value()},
           {"LOCALESTOQUE", cdsDados.FieldByName("LOCALESTOQUE").Value()}})
    Poe(cdsItens, campo, valor);
  for (const char* c : {"DESCONTO", "VALORDESCONTO", "VALORFRETE", "VALORSEGURO", "VALOROUTRASDESPESAS", "VALORTOTAL",
                        "VALORTOTALLIQUIDO", "ALIQUOTAICMS", "PERCENTUALREDBC", "VALORBCICMS", "VALORICMS", "VALORBCICMSST",
                        "VALORICMSST", "VALORICMSSTORIGINAL", "VALORBCICMSSTORIGINAL", "IPI", "VALORIPI", "VALORBCPIS",
                        "ALIQUOTAPIS", "VALORPIS", "VALORBCCOFINS", "ALIQUOTACOFINS", "VALORCOFINS", "VALORFCP",
                        "VALORFCPST", "VALORBCFCPST", "ALIQUOTAFCPST", "VALORFCPRET", "VALORFCPSTRET"})
    PoeMoeda(cdsItens, c, Currency());
  edCodProduto_->setFocus();
  FiltraRastreabilidadeItem();
  AjusteApuracaoItemAlterado();
}

void TForm_Cadastro_NotasEntrada::EditaItemNota() {
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Não existe itens para alteração!", TmAviso);
    return;
  }
  AbrePainelItem();
  IncluindoItem = false;
  cdsItens.Edit();
  if (Int(cdsItens, "LOCALESTOQUE") == 0) {
    const bool mesmoCfop = Int(cdsItens, "CODCFOP") == Int(cdsDados, "CODCFOP");
    const bool achou = cdsCfop.Locate("CODIGO", {cdsDados.FieldByName("CODCFOP").Value()});
    Poe(cdsItens, "ALTERAESTOQUE",
        mesmoCfop ? cdsDados.FieldByName("ALTERAESTOQUE").Value()
                  : Variant(achou && Txt(cdsCfop, "ALTERAESTOQUE") == "N" ? "N" : "S"));
    if (achou) Poe(cdsItens, "MOVIMENTAESTOQUE", cdsCfop.FieldByName("MOVIMENTAESTOQUE").Value());
    Poe(cdsItens, "LOCALESTOQUE", cdsDados.FieldByName("LOCALESTOQUE").Value());
  }
  AplicaRegrasCst();
  FiltraRastreabilidadeItem();
  AjusteApuracaoItemAlterado();
}

bool TForm_Cadastro_NotasEntrada::GravaItemNota() {
  if (!ValidaItem(true)) return false;
  Posta(cdsItens);
  CalculaCustoMarkup();
  TotalizaIcmsNota();
  TotalizaIbsCbsNota();
  PropoeTotaisCabecalho();
  if (IncluindoItem) {
    NovoItemNota();
    return true;
  }
  FechaPainelItem();
  gridItens_->setFocus();
  return true;
}

void TForm_Cadastro_NotasEntrada::RenumeraItens() {
  cdsItemRastreabilidade.SetFiltered(false);
  cdsItens.DisableControls();
  int n = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    ++n;
    const std::int64_t antigo = Int(cdsItens, "CONTROLEITEM");
    if (antigo == n) continue;
    // The lots follow their item to its new number.
    for (cdsItemRastreabilidade.First(); !cdsItemRastreabilidade.Eof(); cdsItemRastreabilidade.Next())
      if (Int(cdsItemRastreabilidade, "CONTROLE") == antigo) {
        cdsItemRastreabilidade.Edit();
        Poe(cdsItemRastreabilidade, "CONTROLE", Variant(n));
        cdsItemRastreabilidade.Post();
      }
    cdsItens.Edit();
    Poe(cdsItens, "CONTROLEITEM", Variant(n));
    cdsItens.Post();
  }
  cdsItens.EnableControls();
}

void TForm_Cadastro_NotasEntrada::ExcluiItemNota() {
  if (cdsItens.IsEmpty()) return;
  if (!API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) return;
  Posta(cdsItens);
  const std::int64_t numero = Int(cdsItens, "CONTROLEITEM");
  cdsItemRastreabilidade.SetFiltered(false);
  for (cdsItemRastreabilidade.First(); !cdsItemRastreabilidade.Eof();) {
    if (Int(cdsItemRastreabilidade, "CONTROLE") == numero) cdsItemRastreabilidade.Delete();
    else cdsItemRastreabilidade.Next();
  }
  cdsItens.Delete();
  RenumeraItens();
  TotalizaIcmsNota();
  TotalizaIbsCbsNota();
  PropoeTotaisCabecalho();
  if (!cdsItens.Locate("CONTROLEITEM", {Variant(numero)})) cdsItens.Last();
  // An imported invoice whose items were changed is typed from now on.
  if (Txt(cdsDados, "VIAXML") == "S") {
    Edita(cdsDados);
    Poe(cdsDados, "VIAXML", Variant("N"));
  }
  if (auto* b = findChild<QPushButton*>(QStringLiteral("btnIncluirItem"))) b->setEnabled(true);
  if (cdsItens.IsEmpty() && Incluindo) btnFaixa_->setEnabled(true);
}

void TForm_Cadastro_NotasEntrada::ExcluiTodosItensNota() {
  if (cdsItens.IsEmpty()) return;
  if (!API::Mensagem("Deseja excluir todos os itens?", TmConfirma)) return;
  cdsItemRastreabilidade.SetFiltered(false);
  cdsItemRastreabilidade.EmptyDataSet();
  cdsItens.EmptyDataSet();
  if (Txt(cdsDados, "VIAXML") == "S") {
    Edita(cdsDados);
    Poe(cdsDados, "VIAXML", Variant("N"));
  }
  TotalizaIcmsNota();
  TotalizaIbsCbsNota();
  PropoeTotaisCabecalho();
  if (Incluindo) btnFaixa_->setEnabled(true);
}

bool TForm_Cadastro_NotasEntrada::ValidaItens() {
  const qv::data::ControlesParados parados(cdsItens), lotesParados(cdsItemRastreabilidade);
  bool ok = true;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    if (!ValidaItem(true)) {
      ok = false;
      break;
    }
  cdsItens.First();
  return ok;
}

void TForm_Cadastro_NotasEntrada::SubstituiCfopItens() {
  if (cdsItens.IsEmpty()) return;
  if (!API::Mensagem("Deseja substituir o cfop de todos os itens pelo cfop " + StdStr(lcbCfop_->currentText()) + " ?",
                     TmConfirma))
    return;
  const qv::ui::EsperaAberta espera("Alterando CFOP dos itens");
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    Poe(cdsItens, "CODCFOP", cdsDados.FieldByName("CODCFOP").Value());
    Poe(cdsItens, "ALTERAESTOQUE", cdsDados.FieldByName("ALTERAESTOQUE").Value());
    cdsItens.Post();
  }
  cdsItens.First();
}

void TForm_Cadastro_NotasEntrada::SubstituiLocalEstoqueItens() {
  if (cdsItens.IsEmpty()) return;
  if (!API::Mensagem("Deseja substituir o local estoque de todos os itens pelo estoque " +
                         StdStr(lcbLocal_->currentText()) + " ?",
                     TmConfirma))
    return;
  const qv::ui::EsperaAberta espera("Alterando Local de estoque dos itens");
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    Poe(cdsItens, "LOCALESTOQUE", cdsDados.FieldByName("LOCALESTOQUE").Value());
    Poe(cdsItens, "ALTERAESTOQUE", cdsDados.FieldByName("ALTERAESTOQUE").Value());
    cdsItens.Post();
  }
  cdsItens.First();
}

// Every field the item record reads from the product (the use-and-consumption flag, the product's
// kind, its automatic production, ...) takes the product's value, found through the mapping by column,
// so that the item holds what a saved invoice would read back; the rules of the look-up come after.
void TForm_Cadastro_NotasEntrada::CopiaCamposDoProduto(const qv::core::TClasseBase& produto) {
  const auto& mapa = qv::core::Mapeamento();
  std::map<std::string, std::string> propriedadeDaColuna;
  for (const auto& c : mapa.GetCamposClasse("TProduto"))
    if (c.Tabela() == "produto") propriedadeDaColuna.emplace(c.NomeBancoDados(), c.NomeCampo());
  for (const auto& c : mapa.GetCamposClasse("TNotaEntradaItem")) {
    if (c.Tabela() != "produto" || !c.TabelaLigacaoSecundario().empty() || !cdsItens.FindField(c.NomeCampo())) continue;
    const auto p = propriedadeDaColuna.find(c.NomeBancoDados());
    if (p == propriedadeDaColuna.end() || !produto.CampoExiste(p->second)) continue;
    Poe(cdsItens, c.NomeCampo().c_str(), produto.GetCampo(p->second));
  }
}

bool TForm_Cadastro_NotasEntrada::PesquisaProdutoItem(std::int64_t codigoExterno) {
  if (!EmEdicao(cdsItens)) return false;
  qv::core::TClasseBase produto("TProduto");
  produto.SetCarregaSubClasses(false);
  produto.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigoExterno));
  if (!produto.Read() || produto.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    // No part of a product chosen before stays with a code that names none.
    for (const char* campo : {"CODPRODUTO", "NOMEPRODUTO"}) Poe(cdsItens, campo, Variant::Null());
    edCodProduto_->setFocus();
    API::Mensagem("Produto não encontrado", TmAdvertencia);
    return false;
  }
  auto copia = [&](const char* destino, const char* origem) {
    if (produto.CampoExiste(origem) && !produto.GetCampo(origem).IsEmptyOrNull()) Poe(cdsItens, destino, produto.GetCampo(origem));
  };
  CopiaCamposDoProduto(produto);
  copia("CODPRODUTO", "CODIGO");
  copia("CODIGOEXTERNOPRODUTO", "CODIGOEXTERNO");
  copia("NOMEPRODUTO", "DESCRICAO");
  copia("REFERENCIA", "REFERENCIA");
  copia("CODIGOBARRAS", "CODIGOBARRAS");
  copia("CODUNIDADE", "CODUNIDADEENTRADA");
  copia("CODCSTORIGEM", "CODORIGEMCSTENTRADA");
  copia("CODCST", "CODCSTENTRADA");
  copia("CODCSOSN", "CODCSOSN");
  copia("CODCSTPIS", "CODCSTPISENTRADA");
  copia("CODCSTCOFINS", "CODCSTCOFINSENTRADA");
  copia("CUSTOATUAL", "CUSTO");
  copia("VALORVENDAATUAL", "PRECO");
  copia("QUANTIDADEATUAL", "QUANTIDADEATUAL");
  copia("DATACUSTO", "DATACUSTO");
  const auto fator = produto.CampoExiste("FATOR") ? Currency::FromDouble(produto.GetCampo("FATOR").AsDouble()) : Currency();
  PoeMoeda(cdsItens, "FATOR", fator > 0 ? fator : Currency::FromInt(1));
  if (Int(cdsItens, "CODCFOP") == 0) copia("CODCFOP", "CODCFOPENTRADA");
  const std::string usaGrade = produto.CampoExiste("GRADE") ? produto.GetCampo("GRADE").AsString() : std::string();
  Poe(cdsItens, "PRODUTOGRADE", Variant(usaGrade == "S" ? "S" : "N"));
  // A typed invoice takes the grade being bought; a supplier's file knows nothing of grades.
  bool aplicado = true;
  if (usaGrade == "S" && Txt(cdsDados, "VIAXML") != "S") {
    aplicado = SelecionaGradeItem();
  } else {
    Poe(cdsItens, "GRADE", Variant::Null());
    Poe(cdsItens, "GRADEDESCRICAO", Variant::Null());
    CarregaEstoqueProduto(Int(cdsItens, "CODPRODUTO"), 0);
  }
  CalculaQuantidadeEntrada();
  CalculaCustoMarkup();
  return aplicado;
}

bool TForm_Cadastro_NotasEntrada::SelecionaGradeItem() {
  const std::int64_t produto = Int(cdsItens, "CODPRODUTO");
  if (produto <= 0) return false;
  if (!EmEdicao(cdsItens)) cdsItens.Edit();
  qv::core::TClasseBase grade("TProdutoGrade");
  const std::int64_t escolha = qv::core::gui::EscolheGradeProduto(this, produto, grade);
  if (escolha <= 0) {
    Poe(cdsItens, "GRADE", Variant::Null());
    Poe(cdsItens, "GRADEDESCRICAO", Variant::Null());
    CarregaEstoqueProduto(produto, 0);
    return false;
  }
  const Currency custo = Currency::Parse(grade.GetCampo("CUSTO").AsString()).value_or(Currency());
  Poe(cdsItens, "GRADE", Variant(escolha));
  Poe(cdsItens, "GRADEDESCRICAO", grade.GetCampo("DESCRICAO"));
  PoeMoeda(cdsItens, "CUSTOITEM", custo);
  PoeMoeda(cdsItens, "VALORVENDAATUAL", Currency::Parse(grade.GetCampo("PRECO").AsString()).value_or(Currency()));
  if (Txt(cdsDados, "VIAXML") == "S") {
    if (Txt(cdsItens, "LOCALIZADOVINCULO") == "N") Poe(cdsItens, "LOCALIZADOVINCULO", Variant("S"));
  } else {
    PoeMoeda(cdsItens, "VALORUNITARIO", custo);
  }
  CarregaEstoqueProduto(produto, escolha);
  return true;
}

void TForm_Cadastro_NotasEntrada::CarregaEstoqueProduto(std::int64_t produto, std::int64_t grade) {
  cdsEstoqueProduto.EmptyDataSet();
  MostraTotalEstoque();
  if (produto <= 0) return;
  qv::core::TClasseBase estoque(grade > 0 ? "TEstoqueGrade" : "TEstoque");
  estoque.SetFiltro(grade > 0 ? "CODPRODUTOGRADE" : "CODPRODUTO", qv::core::tcIgual, Variant(grade > 0 ? grade : produto));
  estoque.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  for (const auto& linha : estoque.BDToList()) {
    cdsEstoqueProduto.Append();
    for (const char* c : {"CODLOCALESTOQUE", "NOMELOCALESTOQUE", "QUANTIDADE"})
      if (linha->CampoExiste(c)) cdsEstoqueProduto.FieldByName(c).SetValue(linha->GetCampo(c));
    cdsEstoqueProduto.Post();
  }
  cdsEstoqueProduto.First();
  MostraTotalEstoque();
}

void TForm_Cadastro_NotasEntrada::MostraTotalEstoque() {
  if (lblTotalEstoque_)
    lblTotalEstoque_->setText(QStringLiteral("Total: ") +
                              QString::fromStdString(TotalEstoqueProduto().Formata(2)));
}

Currency TForm_Cadastro_NotasEntrada::TotalEstoqueProduto() const {
  Currency total;
  if (!cdsEstoqueProduto.Active()) return total;
  auto& ds = const_cast<qv::data::DataSet&>(cdsEstoqueProduto);
  for (ds.First(); !ds.Eof(); ds.Next()) total += Currency::FromDouble(ds.FieldByName("QUANTIDADE").AsFloat());
  return total;
}

// ---- lots

void TForm_Cadastro_NotasEntrada::IncluiRastreabilidade() {
  FiltraRastreabilidadeItem();
  AtualizaBotoesRastreabilidade(true);
  cdsItemRastreabilidade.Append();
  Poe(cdsItemRastreabilidade, "CODIGO", Variant(0));
  Poe(cdsItemRastreabilidade, "CODNOTAENTRADAITEM", Variant(Int(cdsItens, "CODIGO")));
  Poe(cdsItemRastreabilidade, "CONTROLE", Variant(Int(cdsItens, "CONTROLEITEM")));
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edNumeroLote"))) e->setFocus();
}

void TForm_Cadastro_NotasEntrada::AlteraRastreabilidade() {
  if (cdsItemRastreabilidade.IsEmpty()) return;
  AtualizaBotoesRastreabilidade(true);
  cdsItemRastreabilidade.Edit();
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edNumeroLote"))) e->setFocus();
}

bool TForm_Cadastro_NotasEntrada::GravaRastreabilidade() {
  if (!API::Valida(painelLote_, cdsItemRastreabilidade)) return false;
  const std::string m = Txt(cdsItens, "FATORMULTDIV");
  Poe(cdsItemRastreabilidade, "QUANTIDADEENTRADA",
      Variant(calc::QuantidadeEntrada(Moeda(cdsItemRastreabilidade, "QUANTIDADE"), m.empty() ? 'M' : m[0],
                                      Moeda(cdsItens, "FATOR"))
                  .ToDouble()));
  cdsItemRastreabilidade.Post();
  AtualizaBotoesRastreabilidade(false);
  return true;
}

void TForm_Cadastro_NotasEntrada::ExcluiRastreabilidade() {
  if (!cdsItemRastreabilidade.IsEmpty()) cdsItemRastreabilidade.Delete();
}

// ---- calculations of the current item

void TForm_Cadastro_NotasEntrada::CalculaDescontoItem() {
  if (!EmEdicao(cdsItens) || Txt(cdsDados, "VIAXML") == "S") return;
  const auto v = calc::CalculaValoresItem(Moeda(cdsItens, "QUANTIDADE"), Moeda(cdsItens, "VALORUNITARIO"),
                                          Moeda(cdsItens, "DESCONTO"), Txt(cdsItens, "DESCONTOPERCENTUAL") == "S");
  PoeMoeda(cdsItens, "VALORDESCONTO", v.VALORDESCONTO);
  CalculaValorTotalItem();
}

void TForm_Cadastro_NotasEntrada::AplicaRegrasCst() {
  if (!EmEdicao(cdsItens)) return;
  const int cst = qv::text::Estreito<int>(Int(cdsItens, "CODCST"), "CODCST");
  const bool icms = cst == 1 || cst == 2 || cst == 3 || cst == 10 || cst == 11;
  const bool reducao = cst == 3 || cst == 10;
  for (const char* nome : {"edValorBcIcms", "edValorIcms", "edAliquotaIcms"})
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome))) e->setReadOnly(!icms);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edPercentualRedBc"))) e->setReadOnly(!reducao);
  if (!reducao) PoeMoeda(cdsItens, "PERCENTUALREDBC", Currency());
  CalculaIcmsItem();
  AjustaIcmsStCusto();
}

void TForm_Cadastro_NotasEntrada::CalculaFcpItem() {
  if (!EmEdicao(cdsItens) || !(Moeda(cdsItens, "VALORBCFCP") > 0)) return;
  PoeMoeda(cdsItens, "VALORFCP", calc::CalculaPercentual(Moeda(cdsItens, "ALIQUOTAFCP"), Moeda(cdsItens, "VALORBCFCP")));
}

void TForm_Cadastro_NotasEntrada::CalculaFcpStItem() {
  if (!EmEdicao(cdsItens) || Txt(cdsDados, "VIAXML") == "S" || !(Moeda(cdsItens, "VALORBCFCPST") > 0)) return;
  PoeMoeda(cdsItens, "VALORFCPST", calc::CalculaPercentual(Moeda(cdsItens, "ALIQUOTAFCPST"), Moeda(cdsItens, "VALORBCFCPST")));
}

void TForm_Cadastro_NotasEntrada::CalculaIpiItem() {
  if (!EmEdicao(cdsItens) || Txt(cdsDados, "VIAXML") == "S") return;
  PoeMoeda(cdsItens, "VALORIPI",
           calc::CalculaIpi(Moeda(cdsItens, "IPI"), Txt(cdsItens, "IPIPERCENTUAL") == "S", Moeda(cdsItens, "VALORTOTAL")));
}

void TForm_Cadastro_NotasEntrada::TotalizaIcmsNota() {
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && !EmEdicao(cdsDados))) return;
  Posta(cdsItens);
  const std::int64_t atual = Int(cdsItens, "CONTROLEITEM");
  Currency base, valor;
  cdsItens.DisableControls();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    base += Arredonda(Moeda(cdsItens, "VALORBCICMS"));
    valor += Arredonda(Moeda(cdsItens, "VALORICMS"));
  }
  if (atual > 0) cdsItens.Locate("CONTROLEITEM", {Variant(atual)});
  cdsItens.EnableControls();
  Edita(cdsDados);
  PoeMoeda(cdsDados, "TOTALBCICMS", base);
  PoeMoeda(cdsDados, "TOTALICMS", valor);
}

namespace {

// The article the C197 adjustments of transport companies rest on, as the hint shows it.
constexpr const char* kArtigoAjusteC197[] = {
    "Art. 99.  A empresa prestadora de serviços de transporte poderá abater do imposto incidente sobre as ",
    "prestações que realizar em cada período de apuração, sob forma de crédito, o valor do imposto relativo à aquisição dos ",
    "itens abaixo relacionados e fretes correspondentes, empregados ou utilizados em veículos próprios, assim considerados ",
    "conforme o disposto no art. 16, parágrafo único, do Convênio SINIEF N.º 06/89, ainda que o imposto tenha sido retido ",
    "anteriormente pelo substituto tributário, na hipótese do art. 185, II: ",
    "  I - combustível; ",
    "  II - lubrificantes; ",
    "  III - pneus;",
    "  IV -  câmaras-de-ar de reposição;",
    "  V - lonas de freio;",
    "  VI - filtros de ar;",
    "  VII - lâmpadas;",
    "  VIII - correias em geral;",
    "  IX - ajustadores automáticos de freio (catraca);",
    "  X - bombas d’água O-500;",
    "  XI - bombas de óleo diesel OM 457;",
    "  XII - bombas hidráulicas;",
    "  XIII - eixos dianteiros;",
    "  XIV - eixos traseiros;",
    "  XV - polias estriadas O-500;",
    "  XVI - polias lisas O-500;",
    "  XVII - polias tensoras;",
    "  XVIII - servo de embreagem.",
};

}  // namespace

void TForm_Cadastro_NotasEntrada::DicasItem() {
  if (!cdsItens.Active()) return;
  // A field of the list's row whose key the item holds; empty when the item has no code.
  auto texto = [this](DataSet& lista, const char* chave, const char* campoItem, const char* campo) {
    const auto codigo = Int(cdsItens, campoItem);
    if (codigo <= 0 || !lista.Active() || !lista.FindField(campo)) return QString();
    const int volta = lista.RecNo();
    QString r;
    if (lista.Locate(chave, {Variant(codigo)})) r = QStr(Txt(lista, campo));
    if (volta > 0) lista.SetRecNo(volta);
    return r;
  };
  auto dica = [this](const char* nome, const QString& t) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setToolTip(t);
  };
  dica("lcbCfopItem", texto(cdsCfopItens, "CODIGO", "CODCFOP", "OBSERVACAO"));
  dica("lcbCstOrigem", texto(cdsCstOrigem, "CODIGO", "CODCSTORIGEM", "OBSERVACAO"));
  dica("lcbCst", texto(cdsCst, "CODIGO", "CODCST", "OBSERVACAO"));
  dica("lcbCsosn", texto(cdsCsosn, "CODIGO", "CODCSOSN", "DESCRICAO"));
  dica("lcbCstIpi", texto(cdsCstIpi, "CODIGO", "CODCSTIPI", "DESCRICAO"));
  dica("lcbCstPis", texto(cdsCstPis, "CODIGO", "CODCSTPIS", "DESCRICAO"));
  dica("lcbCstCofins", texto(cdsCstCofins, "CODIGO", "CODCSTCOFINS", "DESCRICAO"));
  const std::string fator = Txt(cdsItens, "FATORMULTDIV");
  dica("edFatorMultDiv",
       fator == "M" ? QStringLiteral(" Multiplique o valor (fator multiplicador) pela quantidade de entrada do seu produto. \n"
                                     " O resultado será uma nova quantidade do produto que você irá obter. \n"
                                     " Ex:  Quantidade entrada na nota fiscal = 3 CX. Fator multiplicador do produto = 20 \n"
                                     " Entrará em seu estoque um total de (3 x 20) = 60. ")
       : fator == "D" ? QStringLiteral(" Divida o valor (fator divisor) pela quantidade de entrada do seu produto. \n"
                                       " O resultado será uma nova quantidade do produto que você irá obter. \n"
                                       " Ex:  Quantidade entrada na nota fiscal = 30 CX. Fator divisor do produto = 15 \n"
                                       " Entrará em seu estoque um total de (30 / 15) = 2. ")
                      : QString());
  // The adjustment's own description, kept when its code is not in the list.
  if (const QString ajuste = texto(cdsAjusteApuracaoItem, "CODIGO", "CODAJUSTEAPURACAO", "DESCRICAO"); !ajuste.isEmpty())
    dica("edtbtnAjusteApuracaoItem", ajuste);
  QStringList artigo;
  for (const char* linha : kArtigoAjusteC197) artigo << QString::fromUtf8(linha);
  dica("gbAjusteApuracaoItem", artigo.join(QLatin1Char('\n')));
}

void TForm_Cadastro_NotasEntrada::RegrasCfopItem() {
  if (!EmEdicao(cdsItens)) return;
  const auto cfop = Int(cdsItens, "CODCFOP");
  if (cdsCfopItens.Locate("CODIGO", {Variant(cfop)})) {
    Poe(cdsItens, "ALTERAESTOQUE", Variant(Txt(cdsCfopItens, "ALTERAESTOQUE") == "N" ? "N" : "S"));
    Poe(cdsItens, "MOVIMENTAESTOQUE", cdsCfopItens.FieldByName("MOVIMENTAESTOQUE").Value());
  }
  if (TipoImposto() != 3) {
    auto em = [cfop](std::initializer_list<std::pair<int, int>> faixas) {
      for (auto [de, ate] : faixas)
        if (cfop >= de && cfop <= ate) return true;
      return false;
    };
    if (em({{48, 49}, {58, 64}, {68, 68}, {157, 158}, {168, 174}, {234, 236}, {309, 309}, {321, 322}, {446, 446},
            {457, 458}, {524, 524}})) {
      Poe(cdsItens, "CODCST", Variant(11));
      Poe(cdsItens, "CODCSTPIS", Variant(26));
      Poe(cdsItens, "CODCSTCOFINS", Variant(26));
    } else if (cfop == 89 || cfop == 195) {
      Poe(cdsItens, "CODCSTPIS", Variant(26));
      Poe(cdsItens, "CODCSTCOFINS", Variant(26));
    }
  }
  if (Int(cdsItens, "CODCST") == 11 && (cfop == 49 || cfop == 63 || cfop == 158 || cfop == 173)) {
    CalculaIcmsItem();
    AjustaIcmsStCusto();
  }
}

// ---------------------------------------------------------------- payables

void TForm_Cadastro_NotasEntrada::IncluiContaPagar() {
  AtualizaBotoesContaPagar(false);
  IncluindoDuplicata = true;
  const bool primeira = cdsContasPagar.IsEmpty();
  cdsContasPagar.Append();
  Poe(cdsContasPagar, "CODIGO", Variant(0));
  Poe(cdsContasPagar, "VENCIMENTO", Variant(Date::Hoje()));
  Poe(cdsContasPagar, "TIPODOCUMENTO", Variant(3));
  if (cdsCentroCusto.RecordCount() == 1) {
    cdsCentroCusto.First();
    Poe(cdsContasPagar, "CODCENTROCUSTO", cdsCentroCusto.FieldByName("CODIGO").Value());
  }
  if (Int(cdsDados, "CODPLANOCONTAFOR") > 0) {
    Poe(cdsContasPagar, "CODPLANOCONTA", cdsDados.FieldByName("CODPLANOCONTAFOR").Value());
    Poe(cdsContasPagar, "CODIGOPLANO", cdsDados.FieldByName("CODIGOPLANOCONTAFOR").Value());
    Poe(cdsContasPagar, "NOMEPLANOCONTA", cdsDados.FieldByName("NOMEPLANOCONTAFOR").Value());
  }
  if (primeira) {
    Poe(cdsContasPagar, "PARCELA", Variant(1));
    Poe(cdsContasPagar, "NUMPARCELAS", Variant(1));
  }
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edNumeroTitulo"))) e->setFocus();
}

void TForm_Cadastro_NotasEntrada::AlteraContaPagar() {
  if (cdsContasPagar.IsEmpty()) return;
  cdsContasPagar.Edit();
  AtualizaBotoesContaPagar(false);
  IncluindoDuplicata = false;
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edNumeroTitulo"))) {
    e->selectAll();
    e->setFocus();
  }
}

void TForm_Cadastro_NotasEntrada::ExcluiContaPagar() {
  if (cdsContasPagar.IsEmpty()) return;
  if (API::Mensagem("Deseja excluir a conta selecionada?", TmConfirma)) cdsContasPagar.Delete();
}

bool TForm_Cadastro_NotasEntrada::ValidaContaPagar() {
  std::string linhas;
  if (Txt(cdsContasPagar, "NUMEROTITULO").empty()) linhas += " - Número do título. \r";
  if (cdsContasPagar.FieldByName("VALOR").IsNull()) linhas += " - Valor do título. \r";
  if (linhas.empty()) return true;
  AbreDados(kAbaNota);
  API::Mensagem(std::string(kCamposInvalidos) + "\r" + linhas, TmAviso);
  return false;
}

bool TForm_Cadastro_NotasEntrada::GravaContaPagar() {
  if (!ValidaContaPagar()) return false;
  cdsContasPagar.Post();
  if (IncluindoDuplicata) {
    // Each instalment repeats the typed value, a month after the one before, the day kept where the
    // month has it.
    std::vector<std::pair<std::string, Variant>> copia;
    for (int i = 0; i < cdsContasPagar.FieldCount(); ++i)
      copia.emplace_back(cdsContasPagar.Fields(i).FieldName(), cdsContasPagar.Fields(i).Value());
    const auto vencimento = DataDe(cdsContasPagar.FieldByName("VENCIMENTO").Value()).value_or(Date::Hoje());
    const std::int64_t n = Int(cdsContasPagar, "NUMPARCELAS");
    const std::int64_t parcela = Int(cdsContasPagar, "PARCELA");
    for (std::int64_t k = 1; k < n; ++k) {
      IncluiContaPagar();
      for (const auto& [campo, valor] : copia) Poe(cdsContasPagar, campo, valor);
      Poe(cdsContasPagar, "VENCIMENTO", Variant(DeYmd(calc::VencimentoParcela(Ymd(vencimento), static_cast<int>(k)))));
      Poe(cdsContasPagar, "PARCELA", Variant(parcela + k));
      cdsContasPagar.Post();
    }
  }
  IncluindoDuplicata = false;
  AtualizaBotoesContaPagar(true);
  return true;
}

void TForm_Cadastro_NotasEntrada::CancelaContaPagar() {
  AtualizaBotoesContaPagar(true);
  if (EmEdicao(cdsContasPagar)) cdsContasPagar.Cancel();
  IncluindoDuplicata = false;
}

void TForm_Cadastro_NotasEntrada::CompletaContasPagar() {
  cdsContasPagar.DisableControls();
  for (cdsContasPagar.First(); !cdsContasPagar.Eof(); cdsContasPagar.Next()) {
    cdsContasPagar.Edit();
    Poe(cdsContasPagar, "CODFORNECEDOR", cdsDados.FieldByName("CODFORNECEDOR").Value());
    Poe(cdsContasPagar, "DESCRICAO", Variant("REFERENTE À NOTA FISCAL DE NÚMERO:" + Txt(cdsDados, "NUMERONF")));
    Poe(cdsContasPagar, "PAGO", Variant("N"));
    Poe(cdsContasPagar, "DATATITULO", Variant(qv::data::DateTime::Agora()));
    Poe(cdsContasPagar, "CODEMPRESA", Variant(qv::core::SessaoAtiva().IDEmpresa()));
    if (Txt(cdsContasPagar, "STATUS").empty()) Poe(cdsContasPagar, "STATUS", Variant("A"));
    cdsContasPagar.Post();
  }
  cdsContasPagar.EnableControls();
}

// ---------------------------------------------------------------- payment forms

Currency TForm_Cadastro_NotasEntrada::TotalRestante() const {
  Currency recebido;
  auto& formas = const_cast<DataSet&>(cdsFormaPagamento);
  if (EmEdicao(formas)) return Moeda(cdsDados, "TOTALNOTA") - Moeda(formas, "VALOR");
  for (formas.First(); !formas.Eof(); formas.Next()) recebido += Moeda(formas, "VALOR");
  return Moeda(cdsDados, "TOTALNOTA") - recebido;
}

void TForm_Cadastro_NotasEntrada::AtualizaTotaisFormaPagamento() {
  if (EmEdicao(cdsFormaPagamento)) return;
  const Currency restante = TotalRestante();
  edTotalRecebido_->setText(QStr((Moeda(cdsDados, "TOTALNOTA") - restante).Formata(2)));
  edTotalRestante_->setText(QStr(restante.Formata(2)));
}

void TForm_Cadastro_NotasEntrada::IncluiFormaPagamentoClick() {
  const Currency restante = TotalRestante();
  if (!(restante > 0) && !cdsFormaPagamento.IsEmpty()) {
    API::Mensagem("Valor restante zerado. Não é possível inserir mais formas de pagamento!", TmAviso);
    return;
  }
  AtualizaBotoesFormaPagamento(false);
  cdsFormaPagamento.Append();
  Poe(cdsFormaPagamento, "CODIGO", Variant(0));
  Poe(cdsFormaPagamento, "TIPOPAGAMENTO", Variant("01"));
  PoeMoeda(cdsFormaPagamento, "VALOR", restante);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edValorFormaPagamento"))) {
    e->setFocus();
    e->selectAll();
  }
}

bool TForm_Cadastro_NotasEntrada::GravaFormaPagamento() {
  if (!qv::nfe::ConfereLinhaFormaPagamento(this, cdsFormaPagamento, false, TmAviso)) return false;
  cdsFormaPagamento.Post();
  AtualizaBotoesFormaPagamento(true);
  AtualizaTotaisFormaPagamento();
  return true;
}

void TForm_Cadastro_NotasEntrada::CancelaFormaPagamento() {
  AtualizaBotoesFormaPagamento(true);
  if (EmEdicao(cdsFormaPagamento)) cdsFormaPagamento.Cancel();
  AtualizaTotaisFormaPagamento();
}

void TForm_Cadastro_NotasEntrada::ExcluiFormaPagamento() {
  qv::nfe::ExcluiFormasPagamento(cdsFormaPagamento, false);
  AtualizaTotaisFormaPagamento();
}

void TForm_Cadastro_NotasEntrada::ExcluiTodasFormasPagamento() {
  qv::nfe::ExcluiFormasPagamento(cdsFormaPagamento, true);
  AtualizaTotaisFormaPagamento();
}

void TForm_Cadastro_NotasEntrada::PerguntaFormaPagamento() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocEntradaNota);
  if (cfg.EntradaNota().verificarformapagamento() != "S" || !cdsFormaPagamento.IsEmpty()) return;
  if (!API::Mensagem("Deseja adicionar uma forma de pagamento para a Nota Fiscal?", TmConfirma)) return;
  TForm_Input_Forma_Pagamento_NotaEntrada dialogo(cdsTiposPagamento, this);
  dialogo.SetValorTotalNota(QStr("R$" + Moeda(cdsDados, "TOTALNOTA").Formata(2)));
  dialogo.exec();
  if (!dialogo.InseriuFormaPagamento) return;
  cdsFormaPagamento.Append();
  Poe(cdsFormaPagamento, "CODIGO", Variant(0));
  Poe(cdsFormaPagamento, "TIPOPAGAMENTO", Variant(dialogo.CodigoFormaPagamento));
  PoeMoeda(cdsFormaPagamento, "VALOR", Moeda(cdsDados, "TOTALNOTA"));
  cdsFormaPagamento.Post();
}

// ---------------------------------------------------------------- save

namespace {

calc::TotaisNota TotaisCabecalho(const DataSet& d) {
  calc::TotaisNota t;
  t.produtos = Moeda(d, "TOTALPRODUTOS");
  t.st = Moeda(d, "TOTALICMSST");
  t.fcpSt = Moeda(d, "TOTALFCPST");
  t.frete = Moeda(d, "TOTALFRETE");
  t.seguro = Moeda(d, "TOTALSEGURO");
  t.outras = Moeda(d, "TOTALOUTRASDESPESAS");
  t.ipi = Moeda(d, "TOTALIPI");
  t.desconto = Moeda(d, "TOTALDESCONTO");
  t.desoneracao = Moeda(d, "TOTALICMSDESONERACAO");
  t.bcIcms = Moeda(d, "TOTALBCICMS");
  t.icms = Moeda(d, "TOTALICMS");
  t.bcIcmsSt = Moeda(d, "TOTALBCICMSST");
  t.fcp = Moeda(d, "TOTALFCP");
  t.nota = Moeda(d, "TOTALNOTA");
  return t;
}

calc::TotaisNota TotaisItens(DataSet& i) {
  const qv::data::ControlesParados parados(i);
  calc::TotaisNota t;
  for (i.First(); !i.Eof(); i.Next()) {
    if (Int(i, "INDICADORTOTAL") == 1) t.produtos += Moeda(i, "VALORTOTAL");
    t.st += Moeda(i, "VALORICMSST");
    t.fcpSt += Moeda(i, "VALORFCPST");
    t.frete += Moeda(i, "VALORFRETE");
    t.seguro += Moeda(i, "VALORSEGURO");
    t.outras += Moeda(i, "VALOROUTRASDESPESAS");
    t.ipi += Moeda(i, "VALORIPI");
    t.desconto += Moeda(i, "VALORDESCONTO");
    t.desoneracao += Moeda(i, "VALORICMSDESONERACAO");
    t.bcIcms += Moeda(i, "VALORBCICMS");
    t.icms += Moeda(i, "VALORICMS");
    t.bcIcmsSt += Moeda(i, "VALORBCICMSST");
    t.fcp += Moeda(i, "VALORFCP");
  }
  i.First();
  return t;
}

}  // namespace

bool TForm_Cadastro_NotasEntrada::ExisteCfopNosItens(std::int64_t cfop) {
  const qv::data::ControlesParados parados(cdsItens);
  bool achou = false;
  for (cdsItens.First(); !cdsItens.Eof() && !achou; cdsItens.Next()) achou = Int(cdsItens, "CODCFOP") == cfop;
  cdsItens.First();
  return achou;
}

bool TForm_Cadastro_NotasEntrada::ValidaCfopItens() {
  const qv::data::ControlesParados parados(cdsItens);
  std::string linhas;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    if (Int(cdsItens, "CODCFOP") < 1)
      linhas += " * " + Txt(cdsItens, "CODIGOEXTERNOPRODUTO") + " - " + Txt(cdsItens, "NOMEPRODUTO") + "\r";
  cdsItens.First();
  if (linhas.empty()) return true;
  API::Mensagem("O(s) Produto(s) abaixo não apresenta(m) Cfop. Favor corrigir para prosseguir:\r" + linhas, TmAviso);
  return false;
}

bool TForm_Cadastro_NotasEntrada::ValidaValoresNegativos() {
  const std::string linhas = calc::ValoresNegativos(TotaisCabecalho(cdsDados));
  if (linhas.empty()) return true;
  API::Mensagem("O(s) valor(es) abaixo estão negativos. Favor corrigir para prosseguir:\r" + linhas, TmAviso);
  return false;
}

bool TForm_Cadastro_NotasEntrada::ComparaTotaisItens() {
  const auto divergencias = calc::ComparaTotaisItens(TotaisCabecalho(cdsDados), TotaisItens(cdsItens));
  if (divergencias.empty()) return true;
  API::Mensagem("Totalizador da nota diverge dos itens", TmAviso);
  TForm_Input_TotalizadorNotaEntrada dialogo(this);
  for (const auto& d : divergencias) dialogo.Adiciona(d.DESCRICAO, d.VALOR, &d.VALORITEM);
  dialogo.MostraValorItem(true);
  dialogo.exec();
  cdsItens.First();
  return false;
}

bool TForm_Cadastro_NotasEntrada::ComparaTotalNota() {
  const auto t = TotaisCabecalho(cdsDados);
  if (calc::ComparaTotalNota(t)) return true;
  if (API::Mensagem("Total da nota apresenta divergência no somatório dos valores que compõe seu total. Deseja visualizar?",
                    TmConfirma)) {
    TForm_Input_TotalizadorNotaEntrada dialogo(this);
    for (const auto& [texto, valor] : std::initializer_list<std::pair<const char*, Currency>>{
             {"Total Produtos", t.produtos}, {"Total Desconto", t.desconto}, {"Total Icms St", t.st},
             {"Total FCP St", t.fcpSt}, {"Total Icms Desonerado", t.desoneracao}, {"Total Frete", t.frete},
             {"Total Seguro", t.seguro}, {"Total Outras Despesas", t.outras}, {"Total Ipi", t.ipi},
             {"Totalizador", calc::ComposicaoTotal(t)}, {"Total Nota", t.nota}})
      dialogo.Adiciona(texto, valor);
    dialogo.exec();
  }
  return false;
}

void TForm_Cadastro_NotasEntrada::PropoeTotaisCabecalho() {
  using calc::TotaisNota;
  static constexpr std::pair<const char*, Currency TotaisNota::*> kPares[] = {
      {"TOTALPRODUTOS", &TotaisNota::produtos},      {"TOTALICMSST", &TotaisNota::st},
      {"TOTALFCPST", &TotaisNota::fcpSt},            {"TOTALFRETE", &TotaisNota::frete},
      {"TOTALSEGURO", &TotaisNota::seguro},          {"TOTALOUTRASDESPESAS", &TotaisNota::outras},
      {"TOTALIPI", &TotaisNota::ipi},                {"TOTALDESCONTO", &TotaisNota::desconto},
      {"TOTALICMSDESONERACAO", &TotaisNota::desoneracao}, {"TOTALBCICMS", &TotaisNota::bcIcms},
      {"TOTALICMS", &TotaisNota::icms},              {"TOTALBCICMSST", &TotaisNota::bcIcmsSt},
      {"TOTALFCP", &TotaisNota::fcp}};
  // The header being typed is an appended row not yet posted.
  if (!cdsDados.Active() || (cdsDados.RecordCount() == 0 && !EmEdicao(cdsDados))) return;
  const TotaisNota itens = TotaisItens(cdsItens);
  TotaisNota cabecalho = TotaisCabecalho(cdsDados);
  Edita(cdsDados);
  for (const auto& [campo, membro] : kPares)
    if (cabecalho.*membro == propostos_.*membro && !(cabecalho.*membro == itens.*membro)) {
      PoeMoeda(cdsDados, campo, itens.*membro);
      cabecalho.*membro = itens.*membro;
    }
  const Currency total = calc::ComposicaoTotal(cabecalho);
  if (cabecalho.nota == propostos_.nota) PoeMoeda(cdsDados, "TOTALNOTA", total);
  propostos_ = itens;
  propostos_.nota = total;
}

void TForm_Cadastro_NotasEntrada::TotalizaPisCofins() {
  const qv::data::ControlesParados parados(cdsItens);
  const std::int64_t atual = Int(cdsItens, "CONTROLEITEM");
  Currency bcPis, bcCofins, pis, cofins;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    bcPis += Arredonda(Moeda(cdsItens, "VALORBCPIS"));
    bcCofins += Arredonda(Moeda(cdsItens, "VALORBCCOFINS"));
    pis += Arredonda(Moeda(cdsItens, "VALORPIS"));
    cofins += Arredonda(Moeda(cdsItens, "VALORCOFINS"));
  }
  cdsItens.Locate("CONTROLEITEM", {Variant(atual)});
  Edita(cdsDados);
  PoeMoeda(cdsDados, "TOTALBCPIS", bcPis);
  PoeMoeda(cdsDados, "TOTALBCCOFINS", bcCofins);
  PoeMoeda(cdsDados, "TOTALPIS", pis);
  PoeMoeda(cdsDados, "TOTALCOFINS", cofins);
}

void TForm_Cadastro_NotasEntrada::CalculaIsentoOutrosItens() {
  const qv::data::ControlesParados parados(cdsItens);
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    const auto livros = calc::CalculaLivrosFiscais(qv::text::Estreito<int>(Int(cdsItens, "CODCST"), "CODCST"), Moeda(cdsItens, "VALORTOTAL"),
                                                   Moeda(cdsItens, "VALORBCICMS"), Moeda(cdsItens, "PERCENTUALREDBC"));
    if (!livros) continue;
    cdsItens.Edit();
    const int cst = qv::text::Estreito<int>(Int(cdsItens, "CODCST"), "CODCST");
    // Each CST books one of the two amounts; the other keeps what it had.
    if (cst >= 6 && cst != 10) PoeMoeda(cdsItens, "VALOROUTROS", Arredonda(livros->VALOROUTROS));
    else PoeMoeda(cdsItens, "VALORISENTO", Arredonda(livros->VALORISENTO));
    cdsItens.Post();
  }
  cdsItens.First();
}

void TForm_Cadastro_NotasEntrada::TotalizaIsentoOutros() {
  const qv::data::ControlesParados parados(cdsItens);
  Currency isento, outros;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    isento += Arredonda(Moeda(cdsItens, "VALORISENTO"));
    outros += Arredonda(Moeda(cdsItens, "VALOROUTROS"));
  }
  cdsItens.First();
  Edita(cdsDados);
  PoeMoeda(cdsDados, "TOTALISENTO", isento);
  PoeMoeda(cdsDados, "TOTALOUTROS", outros);
}

namespace {

qv::core::TListaObjetos ListaRastreabilidade(DataSet& lotes) {
  lotes.SetFiltered(false);
  qv::core::TListaObjetos lista;
  for (lotes.First(); !lotes.Eof(); lotes.Next()) {
    auto o = std::make_shared<qv::core::TClasseBase>("TNotaEntradaItemRastreabilidade");
    o->ClientDatasetToObjeto(lotes);
    lista.push_back(o);
  }
  return lista;
}

std::string Erros(const qv::core::TClasseBase& o) {
  std::string s;
  for (const auto& e : o.Ferro()) s += "\n" + e;
  return s;
}

}  // namespace

void TForm_Cadastro_NotasEntrada::Incluir() {
  vNota = std::make_unique<TNotaEntrada>();
  vNota->ClientDatasetToObjeto(cdsDados);
  vNota->LimpaItens();
  if (vNota->GetCampo("CODIGO").TryInt64().value_or(0) == 0) vNota->SetCampo("CODIGO", vNota->PegaFaixaGenerator(1).front());
  vNota->preencheItensItens("TNotaEntradaItem", cdsItens, {ListaRastreabilidade(cdsItemRastreabilidade)});
  vNota->preencheContasPagar("TTituloPagar", cdsContasPagar);
  vNota->preencheItens("TNotaEntradaReferenciaNFe", cdsreferencianfe);
  vNota->preencheItens("TNotaEntradaFormaPagamento", cdsFormaPagamento);
  vNota->Insere();
  if (!vNota->Ferro().empty()) throw AppError("Erro ao Incluir" + Erros(*vNota));
  vNota.reset();
}

void TForm_Cadastro_NotasEntrada::Gravar() {
  if (!vNota) throw AppError("Erro ao Alterar", "Nota não carregada.");
  vNota->ClientDatasetToObjeto(cdsDados);
  vNota->LimpaItens();
  vNota->LimpaItensOld();
  vNota->preencheItensItens("TNotaEntradaItem", cdsItens, {ListaRastreabilidade(cdsItemRastreabilidade)});
  vNota->preencheContasPagar("TTituloPagar", cdsContasPagar);
  vNota->preencheItens("TNotaEntradaReferenciaNFe", cdsreferencianfe);
  vNota->preencheItens("TNotaEntradaFormaPagamento", cdsFormaPagamento);
  if (!vNota->Valida() || !vNota->Ferro().empty()) throw AppError("Erro ao Alterar" + Erros(*vNota));
  vNota->Atualiza();
  vNota.reset();
}

bool TForm_Cadastro_NotasEntrada::btnSalvarClick() {
  if (!Alterando || !btnSalvar_->isEnabled()) return false;
  auto recusa = [this](const char* aba, const std::string& texto, qv::core::TMensagem tipo = TmAviso) {
    if (aba) AbreDados(aba);
    if (!texto.empty()) API::Mensagem(texto, tipo);
    return false;
  };
  AbreDados(kAbaNota);
  const auto emissao = DataDe(cdsDados.FieldByName("DATAEMISSAO").Value());
  const auto entrada = DataDe(cdsDados.FieldByName("DATAENTRADA").Value());
  if (emissao && entrada && *entrada < *emissao)
    return recusa(nullptr, "Data de Entrada não pode ser menor que a data de Emissão da NF.");
  const bool modelo55 = Int(cdsDados, "MODELONOTA") == 55;
  if (modelo55 && !Txt(cdsDados, "CHAVEACESSO").empty() && !qv::core::API::ValidaChaveNFE(StdStr(edChave_->text())))
    return recusa(nullptr, "Chave Inválida para Modelo 55(NF-e). Verifique a chave!");
  if (!modelo55 && Txt(cdsDados, "INFCOMPLEMENTAR").empty() && (TipoImposto() == 1 || TipoImposto() == 2))
    return recusa(nullptr, "Informação Complementar deve ser preenchida para NF com Modelo diferente de 55(NF-e).");
  Posta(cdsDados);
  // The next item's panel a confirmed item opens, left as it opened (no product, no quantity), holds
  // no item of the invoice: it is closed, and only a panel with something typed stops the save.
  const bool itemIntocado = IncluindoItem && Int(cdsItens, "CODPRODUTO") <= 0 && Txt(cdsItens, "NOMEPRODUTO").empty() &&
                            cdsItens.FieldByName("QUANTIDADE").AsFloat() == 0;
  if (EmEdicao(cdsItens) && PainelItemAberto() && itemIntocado) CancelaItemNota();
  if (EmEdicao(cdsItens)) {
    if (PainelItemAberto()) return recusa(kAbaItem, "Favor confirmar lançamento do Item!");
    cdsItens.Post();
  }
  if (!cdsreferencianfe.IsEmpty() && !qv::core::API::ValidaChaveNFE(Txt(cdsreferencianfe, "CHAVENFE")))
    return recusa(kAbaReferencia, "Chave Referência NFe Inválida.", TmErro);
  if (EmEdicao(cdsContasPagar)) return recusa(kAbaNota, "Favor confirmar lançamento do Contas a Pagar!");
  if (cdsItens.IsEmpty()) return recusa(kAbaItem, "NFe sem itens!");
  if (Txt(cdsDados, "VIAXML") == "S" && !ValidaItens()) return recusa(kAbaItem, {});
  {
    TNotaEntrada prova;
    TNotaEntrada& cabecalho = Incluindo || !vNota ? prova : *vNota;
    cabecalho.ClientDatasetToObjeto(cdsDados);
    const std::string linhas = cabecalho.ValidaDadosNota(Incluindo);
    if (!linhas.empty()) return recusa(kAbaNota, std::string(kCamposInvalidos) + "\r" + linhas);
  }
  if (!ExisteCfopNosItens(Int(cdsDados, "CODCFOP")))
    return recusa(kAbaNota, "Cfop da nota não está presente em nenhum dos itens!");
  if (!ValidaCfopItens()) return recusa(kAbaItem, {});
  AbreDados(kAbaNota);
  if (!ValidaValoresNegativos()) return false;
  if (!ComparaTotaisItens() || !ComparaTotalNota()) {
    const bool grava = API::Mensagem("Deseja gravar a nota assim mesmo?", TmConfirma);
    Edita(cdsDados);
    Poe(cdsDados, "GRAVOUDIVERGENCIA", Variant(grava ? "S" : "N"));
    cdsDados.Post();
    if (!grava) return false;
  }
  PerguntaFormaPagamento();

  try {
    const qv::ui::EsperaAberta espera("Gravando, aguarde...");
    CompletaContasPagar();
    TotalizaPisCofins();
    TotalizaIbsCbsNota();
    CalculaIsentoOutrosItens();
    TotalizaIsentoOutros();
    Posta(cdsDados);
    qv::core::EmLote("TNotaEntrada", [&] {
      if (Incluindo) {
        Incluir();
        // The supplier codes the user linked on this invoice are learnt with it, or not at all.
        GravaVinculosProduto();
        AtualizaNcmProdutos();
      } else {
        Gravar();
      }
    });
  } catch (const qv::core::SilentAbort&) {
    // The server gate has already told the user why the batch was refused.
    if (!EmEdicao(cdsDados) && !cdsDados.IsEmpty()) cdsDados.Edit();
    return false;
  } catch (const std::exception& e) {
    if (!EmEdicao(cdsDados) && !cdsDados.IsEmpty()) cdsDados.Edit();
    const std::string texto = e.what();
    API::Mensagem(texto.empty() ? "Erro ao incluir Nota de Entrada" : texto, TmErro);
    return false;
  }
  vinculosDesfeitos_.clear();
  GuardaXmlImportado();
  LimpaDataSet();
  if (FAbreEmEdicao) {
    close();
    return true;
  }
  Alterando = false;
  Incluindo = false;
  vNota.reset();
  vCaminhoxmlimportado.clear();
  vNomeArquivoXML.clear();
  abas_->setCurrentWidget(tsPesquisa_);
  btnFaixa_->setEnabled(false);
  MostraBarras();
  PesquisaNotas();
  if (ImportadoViaMDe) AbreJanelaPorNome("TForm_Cadastro_MDe");
  return true;
}

// ---------------------------------------------------------------- printouts and mail

void TForm_Cadastro_NotasEntrada::ImprimeRelatorio(bool completa, std::int64_t codigo) {
  std::unique_ptr<qv::reports::TRelatorio> r;
  {
    const qv::ui::EsperaAberta espera("Obtendo Dados");
    r = std::make_unique<qv::reports::TRelatorio>(completa ? RelatorioNotaEntradaCompleta(codigo)
                                                           : RelatorioNotaEntrada(codigo));
  }
  if (r->Vazio()) {
    API::Mensagem("Dados insuficiente", TmAviso);
    return;
  }
  auto* visualizador = new qv::reports::TVisualizadorRelatorio(*r, this);
  visualizador->setObjectName(completa ? QStringLiteral("ppRelatorioCompleto") : QStringLiteral("ppRelatorio"));
  visualizador->setWindowFlag(Qt::Window, true);
  visualizador->setAttribute(Qt::WA_DeleteOnClose);
  visualizador->setWindowTitle(completa ? QStringLiteral("Nota Fiscal de Entrada - Completa")
                                        : QStringLiteral("Nota Fiscal de Entrada"));
  visualizador->resize(900, 640);
  visualizador->show();
  visualizador->Gera();
  if (!API::Mensagem("Deseja salvar em PDF?", TmConfirma)) return;
  const auto numero = static_cast<std::int64_t>(r->linhas->At(0, "NUMERONF").number);
  std::string nome = ArquivoNotaEntrada(numero, r->linhas->At(0, "NOMEFORNECEDOR").text);
  nome.replace(0, std::string("NotaEntrada.").size(), "Nota de Entrada.");
  const auto pasta = qv::os::InstallRoot::Arquivos() / "Orçamento" / "PDF";
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  const QString proposto = QString::fromStdString((pasta / nome).string());
  const QString escolhido =
      EscolheArquivoPdf ? EscolheArquivoPdf(proposto)
                        : QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), proposto, QStringLiteral("PDF (*.pdf)"));
  if (escolhido.isEmpty()) return;
  SalvaPdf(*r, StdStr(escolhido));
}

void TForm_Cadastro_NotasEntrada::ImprimeNotaEntrada(std::int64_t pCodigo) { ImprimeRelatorio(false, pCodigo); }
void TForm_Cadastro_NotasEntrada::ImprimeNotaEntradaCompleta(std::int64_t pCodigo) { ImprimeRelatorio(true, pCodigo); }

void TForm_Cadastro_NotasEntrada::EnviaNotaEntradaCompletaPorEmail(std::int64_t pCodigo) {
  {
    const qv::ui::EsperaAberta espera("Obtendo Dados");
    if (RelatorioNotaEntradaCompleta(pCodigo).Vazio()) {
      API::Mensagem("Dados insuficiente", TmAviso);
      return;
    }
  }
  QString destino;
  bool enviado = false;
  if (qv::ui::service().input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino) &&
      !destino.trimmed().isEmpty()) {
    const qv::ui::EsperaAberta espera("Enviando Nota de Entrada, Aguarde...");
    const std::string pasta = PastaEmail.empty() ? QDir::currentPath().toStdString() : PastaEmail;
    enviado = qv::compras::EnviaNotaEntradaCompletaPorEmail(pCodigo, StdStr(destino), pasta);
  }
  if (enviado) API::Mensagem("Email enviado com sucesso", TmAviso);
  else API::Mensagem("Erro ao enviar Email", TmErro);
}

}  // namespace qv::compras
