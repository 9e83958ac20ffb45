/*
 * Runs the window for card receivables: a search grid where cards are marked, a sheet for typing
 * one card, and a page that receives the marked cards together. MarcaAtual and
 * MarcaTodosDaAdministradora record marks both in marcado_ and in the rows' MARCADO column, and
 * keep the administrator's code in vCodigoCartao_. AbreRecebimento turns the marked rows into
 * recebimento_, which the receipt grid merely displays; edits change that list and the grid is
 * then redrawn from it. While vRecebendo_ is true, Gravar and CancelaEdicao act on the receipt
 * instead of on the card sheet. Totals are summed from the search rows, so AtualizaTotais has to
 * follow a change of marks.
 */
#include "finance/janelas/cartoes/Form_Cadastro_Cartao.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Justificativa.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/receber/Cartao.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;
using qv::data::Date;


namespace {


// Whatever is neither "A" nor "B" reads as "Recebidos", an empty status included.
QString TextoStatus(const std::string& s) {
  if (s == "A") return QStringLiteral("Em aberto");
  if (s == "B") return QStringLiteral("Baixados(Excluidos)");
  return QStringLiteral("Recebidos");
}

// A field the dataset lacks is skipped without an error, so a mistyped name here goes unnoticed.
void Poe(qv::data::DataSet& cds, const char* campo, const Variant& v) {
  if (auto* f = cds.FindField(campo)) f->SetValue(v);
}

// The active administrator with that external code; nothing when none.
std::unique_ptr<qv::core::TClasseBase> AdministradoraAtiva(const char* campo, std::int64_t valor) {
  // The caller picks the key column: CODIGOEXTERNO for a code typed by the user, CODIGO for the
  // internal key kept in the card. An inactive administrator gives nullptr just like a missing
  // one.
  auto a = std::make_unique<TAdministradora>();
  a->SetFiltro(campo, qv::core::tcIgual, Variant(valor));
  a->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  if (!a->Read()) return nullptr;
  return a;
}

// The order must match both the header labels set in the constructor and the textos array in
// MostraRecebimento. kColunas is the column count, so it has to stay last.
enum ColunaRecebimento { kDoc, kData, kRemessa, kPlano, kCentro, kCartao, kComissao, kRecebido, kColunas };

}  // namespace

