#include "sales/janelas/Form_Cadastro_OrdemServico.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/net/Sessao.h"
#include "sales/AcoesPedido.h"
#include "sales/OrdemServico.h"
#include "sales/janelas/Form_Recebimento.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::DeQDate;

namespace {

QDateEdit* DataFiltro(const char* nome) {
  auto* d = new QDateEdit;
  d->setObjectName(QString::fromLatin1(nome));
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setReadOnly(true);
  return d;
}

// Switches a filter off: its box unticked, its text emptied and read-only, its dates read-only.
void DesligaFiltro(QCheckBox* cb, QLineEdit* texto, QDateEdit* inicio = nullptr, QDateEdit* fim = nullptr) {
  cb->setChecked(false);
  if (texto) {
    texto->clear();
    texto->setReadOnly(true);
  }
  for (auto* d : {inicio, fim})
    if (d) d->setReadOnly(true);
}

}  // namespace

TForm_Cadastro_OrdemServico::TForm_Cadastro_OrdemServico(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_OrdemServico"));
  setWindowTitle(QStringLiteral("Ordem de Serviço"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TOrdemServico";
  resize(1024, 640);
  // The list is PESQUISAORDEMSERVICO's, in its select order, then the two states as shown.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"NUMEROORDEMSERVICO", qv::core::ftInteger, 0, "Número"},
                                           {"DATAEMISSAO", qv::core::ftDate, 0, "Emissão"},
                                           {"DATAENTREGA", qv::core::ftDate, 0, "Entrega"},
                                           {"CODEXDESTINATARIO", qv::core::ftInteger, 0, "Cód.", false},
                                           {"NOMEDESTINATARIO", qv::core::ftString, 60, "Destinatário"},
                                           {"VALORPRODUTOS", qv::core::ftCurrency, 0, "Valor Produtos"},
                                           {"VALORSERVICO", qv::core::ftCurrency, 0, "Valor Serviços"},
                                           {"VALORDESCONTO", qv::core::ftCurrency, 0, "Desconto"},
                                           {"VALORLIQUIDO", qv::core::ftCurrency, 0, "Total"},
                                           {"STATUS", qv::core::ftString, 1, "Status", false},
                                           {"CODEMPRESA", qv::core::ftInteger, 0, "Empresa", false},
                                           {"STATUSFINANCEIRO", qv::core::ftString, 1, "Status Financeiro", false},
                                           {"PLACAVEICULOBEM", qv::core::ftString, 10, "Placa", false},
                                           {"CODNFEGERADA", qv::core::ftInteger, 0, "NF-e", false},
                                           {"CODNFSEGERADA", qv::core::ftInteger, 0, "NFS-e", false},
                                           {"STATUS_STR", qv::core::ftString, 20, "Status"},
                                           {"STATUSFINANCEIRO_STR", qv::core::ftString, 20, "Status Financeiro"}});
  MontaFiltros();
  MontaOpcoes();
  SetOrdenaGridAposPesquisa(false);
  // Ten columns in the window's width: each as wide as its values, the client's name takes the rest.
  Grid()->horizontalHeader()->setStretchLastSection(false);
  Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Grid()->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
        if (campo != "DATAENTREGA") return QColor();
        const auto entrega = modelo.Valor(linha, "DATAENTREGA");
        if (entrega.IsNull()) return QColor();
        return EntregaAtrasada(entrega.AsDate(), modelo.Valor(linha, "STATUSFINANCEIRO").AsString(),
                               qv::data::Date::Hoje())
                   ? QColor(Qt::red)
                   : QColor();
      }));
}

