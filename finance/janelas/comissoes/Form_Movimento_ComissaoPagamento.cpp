#include "finance/janelas/comissoes/Form_Movimento_ComissaoPagamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "finance/Recibo.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Recebiveis.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;

TForm_Movimento_ComissaoPagamento::TForm_Movimento_ComissaoPagamento(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Movimento_ComissaoPagamento"));
  setWindowTitle(QStringLiteral("Movimentação de comissão"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TComissaoPagamento";
  SetExibePesquisa(true);
  SetPesquisaAfterShow(false);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"MARCADO", ftString, 1, "Sel."},
      {"NOMEVENDEDOR", ftString, 60, "Vendedor"},
      {"NUMEROPEDIDO_STR", ftString, 20, "Documento"},
      {"DATAEMISSAO", ftDate, 0, "Emissão"},
      {"DATAPAGAMENTO", ftDate, 0, "Pagamento"},
      {"CODEXTPRODUTO", ftInteger, 0, "Código"},
      {"NOMEPRODUTO", ftString, 120, "Descrição"},
      {"VALORLIQUIDO", ftCurrency, 0, "Valor Liquido"},
      {"PERCETCOMISSAO", ftFloat, 0, "% Comissão"},
      {"VALORCOMISSAO", ftCurrency, 0, "Valor Comissão"},
      {"CODPEDIDO", ftInteger, 0, "CODPEDIDO", false},
      {"NUMEROPEDIDO", ftInteger, 0, "NUMEROPEDIDO", false},
      {"COMISSAOPAGA", ftString, 1, "COMISSAOPAGA", false},
      {"TIPOCOMISSAOGERADA", ftInteger, 0, "TIPOCOMISSAOGERADA", false}});

  // The recording of new commissions is the server's generation, not offered here yet.
  for (const char* nome : {"BT_INSERIR", "BT_EDITAR"})
    if (auto* b = findChild<QToolButton*>(QString::fromLatin1(nome))) {
      b->hide();
      b->setEnabled(false);
    }
  Grid()->disconnect(SIGNAL(doubleClicked(QModelIndex)));

  // Filters: seller, issue dates (this month), status.
  EscondeFiltroRapido(*this);
  ComboGrid("TPessoa", cdsVendedores_, Variant("S"), "FUNCIONARIO");
  cbVendedor_ = new QComboBox;
  cbVendedor_->setObjectName(QStringLiteral("cbVendedor"));
  cbVendedor_->setMinimumWidth(200);
  if (cdsVendedores_.Active())
    for (cdsVendedores_.First(); !cdsVendedores_.Eof(); cdsVendedores_.Next())
      cbVendedor_->addItem(QString::fromStdString(cdsVendedores_.FieldByName("NOME").AsString()),
                           QVariant::fromValue<qlonglong>(cdsVendedores_.FieldByName("CODIGO").AsInteger()));
  const QDate hoje = QDate::currentDate();
  chkEmissao_ = new QCheckBox(QStringLiteral("Filtra Data Emissão"));
  chkEmissao_->setChecked(true);
  dtInicio_ = new QDateEdit(QDate(hoje.year(), hoje.month(), 1));
  dtFim_ = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(chkEmissao_, &QCheckBox::toggled, d, &QDateEdit::setEnabled);
  }
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cbStatusComissao"));
  cbStatus_->addItem(QStringLiteral("Abertas"), QStringLiteral("N"));
  cbStatus_->addItem(QStringLiteral("Pagas"), QStringLiteral("S"));
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Vendedor")));
  linha->addWidget(cbVendedor_);
  linha->addWidget(chkEmissao_);
  linha->addWidget(new QLabel(QStringLiteral("Inicio")));
  linha->addWidget(dtInicio_);
  linha->addWidget(new QLabel(QStringLiteral("Fim")));
  linha->addWidget(dtFim_);
  linha->addWidget(new QLabel(QStringLiteral("Status Comissão")));
  linha->addWidget(cbStatus_);
  linha->addStretch(1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) caixa->addLayout(linha);

  const auto faixa = MontaFaixa(*this, QStringLiteral("Opções Comissão"), QStringLiteral("grpOpcoesComissao"),
                                QStringLiteral("Totalizadores"), QStringLiteral("Selecionado: R$ 999.999.999,99"));
  if (faixa.acoes) {
    auto* pagar = faixa.acoes->addButton(QStringLiteral("dxBarLargeButton2"), QStringLiteral("Pagar Comissão"));
    auto* todos = faixa.acoes->addButton(QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar Todos"));
    auto* nenhum = faixa.acoes->addButton(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    lblSelecionado_ = faixa.total1;
    lblConsultado_ = faixa.total2;
    connect(pagar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PagarComissao(); }); });
    connect(todos, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { MarcaTodos(); }); });
    connect(nenhum, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { DesmarcaTodos(); }); });
  }
  MarcaComEspaco(Grid(), [this] { MarcaAtual(); });
  AtualizaTotais();
}