// The order of the steps matters: the datasets are loaded before the combos that are filled from
// them, and the buttons and total labels are assigned before the closing calls that set their
// state.
TForm_Cadastro_Cartao::TForm_Cadastro_Cartao(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Cartao"));
  setWindowTitle(QStringLiteral("Recebimento em Cartões"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TCartao";
  SetExibePesquisa(true);
  SetPesquisaAfterShow(false);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // MARCADO and DESCRICAOSTATUS are filled row by row in AposPesquisar. STATUS, CODIGO and
  // CODADMINISTRADORA are read by name when marking and receiving, so they must stay in the list
  // even though the user has no need of them.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"MARCADO", ftString, 1, "Sel."},
      {"NUMERODOCUMENTO", ftString, 20, "Documento"},
      {"NOMEADMINISTRADORA", ftString, 60, "Administradora"},
      {"BOMPARA", ftDate, 0, "Bom Para"},
      {"DATAMOVIMENTO", ftDate, 0, "Movimento"},
      {"DESCRICAOSTATUS", ftString, 20, "Status"},
      {"PARCELA", ftInteger, 0, "Parcela"},
      {"QUANTIDADEPARCELA", ftInteger, 0, "Total Parcela"},
      {"VALOR", ftCurrency, 0, "Valor"},
      {"AUTORIZACAO", ftString, 10, "Autorização", false},
      {"STATUS", ftString, 1, "STATUS", false},
      {"DOCUMENTO", ftInteger, 0, "DOCUMENTO", false},
      {"REMESSA", ftInteger, 0, "REMESSA", false},
      {"DATAREMESSA", ftDate, 0, "DATAREMESSA", false},
      {"CODADMINISTRADORA", ftInteger, 0, "Administradora", false}});

  // Lists: every cost centre, the chart's third-level receipt entries, the active administrators.
  ComboGrid("TCentroCusto", cdsCentros_, Variant(), "");
  ComboGrid("TPlanoConta", cdsPlanos_, {"NIVEL", "TIPO"}, {Variant(std::int64_t{3}), Variant("E")});
  ComboGrid("TAdministradora", cdsAdministradoras_, Variant("S"), "ATIVO");
  for (auto* cds : {&cdsCentros_, &cdsPlanos_, &cdsAdministradoras_}) ListaVaziaSeFechada(*cds);

  // Filters of the search panel.
  EscondeFiltroRapido(*this);
  // One reading of the clock serves the four date editors, so both ranges are built from the same
  // day.
  const QDate hoje = QDate::currentDate();
  auto data = [&](const char* nome) { return EditorData(QString::fromLatin1(nome), hoje); };
  const auto situacao = MontaFiltroSituacao();
  chkStatus_ = situacao.caixa;
  cbStatus_ = situacao.lista;
  chkBomPara_ = new QCheckBox(QStringLiteral("Filtra Bom Para"));
  chkBomPara_->setObjectName(QStringLiteral("BOMPARA"));
  dtBomParaInicio_ = data("BOMPARA_INICIO");
  dtBomParaFim_ = data("BOMPARA_FIM");
  chkAdministradora_ = new QCheckBox(QStringLiteral("Filtra Administradora"));
  chkAdministradora_->setObjectName(QStringLiteral("CODADMINISTRADORA"));
  cbAdministradora_ = new QComboBox;
  cbAdministradora_->setObjectName(QStringLiteral("CODADMINISTRADORA_VALOR"));
  cbAdministradora_->setMinimumWidth(180);
  PreencheLista(cbAdministradora_, cdsAdministradoras_);
  // toggled fires on a change of state only, so the combo's first state, matching an unticked box,
  // has to be set by hand.
  cbAdministradora_->setEnabled(false);
  connect(chkAdministradora_, &QCheckBox::toggled, cbAdministradora_, &QComboBox::setEnabled);
  chkMovimento_ = new QCheckBox(QStringLiteral("Filtra Movimento"));
  chkMovimento_->setObjectName(QStringLiteral("DATAMOVIMENTO"));
  dtMovimentoInicio_ = data("DATAMOVIMENTO_INICIO");
  dtMovimentoFim_ = data("DATAMOVIMENTO_FIM");
  auto* linha1 = new QHBoxLayout;
  linha1->addWidget(chkStatus_);
  linha1->addWidget(cbStatus_);
  linha1->addSpacing(12);
  linha1->addWidget(chkAdministradora_);
  linha1->addWidget(cbAdministradora_, 1);
  auto* linha2 = new QHBoxLayout;
  linha2->addWidget(chkBomPara_);
  linha2->addWidget(dtBomParaInicio_);
  linha2->addWidget(dtBomParaFim_);
  linha2->addSpacing(12);
  linha2->addWidget(chkMovimento_);
  linha2->addWidget(dtMovimentoInicio_);
  linha2->addWidget(dtMovimentoFim_);
  linha2->addStretch(1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) {
    caixa->addLayout(linha1);
    caixa->addLayout(linha2);
  }

  // The window's ribbon group and the totals bar.
  const auto faixa = MontaFaixa(*this, QStringLiteral("Cartões"), QStringLiteral("grpCartoes"), QStringLiteral("Totais"),
                                QStringLiteral("Total a Receber     R$ 999.999.999,99"));
  // btReceber_ is assigned only inside this block, which is why its users test it for null first.
  if (faixa.acoes) {
    btReceber_ = faixa.acoes->addButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Receber"));
    auto* bomPara = faixa.acoes->addButton(QStringLiteral("dxBarButton1"), QStringLiteral("Receber no Bom Para"));
    auto* todos = faixa.acoes->addButton(QStringLiteral("BT_MARCAR_TODOS"), QStringLiteral("Marcar Todos"));
    auto* nenhum = faixa.acoes->addButton(QStringLiteral("BT_DESMARCAR_TODOS"), QStringLiteral("Desmarcar Todos"));
    grupoTotais_ = faixa.totais;
    lblTotalReceber_ = faixa.total1;
    lblTotalSelecionado_ = faixa.total2;
    lblTotalReceber_->setObjectName(QStringLiteral("cxBarEditItem4"));
    lblTotalSelecionado_->setObjectName(QStringLiteral("cxBarEditItem5"));
    // Qt does not support an exception leaving a slot, and the form's actions can throw, so they
    // run inside guarded.
    connect(btReceber_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AbreRecebimento(); }); });
    connect(bomPara, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { RecebeBomPara(); }); });
    connect(todos, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { MarcaTodosDaAdministradora(); }); });
    connect(nenhum, &QToolButton::clicked, this,
            [this] { qv::ui::guarded([this] { LimparRegistrosSelecionados(); }); });
  }
  // The button belongs to the inherited ribbon and is reached by its object name. It gets a new
  // caption because Excluir in this form writes the card off with a justification.
  btExcluir_ = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"));
  if (btExcluir_) btExcluir_->setText(QStringLiteral("&Baixar (Excluir)"));
  MarcaComEspaco(Grid(), [this] { MarcaAtual(); });

  // The card sheet.
  using qv::core::gui::EditorLigado;
  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<qv::core::gui::DbEdit>("edtCodigo", cdsDados, "CODIGO");
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Movimento"), EditorLigado<qv::core::gui::DbDateEdit>("edtMovimento", cdsDados, "DATAMOVIMENTO"));
  form->addRow(QStringLiteral("Bom Para"), EditorLigado<qv::core::gui::DbDateEdit>("edtBomPara", cdsDados, "BOMPARA"));
  auto* adm = new QHBoxLayout;
  auto* cod = EditorLigado<qv::core::gui::DbEdit>("edtbtnCodAdministradora", cdsDados, "CODEXADMINISTRADORA");
  edtCodAdministradora_ = cod;
  cod->setMaximumWidth(110);
  // Digits only, since SelecionaAdministradora converts the text to a number. An empty box is
  // accepted as well and converts to 0.
  cod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cod));
  auto* botaoAdm = new QToolButton;
  botaoAdm->setText(QStringLiteral("..."));
  auto* nomeAdm = EditorLigado<qv::core::gui::DbEdit>("edtNomeAdministradora", cdsDados, "NOMEADMINISTRADORA");
  nomeAdm->setReadOnly(true);
  adm->addWidget(cod);
  adm->addWidget(botaoAdm);
  adm->addWidget(nomeAdm, 1);
  form->addRow(QStringLiteral("Administradora"), adm);
  qv::core::gui::AoInformarCodigo(cod, [this, cod] { SelecionaAdministradora(cod->text()); });
  connect(botaoAdm, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      auto busca = std::make_unique<TAdministradora>();
      busca->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
      auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
      // The chosen administrator is passed on by its external code, so the button and a typed code
      // share one path, with the same active check and the same filling of the card.
      if (escolhida) SelecionaAdministradora(QString::fromStdString(escolhida->GetCampo("CODIGOEXTERNO").AsString()));
    });
  });
  auto* autorizacao = EditorLigado<qv::core::gui::DbEdit>("edtAutorizacao", cdsDados, "AUTORIZACAO");
  autorizacao->setMaxLength(10);
  form->addRow(QStringLiteral("Autorização"), autorizacao);
  form->addRow(QStringLiteral("Valor"), EditorLigado<qv::core::gui::DbNumberEdit>("edtValor", cdsDados, "VALOR"));
  auto* parcelas = EditorLigado<qv::core::gui::DbEdit>("edtQuantidadeParcelas", cdsDados, "QUANTIDADEPARCELA");
  parcelas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), parcelas));
  // Locked from the start; SelecionaAdministradora unlocks it for a new card whose administrator
  // allows instalments.
  parcelas->setReadOnly(true);
  edtQuantidadeParcelas_ = parcelas;
  connect(parcelas, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { ValidaQuantidadeParcelas(); }); });
  form->addRow(QStringLiteral("Nº Parcelas"), parcelas);
  auto* documento = EditorLigado<qv::core::gui::DbEdit>("edtNumeroDocumento", cdsDados, "NUMERODOCUMENTO");
  documento->setMaxLength(20);
  form->addRow(QStringLiteral("Nº Documento"), documento);
  form->addRow(QStringLiteral("Compensação"),
               EditorLigado<qv::core::gui::DbDateEdit>("edtCompensacao", cdsDados, "DATACOMPENSACAO"));

  // The receipt page, shown alone while receiving.
  tabRecebimentos_ = new QWidget;
  tabRecebimentos_->setObjectName(QStringLiteral("tabRecebimentos"));
  auto* pagina = new QVBoxLayout(tabRecebimentos_);
  const auto totais = MontaTotaisRecebimento(pagina, QStringLiteral("% de Comissão da Adminst."));
  edtTotalReceber_ = totais.aReceber;
  edtPercentualComissao_ = totais.comissao;
  edtTotalSelecionado_ = totais.selecionado;
  auto* aplicar = new QGroupBox(QStringLiteral("Aplicar em todos"));
  auto* grade = new QGridLayout(aplicar);
  edtNumeroRemessa_ = new QLineEdit;
  edtNumeroRemessa_->setObjectName(QStringLiteral("edtNumeroRemessa"));
  edtNumeroRemessa_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNumeroRemessa_));
  lcbCentrodeCusto_ = new QComboBox;
  lcbCentrodeCusto_->setObjectName(QStringLiteral("lcbCentrodeCusto"));
  // The blank first item carries 0, which AplicaEmTodos takes as "leave the cost centre alone".
  // LimpaAplicarEmTodos goes back to it by index, so it must remain the first.
  lcbCentrodeCusto_->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  PreencheLista(lcbCentrodeCusto_, cdsCentros_);
  auto* btnPlano = new QToolButton;
  btnPlano->setObjectName(QStringLiteral("btnPesquisaPlanoConta"));
  btnPlano->setText(QStringLiteral("..."));
  edtCodPlanoConta_ = new QLineEdit;
  edtCodPlanoConta_->setObjectName(QStringLiteral("edtCodPlanoConta"));
  edtCodPlanoConta_->setReadOnly(true);
  edtCodPlanoConta_->setMaximumWidth(110);
  edtNomePlanoConta_ = new QLineEdit;
  edtNomePlanoConta_->setObjectName(QStringLiteral("edtNomePlanoConta"));
  edtNomePlanoConta_->setReadOnly(true);
  dedtDataRecebimento_ = new qv::core::gui::DateEdit;
  dedtDataRecebimento_->setObjectName(QStringLiteral("dedtDataRecebimento"));
  dedtDataRecebimento_->setCalendarPopup(true);
  dedtDataRecebimento_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // The lowest date stands for "not filled".
  dedtDataRecebimento_->setMinimumDate(QDate(1900, 1, 1));
  // Qt shows this text in place of the minimum date. It has to be a space, because an empty string
  // turns the feature off and 01/01/1900 would appear.
  dedtDataRecebimento_->setSpecialValueText(QStringLiteral(" "));
  edtValorComissao_ = new QLineEdit;
  edtValorComissao_->setObjectName(QStringLiteral("edtValorComissao"));
  // Up to three digits and, after a comma or a point, up to two more: 3,5 and 100.00 fit, a minus
  // sign does not.
  edtValorComissao_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}([,.][0-9]{0,2})?")), edtValorComissao_));
  auto* btAplicar = new QToolButton;
  btAplicar->setObjectName(QStringLiteral("btnAplicar"));
  btAplicar->setText(QStringLiteral("Aplicar"));
  auto* btLimpar = new QToolButton;
  btLimpar->setObjectName(QStringLiteral("btnLimpar"));
  btLimpar->setText(QStringLiteral("Limpar"));
  grade->addWidget(new QLabel(QStringLiteral("Nº Remessa")), 0, 0);
  grade->addWidget(edtNumeroRemessa_, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Centro de Custo")), 0, 2);
  grade->addWidget(lcbCentrodeCusto_, 0, 3, 1, 3);
  grade->addWidget(new QLabel(QStringLiteral("Plano de Contas")), 1, 0);
  auto* plano = new QHBoxLayout;
  plano->addWidget(btnPlano);
  plano->addWidget(edtCodPlanoConta_);
  plano->addWidget(edtNomePlanoConta_, 1);
  grade->addLayout(plano, 1, 1, 1, 5);
  grade->addWidget(new QLabel(QStringLiteral("Data Recebimento")), 2, 0);
  grade->addWidget(dedtDataRecebimento_, 2, 1);
  grade->addWidget(new QLabel(QStringLiteral("Valor Comissão")), 2, 2);
  auto* comissao = new QHBoxLayout;
  comissao->addWidget(edtValorComissao_);
  comissao->addWidget(new QLabel(QStringLiteral("%")));
  grade->addLayout(comissao, 2, 3);
  grade->addWidget(btAplicar, 2, 4);
  grade->addWidget(btLimpar, 2, 5);
  pagina->addWidget(aplicar);
  grRecebimento_ = new QTableWidget(0, kColunas);
  grRecebimento_->setObjectName(QStringLiteral("grRecebimento"));
  grRecebimento_->setHorizontalHeaderLabels({QStringLiteral("Nº Documento"), QStringLiteral("Recebimento"),
                                             QStringLiteral("Nº Remessa"), QStringLiteral("Plano de Contas"),
                                             QStringLiteral("Centro Custo"), QStringLiteral("Vl Cartão"),
                                             QStringLiteral("Vl Comissão"), QStringLiteral("Vl Recebido")});
  grRecebimento_->horizontalHeader()->setSectionResizeMode(kPlano, QHeaderView::Stretch);
  grRecebimento_->verticalHeader()->hide();
  pagina->addWidget(grRecebimento_, 1);
  connect(btAplicar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AplicaEmTodos(); }); });
  connect(btLimpar, &QToolButton::clicked, this, [this] { LimpaAplicarEmTodos(); });
  connect(btnPlano, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      TForm_Pesquisa_PlanoConta::ShowForm("E", [this](const TPesquisaPlanoContas& p) {
        SetPlanoContaAplicar(p.CodigoPlanoConta, QString::fromStdString(p.DsCodigoPlanoConta),
                             QString::fromStdString(p.DescricaoPlanoConta));
      });
    });
  });
  // The fee and the received value are typed on the grid; the other follows.
  connect(grRecebimento_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // MostraRecebimento sets preenchendo_ while it fills the grid, since setting an item also
    // fires itemChanged. Without this test the redraw would be taken for typing and call itself
    // again.
    if (preenchendo_ || !item) return;
    const int linha = item->row(), coluna = item->column();
    qv::ui::guarded([this, linha, coluna, item] {
      // The text is read before any branch runs, because MostraRecebimento replaces the table
      // items and item is then gone. For the fee and the received value, text that does not parse
      // counts as zero.
      const auto v = Currency::Parse(item->text().remove(QStringLiteral("R$")).trimmed().toStdString());
      if (coluna == kRecebido) EditaRecebido(linha, v.value_or(Currency()));
      else if (coluna == kComissao) EditaComissao(linha, v.value_or(Currency()));
      else if (coluna == kRemessa) {
        // A table row has the same index as its line in recebimento_. Text that is no number
        // becomes 0, which the redraw shows as an empty cell.
        recebimento_[static_cast<std::size_t>(linha)].remessa = item->text().trimmed().toLongLong();
        MostraRecebimento();
      }
    });
  });
  // Last, since it needs the buttons found above: the form opens with Receber disabled and the
  // write-off button enabled.
  SetQtdSelecionados(0);
  AtualizaTotais();
}

