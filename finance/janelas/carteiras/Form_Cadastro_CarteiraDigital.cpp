/*
 * Runs the window where digital wallet receivables are searched, marked, edited, received in a
 * batch or written off. The search grid marks rows in cdsPesquisa, and the marked ones are copied
 * into recebimento_, which the receipt page shows and Gravar posts. The recebendo_ flag decides
 * whether saving and cancelling act on that batch or on the single record in cdsDados. The count
 * qtdSelecionados_ shadows the "S" marks and drives the ribbon buttons, so code that changes marks
 * has to update the count and then the totals.
 */
#include "finance/janelas/carteiras/Form_Cadastro_CarteiraDigital.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/net/Sessao.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Justificativa.h"
#include "finance/janelas/Recebiveis.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;
using qv::data::Date;

namespace {

// Codes other than "A" and "R", an empty one included, read as written off. The rest of the window
// tests only for "A", the open state, which is what marking and saving require.
QString TextoSituacaoCarteira(const std::string& s) {
  if (s == "A") return QStringLiteral("Em aberto");
  if (s == "R") return QStringLiteral("Recebido");
  return QStringLiteral("Baixado(Excluído)");
}

// The codes are the same two that the constructor loads into cdsTipos_ for the record page. A new
// wallet type needs an entry in both places, otherwise the grid shows " - " for it.
QString TextoTipoCarteira(std::int64_t t) {
  if (t == 0) return QStringLiteral("Pic-Pay");
  if (t == 1) return QStringLiteral("Merc. Pag");
  return QStringLiteral(" - ");
}

// These are the receipt table's column indexes, in display order. kColunasCarteira must stay last:
// it comes out as 6 and sizes both the table and the text array in MostraRecebimento. The header
// labels and that array follow the same order.
enum ColunaCarteira { kCartTransacao, kCartPlano, kCartCentro, kCartValor, kCartComissao, kCartRecebido, kColunasCarteira };

}  // namespace

