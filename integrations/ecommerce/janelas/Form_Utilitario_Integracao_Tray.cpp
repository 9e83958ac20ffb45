#include "integrations/ecommerce/janelas/Form_Utilitario_Integracao_Tray.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/TeclaEspaco.h"
#include "core/net/Sessao.h"
#include "integrations/ecommerce/Tray.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Produto.h"
#include "sales/Pedido.h"

namespace qv::ecommerce {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

qv::data::Date DeQ(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

struct Coluna {
  const char* nome;
  qv::data::TFieldType tipo;
  const char* legenda;
  int tamanho = 0;
};
void Cria(qv::data::DataSet& d, std::initializer_list<Coluna> colunas) {
  for (const auto& c : colunas) d.AddFieldDef(c.nome, c.tipo, c.tamanho);
  d.CreateDataSet();
  for (const auto& c : colunas) d.FieldByName(c.nome).DisplayLabel = c.legenda;
}

// The wait screen for as long as the scope lasts.
struct Espera {
  explicit Espera(const char* texto) { API::TelaEspera(true, texto); }
  ~Espera() { API::TelaEspera(false); }
};

QTableView* Grade(qv::core::gui::DataSetTableModel& m) {
  auto* g = new QTableView;
  g->setModel(&m);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->hide();
  return g;
}

}  // namespace

bool TForm_Utilitario_Integracao_Tray::ConfiguracaoTrayPreenchida() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTray);
  const auto& t = cfg.Tray();
  return !t.urlapi().empty() && !t.codeapi().empty() && !t.consumerkey().empty() && !t.consumersecret().empty();
}

TForm_Utilitario_Integracao_Tray::TForm_Utilitario_Integracao_Tray(QWidget* parent) : TDialogoEntrada(parent) {
  setWindowTitle(QStringLiteral("Integração - F5-Atualiza Formulário"));
  using namespace qv::data;
  Cria(cdsStatusPedido, {{"CODIGO", ftInteger, "Código"},
                         {"STATUSPEDIDO", ftInteger, "Status"},
                         {"DESCRICAOSTATUSPEDIDO", ftString, "Descrição", 30},
                         {"IDTRAY", ftInteger, "Id E-commerce"}});
  Cria(cdsPedidoPesquisaTray, {{"IDTRAY", ftInteger, "Id E-commerce"},
                               {"DATAPEDIDO", ftDate, "Emissão"},
                               {"DATAENTREGA", ftDate, "Entrega"},
                               {"CLIENTEIDTRAY", ftInteger, "Cliente E-commerce"},
                               {"TOTALPRODUTO", ftFloat, "Vl Produtos"},
                               {"TOTALDESCONTO", ftFloat, "Vl Desc."},
                               {"TOTALFRETE", ftFloat, "Vl Frete"},
                               {"TOTALPEDIDO", ftFloat, "Vl Pedido"},
                               {"STATUS", ftString, "Status", 30}});
  for (const char* c : {"TOTALPRODUTO", "TOTALDESCONTO", "TOTALFRETE", "TOTALPEDIDO"})
    cdsPedidoPesquisaTray.FieldByName(c).Currency = true;

  // The imported orders as the server's search gives them.
  qv::vendas::TPedido().PesquisaPedidoIntegradosTray(cdsPedidoIntegrado);
  cdsPedidoIntegrado.EmptyDataSet();
  for (auto [c, l] : {std::pair{"NUMEROPEDIDO", "Número"}, {"NOMEDESTINATARIO", "Cliente"}, {"DATAEMISSAO", "Emissão"},
                      {"STATUS", "Status"}, {"STATUSANDAMENTO", "Andamento"}, {"VALORLIQUIDO", "Vl Pedido"},
                      {"IDPEDIDOTRAY", "Id E-commerce"}, {"PEDIDOATUALIZADO", "Atualizado"}})
    if (cdsPedidoIntegrado.FindField(c)) cdsPedidoIntegrado.FieldByName(c).DisplayLabel = l;
  if (cdsPedidoIntegrado.FindField("VALORLIQUIDO")) cdsPedidoIntegrado.FieldByName("VALORLIQUIDO").Currency = true;
  if (cdsPedidoIntegrado.FindField("PEDIDOATUALIZADO")) cdsPedidoIntegrado.FieldByName("PEDIDOATUALIZADO").SimNao = true;

  modeloPesquisa_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPedidoPesquisaTray);
  modeloIntegrado_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPedidoIntegrado);
  modeloIntegrado_->SetColunas({"NUMEROPEDIDO", "NOMEDESTINATARIO", "DATAEMISSAO", "STATUS", "STATUSANDAMENTO",
                                "VALORLIQUIDO", "IDPEDIDOTRAY", "PEDIDOATUALIZADO"});

  // The catalogue's lists, empty until their page is first shown.
  Cria(cdsgrupo, {{"CODIGOGRUPO", ftInteger, "Código Interno"},
                  {"CODIGOEXTERNO", ftInteger, "Código"},
                  {"NOMEGRUPO", ftString, "Grupo", 50},
                  {"IDTRAY", ftInteger, "Id E-commerce"},
                  {"INTEGRADO", ftString, "Integrado", 1},
                  {"MARCADO", ftBoolean, " "}});
  cdsgrupo.FieldByName("INTEGRADO").SimNao = true;
  cdsgrupo.SetIndexFieldNames("CODIGOEXTERNO");
  Cria(cdssubgrupo, {{"CODIGO", ftInteger, "Código"},
                     {"DESCRICAO", ftString, "Descrição", 60},
                     {"CODIGOGRUPO", ftInteger, "Grupo"},
                     {"IDTRAY", ftInteger, "Id E-commerce"},
                     {"PARENTIDTRAY", ftInteger, "Id Pai E-commerce"}});
  Cria(cdssubgrupotemp, {{"CODIGO", ftInteger, "Código"},
                         {"DESCRICAO", ftString, "Descrição", 60},
                         {"CODIGOGRUPO", ftInteger, "Grupo"}});

  auto* raiz = new QVBoxLayout(this);
  pcPrincipal = new QTabWidget;
  pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
  pcPrincipal->addTab(new QWidget, QStringLiteral("Produto"));
  pcPrincipal->addTab(MontaPaginaGrupo(), QStringLiteral("Grupo"));
  pcPrincipal->addTab(MontaPaginaPedido(), QStringLiteral("Pedido"));
  pcPrincipal->setTabEnabled(0, false);
  raiz->addWidget(pcPrincipal);

  connect(pcPrincipal, &QTabWidget::currentChanged, this, [this](int pagina) {
    qv::ui::guarded([this, pagina] {
      if (pagina != 1) return;
      // Loaded on the first visit: later visits keep the rows the user added.
      rgFiltroGrupo->button(0)->setChecked(true);
      AplicaFiltroGrupo();
      if (cdsgrupo.IsEmpty()) CarregaGruposIntegradosTray();
    });
  });

  VerificaDadosNecessariosTray();
  CarregaPedidosIntegradosTray();
  pcPrincipal->setCurrentIndex(1);
}