// QWidget deletes its children in its own destructor, after the members of the derived classes are
// gone. The bound editors are therefore cut from their datasets here, while both still exist.
TForm_Cadastro_Cartao::~TForm_Cadastro_Cartao() { qv::core::gui::DesligaEditores(this); }

// ---------------------------------------------------------------- search and selection

void TForm_Cadastro_Cartao::FormShow() {
  // The inherited step goes first, so that the clearing below has the last word on the quick
  // filter.
  TForm_heranca_cadastro_Ribbon::FormShow();
  // The panel's own filters replace the hidden quick one, which must add nothing.
  if (FiltroRapido()) FiltroRapido()->clear();
}

// Each ticked box adds one condition to the search object and an unticked one adds none. With no
// box ticked this method leaves the search unrestricted. Throwing from here stops the search
// before it is run.
bool TForm_Cadastro_Cartao::AntesDePesquisar() {
  auto& o = *ObjetoPesquisa;
  if (chkStatus_->isChecked())
    o.SetFiltro("STATUS", qv::core::tcIgual, Variant(cbStatus_->currentData().toString().toStdString()));
  if (chkBomPara_->isChecked())
    o.SetFiltro("BOMPARA", qv::core::tcBetween, Variant(qv::core::gui::DeQDate(dtBomParaInicio_->date())),
                Variant(qv::core::gui::DeQDate(dtBomParaFim_->date())));
  if (chkAdministradora_->isChecked()) {
    // A combo with nothing chosen has index -1, and its empty data would convert to 0 and search
    // for administrator 0. The user is told to choose instead.
    if (cbAdministradora_->currentIndex() < 0) throw AppError("Atenção", "Informe a administradora!");
    o.SetFiltro("CODADMINISTRADORA", qv::core::tcIgual,
                Variant(static_cast<std::int64_t>(cbAdministradora_->currentData().toLongLong())));
  }
  if (chkMovimento_->isChecked())
    o.SetFiltro("DATAMOVIMENTO", qv::core::tcBetween, Variant(qv::core::gui::DeQDate(dtMovimentoInicio_->date())),
                Variant(qv::core::gui::DeQDate(dtMovimentoFim_->date())));
  return true;
}