// Builds the whole window in dependency order: datasets first, then the search panel and ribbon,
// then the record and receipt pages that bind to those datasets. The button state and totals are
// set last, because they touch widgets created along the way.
TForm_Cadastro_CarteiraDigital::TForm_Cadastro_CarteiraDigital(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_CarteiraDigital"));
  setWindowTitle(QStringLiteral("Cadastro Carteiras Digitais"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TCarteiraDigital";
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // STATUS and TIPOCARTEIRA carry the raw codes, while DESCRICAOSTATUS and DESCRICAOTIPO hold the
  // readable texts that AposPesquisar derives from them. MARCADO is the selection mark, "S" or
  // "N", and CODIGO identifies the row for receipt and write-off.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"MARCADO", ftString, 1, "Sel."},
      {"TRANSACAO", ftString, 20, "Cód. Transação"},
      {"AUTORIZACAO", ftString, 32, "Cód. Autorização"},
      {"DATATRANSACAO", ftDate, 0, "Data Transação"},
      {"DESCRICAOSTATUS", ftString, 20, "Status"},
      {"VALOR", ftCurrency, 0, "Valor"},
      {"DESCRICAOTIPO", ftString, 12, "Tipo"},
      {"STATUS", ftString, 1, "STATUS", false},
      {"TIPOCARTEIRA", ftInteger, 0, "TIPOCARTEIRA", false}});

  ComboGrid("TCentroCusto", cdsCentros_, Variant(), "");
  ComboGrid("TPlanoConta", cdsPlanos_, {"NIVEL", "TIPO"}, {Variant(std::int64_t{3}), Variant("E")});
  for (auto* cds : {&cdsCentros_, &cdsPlanos_}) ListaVaziaSeFechada(*cds);
  cdsTipos_.AddFieldDef("CODIGO", ftInteger, 0);
  cdsTipos_.AddFieldDef("DESCRICAO", ftString, 20);
  cdsTipos_.CreateDataSet();
  // The wallet types live in a small in-memory table so the record page can use the same lookup
  // combo as for cost centres. Code 0 is also the default that Inserindo gives a new record.
  for (const auto& [codigo, nome] : {std::pair<std::int64_t, const char*>{0, "PicPay"}, {1, "Mercado Pago"}}) {
    cdsTipos_.Append();
    cdsTipos_.FieldByName("CODIGO").SetValue(Variant(codigo));
    cdsTipos_.FieldByName("DESCRICAO").SetValue(Variant(nome));
    cdsTipos_.Post();
  }

  // Search panel, by the base window's naming: situation and transaction date.
  EscondeFiltroRapido(*this);
  // Both ends of the date range start on today, so the initial interval is a single day. The check
  // box beside them starts unchecked.
  const QDate hoje = QDate::currentDate();
  const auto situacao = MontaFiltroSituacao();
  chkStatus_ = situacao.caixa;
  chkData_ = new QCheckBox(QStringLiteral("Filtra pela data"));
  chkData_->setObjectName(QStringLiteral("DATATRANSACAO"));
  auto* linha = new QHBoxLayout;
  linha->addWidget(chkStatus_);
  linha->addWidget(situacao.lista);
  linha->addSpacing(12);
  linha->addWidget(chkData_);
  for (const char* nome : {"DATATRANSACAO_INICIO", "DATATRANSACAO_FIM"}) {
    auto* d = EditorData(QString::fromLatin1(nome), hoje);
    // The caption comes from the suffix of the editor's name: DATATRANSACAO_INICIO gets "Início"
    // and DATATRANSACAO_FIM gets "Fim".
    linha->addWidget(new QLabel(QString::fromLatin1(nome).endsWith(QStringLiteral("INICIO")) ? QStringLiteral("Início")
                                                                                            : QStringLiteral("Fim")));
    linha->addWidget(d);
  }
  linha->addStretch(1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) caixa->addLayout(linha);

  // Ribbon: "Receber" beside the base's buttons, and the totals.
  const auto faixa = MontaFaixa(*this, QStringLiteral("Carteiras"), QStringLiteral("grpCarteiras"),
                                QStringLiteral("Totais"), QStringLiteral("Total a Receber R$ 999.999.999,99"));
  if (faixa.acoes) {
    btReceber_ = faixa.acoes->addButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Receber"));
    grupoTotais_ = faixa.totais;
    lblTotalReceber_ = faixa.total1;
    lblTotalSelecionado_ = faixa.total2;
    connect(btReceber_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PreparaRecebimento(); }); });
  }
  // The delete button belongs to the base window and is found by object name, so it may be absent
  // and is tested before each use. It is relabelled because Excluir here performs a write-off with
  // a justification.
  btExcluir_ = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"));
  if (btExcluir_) btExcluir_->setText(QStringLiteral("&Baixar (Excluir)"));
  MarcaComEspaco(Grid(), [this] { MarcaAtual(); });

  // Record page.
  using qv::core::gui::EditorLigado;
  auto* form = new QFormLayout(PaginaDados());
  form->addRow(QStringLiteral("Data Transação"),
               EditorLigado<qv::core::gui::DbDateEdit>("edtDataTransacao", cdsDados, "DATATRANSACAO"));
  form->addRow(QStringLiteral("Data Compensação"),
               EditorLigado<qv::core::gui::DbDateEdit>("edtDataCompensacao", cdsDados, "DATACOMPENSACAO"));
  auto* autorizacao = EditorLigado<qv::core::gui::DbEdit>("edtAutorizacao", cdsDados, "AUTORIZACAO");
  // The limits of 32 here and 20 for the transaction match the widths declared for AUTORIZACAO and
  // TRANSACAO in the search grid.
  autorizacao->setMaxLength(32);
  form->addRow(QStringLiteral("Cód. Autorização"), autorizacao);
  auto* transacao = EditorLigado<qv::core::gui::DbEdit>("edtTransacao", cdsDados, "TRANSACAO");
  transacao->setMaxLength(20);
  form->addRow(QStringLiteral("Cód. Transação"), transacao);
  form->addRow(QStringLiteral("Valor"), EditorLigado<qv::core::gui::DbNumberEdit>("edtValor", cdsDados, "VALOR"));
  auto* plano = new QHBoxLayout;
  auto* btnPlano = new QToolButton;
  btnPlano->setObjectName(QStringLiteral("btnPesquisaPlanoContasPicPay"));
  btnPlano->setText(QStringLiteral("..."));
  // The chosen account's dotted code and description, read-only: the choice fills them.
  edtCodigoPlano_ = EditorLigado<qv::core::gui::DbEdit>("edtCodigoPlano", cdsDados, "CODIGOPLANO");
  edtCodigoPlano_->setReadOnly(true);
  edtCodigoPlano_->setMaximumWidth(110);
  edtNomePlano_ = EditorLigado<qv::core::gui::DbEdit>("edtNomePlanoConta", cdsDados, "NOMEPLANOCONTA");
  edtNomePlano_->setReadOnly(true);
  plano->addWidget(btnPlano);
  plano->addWidget(edtCodigoPlano_);
  plano->addWidget(edtNomePlano_, 1);
  form->addRow(QStringLiteral("Plano de Contas"), plano);
  // Makes a combo that shows DESCRICAO and stores CODIGO in the given field of cdsDados. The combo
  // keeps a pointer to the list dataset, so that dataset has to outlive the binding; the
  // destructor takes care of the order.
  auto lista = [&](const char* nome, const char* campo, qv::data::DataSet& cds) {
    auto* c = new qv::core::gui::DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cds, "CODIGO", "DESCRICAO");
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };
  form->addRow(QStringLiteral("Centro de Custo"), lista("lcbCentroCusto", "CODCENTROCUSTO", cdsCentros_));
  form->addRow(QStringLiteral("Tipo Carteira"), lista("lcbTipoCarteira", "TIPOCARTEIRA", cdsTipos_));
  connect(btnPlano, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      TForm_Pesquisa_PlanoConta::ShowForm("E", [this](const TPesquisaPlanoContas& p) {
        SetPlanoContaRegistro(p.CodigoPlanoConta, QString::fromStdString(p.DsCodigoPlanoConta),
                              QString::fromStdString(p.DescricaoPlanoConta));
      });
    });
  });

  // Receipt page.
  tabRecebimento_ = new QWidget;
  // The receipt page is built once and kept. PreparaRecebimento brings it up and LimpaRecebimento
  // empties and hides it, so its widgets are reused from one batch to the next.
  tabRecebimento_->setObjectName(QStringLiteral("tabRecebimento"));
  auto* pagina = new QVBoxLayout(tabRecebimento_);
  const auto totais = MontaTotaisRecebimento(pagina, QStringLiteral("% de Comissão"));
  edtTotalReceber_ = totais.aReceber;
  edtPercentualComissao_ = totais.comissao;
  edtTotalSelecionado_ = totais.selecionado;
  auto* aplicar = new QGroupBox(QStringLiteral("Aplicar em todos"));
  auto* linhaAplicar = new QHBoxLayout(aplicar);
  lcbCentroCustoAplicar_ = new QComboBox;
  lcbCentroCustoAplicar_->setObjectName(QStringLiteral("lcbCentroCustoAplicar"));
  // The blank first entry carries code 0, which btnAplicarClick reads as "nothing chosen". It must
  // stay at index 0, since the combo is reset to that index after applying.
  lcbCentroCustoAplicar_->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  PreencheLista(lcbCentroCustoAplicar_, cdsCentros_);
  auto* btnPlanoAplicar = new QToolButton;
  btnPlanoAplicar->setObjectName(QStringLiteral("btnPesquisaPlanoConta"));
  btnPlanoAplicar->setText(QStringLiteral("..."));
  edtCodPlanoContaAplicar_ = new QLineEdit;
  edtCodPlanoContaAplicar_->setReadOnly(true);
  edtCodPlanoContaAplicar_->setMaximumWidth(110);
  edtNomePlanoContaAplicar_ = new QLineEdit;
  edtNomePlanoContaAplicar_->setReadOnly(true);
  auto* btAplicar = new QToolButton;
  btAplicar->setObjectName(QStringLiteral("btnAplicar"));
  btAplicar->setText(QStringLiteral("Aplicar"));
  linhaAplicar->addWidget(new QLabel(QStringLiteral("Centro de Custo")));
  linhaAplicar->addWidget(lcbCentroCustoAplicar_, 1);
  linhaAplicar->addWidget(new QLabel(QStringLiteral("Plano de Contas")));
  linhaAplicar->addWidget(btnPlanoAplicar);
  linhaAplicar->addWidget(edtCodPlanoContaAplicar_);
  linhaAplicar->addWidget(edtNomePlanoContaAplicar_, 1);
  linhaAplicar->addWidget(btAplicar);
  pagina->addWidget(aplicar);
  grRecebimento_ = new QTableWidget(0, kColunasCarteira);
  grRecebimento_->setObjectName(QStringLiteral("grRecebimento"));
  // Cells are display only. Changes go through recebimento_ and a redraw by MostraRecebimento, so
  // an edit typed in a cell would never reach what is saved.
  grRecebimento_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grRecebimento_->setHorizontalHeaderLabels({QStringLiteral("Transação"), QStringLiteral("Plano de Contas"),
                                             QStringLiteral("Centro Custo"), QStringLiteral("Valor"),
                                             QStringLiteral("Valor Comissão"), QStringLiteral("Valor Recebido")});
  grRecebimento_->horizontalHeader()->setSectionResizeMode(kCartPlano, QHeaderView::Stretch);
  grRecebimento_->verticalHeader()->hide();
  pagina->addWidget(grRecebimento_, 1);
  connect(btAplicar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btnAplicarClick(); }); });
  connect(btnPlanoAplicar, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      TForm_Pesquisa_PlanoConta::ShowForm("E", [this](const TPesquisaPlanoContas& p) {
        SetPlanoContaAplicar(p.CodigoPlanoConta, QString::fromStdString(p.DsCodigoPlanoConta),
                             QString::fromStdString(p.DescricaoPlanoConta));
      });
    });
  });
  // With nothing marked yet, this starts "Receber" disabled and the write-off button enabled. It
  // has to follow the lookup of both buttons above.
  SetQtdSelecionados(0);
  AtualizaTotais();
}