QWidget* TForm_Utilitario_Integracao_Tray::MontaPaginaPedido() {
  auto* pagina = new QWidget;
  auto* raiz = new QVBoxLayout(pagina);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
  auto* f = new QGridLayout(filtros);
  chkFiltroData = new QCheckBox(QStringLiteral("Filtrar Data"));
  edtDataInicio = new QDateEdit;
  edtDataFim = new QDateEdit;
  for (auto* d : {edtDataInicio, edtDataFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  chkFiltroStatus = new QCheckBox(QStringLiteral("Filtrar Status"));
  cbStatus = new QComboBox;
  chkFiltroIdEcommerce = new QCheckBox(QStringLiteral("Filtrar Id E-commerce"));
  edtIdEcommerce = new QLineEdit;
  // Digits only: the id goes into the platform's query.
  edtIdEcommerce->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), edtIdEcommerce));
  f->addWidget(chkFiltroData, 0, 0);
  f->addWidget(edtDataInicio, 0, 1);
  f->addWidget(new QLabel(QStringLiteral("até")), 0, 2);
  f->addWidget(edtDataFim, 0, 3);
  f->addWidget(chkFiltroStatus, 1, 0);
  f->addWidget(cbStatus, 1, 1, 1, 3);
  f->addWidget(chkFiltroIdEcommerce, 2, 0);
  f->addWidget(edtIdEcommerce, 2, 1, 1, 3);
  btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar Pedidos E-commerce"));
  btnImportar = new QPushButton(QStringLiteral("&Importar Pedidos do E-commerce"));
  btnAtualizar = new QPushButton(QStringLiteral("A&tualizar Pedidos do E-commerce"));
  btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  btnImportar->setObjectName(QStringLiteral("btnImportar"));
  btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(btnPesquisar);
  botoes->addWidget(btnImportar);
  botoes->addWidget(btnAtualizar);
  botoes->addStretch();
  f->addLayout(botoes, 3, 0, 1, 4);
  raiz->addWidget(filtros);

  pcPedido = new QTabWidget;
  grPedidoPesquisaTray = Grade(*modeloPesquisa_);
  grPedidoIntegrado = Grade(*modeloIntegrado_);
  pcPedido->addTab(grPedidoPesquisaTray, QStringLiteral("Lista Pedidos E-commerce"));
  pcPedido->addTab(grPedidoIntegrado, QStringLiteral("Pedidos Integrados E-commerce"));
  raiz->addWidget(pcPedido, 1);

  connect(chkFiltroData, &QCheckBox::toggled, this, [this](bool b) { AlternaFiltroData(b); });
  connect(chkFiltroStatus, &QCheckBox::toggled, this, [this](bool b) { AlternaFiltroStatus(b); });
  connect(chkFiltroIdEcommerce, &QCheckBox::toggled, this, [this](bool b) { AlternaFiltroIdEcommerce(b); });
  connect(btnPesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaPedidosTray(); }); });
  connect(btnImportar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ImportaPedidosTray(); }); });
  connect(btnAtualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AtualizaPedidosTray(); }); });
  AlternaFiltroData(false);
  AlternaFiltroStatus(false);
  AlternaFiltroIdEcommerce(false);
  return pagina;
}

TForm_Utilitario_Integracao_Tray::~TForm_Utilitario_Integracao_Tray() {
  modeloPesquisa_->Desliga();
  modeloIntegrado_->Desliga();
  modeloGrupo_->Desliga();
}