TForm_Cadastro_OrdemServico::~TForm_Cadastro_OrdemServico() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_OrdemServico::MontaFiltros() {
  painelFiltros_ = new QWidget(AbaPesquisa());
  painelFiltros_->setObjectName(QStringLiteral("gbFiltros"));
  auto* g = new QGridLayout(painelFiltros_);
  cmbStatus_ = new QComboBox;
  cmbStatus_->setObjectName(QStringLiteral("rgStatus"));
  cmbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Abertas"), QStringLiteral("Finalizadas")});
  auto caixa = [](const char* nome, const char* texto) {
    auto* cb = new QCheckBox(QString::fromUtf8(texto));
    cb->setObjectName(QString::fromLatin1(nome));
    return cb;
  };
  auto editor = [](const char* nome, bool maiusculas) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    if (maiusculas) qv::core::gui::Maiusculas(e);
    return e;
  };
  cbEmissao_ = caixa("cbFiltraDataEmissao", "Filtra Data Emissão");
  dtEmissaoInicio_ = DataFiltro("dtEmissaoInicio");
  dtEmissaoFim_ = DataFiltro("dtEmissaoFim");
  cbNumero_ = caixa("cbFiltraNumeroOrdemServico", "Filtra Numero Ordem Serviço");
  edtNumero_ = editor("edtNumeroOrdemServico", false);
  // Digits only: the number reaches the filter as a number.
  edtNumero_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNumero_));
  cbDestinatario_ = caixa("cbFiltraDestinatario", "Filtrar Destinatário");
  edtDestinatario_ = editor("edtDestinatario", true);
  cbEntrega_ = caixa("cbFiltraDataEntrega", "Filtra Data Entrega");
  dtEntregaInicio_ = DataFiltro("dtEntregaInicio");
  dtEntregaFim_ = DataFiltro("dtEntregaFim");
  cbPlaca_ = caixa("cbFiltraPlacaVeiculo", "Filtrar Placa Veículo");
  edtPlaca_ = editor("edtPlacaVeiculo", true);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisarFiltro"));
  pesquisar->setAutoDefault(false);
  auto* fecha = new QPushButton(QStringLiteral("X"));
  fecha->setObjectName(QStringLiteral("btnFechaFiltro"));
  fecha->setAutoDefault(false);
  g->addWidget(new QLabel(QStringLiteral("Status")), 0, 0);
  g->addWidget(cmbStatus_, 0, 1);
  g->addWidget(cbNumero_, 0, 2);
  g->addWidget(edtNumero_, 0, 3);
  g->addWidget(pesquisar, 0, 5);
  g->addWidget(fecha, 0, 6);
  g->addWidget(cbEmissao_, 1, 0);
  g->addWidget(dtEmissaoInicio_, 1, 1);
  g->addWidget(dtEmissaoFim_, 1, 2);
  g->addWidget(cbDestinatario_, 1, 3);
  g->addWidget(edtDestinatario_, 1, 4, 1, 3);
  g->addWidget(cbEntrega_, 2, 0);
  g->addWidget(dtEntregaInicio_, 2, 1);
  g->addWidget(dtEntregaFim_, 2, 2);
  g->addWidget(cbPlaca_, 2, 3);
  g->addWidget(edtPlaca_, 2, 4, 1, 3);
  g->setColumnStretch(4, 1);
  if (auto* coluna = qobject_cast<QBoxLayout*>(AbaPesquisa()->layout())) coluna->insertWidget(0, painelFiltros_);
  painelFiltros_->hide();
  // The register's quick filter has no place here: the panel above is the search.
  if (PainelPesquisa()) PainelPesquisa()->hide();
  if (auto* b = findChild<QToolButton*>(QStringLiteral("btnfechapesquisa"))) b->hide();

  connect(cbEmissao_, &QCheckBox::toggled, this, [this](bool on) {
    for (auto* d : {dtEmissaoInicio_, dtEmissaoFim_}) d->setReadOnly(!on);
    if (on) DesligaFiltro(cbNumero_, edtNumero_);
  });
  connect(cbEntrega_, &QCheckBox::toggled, this, [this](bool on) {
    for (auto* d : {dtEntregaInicio_, dtEntregaFim_}) d->setReadOnly(!on);
    if (on) DesligaFiltro(cbNumero_, edtNumero_);
  });
  connect(cbDestinatario_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return DesligaFiltro(cbDestinatario_, edtDestinatario_);
    edtDestinatario_->setReadOnly(false);
    DesligaFiltro(cbNumero_, edtNumero_);
    DesligaFiltro(cbPlaca_, edtPlaca_);
  });
  connect(cbPlaca_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return DesligaFiltro(cbPlaca_, edtPlaca_);
    edtPlaca_->setReadOnly(false);
    DesligaFiltro(cbNumero_, edtNumero_);
    DesligaFiltro(cbDestinatario_, edtDestinatario_);
  });
  connect(cbNumero_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return DesligaFiltro(cbNumero_, edtNumero_);
    edtNumero_->setReadOnly(false);
    DesligaFiltro(cbDestinatario_, edtDestinatario_);
    DesligaFiltro(cbPlaca_, edtPlaca_);
    DesligaFiltro(cbEmissao_, nullptr, dtEmissaoInicio_, dtEmissaoFim_);
    DesligaFiltro(cbEntrega_, nullptr, dtEntregaInicio_, dtEntregaFim_);
  });
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(fecha, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Filtrar(); }); });
  // The ribbon's search button is "Filtrar" here: it opens and closes the panel.
  if (auto* filtrar = findChild<QToolButton*>(QStringLiteral("btnNovaPesquisa"))) {
    filtrar->setText(QStringLiteral("Filtrar"));
    disconnect(filtrar, nullptr, this, nullptr);
    connect(filtrar, &QToolButton::clicked, this, [this] {
      qv::ui::guarded([this] {
        if (PageControl()->currentWidget() == AbaPesquisa()) Filtrar();
      });
    });
  }
}