// The child widgets are deleted by the QWidget destructor, which runs after this class's own
// datasets are gone. Detaching the editors here keeps them from reaching a destroyed dataset in
// between.
TForm_Cadastro_CarteiraDigital::~TForm_Cadastro_CarteiraDigital() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_CarteiraDigital::FormShow() {
  TForm_heranca_cadastro_Ribbon::FormShow();
  // The panel's own filters serve; the quick filter adds nothing.
  if (FiltroRapido()) FiltroRapido()->clear();
}

// ---------------------------------------------------------------- search and marks

bool TForm_Cadastro_CarteiraDigital::Pesquisar() {
  // The totals are refreshed whether or not rows were found, so an empty search does not leave the
  // previous figures on the ribbon.
  const bool achou = TForm_heranca_cadastro_Ribbon::Pesquisar();
  AtualizaTotais();
  return achou;
}

// Fills the derived text columns and resets the mark on each row of a new result. The count goes
// to zero before the check for a closed dataset, so marks from an earlier search never keep
// "Receber" enabled.
void TForm_Cadastro_CarteiraDigital::AposPesquisar() {
  SetQtdSelecionados(0);
  if (!cdsPesquisa.Active()) return;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("DESCRICAOSTATUS")
        .SetValue(Variant(TextoSituacaoCarteira(cdsPesquisa.FieldByName("STATUS").AsString()).toStdString()));
    cdsPesquisa.FieldByName("DESCRICAOTIPO")
        .SetValue(Variant(TextoTipoCarteira(cdsPesquisa.FieldByName("TIPOCARTEIRA").AsInteger()).toStdString()));
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("N"));
    cdsPesquisa.Post();
  }
  // The loop ends past the last row; this puts the cursor back on the first one.
  cdsPesquisa.First();
}