void TForm_Utilitario_Integracao_Tray::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F5) {
    if (API::Mensagem("Deseja realmente atualizar o formulário?", TmConfirma)) {
      // The unpublished rows the user added go with the reload.
      cdsgrupo.EmptyDataSet();
      cdssubgrupo.EmptyDataSet();
      CarregaGruposIntegradosTray();
      AplicaFiltroGrupo();
      cdsPedidoIntegrado.EmptyDataSet();
      CarregaPedidosIntegradosTray();
    }
    return;
  }
  TDialogoEntrada::keyPressEvent(e);
}

void TForm_Utilitario_Integracao_Tray::PreencheStatus() {
  cbStatus->clear();
  for (cdsStatusPedido.First(); !cdsStatusPedido.Eof(); cdsStatusPedido.Next())
    cbStatus->addItem(QString::fromStdString(cdsStatusPedido.FieldByName("DESCRICAOSTATUSPEDIDO").AsString()),
                      static_cast<qlonglong>(cdsStatusPedido.FieldByName("IDTRAY").AsInteger()));
  // Nothing selected while the filter is off.
  cbStatus->setCurrentIndex(chkFiltroStatus->isChecked() && cbStatus->count() > 0 ? 0 : -1);
}

void TForm_Utilitario_Integracao_Tray::VerificaDadosNecessariosTray() {
  Espera espera("Verificando dados necessários para integração, aguarde...");
  qv::vendas::TPedidoStatusAndamento().PesquisaPedidoStatusAndamentoTray(cdsStatusPedido);
  if (cdsStatusPedido.IsEmpty()) {
    API::TelaEspera(true, "Inserindo Status Pedido no E-commerce, aguarde...");
    CadastraPedidoStatusAndamentoTray();
  }
  PreencheStatus();
}

void TForm_Utilitario_Integracao_Tray::CadastraPedidoStatusAndamentoTray() {
  const auto lista = TTray::StatusPedidoParaCadastro();
  if (lista.empty()) return;
  std::vector<TStatusPedidoCadastroAtualizacaoErro> erros;
  TTray tray;
  const bool ok = tray.CadastraStatusPedidoTray(lista, erros);
  // The accepted ones are linked whatever the outcome: read them back either way.
  qv::vendas::TPedidoStatusAndamento().PesquisaPedidoStatusAndamentoTray(cdsStatusPedido);
  if (ok || erros.empty()) return;
  std::string t = "Os status de pedido  abaixo apresentam erro na inclusão. \r\n";
  for (const auto& e : erros) t += " - Status: " + e.nomestatuspedido + "\r\n - Causa: " + e.erro + "\r\n  \r\n";
  API::TelaEspera(false);
  API::Mensagem(t, TmAdvertencia);
}

void TForm_Utilitario_Integracao_Tray::AlternaFiltroData(bool ligado) {
  edtDataInicio->setReadOnly(!ligado);
  edtDataFim->setReadOnly(!ligado);
  if (ligado) {
    chkFiltroIdEcommerce->setChecked(false);
  } else {
    const QDate hoje = QDate::currentDate();
    edtDataInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  }
}

void TForm_Utilitario_Integracao_Tray::AlternaFiltroStatus(bool ligado) {
  cbStatus->setEnabled(ligado);
  if (ligado) {
    cbStatus->setCurrentIndex(cbStatus->count() > 0 ? 0 : -1);
    chkFiltroIdEcommerce->setChecked(false);
  } else {
    cbStatus->setCurrentIndex(-1);
  }
}

void TForm_Utilitario_Integracao_Tray::AlternaFiltroIdEcommerce(bool ligado) {
  edtIdEcommerce->setReadOnly(!ligado);
  if (ligado) {
    chkFiltroData->setChecked(false);
    chkFiltroStatus->setChecked(false);
  } else {
    edtIdEcommerce->clear();
  }
}

void TForm_Utilitario_Integracao_Tray::LimpaFiltrosPedido() {
  chkFiltroData->setChecked(false);
  chkFiltroStatus->setChecked(false);
}

