#include "fleet/janelas/Form_Pesquisa_PedidoRomaneio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "fleet/janelas/RomaneioJanelas.h"
#include "fleet/records/Rota.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::AppError;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Variant;

TForm_Pesquisa_PedidoRomaneio::TForm_Pesquisa_PedidoRomaneio(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Pesquisa_PedidoRomaneio"));
  setWindowTitle(QStringLiteral("Pesquisa Pedidos"));
  resize(1000, 600);
  qv::core::gui::DefineGrade(cdsPesquisa, {{"MARCADO", qv::core::ftString, 1, "Marcado"},
                                           {"CODIGOPEDIDO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODEMPRESA", qv::core::ftInteger, 0, "Empresa", false},
                                           {"NUMEROPEDIDO", qv::core::ftInteger, 0, "Número"},
                                           {"NOMEDESTINATARIO", qv::core::ftString, 60, "Destinatário"},
                                           {"DATAEMISSAO", qv::core::ftDate, 0, "Emissão"},
                                           {"CODROTA", qv::core::ftInteger, 0, "Rota", false},
                                           {"NOMEROTA", qv::core::ftString, 50, "Rota"},
                                           {"VALORBRUTO", qv::core::ftFloat, 0, "Total Bruto"},
                                           {"VALORDESCONTO", qv::core::ftFloat, 0, "Desconto"},
                                           {"VALORLIQUIDO", qv::core::ftFloat, 0, "Total Líquido"},
                                           {"STATUS", qv::core::ftString, 1, "Status", false},
                                           {"STATUSFINANCEIRO", qv::core::ftString, 1, "Financeiro", false},
                                           {"TIPODOCUMENTO", qv::core::ftInteger, 0, "Documento", false}});
  cdsPesquisa.FieldByName("MARCADO").SimNao = true;
  for (const char* f : {"VALORBRUTO", "VALORDESCONTO", "VALORLIQUIDO"}) cdsPesquisa.FieldByName(f).DisplayFormat = "#,##0.00";
  CarregaRotas(cdsRota);

  auto* raiz = new QVBoxLayout(this);
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
  auto* g = new QGridLayout(filtros);
  CriaPeriodo("Filtrar Data Emissão", chkData, edtInicio, edtFim);
  g->addWidget(chkData, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Início")), 0, 1);
  g->addWidget(edtInicio, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Fim")), 0, 3);
  g->addWidget(edtFim, 0, 4);
  chkRota = new QCheckBox(QStringLiteral("Filtrar Rota"));
  chkRota->setObjectName(QStringLiteral("chkFiltrarRota"));
  cmbRota = ComboRotas(cdsRota);
  g->addWidget(chkRota, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Rotas")), 1, 1);
  g->addWidget(cmbRota, 1, 2, 1, 3);
  cmbFiltrar = new QComboBox;
  cmbFiltrar->setObjectName(QStringLiteral("cmbFiltrar"));
  cmbFiltrar->addItems({QStringLiteral("Sem Filtro"), QStringLiteral("Número Pedido"), QStringLiteral("Destinatário")});
  edtFiltro = new qv::core::gui::TButtonEdit;
  edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
  edtFiltro->setAccessibleName(QStringLiteral("Texto do filtro"));
  g->addWidget(new QLabel(QStringLiteral("Filtrar")), 0, 5);
  g->addWidget(cmbFiltrar, 0, 6);
  g->addWidget(edtFiltro, 0, 7, 1, 2);
  cmbFinanceiro = new QComboBox;
  cmbFinanceiro->setObjectName(QStringLiteral("cmbFinanceiro"));
  cmbFinanceiro->addItems({QStringLiteral("Todos"), QStringLiteral("Não Recebido"), QStringLiteral("Recebido")});
  cmbPedido = new QComboBox;
  cmbPedido->setObjectName(QStringLiteral("cmbPedido"));
  cmbPedido->addItems({QStringLiteral("Todos"), QStringLiteral("Normal"), QStringLiteral("Cancelado")});
  chkNfce = new QCheckBox(QStringLiteral("Incluir Vinculados a NFC-e"));
  chkNfce->setObjectName(QStringLiteral("chkIncluirNfce"));
  g->addWidget(new QLabel(QStringLiteral("Financeiro ")), 1, 5);
  g->addWidget(cmbFinanceiro, 1, 6);
  g->addWidget(new QLabel(QStringLiteral("Pedido")), 1, 7);
  g->addWidget(cmbPedido, 1, 8);
  g->addWidget(chkNfce, 2, 5, 1, 3);
  raiz->addWidget(filtros);

  auto* botoes = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto, void (TForm_Pesquisa_PedidoRomaneio::*acao)()) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    botoes->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  };
  botao("btnFiltrar", "Filtrar", &TForm_Pesquisa_PedidoRomaneio::Pesquisar);
  botao("btnMarcarTodos", "Marcar Todos", &TForm_Pesquisa_PedidoRomaneio::MarcarTodos);
  botao("btnDesmarcarTodos", "Desmarcar Todos", &TForm_Pesquisa_PedidoRomaneio::DesmarcarTodos);
  botoes->addStretch();
  botao("btnExportar", "&Exportar", &TForm_Pesquisa_PedidoRomaneio::Exportar);
  botao("btnCancelar", "&Cancelar", &TForm_Pesquisa_PedidoRomaneio::Cancelar);
  raiz->addLayout(botoes);
  grdPedidos = EsticaColuna(qv::core::gui::GradeLeitura("grdPedidos", cdsPesquisa, modelo_,
                                                        {"MARCADO", "NUMEROPEDIDO", "NOMEDESTINATARIO", "DATAEMISSAO",
                                                         "NOMEROTA", "VALORBRUTO", "VALORDESCONTO", "VALORLIQUIDO"}),
                            2);
  grdPedidos->installEventFilter(this);
  raiz->addWidget(grdPedidos, 1);

  connect(cmbFiltrar, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i != 2) edtFiltro->clear();
    edtFiltro->setEnabled(i != 0);
    edtFiltro->Botao()->setEnabled(i == 2);
  });
  connect(chkRota, &QCheckBox::toggled, this, [this] { cmbRota->setCurrentIndex(-1); });
  connect(edtFiltro, &qv::core::gui::TButtonEdit::botaoClicado, this, [this] {
    qv::ui::guarded([this] {
      if (cmbFiltrar->currentIndex() != 2) return;
      auto p = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TPessoa"));
      if (p) edtFiltro->setText(QString::fromStdString(p->GetCampo("NOME").AsString()));
    });
  });
  edtFiltro->setEnabled(false);
  edtFiltro->Botao()->setEnabled(false);
  cmbRota->setCurrentIndex(-1);
  qv::ui::guarded([this] { Pesquisar(); });
}