// Single place where the count and the two buttons change together. Receiving needs at least one
// marked row and writing off needs none, since the write-off acts on the current row alone. With 2
// marked, "Receber" is on and "Baixar" is off; a negative count is taken as 0.
void TForm_Cadastro_CarteiraDigital::SetQtdSelecionados(int n) {
  qtdSelecionados_ = n < 0 ? 0 : n;
  if (btReceber_) btReceber_->setEnabled(qtdSelecionados_ > 0);
  if (btExcluir_) btExcluir_->setEnabled(qtdSelecionados_ == 0);
}

// Recomputes both figures from the dataset instead of adjusting them, so it must run after the
// marks have been changed.
void TForm_Cadastro_CarteiraDigital::AtualizaTotais() {
  const auto t = SomaRecebiveis(cdsPesquisa);
  lblTotalReceber_->setText(TextoTotalAReceber(t.aberto));
  lblTotalSelecionado_->setText(qv::finance::TextoTotalSelecionado(t.marcado));
}

QString TForm_Cadastro_CarteiraDigital::TextoTotalReceber() const { return lblTotalReceber_->text(); }
QString TForm_Cadastro_CarteiraDigital::TextoTotalSelecionado() const { return lblTotalSelecionado_->text(); }
QString TForm_Cadastro_CarteiraDigital::TotalReceberPagina() const { return edtTotalReceber_->text(); }
QString TForm_Cadastro_CarteiraDigital::TotalSelecionadoPagina() const { return edtTotalSelecionado_->text(); }