void TForm_Utilitario_Integracao_Tray::PesquisaPedidosTray() {
  Espera espera("Pesquisando Pedidos no E-commerce, aguarde...");
  TParametrosListaPedidoTray p;
  if (chkFiltroData->isChecked()) {
    p.datainiciopedidopesquisatray = DeQ(edtDataInicio->date());
    p.datafimpedidopesquisatray = DeQ(edtDataFim->date());
  }
  if (chkFiltroStatus->isChecked() && cbStatus->currentIndex() >= 0) {
    p.idstatuspedidopesquisatray = cbStatus->currentData().toInt();
    p.nomestatuspedidopesquisatray = cbStatus->currentText().toStdString();
  }
  if (chkFiltroIdEcommerce->isChecked()) p.idtray = edtIdEcommerce->text().trimmed().toStdString();
  std::vector<TPedidoPesquisaDadosTrayRetorno> lista;
  TTray tray;
  if (!tray.ListarPedidosTray(p, lista)) {
    API::TelaEspera(false);
    API::Mensagem("Erro ao executar pesquisa!", TmErro);
    return;
  }
  cdsPedidoPesquisaTray.EmptyDataSet();
  for (const auto& r : lista) {
    cdsPedidoPesquisaTray.Append();
    cdsPedidoPesquisaTray.FieldByName("IDTRAY").SetValue(Variant(r.idtraypedido));
    cdsPedidoPesquisaTray.FieldByName("DATAPEDIDO").SetValue(Variant(r.dataemissao));
    if (!r.dataentrega.IsZero()) cdsPedidoPesquisaTray.FieldByName("DATAENTREGA").SetValue(Variant(r.dataentrega));
    cdsPedidoPesquisaTray.FieldByName("CLIENTEIDTRAY").SetValue(Variant(r.idclientetray));
    cdsPedidoPesquisaTray.FieldByName("TOTALPRODUTO").SetValue(Variant(r.totalprodutos));
    cdsPedidoPesquisaTray.FieldByName("TOTALDESCONTO").SetValue(Variant(r.totaldesconto));
    cdsPedidoPesquisaTray.FieldByName("TOTALFRETE").SetValue(Variant(r.totalfrete));
    cdsPedidoPesquisaTray.FieldByName("TOTALPEDIDO").SetValue(Variant(r.totalpedido));
    std::string status = " - ";
    if (cdsStatusPedido.Locate("IDTRAY", {Variant(r.idstatuspedido)}))
      status = cdsStatusPedido.FieldByName("DESCRICAOSTATUSPEDIDO").AsString();
    cdsPedidoPesquisaTray.FieldByName("STATUS").SetValue(Variant(status));
    cdsPedidoPesquisaTray.Post();
  }
  modeloPesquisa_->Recarrega();
  pcPedido->setCurrentIndex(0);
}

void TForm_Utilitario_Integracao_Tray::ImportaPedidosTray() {
  if (cdsPedidoPesquisaTray.IsEmpty()) return;
  if (!API::Mensagem("Deseja realmente importar todos os pedidos listados?", TmConfirma)) return;
  std::vector<TPedidoParametroImportacao> pedidos;
  for (cdsPedidoPesquisaTray.First(); !cdsPedidoPesquisaTray.Eof(); cdsPedidoPesquisaTray.Next())
    pedidos.push_back({static_cast<int>(cdsPedidoPesquisaTray.FieldByName("IDTRAY").AsInteger())});
  std::vector<TPedidoJaImportadoComparar> importados;
  for (cdsPedidoIntegrado.First(); !cdsPedidoIntegrado.Eof(); cdsPedidoIntegrado.Next())
    importados.push_back({static_cast<int>(cdsPedidoIntegrado.FieldByName("IDPEDIDOTRAY").AsInteger())});
  std::vector<TPedidoImportacaoErro> erros;
  {
    Espera espera("Importando Pedido(s)");
    TTray tray;
    tray.ImportaPedidoTray(pedidos, importados, erros);
  }
  CarregaPedidosIntegradosTray();
  if (!erros.empty()) {
    std::string t = "Os pedidos abaixo não foram importados.\r\n";
    for (const auto& e : erros) t += " - Pedido: " + std::to_string(e.idpedidotray) + "\r\n - Causa: " + e.erro + "\r\n  \r\n";
    API::Mensagem(t, TmAdvertencia);
    return;
  }
  API::Mensagem("Importação realizada com sucesso!", TmAviso);
  LimpaFiltrosPedido();
  cdsPedidoPesquisaTray.EmptyDataSet();
  modeloPesquisa_->Recarrega();
  pcPedido->setCurrentIndex(1);
}

void TForm_Utilitario_Integracao_Tray::CarregaPedidosIntegradosTray() {
  Espera espera("Pesquisando Pedidos Integrados, aguarde...");
  qv::data::DataSet lidos;
  qv::vendas::TPedido().PesquisaPedidoIntegradosTray(lidos);
  if (!lidos.IsEmpty()) {
    cdsPedidoIntegrado.EmptyDataSet();
    for (lidos.First(); !lidos.Eof(); lidos.Next()) {
      cdsPedidoIntegrado.Append();
      for (int i = 0; i < lidos.FieldCount() && i < cdsPedidoIntegrado.FieldCount(); ++i)
        cdsPedidoIntegrado.Fields(i).SetValue(lidos.Fields(i).Value());
      cdsPedidoIntegrado.Post();
    }
  }
  modeloIntegrado_->Recarrega();
}

void TForm_Utilitario_Integracao_Tray::AtualizaPedidosTray() {
  if (cdsPedidoIntegrado.IsEmpty()) return;
  if (!API::Mensagem("Deseja realmente atualizar os pedidos listados?", TmConfirma)) return;
  std::vector<std::int64_t> codigos;
  for (cdsPedidoIntegrado.First(); !cdsPedidoIntegrado.Eof(); cdsPedidoIntegrado.Next())
    if (cdsPedidoIntegrado.FieldByName("PEDIDOATUALIZADO").AsString() != "S")
      codigos.push_back(cdsPedidoIntegrado.FieldByName("CODIGO").AsInteger());
  if (codigos.empty()) return;
  bool ok = false;
  {
    Espera espera("Preparando Pedido(s)");
    qv::data::DataSet linhas;
    qv::vendas::TPedido().PesquisaDadosPedidoAtualizacaoTray(linhas, codigos);
    TTray tray;
    ok = tray.AtualizaPedidoTray(TTray::MontaPedidosAtualizacao(linhas));
  }
  if (!ok) {
    API::Mensagem("Erro ao executar pesquisa!", TmErro);
    return;
  }
  CarregaPedidosIntegradosTray();
  API::Mensagem("Importação realizada com sucesso!", TmAviso);
}

