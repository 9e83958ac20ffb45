#include "integrations/ecommerce/janelas/Form_Utilitario_Integracao_Tray.h"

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
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "integrations/ecommerce/Tray.h"
#include "platform/ui/ErrorGuard.h"
#include "sales/Pedido.h"

namespace qv::ecommerce {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

QDate ParaQ(qv::data::Date d) { return QDate(d.Ano(), d.Mes(), d.Dia()); }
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

  auto* raiz = new QVBoxLayout(this);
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

  VerificaDadosNecessariosTray();
  CarregaPedidosIntegradosTray();
}

TForm_Utilitario_Integracao_Tray::~TForm_Utilitario_Integracao_Tray() {
  modeloPesquisa_->Desliga();
  modeloIntegrado_->Desliga();
}

void TForm_Utilitario_Integracao_Tray::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F5) {
    if (API::Mensagem("Deseja realmente atualizar o formulário?", TmConfirma)) {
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