// Remembers whether this result was filtered by administrator. MarcaTodosDaAdministradora relies
// on that copy, as the box may be ticked or unticked later without a new search.
bool TForm_Cadastro_Cartao::Pesquisar() {
  const bool achou = TForm_heranca_cadastro_Ribbon::Pesquisar();
  filtroAdmAtivo_ = chkAdministradora_->isChecked();
  AtualizaTotais();
  return achou;
}

// Drops the selection first, even when the dataset is closed, because codes kept from the previous
// rows may no longer be listed. Then each row gets its status text and the mark "N". STATUS keeps
// its raw letter, which is what the marking code compares, and the cursor goes back to the first
// row.
void TForm_Cadastro_Cartao::AposPesquisar() {
  LimpaSelecao();
  if (!cdsPesquisa.Active()) return;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("DESCRICAOSTATUS").SetValue(Variant(TextoStatus(cdsPesquisa.FieldByName("STATUS").AsString()).toStdString()));
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("N"));
    cdsPesquisa.Post();
  }
  cdsPesquisa.First();
}

// The one place that ties the buttons to the number of marks. Receber needs at least one mark,
// while the write-off needs none, since it acts on the current row and not on the marked ones.
// Marking a first card turns Receber on and the write-off off; unmarking it reverses both. A
// negative count becomes 0.
void TForm_Cadastro_Cartao::SetQtdSelecionados(int n) {
  vQtdSelecionados_ = n < 0 ? 0 : n;
  // With no marks left the administrator is forgotten, so the next card marked may belong to
  // another. Callers that store a code must do so after this method, not before.
  if (vQtdSelecionados_ == 0) vCodigoCartao_ = 0;
  if (btReceber_) btReceber_->setEnabled(vQtdSelecionados_ > 0);
  if (btExcluir_) btExcluir_->setEnabled(vQtdSelecionados_ == 0);
}

// Empties the list in memory and the count only. The MARCADO column of the rows is a separate
// matter: AposPesquisar rewrites it, and LimparRegistrosSelecionados and CancelaEdicao call
// DesmarcaRecebiveis for it.
void TForm_Cadastro_Cartao::LimpaSelecao() {
  marcado_.clear();
  SetQtdSelecionados(0);
}