// ---------------------------------------------------------------- group page

QWidget* TForm_Utilitario_Integracao_Tray::MontaPaginaGrupo() {
  auto* pagina = new QWidget;
  auto* raiz = new QVBoxLayout(pagina);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto Botao = [](const char* texto, const char* nome) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromUtf8(nome));
    return b;
  };

  auto* barras = new QHBoxLayout;
  auto* operacoes = new QGroupBox(QStringLiteral("Operações Grupo"));
  auto* lo = new QHBoxLayout(operacoes);
  btnCadastrarGrupo = Botao("Cadastrar no E-commerce", "btnCadastrarGrupo");
  btnAtualizarGrupo = Botao("Atualizar Dados no E-commerce", "btnAtualizarGrupo");
  lo->addWidget(btnCadastrarGrupo);
  lo->addWidget(btnAtualizarGrupo);
  auto* marcacoes = new QGroupBox(QStringLiteral("Marcações Grupo"));
  auto* lm = new QHBoxLayout(marcacoes);
  btnMarcarTodosGrupo = Botao("Marcar Todos", "btnMarcarTodosGrupo");
  btnDesmarcarTodosGrupo = Botao("Desmarcar Todos", "btnDesmarcarTodosGrupo");
  lm->addWidget(btnMarcarTodosGrupo);
  lm->addWidget(btnDesmarcarTodosGrupo);
  auto* filtro = new QGroupBox(QStringLiteral("Filtros Grupo"));
  auto* lf = new QHBoxLayout(filtro);
  rgFiltroGrupo = new QButtonGroup(pagina);
  int id = 0;
  for (const char* t : {"Todos", "Integrados", "Não Integrados"}) {
    auto* r = new QRadioButton(QString::fromUtf8(t));
    rgFiltroGrupo->addButton(r, id++);
    lf->addWidget(r);
  }
  rgFiltroGrupo->button(0)->setChecked(true);
  barras->addWidget(operacoes);
  barras->addWidget(marcacoes);
  barras->addWidget(filtro);
  barras->addStretch();
  raiz->addLayout(barras);

  auto* caixa = new QGroupBox(QStringLiteral("Operações"));
  auto* lc = new QHBoxLayout(caixa);
  btnAdicionarGrupo = Botao("&Adicionar", "btnAdicionarGrupo");
  btnExcluirGrupo = Botao("&Excluir", "btnExcluirGrupo");
  btnSalvarGrupo = Botao("&Salvar", "btnSalvarGrupo");
  btnCancelarGrupo = Botao("&Cancelar", "btnCancelarGrupo");
  for (auto* b : {btnAdicionarGrupo, btnExcluirGrupo, btnSalvarGrupo, btnCancelarGrupo}) lc->addWidget(b);
  lc->addStretch();
  raiz->addWidget(caixa);

  pnDadosGrupo = new QGroupBox(QStringLiteral("Dados"));
  auto* ld = new QHBoxLayout(pnDadosGrupo);
  edtCodExGrupo = new qv::core::gui::TButtonEdit;
  edtCodExGrupo->setObjectName(QStringLiteral("edtCodExGrupo"));
  edtCodExGrupo->setMaximumWidth(120);
  // Digits only: the code is looked up as a number.
  edtCodExGrupo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCodExGrupo));
  edtNomeGrupo = new QLineEdit;
  edtNomeGrupo->setReadOnly(true);
  ld->addWidget(new QLabel(QStringLiteral("Grupo")));
  ld->addWidget(edtCodExGrupo);
  ld->addWidget(edtNomeGrupo, 1);
  raiz->addWidget(pnDadosGrupo);

  modeloGrupo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsgrupo);
  modeloGrupo_->SetColunas({"MARCADO", "CODIGOEXTERNO", "NOMEGRUPO", "INTEGRADO"});
  grGrupo = Grade(*modeloGrupo_);
  grGrupo->setObjectName(QStringLiteral("grGrupo"));
  qv::core::gui::LigaGrid(grGrupo, modeloGrupo_.get());
  // Published rows read green in their "Integrado" cell only.
  grGrupo->setItemDelegate(new qv::core::gui::TCoresGrade(
      grGrupo, [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
        return campo == "INTEGRADO" && modelo.Valor(linha, "INTEGRADO").AsString() == "S" ? QColor(Qt::darkGreen)
                                                                                          : QColor();
      }));
  grGrupo->installEventFilter(new qv::core::gui::TeclaEspaco(grGrupo, [this] { InverteMarcacaoGrupo(); }));
  raiz->addWidget(grGrupo, 1);

  auto Liga = [this](QPushButton* b, void (TForm_Utilitario_Integracao_Tray::*f)()) {
    connect(b, &QPushButton::clicked, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
  };
  Liga(btnCadastrarGrupo, &TForm_Utilitario_Integracao_Tray::CadastraGrupoTray);
  Liga(btnAtualizarGrupo, &TForm_Utilitario_Integracao_Tray::AtualizarGrupoTray);
  Liga(btnMarcarTodosGrupo, &TForm_Utilitario_Integracao_Tray::MarcaTodosGrupo);
  Liga(btnDesmarcarTodosGrupo, &TForm_Utilitario_Integracao_Tray::DesmarcaTodosGrupo);
  Liga(btnSalvarGrupo, &TForm_Utilitario_Integracao_Tray::SalvaGrupoLista);
  Liga(btnExcluirGrupo, &TForm_Utilitario_Integracao_Tray::ExcluiGrupoLista);
  connect(btnAdicionarGrupo, &QPushButton::clicked, this, [this] { HabilitaDadosGrupo(true); });
  connect(btnCancelarGrupo, &QPushButton::clicked, this, [this] {
    LimpaDadosGrupo();
    HabilitaDadosGrupo(false);
  });
  connect(edtCodExGrupo, &QLineEdit::returnPressed, this, [this] {
    qv::ui::guarded([this] {
      if (edtCodExGrupo->text().trimmed().isEmpty()) {
        LimpaDadosGrupo();
        edtCodExGrupo->setFocus();
        return;
      }
      PesquisaGrupoTray(false);
    });
  });
  // A code typed over a pick is no longer that group: the pick goes, so a save cannot file the
  // old group under the new code.
  connect(edtCodExGrupo, &QLineEdit::textEdited, this, [this] {
    if (edtCodExGrupo->Tag == 0) return;
    edtCodExGrupo->Tag = 0;
    edtNomeGrupo->clear();
    cdssubgrupotemp.EmptyDataSet();
  });
  connect(edtCodExGrupo, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaGrupoTray(true); }); });
  HabilitaDadosGrupo(false);
  return pagina;
}