TForm_Movimento_ComissaoPagamento::~TForm_Movimento_ComissaoPagamento() { qv::core::gui::DesligaEditores(this); }

bool TForm_Movimento_ComissaoPagamento::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando Comissões geradas");
  qv::reports::TConsulta c;
  using qv::core::gui::DeQDate;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  if (cbVendedor_->currentIndex() >= 0)
    c.SetFiltroView("CODVENDEDOR", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(static_cast<std::int64_t>(cbVendedor_->currentData().toLongLong())));
  if (chkEmissao_->isChecked())
    c.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, Variant(DeQDate(dtInicio_->date())),
                    Variant(DeQDate(dtFim_->date())));
  c.SetFiltroView("COMISSAOPAGA", qv::core::ftString, qv::core::tcIgual,
                  Variant(cbStatus_->currentData().toString().toStdString()));
  qv::data::DataSet lidos;
  c.pesquisaComissaoPagamento(lidos);
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    for (const char* campo : {"CODIGO", "CODPEDIDO", "NOMEVENDEDOR", "NUMEROPEDIDO", "DATAEMISSAO", "DATAPAGAMENTO",
                              "CODEXTPRODUTO", "NOMEPRODUTO", "VALORLIQUIDO", "PERCETCOMISSAO", "VALORCOMISSAO",
                              "COMISSAOPAGA", "TIPOCOMISSAOGERADA"})
      cdsPesquisa.FieldByName(campo).SetValue(lidos.FieldByName(campo).Value());
    const bool pedido = lidos.FieldByName("TIPOCOMISSAOGERADA").AsInteger() == 0;
    cdsPesquisa.FieldByName("NUMEROPEDIDO_STR")
        .SetValue(Variant((pedido ? "Ped - " : "Alug - ") + lidos.FieldByName("NUMEROPEDIDO").AsString()));
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("N"));
    cdsPesquisa.Post();
  }
  cdsPesquisa.FieldByName("DATAPAGAMENTO").Visible = cbStatus_->currentData().toString() == QStringLiteral("S");
  cdsPesquisa.First();
  qtdSelecionados_ = 0;
  AtualizaTotais();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Movimento_ComissaoPagamento::AtualizaTotais() {
  selecionado_ = Currency();
  consultado_ = Currency();
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) {
    const int atual = cdsPesquisa.RecNo();
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      const Currency v = cdsPesquisa.FieldByName("VALORCOMISSAO").AsCurrency();
      consultado_ += v;
      if (cdsPesquisa.FieldByName("MARCADO").AsString() == "S") selecionado_ += v;
    }
    cdsPesquisa.SetRecNo(atual);
  }
  lblSelecionado_->setText(TextoSelecionado());
  lblConsultado_->setText(TextoConsultado());
}

QString TForm_Movimento_ComissaoPagamento::TextoSelecionado() const {
  return QStringLiteral("Selecionado: ") + Reais(selecionado_);
}
QString TForm_Movimento_ComissaoPagamento::TextoConsultado() const {
  return QStringLiteral("Consultado: ") + Reais(consultado_);
}