TForm_Pesquisa_PedidoRomaneio::~TForm_Pesquisa_PedidoRomaneio() {
  if (modelo_) modelo_->Desliga();
}

bool TForm_Pesquisa_PedidoRomaneio::eventFilter(QObject* o, QEvent* e) {
  if (o == grdPedidos && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] { MarcaAtual(); });
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TForm_Pesquisa_PedidoRomaneio::Pesquisar() {
  if (!cdsPesquisa.IsEmpty() && QtdSelecionados > 0) LimpaSelecao(false);
  qv::ui::EsperaAberta espera("Pesquisando Pedido(s).");
  qv::reports::TConsulta q;
  FiltroLivre(q, cmbFiltrar->currentIndex(), edtFiltro, "NUMEROPEDIDO", "Digite o número do pedido!",
              "NOMEDESTINATARIO", "Digite o nome do destinatário!");
  if (cmbFinanceiro->currentIndex() == 1)
    q.SetFiltroView("STATUSFINANCEIRO", qv::core::ftString, qv::core::tcIgual, Variant("N"));
  else if (cmbFinanceiro->currentIndex() == 2)
    q.SetFiltroView("STATUSFINANCEIRO", qv::core::ftString, qv::core::tcIgual, Variant("R"));
  if (chkData->isChecked()) FiltroPeriodo(q, edtInicio, edtFim);
  if (chkRota->isChecked())
    q.SetFiltroView("CODROTA", qv::core::ftInteger, qv::core::tcIgual, Variant(RotaEscolhida(cmbRota)));
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  q.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant("N"));
  if (!chkNfce->isChecked())
    q.SetFiltroView("TIPODOCUMENTO", qv::core::ftInteger, qv::core::tcDiferente, Variant(std::int64_t{2}));
  // The answer fills the list by position, after the selection flag.
  qv::data::DataSet lidos;
  q.pesquisaPedidoRomaneio(lidos);
  PreenchePorPosicao(lidos, cdsPesquisa, true);
  CodigoRota = 0;
  QtdSelecionados = 0;
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
}