void TForm_Utilitario_Integracao_Tray::CarregaGruposIntegradosTray() {
  Espera espera("Pesquisando Grupos Integrados, aguarde...");
  qv::data::ControlesParados parados(cdsgrupo);
  qv::data::DataSet lidos;
  qv::registers::TGrupo::PesquisaGrupoIntegradosTray(lidos);
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    const Variant chave = lidos.FieldByName("CODIGOGRUPO").Value();
    if (cdsgrupo.Locate("CODIGOGRUPO", {chave})) cdsgrupo.Edit();
    else cdsgrupo.Append();
    for (const char* c : {"CODIGOGRUPO", "CODIGOEXTERNO", "NOMEGRUPO", "IDTRAY"})
      cdsgrupo.FieldByName(c).SetValue(lidos.FieldByName(c).Value());
    cdsgrupo.FieldByName("INTEGRADO").SetValue(Variant(std::string("S")));
    if (cdsgrupo.FieldByName("MARCADO").IsNull()) cdsgrupo.FieldByName("MARCADO").SetValue(Variant(false));
    cdsgrupo.Post();
  }
  if (lidos.IsEmpty()) return;
  std::string chaves;
  for (lidos.First(); !lidos.Eof(); lidos.Next())
    chaves += (chaves.empty() ? "" : ",") + std::to_string(lidos.FieldByName("CODIGOGRUPO").AsInteger());
  qv::data::DataSet sub;
  qv::registers::TSubGrupo::PesquisaSubGrupoIntegrados(chaves, sub);
  for (sub.First(); !sub.Eof(); sub.Next()) {
    if (cdssubgrupo.Locate("CODIGO", {sub.FieldByName("CODIGO").Value()})) cdssubgrupo.Edit();
    else cdssubgrupo.Append();
    for (const char* c : {"CODIGO", "DESCRICAO", "CODIGOGRUPO", "IDTRAY", "PARENTIDTRAY"})
      cdssubgrupo.FieldByName(c).SetValue(sub.FieldByName(c).Value());
    cdssubgrupo.Post();
  }
}

void TForm_Utilitario_Integracao_Tray::AplicaFiltroGrupo() {
  if (!cdsgrupo.IsEmpty()) DesmarcaTodosGrupo();
  cdsgrupo.SetFiltered(false);
  const int escolha = rgFiltroGrupo->checkedId();
  if (escolha > 0) {
    const std::string valor = escolha == 1 ? "S" : "N";
    cdsgrupo.SetFilter([valor](const qv::data::Registro& r) { return r["INTEGRADO"].AsString() == valor; });
    cdsgrupo.SetFiltered(true);
  }
  modeloGrupo_->Recarrega();
}

void TForm_Utilitario_Integracao_Tray::MarcaTodosGrupo() {
  Espera espera("Marcando Registros.");
  qv::data::ControlesParados parados(cdsgrupo);
  for (cdsgrupo.First(); !cdsgrupo.Eof(); cdsgrupo.Next()) {
    cdsgrupo.Edit();
    cdsgrupo.FieldByName("MARCADO").SetValue(Variant(true));
    cdsgrupo.Post();
  }
}

void TForm_Utilitario_Integracao_Tray::DesmarcaTodosGrupo() {
  Espera espera("Desmarcando Registros.");
  qv::data::ControlesParados parados(cdsgrupo);
  // Every row, shown or not: a mark hidden by the view would still be sent.
  const bool filtrado = cdsgrupo.Filtered();
  cdsgrupo.SetFiltered(false);
  for (cdsgrupo.First(); !cdsgrupo.Eof(); cdsgrupo.Next()) {
    if (!cdsgrupo.FieldByName("MARCADO").AsBoolean()) continue;
    cdsgrupo.Edit();
    cdsgrupo.FieldByName("MARCADO").SetValue(Variant(false));
    cdsgrupo.Post();
  }
  cdsgrupo.SetFiltered(filtrado);
}