// Adds everything up again from the rows instead of adjusting the old sums, so it must run after
// MARCADO has been changed, not before.
void TForm_Cadastro_Cartao::AtualizaTotais() {
  const auto t = SomaRecebiveis(cdsPesquisa);
  totalReceber_ = t.aberto;
  totalSelecionado_ = t.marcado;
  lblTotalReceber_->setText(TextoTotalReceber());
  lblTotalSelecionado_->setText(TextoTotalSelecionado());
}

QString TForm_Cadastro_Cartao::TextoTotalReceber() const { return TextoTotalAReceber(totalReceber_); }

QString TForm_Cadastro_Cartao::TextoTotalSelecionado() const {
  // The qualifier is needed: inside the class the bare name means this member, which takes no
  // argument and would hide the free function.
  return qv::finance::TextoTotalSelecionado(totalSelecionado_);
}

void TForm_Cadastro_Cartao::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // Just the open cards are tested for a document number. A card that is not open goes on to
  // AlternaMarca, which has the message for that case.
  if (cdsPesquisa.FieldByName("STATUS").AsString() == "A" &&
      cdsPesquisa.FieldByName("NUMERODOCUMENTO").AsString().empty()) {
    API::Mensagem("Só é permitido selecionar Cartões com número de documento, caso esteja sem corrija para continuar!",
                  TmAdvertencia);
    // Moves on so that the user can keep marking downwards, but stays put on the last row: with 3
    // rows, record 3 fails 3 < 3 and the cursor does not run past the end.
    if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
    return;
  }
  // Read before AlternaMarca runs, so the code belongs to the row being marked wherever the cursor
  // stands afterwards.
  const std::int64_t adm = cdsPesquisa.FieldByName("CODADMINISTRADORA").AsInteger();
  // AlternaMarca toggles the row and marcado_ together. When it refuses, because the card is not
  // open or has another administrator than those already marked, count, code and totals stay as
  // they were.
  if (!AlternaMarca(cdsPesquisa, marcado_, "NOMEADMINISTRADORA", "Só é permitido selecionar Cartões em aberto",
                    static_cast<int>(TmAdvertencia), "Só é permitido selecionar cartões da mesma administradora"))
    return;
  SetQtdSelecionados(static_cast<int>(marcado_.size()));
  // Despite its name, vCodigoCartao_ holds an administrator's code. Marking a card of
  // administrator 7 stores 7 and a second card leaves it at 7; unmarking both brings the count to
  // 0, and SetQtdSelecionados puts the code back to 0.
  if (vQtdSelecionados_ > 0 && vCodigoCartao_ == 0) vCodigoCartao_ = adm;
  AtualizaTotais();
}

// Marks each eligible row of the result. It insists on a search filtered by administrator because
// the receipt takes its fee, account and cost centre from a single administrator.
void TForm_Cadastro_Cartao::MarcaTodosDaAdministradora() {
  if (!filtroAdmAtivo_) {
    API::Mensagem("Para utilizar esta opção você deve filtrar uma administradora!", TmAdvertencia);
    return;
  }
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // Every row is marked already, so there is nothing to do.
  if (vQtdSelecionados_ == cdsPesquisa.RecordCount()) return;
  const qv::core::gui::EsperaAberta espera("Marcando registros.");
  LimpaSelecao();
  const std::int64_t adm = cbAdministradora_->currentData().toLongLong();
  int n = 0;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    // The same conditions as for marking one by one: a document number, open status and the right
    // administrator. The combo is read as it stands now, so if its choice was changed after the
    // search, no row matches and nothing is marked.
    const bool marca = !cdsPesquisa.FieldByName("NUMERODOCUMENTO").AsString().empty() &&
                       cdsPesquisa.FieldByName("STATUS").AsString() == "A" &&
                       cdsPesquisa.FieldByName("CODADMINISTRADORA").AsInteger() == adm;
    // Written on rows that fail the test too, because LimpaSelecao leaves MARCADO untouched and an
    // old mark would survive. With 10 rows, 2 of them without a document number, 8 end up marked.
    PoeMarca(cdsPesquisa, marca);
    if (!marca) continue;
    marcado_[cdsPesquisa.FieldByName("CODIGO").AsInteger()] = cdsPesquisa.FieldByName("NOMEADMINISTRADORA").AsString();
    ++n;
  }
  cdsPesquisa.First();
  SetQtdSelecionados(n);
  // After the count, because SetQtdSelecionados clears this code when it receives 0.
  if (n > 0) vCodigoCartao_ = adm;
  AtualizaTotais();
}

// Both sides of the selection are cleared, the rows and the list in memory, and the totals come
// last because they are read from the rows.
void TForm_Cadastro_Cartao::LimparRegistrosSelecionados() {
  DesmarcaRecebiveis(cdsPesquisa);
  LimpaSelecao();
  AtualizaTotais();
}

// ---------------------------------------------------------------- typing a card

void TForm_Cadastro_Cartao::Inserindo() {
  // No receipt may be started while a new card is being typed.
  if (btReceber_) btReceber_->setEnabled(false);
  TForm_heranca_cadastro_Ribbon::Inserindo();
  Poe(cdsDados, "DATAMOVIMENTO", Variant(Date::Hoje()));
  Poe(cdsDados, "DATACOMPENSACAO", Variant(Date::Hoje()));
  // Left null until an administrator is chosen: SelecionaAdministradora then writes 1 or unlocks
  // the box. BOMPARA gets no default here for the same reason, since it depends on the
  // administrator's days to payment.
  Poe(cdsDados, "QUANTIDADEPARCELA", Variant::Null());
  edtQuantidadeParcelas_->setReadOnly(true);
  edtCodAdministradora_->setFocus();
}