// Toggles the mark of the current row and steps to the next, which lets the user mark several rows
// in sequence. A row that is not open is refused with a message, but the cursor still moves on.
void TForm_Cadastro_CarteiraDigital::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // Read before the cursor moves: the test at the end of the method concerns this row, not the one
  // reached by Next.
  const bool aberto = cdsPesquisa.FieldByName("STATUS").AsString() == "A";
  if (!aberto) {
    API::Mensagem("Só é permitido selecionar Carteira Digital em aberto", TmAdvertencia);
  } else {
    const bool marcado = cdsPesquisa.FieldByName("MARCADO").AsString() == "S";
    PoeMarca(cdsPesquisa, !marcado);
    // The count follows the toggle: with 2 rows marked, marking another gives 3 and unmarking one
    // gives 1.
    SetQtdSelecionados(qtdSelecionados_ + (marcado ? -1 : 1));
  }
  // On the last row the cursor stays put, so it does not run into Eof.
  if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
  if (aberto) AtualizaTotais();
}

// Marks are cleared first, then the count, and the totals come last because they are summed from
// the marks.
void TForm_Cadastro_CarteiraDigital::LimparRegistrosSelecionados() {
  DesmarcaRecebiveis(cdsPesquisa);
  SetQtdSelecionados(0);
  AtualizaTotais();
}

// ---------------------------------------------------------------- record

void TForm_Cadastro_CarteiraDigital::Inserindo() {
  // A batch receipt cannot be started from the ribbon while a new record is being typed.
  if (btReceber_) btReceber_->setEnabled(false);
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // A receivable typed by hand is open, so it can be received later.
  if (auto* f = cdsDados.FindField("STATUS")) f->SetValue(Variant("A"));
  // Defaults are set only for fields that cdsDados really has; FindField gives null for the others
  // and they are skipped.
  if (auto* f = cdsDados.FindField("CODEMPRESA")) f->SetValue(Variant(qv::core::EmpresaLogada()));
  if (auto* f = cdsDados.FindField("TIPOCARTEIRA")) f->SetValue(Variant(std::int64_t{0}));
  if (auto* f = cdsDados.FindField("DATATRANSACAO")) f->SetValue(Variant(Date::Hoje()));
  SetPlanoContaRegistro(0, {}, {});
}

// Once the base has done its part, saving is allowed only while the record is open. Received or
// written-off ones can be viewed but not changed.
bool TForm_Cadastro_CarteiraDigital::DepoisDeDeEditar() {
  const bool ok = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  if (auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar")))
    salvar->setEnabled(cdsDados.FieldByName("STATUS").AsString() == "A");
  edtCodigoPlano_->setText(QString::fromStdString(cdsDados.FieldByName("CODIGOPLANO").AsString()));
  edtNomePlano_->setText(QString::fromStdString(cdsDados.FieldByName("NOMEPLANOCONTA").AsString()));
  return ok;
}

// Writes the account to the record and to the two read-only editors together, so they cannot
// disagree. A code of 0 or less clears everything: the field gets 0 and the texts become empty,
// which is how Inserindo starts a record with no account.
void TForm_Cadastro_CarteiraDigital::SetPlanoContaRegistro(std::int64_t codigo, const QString& codigoPlano,
                                                           const QString& nome) {
  if (auto* f = cdsDados.FindField("CODPLANOCONTA")) f->SetValue(Variant(codigo > 0 ? codigo : std::int64_t{0}));
  if (auto* f = cdsDados.FindField("CODIGOPLANO")) f->SetValue(Variant((codigo > 0 ? codigoPlano : QString()).toStdString()));
  if (auto* f = cdsDados.FindField("NOMEPLANOCONTA")) f->SetValue(Variant((codigo > 0 ? nome : QString()).toStdString()));
  edtCodigoPlano_->setText(codigo > 0 ? codigoPlano : QString());
  edtNomePlano_->setText(codigo > 0 ? nome : QString());
}

// ---------------------------------------------------------------- receipt

void TForm_Cadastro_CarteiraDigital::PreparaRecebimento() {
  // Without a marked row there is nothing to receive, and the page would open empty.
  if (qtdSelecionados_ <= 0) return;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPicPay);
  const Currency taxa = Currency::FromDouble(cfg.PicPay().taxa());
  // Lines left from an earlier preparation would otherwise be received along with the new ones.
  recebimento_.clear();
  const Date hoje = Date::Hoje();
  Currency selecionado;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    // The marks in the dataset, not the count, decide which rows enter the batch.
    if (cdsPesquisa.FieldByName("MARCADO").AsString() != "S") continue;
    receber::LinhaRecebivel l;
    l.codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    l.numeroDocumento = cdsPesquisa.FieldByName("TRANSACAO").AsString();
    l.valorCartao = cdsPesquisa.FieldByName("VALOR").AsCurrency();
    l.taxa = taxa;
    l.recebido = receber::LiquidoPorTaxa(l.valorCartao, taxa);
    l.planoConta = cfg.PicPay().planodecontas();
    l.centroCusto = cfg.PicPay().centrocusto();
    l.data = hoje;
    // This adds up the full values, while MostraRecebimento adds up the received ones. Rows of
    // 100,00 and 50,00 give 150,00 as the selected total, whatever the rate.
    selecionado += l.valorCartao;
    recebimento_.push_back(std::move(l));
  }
  // Set only after the lines are built. If reading the settings or a row throws, the flag is
  // untouched and Gravar does not take a half-built batch for a receipt.
  recebendo_ = true;
  edtTotalSelecionado_->setText(Reais(selecionado));
  edtPercentualComissao_->setText(QString::fromStdString(taxa.Formata(2)) + QStringLiteral(" %"));
  MostraPaginaRecebimento(*this, tabRecebimento_, QStringLiteral("Recebimento"));
  MostraRecebimento();
}