void TForm_Utilitario_Integracao_Tray::InverteMarcacaoGrupo() {
  if (cdsgrupo.IsEmpty() || !grGrupo->isVisible()) return;
  cdsgrupo.Edit();
  cdsgrupo.FieldByName("MARCADO").SetValue(Variant(!cdsgrupo.FieldByName("MARCADO").AsBoolean()));
  cdsgrupo.Post();
  cdsgrupo.Next();
}

void TForm_Utilitario_Integracao_Tray::HabilitaDadosGrupo(bool ligado) {
  pnDadosGrupo->setVisible(ligado);
  btnSalvarGrupo->setVisible(ligado);
  btnCancelarGrupo->setVisible(ligado);
  btnAdicionarGrupo->setVisible(!ligado);
  btnExcluirGrupo->setVisible(!ligado);
  grGrupo->setEnabled(!ligado);
  if (ligado) edtCodExGrupo->setFocus();
}

void TForm_Utilitario_Integracao_Tray::LimpaDadosGrupo() {
  edtCodExGrupo->Tag = 0;
  edtCodExGrupo->clear();
  edtNomeGrupo->clear();
  cdssubgrupotemp.EmptyDataSet();
}

void TForm_Utilitario_Integracao_Tray::PesquisaGrupoTray(bool porBotao) {
  auto grupo = std::make_unique<qv::registers::TGrupo>();
  bool achou = false;
  if (!porBotao) {
    grupo->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(edtCodExGrupo->text().trimmed().toLongLong()));
    achou = grupo->Read() && grupo->GetCampo("CODIGO").AsInteger() != 0;
    if (!achou) grupo->LimpaFiltro();
  }
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (achou) escolhido = std::move(grupo);
  else escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::move(grupo));
  if (!escolhido) return;
  LimpaDadosGrupo();
  edtCodExGrupo->Tag = escolhido->GetCampo("CODIGO").AsInteger();
  edtCodExGrupo->setText(QString::number(escolhido->GetCampo("CODIGOEXTERNO").AsInteger()));
  edtNomeGrupo->setText(QString::fromStdString(escolhido->GetCampo("DESCRICAO").AsString()));
  qv::data::DataSet pendentes;
  qv::registers::TSubGrupo::PesquisaSubGrupoIntegrar(edtCodExGrupo->Tag, pendentes);
  for (pendentes.First(); !pendentes.Eof(); pendentes.Next()) {
    cdssubgrupotemp.Append();
    for (const char* c : {"CODIGO", "DESCRICAO", "CODIGOGRUPO"})
      cdssubgrupotemp.FieldByName(c).SetValue(pendentes.FieldByName(c).Value());
    cdssubgrupotemp.Post();
  }
}

void TForm_Utilitario_Integracao_Tray::SalvaGrupoLista() {
  auto Recusa = [this](const char* texto) {
    API::Mensagem(texto, TmAdvertencia);
    edtCodExGrupo->selectAll();
    edtCodExGrupo->setFocus();
  };
  if (edtCodExGrupo->text().trimmed().isEmpty() || edtNomeGrupo->text().trimmed().isEmpty() || edtCodExGrupo->Tag == 0)
    return Recusa("Grupo não encontrado!");
  const bool filtrado = cdsgrupo.Filtered();
  cdsgrupo.SetFiltered(false);
  const bool repetido = cdsgrupo.Locate("CODIGOGRUPO", {Variant(static_cast<std::int64_t>(edtCodExGrupo->Tag))});
  cdsgrupo.SetFiltered(filtrado);
  if (repetido) return Recusa("Grupo já está na relação abaixo.");
  cdsgrupo.Append();
  cdsgrupo.FieldByName("CODIGOGRUPO").SetValue(Variant(static_cast<std::int64_t>(edtCodExGrupo->Tag)));
  cdsgrupo.FieldByName("CODIGOEXTERNO").SetValue(Variant(edtCodExGrupo->text().trimmed().toLongLong()));
  cdsgrupo.FieldByName("NOMEGRUPO").SetValue(Variant(edtNomeGrupo->text().toStdString()));
  cdsgrupo.FieldByName("INTEGRADO").SetValue(Variant(std::string("N")));
  cdsgrupo.FieldByName("MARCADO").SetValue(Variant(false));
  cdsgrupo.Post();
  for (cdssubgrupotemp.First(); !cdssubgrupotemp.Eof(); cdssubgrupotemp.Next()) {
    cdssubgrupo.Append();
    for (const char* c : {"CODIGO", "DESCRICAO", "CODIGOGRUPO"})
      cdssubgrupo.FieldByName(c).SetValue(cdssubgrupotemp.FieldByName(c).Value());
    cdssubgrupo.FieldByName("IDTRAY").SetValue(Variant(0));
    cdssubgrupo.FieldByName("PARENTIDTRAY").SetValue(Variant(0));
    cdssubgrupo.Post();
  }
  modeloGrupo_->Recarrega();
  LimpaDadosGrupo();
  edtCodExGrupo->setFocus();
}