// An existing card keeps its number of instalments, and it can be saved only while its status is
// "A". Both settings come after the inherited step so that they prevail over it.
bool TForm_Cadastro_Cartao::DepoisDeDeEditar() {
  const bool ok = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  edtQuantidadeParcelas_->setReadOnly(true);
  if (auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar")))
    salvar->setEnabled(cdsDados.FieldByName("STATUS").AsString() == "A");
  return ok;
}

// Looks up an active administrator by its external code and copies it into the card. When none is
// found, the card's fields keep their values and the focus returns to the code, selected for
// retyping.
void TForm_Cadastro_Cartao::SelecionaAdministradora(const QString& codigo) {
  const auto adm = AdministradoraAtiva("CODIGOEXTERNO", codigo.trimmed().toLongLong());
  if (!adm) {
    API::Mensagem("Administradora não localizada!", TmAviso);
    edtCodAdministradora_->setFocus();
    edtCodAdministradora_->selectAll();
    return;
  }
  Poe(cdsDados, "CODADMINISTRADORA", adm->GetCampo("CODIGO"));
  Poe(cdsDados, "CODEXADMINISTRADORA", adm->GetCampo("CODIGOEXTERNO"));
  Poe(cdsDados, "NOMEADMINISTRADORA", Variant(QString::fromStdString(adm->GetCampo("DESCRICAO").AsString()).toUpper().toStdString()));
  // For a card that already exists only the administrator changes; its due date and instalments
  // are left as they are.
  if (!Incluindo) return;
  const Date movimento = cdsDados.FieldByName("DATAMOVIMENTO").Value().IsEmptyOrNull()
                             ? Date::Hoje()
                             : cdsDados.FieldByName("DATAMOVIMENTO").AsDate();
  // The due date is the movement date plus the administrator's days to payment: 30 days from the
  // 1st of a 31-day month gives the 31st. An empty movement date counts as today.
  Poe(cdsDados, "BOMPARA", Variant(movimento.AddDias(qv::text::Estreito<int>(adm->GetCampo("DIASPAGAMENTO").AsInt64(), "DIASPAGAMENTO"))));
  // Instalments need both a card of kind "C" and an administrator that allows them. Any other
  // combination is fixed at one instalment and the box stays locked.
  const bool parcelado = adm->GetCampo("TIPOCARTAO").AsString() == "C" && adm->GetCampo("PARCELADO").AsString() == "S";
  edtQuantidadeParcelas_->setReadOnly(!parcelado);
  // The number ValidaQuantidadeParcelas goes back to when the typed one is too high; 0 means that
  // none has been accepted yet.
  parcelasValidas_ = parcelado ? 0 : 1;
  if (!parcelado) Poe(cdsDados, "QUANTIDADEPARCELA", Variant(std::int64_t{1}));
}

// Checks the typed number against the administrator's limit and remembers the last one accepted.
// With a limit of 12, typing 6 stores 6; typing 15 afterwards puts 6 back and raises the error. A
// locked box is skipped, as nothing was typed there.
void TForm_Cadastro_Cartao::ValidaQuantidadeParcelas() {
  if (edtQuantidadeParcelas_->isReadOnly()) return;
  const auto adm = AdministradoraAtiva("CODIGO", cdsDados.FieldByName("CODADMINISTRADORA").AsInteger());
  if (!adm) return;
  const std::int64_t limite = adm->GetCampo("QTDPARCELA").AsInt64();
  const std::int64_t digitada = edtQuantidadeParcelas_->text().toLongLong();
  if (digitada <= limite) {
    parcelasValidas_ = digitada;
    return;
  }
  // Field and box are both restored before the throw. Should the message take the focus away and
  // this check run again, it finds a number that was already accepted.
  Poe(cdsDados, "QUANTIDADEPARCELA", Variant(parcelasValidas_));
  edtQuantidadeParcelas_->setText(QString::number(parcelasValidas_));
  edtQuantidadeParcelas_->setFocus();
  throw AppError("Quantidade de parcelas excede o limite da administradora,\r\nParcela máxima permitida é " +
                 std::to_string(limite));
}

// The marks are dropped once the inherited step has returned; if that step throws, the selection
// remains.
void TForm_Cadastro_Cartao::Incluir() {
  TForm_heranca_cadastro_Ribbon::Incluir();
  LimpaSelecao();
}

// ---------------------------------------------------------------- receipt

void TForm_Cadastro_Cartao::AbreRecebimento() {
  if (vQtdSelecionados_ <= 0) return;
  // Clears the administrator's code on every way out from here, an exception included. The code is
  // still needed below for the lookup, so it cannot be cleared up front.
  struct Limpa {
    TForm_Cadastro_Cartao* j;
    ~Limpa() { j->vCodigoCartao_ = 0; }
  } limpa{this};
  // From here on Gravar and CancelaEdicao deal with the receipt, until LimpaRecebimento resets the
  // flag.
  vRecebendo_ = true;
  Currency taxa;
  std::int64_t plano = 0, centro = 0;
  // One administrator's fee, account and cost centre serve all lines, because marks never mix
  // administrators. If it is no longer active the three stay at zero and the user has to fill them
  // in on the page.
  if (const auto adm = AdministradoraAtiva("CODIGO", vCodigoCartao_)) {
    taxa = adm->GetCampo("VALORCOMISSAO").AsCurrency();
    plano = adm->GetCampo("CODPLANOCONTA").AsInt64();
    centro = adm->GetCampo("CODCENTROCUSTO").AsInt64();
  }
  recebimento_.clear();
  const Date hoje = Date::Hoje();
  // Goes by the MARCADO column and not by marcado_, so the lines come out in the order of the
  // grid.
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (cdsPesquisa.FieldByName("MARCADO").AsString() != "S") continue;
    receber::LinhaRecebivel l;
    l.codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    l.numeroDocumento = cdsPesquisa.FieldByName("NUMERODOCUMENTO").AsString();
    l.data = hoje;
    l.valorCartao = cdsPesquisa.FieldByName("VALOR").AsCurrency();
    l.taxa = taxa;
    l.recebido = receber::LiquidoPorTaxa(l.valorCartao, taxa);
    l.planoConta = plano;
    l.centroCusto = centro;
    recebimento_.push_back(std::move(l));
  }
  Currency selecionado;
  for (const auto& l : recebimento_) selecionado += l.valorCartao;
  edtTotalSelecionado_->setText(Reais(selecionado));
  edtPercentualComissao_->setText(QString::fromStdString(taxa.Formata(2)) + QStringLiteral(" %"));
  // The boxes for all lines open with the date and the fee the lines start with, the fee shown to
  // two decimals.
  dedtDataRecebimento_->setDate(QDate::currentDate());
  edtValorComissao_->setText(QString::fromStdString(taxa.Formata(2)));
  MostraPaginaRecebimento(*this, tabRecebimentos_, QStringLiteral("Recebimento de Cartões"));
  MostraRecebimento();
}