// Redraws the table from recebimento_ and recomputes the total to receive. Call it after each
// change to the lines, as the table keeps no state of its own.
void TForm_Cadastro_CarteiraDigital::MostraRecebimento() {
  grRecebimento_->setRowCount(static_cast<int>(recebimento_.size()));
  // Looks a code up in a list dataset, moving that dataset's cursor. A code of 0, or one missing
  // from the list, gives an empty name instead of an error.
  auto nome = [](qv::data::DataSet& cds, std::int64_t codigo) {
    if (codigo > 0 && cds.Locate("CODIGO", {Variant(codigo)}))
      return QString::fromStdString(cds.FieldByName("DESCRICAO").AsString());
    return QString();
  };
  Currency total;
  for (int i = 0; i < grRecebimento_->rowCount(); ++i) {
    const auto& l = recebimento_[static_cast<std::size_t>(i)];
    total += l.recebido;
    // The texts follow the column enum. The account shows its internal code before the name, so
    // code 42 appears as "42 - " and the description, and an unset account leaves the cell blank.
    const QString textos[kColunasCarteira] = {
        QString::fromStdString(l.numeroDocumento),
        l.planoConta > 0 ? QString::number(l.planoConta) + QStringLiteral(" - ") + nome(cdsPlanos_, l.planoConta)
                         : QString(),
        nome(cdsCentros_, l.centroCusto), Reais(l.valorCartao),
        QString::fromStdString(l.taxa.Formata(2)) + QStringLiteral(" %"), Reais(l.recebido)};
    // The table takes ownership of each item and deletes the one it replaces, so redrawing does
    // not leak.
    for (int c = 0; c < kColunasCarteira; ++c) grRecebimento_->setItem(i, c, new QTableWidgetItem(textos[c]));
  }
  edtTotalReceber_->setText(Reais(total));
}

void TForm_Cadastro_CarteiraDigital::SetPlanoContaAplicar(std::int64_t codigo, const QString& codigoPlano,
                                                          const QString& nome) {
  planoAplicar_ = codigo > 0 ? codigo : 0;
  edtCodPlanoContaAplicar_->setText(planoAplicar_ ? codigoPlano : QString());
  edtNomePlanoContaAplicar_->setText(planoAplicar_ ? nome : QString());
}