void TForm_Utilitario_Integracao_Tray::ExcluiGrupoLista() {
  if (cdsgrupo.IsEmpty()) return;
  if (cdsgrupo.FieldByName("INTEGRADO").AsString() == "S") {
    API::Mensagem("Item já integrado com  o E-commerce.Exclusão não permitida!", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) return;
  const auto chave = cdsgrupo.FieldByName("CODIGOGRUPO").AsInteger();
  cdsgrupo.Delete();
  for (cdssubgrupo.First(); !cdssubgrupo.Eof();) {
    if (cdssubgrupo.FieldByName("CODIGOGRUPO").AsInteger() == chave) cdssubgrupo.Delete();
    else cdssubgrupo.Next();
  }
  modeloGrupo_->Recarrega();
}

void TForm_Utilitario_Integracao_Tray::CadastraGrupoTray() { EnviaGrupos(false); }
void TForm_Utilitario_Integracao_Tray::AtualizarGrupoTray() { EnviaGrupos(true); }

void TForm_Utilitario_Integracao_Tray::EnviaGrupos(bool atualizar) {
  if (pnDadosGrupo->isVisible()) {
    LimpaDadosGrupo();
    HabilitaDadosGrupo(false);
  }
  if (cdsgrupo.IsEmpty()) return;
  if (!API::Mensagem(atualizar ? "Confirma a operação para atualizar no E-commerce os registros marcados?"
                               : "Confirma a operação para cadastrar no E-commerce os registros marcados?",
                     TmConfirma))
    return;
  std::string aviso;
  {
    Espera espera(atualizar ? "Atualizando registro(s)." : "Cadastrando dados");
    qv::data::ControlesParados parados(cdsgrupo);
    // The marked rows of the action, whatever the view shows.
    const std::string estado = atualizar ? "S" : "N";
    cdsgrupo.SetFilter([estado](const qv::data::Registro& r) {
      return r["MARCADO"].AsBool() && r["INTEGRADO"].AsString() == estado;
    });
    cdsgrupo.SetFiltered(true);
    std::vector<TGrupoDadosTray> grupos;
    int subordem = 0;
    for (cdsgrupo.First(); !cdsgrupo.Eof(); cdsgrupo.Next()) {
      TGrupoDadosTray g;
      g.codigogrupo = static_cast<int>(cdsgrupo.FieldByName("CODIGOGRUPO").AsInteger());
      g.name = g.description = cdsgrupo.FieldByName("NOMEGRUPO").AsString();
      g.slug = QString::fromStdString(g.name).toLower().toStdString();
      g.order = static_cast<int>(grupos.size()) + 1;
      if (atualizar) g.idtray = static_cast<int>(cdsgrupo.FieldByName("IDTRAY").AsInteger());
      for (cdssubgrupo.First(); !cdssubgrupo.Eof(); cdssubgrupo.Next()) {
        if (cdssubgrupo.FieldByName("CODIGOGRUPO").AsInteger() != g.codigogrupo) continue;
        TSubGrupoDadosTray s;
        s.codigosubgrupo = static_cast<int>(cdssubgrupo.FieldByName("CODIGO").AsInteger());
        s.codigogrupo = g.codigogrupo;
        s.name = s.description = cdssubgrupo.FieldByName("DESCRICAO").AsString();
        s.slug = QString::fromStdString(s.name).toLower().toStdString();
        s.order = ++subordem;
        if (atualizar) {
          s.idtray = static_cast<int>(cdssubgrupo.FieldByName("IDTRAY").AsInteger());
          s.parent_id = static_cast<int>(cdssubgrupo.FieldByName("PARENTIDTRAY").AsInteger());
        }
        g.dadossubgrupo.push_back(std::move(s));
      }
      grupos.push_back(std::move(g));
    }
    cdsgrupo.SetFiltered(false);
    if (!grupos.empty()) {
      std::vector<TGrupoCadastroAtualizacaoErro> erros;
      TTray tray;
      const bool ok = atualizar ? tray.AtualizarGrupoTray(grupos, erros) : tray.CadastraGrupoTray(grupos, erros);
      if (ok) {
        aviso = atualizar ? "Grupos atualizado com sucesso!" : "Grupos cadastrados com sucesso!";
      } else {
        aviso = atualizar ? "Os Grupos abaixo apresentam erro na atualização. \r\n"
                          : "Os Grupos abaixo apresentam erro na inclusão. \r\n";
        for (const auto& e : erros) aviso += " - Grupo: " + e.nomegrupo + "\r\n - Causa: " + e.erro + "\r\n  \r\n";
      }
      CarregaGruposIntegradosTray();
      DesmarcaTodosGrupo();
      if (ok) {
        API::TelaEspera(false);
        API::Mensagem(aviso, TmAviso);
        aviso.clear();
      }
    }
    AplicaFiltroGrupo();
  }
  if (!aviso.empty()) API::Mensagem(aviso, TmAdvertencia);
}

void RegistraJanelasEcommerce() {
  qv::core::gui::TRegistroJanelas::Registra("TForm_Utilitario_Integracao_Tray", [](QWidget* dono) -> QWidget* {
    // Checked before anything of the window exists: a refused opening leaves nothing behind.
    if (!TForm_Utilitario_Integracao_Tray::ConfiguracaoTrayPreenchida()) {
      API::Mensagem(TForm_Utilitario_Integracao_Tray::kConfiguracaoIncompleta, TmAdvertencia);
      throw qv::core::SilentAbort();
    }
    return new TForm_Utilitario_Integracao_Tray(dono);
  });
}

}  // namespace qv::ecommerce