// Redraws the whole grid from recebimento_, so each change to the list must be followed by a call
// to this method. The total is refreshed at the end, which spares the callers from doing it.
void TForm_Cadastro_Cartao::MostraRecebimento() {
  preenchendo_ = true;
  grRecebimento_->setRowCount(static_cast<int>(recebimento_.size()));
  // Gives an empty text for code 0 or for one not in the list. An account with code 12 and
  // description "Vendas" shows as "12 - Vendas".
  auto nome = [](qv::data::DataSet& cds, std::int64_t codigo) {
    if (codigo > 0 && cds.Locate("CODIGO", {Variant(codigo)})) return QString::fromStdString(cds.FieldByName("DESCRICAO").AsString());
    return QString();
  };
  for (int i = 0; i < grRecebimento_->rowCount(); ++i) {
    const auto& l = recebimento_[static_cast<std::size_t>(i)];
    // In the order of ColunaRecebimento. The column headed "Vl Comissão" carries the percentage
    // and not an amount in money.
    const QString textos[kColunas] = {
        QString::fromStdString(l.numeroDocumento), QString::fromStdString(l.data.ToString()),
        l.remessa > 0 ? QString::number(l.remessa) : QString(),
        l.planoConta > 0 ? QString::number(l.planoConta) + QStringLiteral(" - ") + nome(cdsPlanos_, l.planoConta) : QString(),
        nome(cdsCentros_, l.centroCusto), Reais(l.valorCartao), QString::fromStdString(l.taxa.Formata(2)),
        QString::fromStdString(l.recebido.Formata(2))};
    for (int c = 0; c < kColunas; ++c) {
      auto* item = new QTableWidgetItem(textos[c]);
      // Only the columns that the itemChanged handler understands stay editable; typing in another
      // one would be lost at the next redraw.
      if (c != kRemessa && c != kComissao && c != kRecebido) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grRecebimento_->setItem(i, c, item);
    }
  }
  preenchendo_ = false;
  MostraTotalRecebimento();
}

void TForm_Cadastro_Cartao::MostraTotalRecebimento() { edtTotalReceber_->setText(Reais(TotalReceber())); }

// Adds the received values, that is, with the fee taken into account. The selected total on the
// same page adds the full card values, so the two differ when there is a fee.
Currency TForm_Cadastro_Cartao::TotalReceber() const {
  Currency t;
  for (const auto& l : recebimento_) t += l.recebido;
  return t;
}

// The received value rules and the fee follows. It is rounded first, so the fee is worked out from
// the value that is stored and not from the one typed. A row outside the list is ignored.
void TForm_Cadastro_Cartao::EditaRecebido(int linha, Currency valor) {
  if (linha < 0 || linha >= static_cast<int>(recebimento_.size())) return;
  auto& l = recebimento_[static_cast<std::size_t>(linha)];
  l.recebido = qv::data::ArredondaAbnt(valor);
  l.taxa = receber::TaxaPorRecebido(l.valorCartao, l.recebido);
  MostraRecebimento();
}

// The opposite direction of EditaRecebido: the fee rules and the received value follows. A
// negative fee, such as -2, is taken as 0.
void TForm_Cadastro_Cartao::EditaComissao(int linha, Currency taxa) {
  if (linha < 0 || linha >= static_cast<int>(recebimento_.size())) return;
  auto& l = recebimento_[static_cast<std::size_t>(linha)];
  l.taxa = taxa < 0 ? Currency() : taxa;
  l.recebido = receber::LiquidoPorTaxa(l.valorCartao, l.taxa);
  MostraRecebimento();
}

// Keeps the account for AplicaEmTodos without touching any line yet. codigo is the key the lines
// store, codigoPlano just the text displayed. A code of 0 or less clears the choice and both
// boxes.
void TForm_Cadastro_Cartao::SetPlanoContaAplicar(std::int64_t codigo, const QString& codigoPlano, const QString& nome) {
  planoAplicar_ = codigo > 0 ? codigo : 0;
  edtCodPlanoConta_->setText(planoAplicar_ ? codigoPlano : QString());
  edtNomePlanoConta_->setText(planoAplicar_ ? nome : QString());
}

// Copies the filled boxes to every line and leaves alone what is blank. With 45 as the remittance
// and the rest cleared, the lines get remittance 45 and keep their account, cost centre, fee and
// date.
void TForm_Cadastro_Cartao::AplicaEmTodos() {
  const QString remessa = edtNumeroRemessa_->text().trimmed();
  const std::int64_t centro = lcbCentrodeCusto_->currentData().toLongLong();
  const Currency taxa = Currency::Parse(edtValorComissao_->text().trimmed().toStdString()).value_or(Currency());
  // The minimum date is the blank state of this editor, so it must not be applied as a real date.
  const bool comData = dedtDataRecebimento_->date() != dedtDataRecebimento_->minimumDate();
  for (auto& l : recebimento_) {
    if (!remessa.isEmpty()) l.remessa = remessa.toLongLong();
    if (centro > 0) l.centroCusto = centro;
    if (planoAplicar_ > 0) l.planoConta = planoAplicar_;
    // A fee of 0 counts as blank; to set a line to zero, type it on the grid. The received value
    // is worked out again here, or it would no longer agree with the new fee.
    if (taxa > 0) {
      l.taxa = taxa;
      l.recebido = receber::LiquidoPorTaxa(l.valorCartao, taxa);
    }
    if (comData) l.data = qv::core::gui::DeQDate(dedtDataRecebimento_->date());
  }
  MostraRecebimento();
}