void TForm_Cadastro_OrdemServico::MontaOpcoes() {
  auto* opcoes = Barra(3)->addButton(QStringLiteral("btnOpcoesOrdemServico"), QStringLiteral("Opções Ordem Serviço"));
  auto* menu = new QMenu(opcoes);
  menu->addSection(QStringLiteral("Status"));
  auto* finalizar = menu->addAction(QStringLiteral("Finalizar Ordem Serviço"));
  finalizar->setObjectName(QStringLiteral("btnFinalizarOrdemServico"));
  auto* reabrir = menu->addAction(QStringLiteral("Reabrir O.S não Faturadas"));
  reabrir->setObjectName(QStringLiteral("btnReabrirOrdemServico"));
  menu->addSection(QStringLiteral("Faturamento de Ordem Serviço"));
  auto* faturar = menu->addAction(QStringLiteral("Faturar"));
  faturar->setObjectName(QStringLiteral("btnFaturarOrdemServico"));
  opcoes->setMenu(menu);
  opcoes->setPopupMode(QToolButton::InstantPopup);
  connect(faturar, &QAction::triggered, this, [this] { qv::ui::guarded([this] { Faturar(); }); });
  connect(finalizar, &QAction::triggered, this, [this] { qv::ui::guarded([this] { FinalizarOrdemServico(); }); });
  connect(reabrir, &QAction::triggered, this, [this] { qv::ui::guarded([this] { ReabrirOrdemServico(); }); });
}

void TForm_Cadastro_OrdemServico::MudaStatusDaLinha(const char* espera, void (*acao)(std::int64_t)) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const Variant codigo = cdsPesquisa.FieldByName("CODIGO").Value();
  auto volta = [this, &codigo] {
    Pesquisar();
    cdsPesquisa.Locate("CODIGO", {codigo});
  };
  try {
    qv::ui::EsperaAberta aguarde(espera);
    acao(codigo.TryInt64().value_or(0));
  } catch (...) {
    volta();
    throw;
  }
  volta();
}

void TForm_Cadastro_OrdemServico::FinalizarOrdemServico() {
  MudaStatusDaLinha("Finalizando ordem de serviço, aguarde...", &FinalizaOrdemServico);
}

void TForm_Cadastro_OrdemServico::ReabrirOrdemServico() {
  MudaStatusDaLinha("Reabrindo ordem de serviço, aguarde...", &ReabreOrdemServico);
}

void TForm_Cadastro_OrdemServico::Faturar() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // The guards look at the order as stored now, not at the row the list read earlier.
  TOrdemServico o;
  o.OSImportacao = true;
  if (codigo <= 0 || !o.Read(std::to_string(codigo))) throw AppError("Atenção", "Informe ordem serviço para continuar!");
  if (qv::text::Maiusculas(o.GetCampo("STATUSFINANCEIRO").AsString()) == "R")
    throw AppError("Atenção", "Ordem serviço já recebido.Não é possivel efetuar o faturamento.");
  if (o.GetCampo("VALORLIQUIDO").AsCurrency() == 0)
    throw AppError("Atenção", "Ordem serviço está zerada.Não é possivel efetuar o faturamento.");
  TForm_Recebimento_OrdemServico tela(this);
  {
    qv::ui::EsperaAberta espera("Obtendo dados.");
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocOrdemServico);
    const auto& c = cfg.OrdemServico();
    if (const auto r = RecusaRecebimentoDinheiro(c.codcontarecdinheiro(), c.codplanocontarecdinheiro(),
                                                 c.codcentrocustorecdinheiro(), kConfiguracaoDinheiroOrdemServico,
                                                 "Ordem de Serviço", "Configurações");
        !r.empty())
      throw AppError("Atenção", r);
    tela.IniciaRecebimento(codigo);
  }
  tela.exec();
  Pesquisar();
  cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