// Both choices are checked before any line is changed, so a missing one leaves the batch exactly
// as it was.
void TForm_Cadastro_CarteiraDigital::btnAplicarClick() {
  const std::int64_t centro = lcbCentroCustoAplicar_->currentData().toLongLong();
  if (centro <= 0) {
    API::Mensagem("Preencha o centro de custo", TmAdvertencia);
    return;
  }
  if (planoAplicar_ <= 0) {
    API::Mensagem("Preencha o plano de contas", TmAdvertencia);
    return;
  }
  // Overwrites the cost centre and account on every line, including those filled from the company
  // settings.
  for (auto& l : recebimento_) {
    l.centroCusto = centro;
    l.planoConta = planoAplicar_;
  }
  // Both choices go back to blank, so a second click on "Aplicar" asks for them again instead of
  // repeating the last ones.
  lcbCentroCustoAplicar_->setCurrentIndex(0);
  SetPlanoContaAplicar(0, {}, {});
  MostraRecebimento();
}

// Ends receipt mode and empties the page. CancelaEdicao also calls it when no receipt is under
// way, so it must keep working with an empty batch.
void TForm_Cadastro_CarteiraDigital::LimpaRecebimento() {
  recebendo_ = false;
  recebimento_.clear();
  grRecebimento_->setRowCount(0);
  for (auto* e : {edtTotalReceber_, edtPercentualComissao_, edtTotalSelecionado_}) e->clear();
  EscondePaginaRecebimento(*this, tabRecebimento_);
}

// Saving has two meanings: outside a receipt it is the base's saving of the record, and during one
// it posts the whole batch and never reaches the base.
void TForm_Cadastro_CarteiraDigital::Gravar() {
  if (!recebendo_) {
    TForm_heranca_cadastro_Ribbon::Gravar();
    SetQtdSelecionados(0);
    return;
  }
  if (!receber::RecebimentoCompleto(recebimento_, false)) {
    API::Mensagem("Preencha os dados necessários para o recebimento(Nº Remessa - Plano de Contas - Centro de Custo)!",
                  TmAdvertencia);
    // The user has already been told what is missing, so the exception only stops the callers from
    // carrying on as if the save had worked. The batch and the page stay as they are, ready to be
    // completed.
    throw qv::core::SilentAbort();
  }
  // The batch is cleared only after this returns. If posting throws, recebendo_ and the lines
  // survive and the user can try again.
  receber::GravaRecebimentoCarteiras(recebimento_);
  LimpaRecebimento();
  SetQtdSelecionados(0);
}

void TForm_Cadastro_CarteiraDigital::CancelaEdicao() {
  // Copied first because LimpaRecebimento resets the flag, and the choice below still depends on
  // it.
  const bool recebendo = recebendo_;
  LimpaRecebimento();
  LimparRegistrosSelecionados();
  // A cancelled receipt has no record edit to undo, so it just returns to the search page.
  // Otherwise the base cancels the edit of cdsDados. The marks are dropped in both cases.
  if (recebendo) {
    PageControl()->setCurrentWidget(AbaPesquisa());
    return;
  }
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

// ---------------------------------------------------------------- write-off

bool TForm_Cadastro_CarteiraDigital::Excluir() {
  // The base's deletion is not called; the row goes through the write-off, which asks for a
  // justification.
  BaixaCarteira();
  return true;
}

void TForm_Cadastro_CarteiraDigital::BaixaCarteira() {
  const auto baixa = PedeBaixaDoAtual(cdsPesquisa, "Só é permitido baixar(Excluir) PicPay em aberto",
                                      RecusaBaixa::Erro, QStringLiteral("Baixa(Exclusão) de Carteira Digital:"),
                                      "É preciso ter no máximo 120 caracteres na mensagem para efetuar a "
                                      "baixa(Exclusão)");
  // No result means there is nothing to write off, so the method leaves before anything is
  // changed.
  if (!baixa) return;
  {
    // The inner block closes the wait notice before the success message appears. If the write-off
    // throws, the notice goes away as well.
    const qv::core::gui::EsperaAberta espera("Baixando(excluindo) PicPay!");
    receber::BaixaCarteira(baixa->codigo, baixa->justificativa);
  }
  API::Mensagem("Registro baixado(excluído) com sucesso!", TmAviso);
  // The new search shows the changed status but loses the place in the grid, so the row is found
  // again by the code kept in baixa.
  Pesquisar();
  PosicionaGrid(baixa->codigo);
}

void TForm_Cadastro_CarteiraDigital::cxPageControl1Change() {
  // The totals describe the search result, so their ribbon group shows only on the search page.
  // The test for null covers a ribbon where the group was not created.
  if (grupoTotais_) grupoTotais_->setVisible(PageControl()->currentWidget() == AbaPesquisa());
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
}

}  // namespace qv::finance