// Puts each box in the state AplicaEmTodos reads as blank. Lines already filled are not changed.
void TForm_Cadastro_Cartao::LimpaAplicarEmTodos() {
  edtNumeroRemessa_->clear();
  lcbCentrodeCusto_->setCurrentIndex(0);
  SetPlanoContaAplicar(0, {}, {});
  dedtDataRecebimento_->setDate(dedtDataRecebimento_->minimumDate());
  edtValorComissao_->clear();
}

// Ends receipt mode, both after saving and on cancelling. CancelaEdicao also calls it when no
// receipt is open.
void TForm_Cadastro_Cartao::LimpaRecebimento() {
  vRecebendo_ = false;
  recebimento_.clear();
  grRecebimento_->setRowCount(0);
  LimpaAplicarEmTodos();
  EscondePaginaRecebimento(*this, tabRecebimentos_);
}

// Saves the card sheet or, in receipt mode, the lines of the receipt. Either way the selection is
// dropped only after the saving has succeeded.
void TForm_Cadastro_Cartao::Gravar() {
  if (!vRecebendo_) {
    TForm_heranca_cadastro_Ribbon::Gravar();
    LimpaSelecao();
    return;
  }
  if (!receber::RecebimentoCompleto(recebimento_)) {
    API::Mensagem("Preencha os dados necessários para o recebimento(Nº Remessa - Plano de Contas - Centro de Custo)!",
                  TmAdvertencia);
    // The user has already been told what is missing, so the save is broken off without a second
    // message. Page and lines remain, ready to be completed.
    throw qv::core::SilentAbort();
  }
  // The clearing comes afterwards on purpose: if this call throws, the typed lines are still there
  // for another try.
  receber::GravaRecebimentoCartoes(recebimento_);
  LimpaRecebimento();
  LimpaSelecao();
}

void TForm_Cadastro_Cartao::CancelaEdicao() {
  // Copied first, because LimpaRecebimento resets vRecebendo_ and the test below would otherwise
  // never hold.
  const bool recebendo = vRecebendo_;
  LimpaRecebimento();
  LimpaSelecao();
  if (recebendo) {
    // No record was being edited during a receipt, so the inherited cancel is skipped. The form
    // returns to the search tab and unmarks the rows, which LimpaSelecao does not do.
    PageControl()->setCurrentWidget(AbaPesquisa());
    DesmarcaRecebiveis(cdsPesquisa);
    AtualizaTotais();
    return;
  }
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

// ---------------------------------------------------------------- due-date receipt and write-off

void TForm_Cadastro_Cartao::RecebeBomPara() {
  // Asked before repesquisa is created, so a refusal here leaves the current result on screen
  // untouched.
  if (!API::Mensagem("Atenção com esta opção será recebido todos cartões em aberto com data de \"bom para\" igual ou "
                     "menor a hoje\nque possuam em seu cadastro de administradora um plano de contas e centro de custo "
                     "cadastrados previamente.\nDeseja realmente executar essa função?",
                     TmConfirma))
    return;
  // Once the user has agreed, every way out closes the wait window and searches again: no cards
  // found, second question refused, failure or success. The exception is swallowed because one
  // that leaves a destructor ends the program.
  struct Repesquisa {
    TForm_Cadastro_Cartao* j;
    ~Repesquisa() {
      API::TelaEspera(false);
      try {
        j->Pesquisar();
      } catch (...) {
      }
    }
  } repesquisa{this};
  API::TelaEspera(true, "Consultando Cartões...");
  // Fetched once: the cards counted in the question are the very ones handed to
  // RecebeCartoesNoBomPara.
  const auto cartoes = receber::CartoesParaReceberNoBomPara();
  // Closed before the message boxes below, so the wait window is not left open while the user has
  // to answer.
  API::TelaEspera(false);
  const auto n = cartoes.size();
  if (n == 0) {
    API::Mensagem("Não existe cartão pra ser baixado! ", TmAviso);
    return;
  }
  const std::string qtd = std::to_string(n);
  if (!API::Mensagem(n == 1 ? "Existe " + qtd + "Cartão a ser baixado.\nDeseja realmente executar baixa?"
                            : "Existem " + qtd + " cartões a serem baixados.\nDeseja realmente executar baixa?",
                     TmConfirma))
    return;
  API::TelaEspera(true, "Recebendo " + qtd + (n == 1 ? " Cartão..." : " Cartões..."));
  // The wait window opened above is closed by repesquisa, even if this call throws.
  receber::RecebeCartoesNoBomPara(cartoes);
}

// Nothing is removed through the inherited delete; the card is written off instead. The result is
// true even when BaixaCartaoSelecionado ends without a write-off.
bool TForm_Cadastro_Cartao::Excluir() {
  BaixaCartaoSelecionado();
  return true;
}

// Works on the current row, which is why SetQtdSelecionados disables the button while there are
// marks. PedeBaixaDoAtual supplies the card's code and the justification, or nothing, and then the
// card stays as it is.
void TForm_Cadastro_Cartao::BaixaCartaoSelecionado() {
  const auto baixa = PedeBaixaDoAtual(cdsPesquisa, "Só é permitido baixar(Excluir) Cartões em aberto",
                                      RecusaBaixa::Erro, QStringLiteral("Baixa(Exclusão) de Cartão:"),
                                      "É preciso ter no máximo 120 caracteres na mensagem para efetuar a "
                                      "baixa(Exclusão)");
  if (!baixa) return;
  {
    // The inner block ends the wait before the success message is shown.
    const qv::core::gui::EsperaAberta espera("Baixado(excluído) cartão!");
    receber::BaixaCartao(baixa->codigo, baixa->justificativa);
  }
  API::Mensagem("Registro baixado(excluído) com sucesso!)", TmAviso);
  Pesquisar();
  // The new search leaves the cursor on the first row, so the grid is taken back to the card. Its
  // code comes from baixa because the dataset no longer stands on that row.
  PosicionaGrid(baixa->codigo);
}

// The totals refer to the search rows, so their ribbon group is visible on the search tab alone
// and hidden on the card sheet and the receipt page.
void TForm_Cadastro_Cartao::cxPageControl1Change() {
  if (grupoTotais_) grupoTotais_->setVisible(PageControl()->currentWidget() == AbaPesquisa());
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
}

}  // namespace qv::finance