void TForm_Movimento_ComissaoPagamento::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (cdsPesquisa.FieldByName("COMISSAOPAGA").AsString() == "S") {
    API::Mensagem("Só é permitido selecionar comissões em aberto", TmAviso);
    if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
    return;
  }
  // The whole document goes together.
  const std::int64_t documento = cdsPesquisa.FieldByName("NUMEROPEDIDO").AsInteger();
  const bool marca = cdsPesquisa.FieldByName("MARCADO").AsString() != "S";
  int ultimo = cdsPesquisa.RecNo();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (cdsPesquisa.FieldByName("NUMEROPEDIDO").AsInteger() != documento) continue;
    if ((cdsPesquisa.FieldByName("MARCADO").AsString() == "S") != marca) {
      PoeMarca(cdsPesquisa, marca);
      qtdSelecionados_ += marca ? 1 : -1;
    }
    ultimo = cdsPesquisa.RecNo();
  }
  if (qtdSelecionados_ < 0) qtdSelecionados_ = 0;
  cdsPesquisa.SetRecNo(std::min(ultimo + 1, cdsPesquisa.RecordCount()));
  AtualizaTotais();
}

void TForm_Movimento_ComissaoPagamento::MarcaTodos() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Não há comissões para marcar!", TmAdvertencia);
    return;
  }
  cdsPesquisa.First();
  if (cdsPesquisa.FieldByName("COMISSAOPAGA").AsString() == "S") {
    API::Mensagem("Só é permitido selecionar comissões em aberto", TmAviso);
    return;
  }
  const qv::core::gui::EsperaAberta espera("Marcando registros.");
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) PoeMarca(cdsPesquisa, true);
  cdsPesquisa.First();
  qtdSelecionados_ = cdsPesquisa.RecordCount();
  AtualizaTotais();
}

void TForm_Movimento_ComissaoPagamento::DesmarcaTodos() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Não há comissões para remover da seleção!", TmAdvertencia);
    return;
  }
  DesmarcaRecebiveis(cdsPesquisa);
  qtdSelecionados_ = 0;
  AtualizaTotais();
}

std::vector<ComissaoMarcada> TForm_Movimento_ComissaoPagamento::Marcadas() {
  std::vector<ComissaoMarcada> v;
  if (!cdsPesquisa.Active()) return v;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("MARCADO").AsString() == "S")
      v.push_back({cdsPesquisa.FieldByName("CODIGO").AsInteger(), cdsPesquisa.FieldByName("CODPEDIDO").AsInteger(),
                   static_cast<int>(cdsPesquisa.FieldByName("TIPOCOMISSAOGERADA").AsInteger()),
                   cdsPesquisa.FieldByName("VALORCOMISSAO").AsCurrency(),
                   cdsPesquisa.FieldByName("NOMEVENDEDOR").AsString()});
  return v;
}

void TForm_Movimento_ComissaoPagamento::PagarComissao() {
  const auto marcadas = Marcadas();
  if (marcadas.empty()) {
    API::Mensagem("Selecione pelo menos um registro para continuar!", TmAdvertencia);
    return;
  }
  struct Repesquisa {
    TForm_Movimento_ComissaoPagamento* j;
    ~Repesquisa() {
      try {
        j->Pesquisar();
      } catch (...) {
      }
    }
  } repesquisa{this};
  std::int64_t movimento = 0;
  {
    const qv::core::gui::EsperaAberta espera("Inserindo dados de pagamento.");
    movimento = PagaComissoes(marcadas);
  }
  if (!API::Mensagem("Deseja Imprimir recibo?", TmConfirma)) return;
  TRecibo recibo;
  for (const auto& m : marcadas) recibo.Valor += m.valor;
  recibo.NomeCliente = marcadas.back().vendedor;
  recibo.Numero = movimento;
  recibo.Descricao = "PAGAMENTO DE COMISSÃO";
  auto* janela = new TForm_EmiteRecibo;
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->SetRecibo(recibo);
  janela->show();
}

bool TForm_Movimento_ComissaoPagamento::Excluir() {
  const auto marcadas = Marcadas();
  if (marcadas.empty()) return false;
  {
    const qv::core::gui::EsperaAberta espera("Excluindo Comissões geradas!");
    ExcluiComissoes(marcadas);
  }
  Pesquisar();
  return true;
}

}  // namespace qv::finance