bool TForm_Cadastro_OrdemServico::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty())
    throw AppError("Atenção", "Informe ordem de serviço para continuar!");
  if (qv::text::Maiusculas(cdsPesquisa.FieldByName("STATUS").AsString()) == "F")
    throw AppError("Atenção", "Ordem de serviço já finalizada.Exclusão não permitida.");
  if (!qv::core::gui::API::Mensagem("Confirma Exclusão?", qv::core::TmConfirma)) return false;
  {
    qv::ui::EsperaAberta espera("Excluindo Ordem de serviço...");
    ExcluiOrdemServico(cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0));
  }
  Pesquisar();
  return true;
}

bool TForm_Cadastro_OrdemServico::FiltroVisivel() const { return painelFiltros_ && !painelFiltros_->isHidden(); }

void TForm_Cadastro_OrdemServico::Filtrar() {
  const QDate hoje = QDate::currentDate();
  cmbStatus_->setCurrentIndex(1);
  cbEmissao_->setChecked(true);
  dtEmissaoInicio_->setDate(hoje.addDays(-15));
  dtEmissaoFim_->setDate(hoje);
  dtEntregaInicio_->setDate(hoje.addDays(-2));
  dtEntregaFim_->setDate(hoje);
  painelFiltros_->setVisible(!FiltroVisivel());
  if (FiltroVisivel()) dtEmissaoInicio_->setFocus();
}

FiltroOrdemServico TForm_Cadastro_OrdemServico::FiltroDaTela() const {
  FiltroOrdemServico f;
  if (cbNumero_->isChecked()) {
    if (edtNumero_->text().trimmed().isEmpty()) {
      edtNumero_->setFocus();
      throw AppError("Atenção", "Digite o numero da ordem de serviço!");
    }
    f.numero = edtNumero_->text().trimmed().toLongLong();
    return f;
  }
  if (cbDestinatario_->isChecked()) {
    if (edtDestinatario_->text().trimmed().isEmpty()) {
      edtDestinatario_->setFocus();
      throw AppError("Atenção", "Digite o nome do destinatário!");
    }
    f.destinatario = edtDestinatario_->text().trimmed().toUpper().toStdString();
  }
  if (cbPlaca_->isChecked()) {
    if (edtPlaca_->text().trimmed().isEmpty()) {
      edtPlaca_->setFocus();
      throw AppError("Atenção", "Digite a placa do veículo!");
    }
    f.placa = edtPlaca_->text().trimmed().toUpper().toStdString();
  }
  f.status = cmbStatus_->currentIndex() == 1 ? 'A' : cmbStatus_->currentIndex() == 2 ? 'F' : 0;
  if (cbEmissao_->isChecked()) {
    f.emissaoInicio = DeQDate(dtEmissaoInicio_->date());
    f.emissaoFim = DeQDate(dtEmissaoFim_->date());
  }
  if (cbEntrega_->isChecked()) {
    f.entregaInicio = DeQDate(dtEntregaInicio_->date());
    f.entregaFim = DeQDate(dtEntregaFim_->date());
  }
  return f;
}

// A filter without its value stops before the list is touched, so the previous list stays.
bool TForm_Cadastro_OrdemServico::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Ordem Serviço(s).");
  PageControl()->setCurrentWidget(AbaPesquisa());
  const FiltroOrdemServico filtro = FiltroDaTela();
  PesquisaOrdensServico(filtro, cdsPesquisa);
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("STATUS_STR")
        .SetValue(Variant(std::string(TextoStatusOrdemServico(cdsPesquisa.FieldByName("STATUS").AsString()))));
    cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR")
        .SetValue(Variant(std::string(
            TextoStatusFinanceiroOrdemServico(cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString()))));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

}  // namespace qv::vendas