void TForm_Pesquisa_PedidoRomaneio::Marca(bool marcado) {
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(marcado ? "S" : "N"));
  cdsPesquisa.Post();
}

void TForm_Pesquisa_PedidoRomaneio::MarcaAtual() {
  if (cdsPesquisa.IsEmpty()) return;
  if (CodigoRota == 0) CodigoRota = cdsPesquisa.FieldByName("CODROTA").AsInteger();
  const bool marcar = cdsPesquisa.FieldByName("MARCADO").AsString() != "S";
  if (cdsPesquisa.FieldByName("CODROTA").AsInteger() != CodigoRota) {
    if (QtdSelecionados == 0) CodigoRota = 0;
    API::Mensagem("Só é permitido selecionar pedidos da mesma rota.", TMensagem::TmAdvertencia);
    return;
  }
  Marca(marcar);
  QtdSelecionados += marcar ? 1 : -1;
  if (QtdSelecionados <= 0) {
    QtdSelecionados = 0;
    CodigoRota = 0;
  }
  if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
}

void TForm_Pesquisa_PedidoRomaneio::MarcarTodos() {
  if (cdsPesquisa.IsEmpty()) {
    API::Mensagem("Não há pedido para remover da seleção!", TMensagem::TmAdvertencia);
    return;
  }
  bool misturadas = false;
  {
    qv::ui::EsperaAberta espera("Marcando registros.");
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      if (CodigoRota == 0) CodigoRota = cdsPesquisa.FieldByName("CODROTA").AsInteger();
      if (cdsPesquisa.FieldByName("CODROTA").AsInteger() != CodigoRota) {
        misturadas = true;
        break;
      }
      if (cdsPesquisa.FieldByName("MARCADO").AsString() != "S") {
        Marca(true);
        ++QtdSelecionados;
      }
    }
  }
  if (misturadas) {
    API::Mensagem("Só é permitido selecionar pedidos da mesma rota.", TMensagem::TmAdvertencia);
    LimpaSelecao(false);
  }
  grdPedidos->setFocus();
}

void TForm_Pesquisa_PedidoRomaneio::LimpaSelecao(bool avisaVazia) {
  if (cdsPesquisa.IsEmpty()) {
    if (avisaVazia) API::Mensagem("Não há pedido para remover da seleção!", TMensagem::TmAdvertencia);
    return;
  }
  const int atual = cdsPesquisa.RecNo();
  {
    qv::ui::EsperaAberta espera("Limpando registros selecionados.");
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
      if (cdsPesquisa.FieldByName("MARCADO").AsString() == "S") Marca(false);
  }
  QtdSelecionados = 0;
  CodigoRota = 0;
  if (atual > 0) cdsPesquisa.SetRecNo(atual);
  grdPedidos->setFocus();
}

void TForm_Pesquisa_PedidoRomaneio::DesmarcarTodos() { LimpaSelecao(true); }

void TForm_Pesquisa_PedidoRomaneio::Exportar() {
  CodigosPedidos.clear();
  NumerosPedidos.clear();
  {
    qv::ui::EsperaAberta espera("Exportando Pedido(s).");
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      if (cdsPesquisa.FieldByName("MARCADO").AsString() != "S") continue;
      CodigosPedidos.push_back(cdsPesquisa.FieldByName("CODIGOPEDIDO").AsInteger());
      NumerosPedidos += (NumerosPedidos.empty() ? "" : ", ") + cdsPesquisa.FieldByName("NUMEROPEDIDO").AsString();
    }
    cdsPesquisa.First();
  }
  if (CodigosPedidos.empty()) {
    API::Mensagem("É necessário selecionar pelo menos um pedido!", TMensagem::TmAdvertencia);
    return;
  }
  accept();
}

void TForm_Pesquisa_PedidoRomaneio::Cancelar() {
  if (QtdSelecionados > 0) LimpaSelecao(false);
  CodigosPedidos.clear();
  NumerosPedidos.clear();
  reject();
}

}  // namespace qv::frota
