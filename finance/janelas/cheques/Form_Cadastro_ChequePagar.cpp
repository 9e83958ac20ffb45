/*
 * Lets the user search the cheques to be paid, type or clone them, and mark open ones of a single
 * bank to pay, write off or print together. A search clears the marks, MarcaAtual then keeps
 * marcado_ and totalSelecionado_ in step, and the three batch actions take their cheques from
 * Marcados(). AbrePagamento sets pagarCheque_, which makes Gravar pay the marked cheques instead
 * of saving the sheet; SaiPagamento resets it after a payment or a cancel. Filters chosen on
 * screen become search conditions in AntesDePesquisar, and the sheet's look-ups write straight
 * into cdsDados, to which its editors are bound.
 */
#include "finance/janelas/cheques/Form_Cadastro_ChequePagar.h"
#include "finance/janelas/cheques/ImpressaoChequePagar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Justificativa.h"
#include "finance/janelas/Recebiveis.h"
#include "core/gui/DataSetTableModel.h"
#include "finance/janelas/CoresTitulos.h"
#include "finance/janelas/cheques/SeletorCodigo.h"
#include "finance/pagar/ChequePagar.h"
#include "platform/os/InstallRoot.h"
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

// Sets a field if the dataset has it and otherwise does nothing. Clonar counts on this, as it
// offers the fields of the record class by name without knowing which of them the sheet's dataset
// holds.
void PoeCheque(qv::data::DataSet& cds, const char* campo, const Variant& v) {
  if (auto* f = cds.FindField(campo)) f->SetValue(v);
}

}  // namespace

// Builds the grid, filters, ribbon, cheque sheet and payment page in code. The totals and button
// states are refreshed at the very end, because they write to widgets created along the way.
TForm_Cadastro_ChequePagar::TForm_Cadastro_ChequePagar(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_ChequePagar"));
  setWindowTitle(QStringLiteral("Cadastro de Cheques a Pagar"));
  // Closing the window deletes it, so a pointer kept by a caller is dead after that.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TChequePagar";
  SetExibePesquisa(true);
  // The rows come page by page in the order BOMPARA, CODIGO set below, so the grid is not sorted
  // again after a search.
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  // The path is just kept here; ImprimirFormularioContinuo hands it to the printing function.
  arquivoLayout_ = (qv::os::InstallRoot::Conf() / "Sistema.ini").string();

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // Several of these names are read by code: MarcaAtual takes CODIGO and VALOR, the colouring
  // takes STATUS and BOMPARA, and the bank rule takes NOMEBANCO. Removing or renaming one breaks
  // its reader, even where the column is of little use on screen.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"MARCADO", ftString, 1, "Sel."},
      {"CODIGOEXTERNO", ftInteger, 0, "Código"},
      {"NOMEBANCO", ftString, 60, "Banco"},
      {"NUMEROCHEQUE", ftString, 10, "Nº Cheque"},
      {"NOMEFAVORECIDO", ftString, 60, "Favorecido"},
      {"MOVIMENTO", ftDate, 0, "Movimento"},
      {"BOMPARA", ftDate, 0, "Bom Para"},
      {"PAGAMENTO", ftDate, 0, "Pagamento", false},
      {"VALOR", ftCurrency, 0, "Valor"},
      {"SITUACAO", ftString, 10, "Status"},
      {"STATUS", ftString, 1, "STATUS", false}});
  // By good-for date a page at a time; the status's text and the mark come with the rows.
  PesquisaPorPaginas(QStringLiteral("cheque"), QStringLiteral("cheques"), QStringLiteral("Cheques"),
                     {"BOMPARA", "CODIGO"}, {{"MARCADO", "'N'"}, {"SITUACAO", SqlTextoStatusChequePagar("STATUS")}});

  ComboGrid("TCentroCusto", cdsCentros_, Variant("S"), "ATIVO");
  ComboGrid("TConta", cdsContas_, Variant(), "");
  for (auto* cds : {&cdsCentros_, &cdsContas_}) ListaVaziaSeFechada(*cds);
  auto preenche = [](QComboBox* c, qv::data::DataSet& cds) {
    // Entry 0 is a blank with the value 0 and stands for no choice. AbrePagamento, SetPagamento
    // and SaiPagamento depend on it being first.
    c->addItem(QString(), QVariant::fromValue<qlonglong>(0));
    PreencheLista(c, cds);
  };

  // Filters: status, movement and good-for dates, value, number (alone).
  EscondeFiltroRapido(*this);
  const QDate hoje = QDate::currentDate();
  auto data = [](const char* nome, const QDate& d) { return EditorData(QString::fromLatin1(nome), d); };
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cbStatus"));
  // The empty value makes AntesDePesquisar add no status condition; the others carry the letter
  // compared with STATUS.
  cbStatus_->addItem(QStringLiteral("Todos"), QString());
  cbStatus_->addItem(QStringLiteral("Abertos"), QStringLiteral("A"));
  cbStatus_->addItem(QStringLiteral("Pagos"), QStringLiteral("P"));
  cbStatus_->addItem(QStringLiteral("Baixados"), QStringLiteral("B"));
  // Opens on "Abertos", the cheques that can still be marked, paid or written off.
  cbStatus_->setCurrentIndex(1);
  chkMovimento_ = new QCheckBox(QStringLiteral("Filtrar Data Movimento"));
  chkMovimento_->setObjectName(QStringLiteral("chkMovimento"));
  chkMovimento_->setChecked(true);
  // The first search covers movements from 15 days ago up to today.
  dtMovimentoInicio_ = data("dtMovimentoInicio", hoje.addDays(-15));
  dtMovimentoFim_ = data("dtMovimentoFim", hoje);
  chkBomPara_ = new QCheckBox(QStringLiteral("Filtrar Data Bom Para"));
  chkBomPara_->setObjectName(QStringLiteral("chkBomPara"));
  dtBomParaInicio_ = data("dtBomParaInicio", hoje.addDays(-15));
  dtBomParaFim_ = data("dtBomParaFim", hoje);
  chkValor_ = new QCheckBox(QStringLiteral("Filtrar Valor do Cheque"));
  chkValor_->setObjectName(QStringLiteral("chkValor"));
  edtValor_ = new QLineEdit;
  edtValor_->setObjectName(QStringLiteral("edtValor"));
  edtValor_->setMaximumWidth(120);
  chkNumero_ = new QCheckBox(QStringLiteral("Filtrar Número do Cheque"));
  chkNumero_->setObjectName(QStringLiteral("chkNumero"));
  edtNumero_ = new QLineEdit;
  edtNumero_->setObjectName(QStringLiteral("edtNumero"));
  // Ten characters, the size of NUMEROCHEQUE in the grid and of the number box on the sheet.
  edtNumero_->setMaxLength(10);
  edtNumero_->setMaximumWidth(120);
  favorecido_ = std::make_unique<SeletorFiltro>(
      "chkFavorecido", QStringLiteral("Filtrar Favorecido"), "edtFavorecidoFiltro",
      [](const QString& c) {
        // An empty code becomes a null key, and a typed one is passed as a number to match the
        // person's external code.
        return PorCodigoOuPesquisa("TPessoa", "CODIGOEXTERNO",
                                   c.isEmpty() ? Variant() : Variant(static_cast<std::int64_t>(c.toLongLong())),
                                   "FORNECEDOR");
      },
      "CODIGOEXTERNO", "NOME");
  auto* chkFavorecido = favorecido_->Marca();
  // The number filter stands alone: ticking it unticks the others, ticking another unticks it.
  auto travas = [this] {
    // Applies the ticks to the editors: a date, amount or number can be typed just while its
    // filter is on. The amount and the number are also emptied when switched off, so ticking the
    // filter again starts from a blank box.
    dtMovimentoInicio_->setEnabled(chkMovimento_->isChecked());
    dtMovimentoFim_->setEnabled(chkMovimento_->isChecked());
    dtBomParaInicio_->setEnabled(chkBomPara_->isChecked());
    dtBomParaFim_->setEnabled(chkBomPara_->isChecked());
    edtValor_->setEnabled(chkValor_->isChecked());
    edtNumero_->setEnabled(chkNumero_->isChecked());
    if (!chkValor_->isChecked()) edtValor_->clear();
    if (!chkNumero_->isChecked()) edtNumero_->clear();
  };
  connect(chkNumero_, &QCheckBox::toggled, this, [this, travas](bool ligado) {
    // Unticking the others fires their own handler with false, which leaves chkNumero_ alone, so
    // the two handlers do not chase each other.
    if (ligado)
      for (auto* c : {chkMovimento_, chkBomPara_, chkValor_, favorecido_->Marca()}) c->setChecked(false);
    travas();
  });
  for (auto* c : {chkMovimento_, chkBomPara_, chkValor_, chkFavorecido})
    connect(c, &QCheckBox::toggled, this, [this, travas](bool ligado) {
      // Reached with true when another filter is ticked; the number filter then gives way, and its
      // handler with false unticks nothing further.
      if (ligado) chkNumero_->setChecked(false);
      travas();
    });
  // The movement box was ticked before the handlers were connected, so the starting state has to
  // be applied by hand.
  travas();
  auto* linha1 = new QHBoxLayout;
  linha1->addWidget(new QLabel(QStringLiteral("Status")));
  linha1->addWidget(cbStatus_);
  linha1->addSpacing(12);
  linha1->addWidget(chkMovimento_);
  linha1->addWidget(new QLabel(QStringLiteral("Início")));
  linha1->addWidget(dtMovimentoInicio_);
  linha1->addWidget(new QLabel(QStringLiteral("Fim")));
  linha1->addWidget(dtMovimentoFim_);
  linha1->addSpacing(12);
  linha1->addWidget(chkNumero_);
  linha1->addWidget(edtNumero_);
  linha1->addStretch(1);
  auto* linha2 = new QHBoxLayout;
  linha2->addWidget(chkBomPara_);
  linha2->addWidget(new QLabel(QStringLiteral("Início")));
  linha2->addWidget(dtBomParaInicio_);
  linha2->addWidget(new QLabel(QStringLiteral("Fim")));
  linha2->addWidget(dtBomParaFim_);
  linha2->addSpacing(12);
  linha2->addWidget(chkValor_);
  linha2->addWidget(edtValor_);
  linha2->addStretch(1);
  // The payee on a row of its own, so that no row is wider than a 1024-pixel window.
  auto* linha3 = new QHBoxLayout;
  linha3->addLayout(favorecido_->Linha());
  linha3->addStretch(1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) {
    caixa->addLayout(linha1);
    caixa->addLayout(linha2);
    caixa->addLayout(linha3);
  }

  // Ribbon: pay, clone and print beside the base's buttons; the values.
  const auto faixa = MontaFaixa(*this, QStringLiteral("Opções Cheque"), QStringLiteral("grpCheques"),
                                QStringLiteral("Valores"), QStringLiteral("Total Selecionado: R$ 999.999.999,99"));
  // When the ribbon gives no action group, btPagar_ stays null, which is why AtualizaBotoes tests
  // it.
  if (faixa.acoes) {
    btPagar_ = faixa.acoes->addButton(QStringLiteral("BT_PAGAR"), QStringLiteral("Pagar"));
    auto* clonar = faixa.acoes->addButton(QStringLiteral("btnClonar"), QStringLiteral("Clonar"));
    auto* imprimir =
        faixa.acoes->addButton(QStringLiteral("btnImprimirFormulario"), QStringLiteral("Imprimir Formulário Continuo"));
    grupoValores_ = faixa.totais;
    lblTotalPagar_ = faixa.total1;
    lblTotalSelecionado_ = faixa.total2;
    // The actions run inside guarded because they can throw AppError, and an exception must not
    // leave a Qt slot.
    connect(btPagar_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AbrePagamento(); }); });
    connect(clonar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Clonar(); }); });
    connect(imprimir, &QToolButton::clicked, this,
            [this] { qv::ui::guarded([this] { ImprimirFormularioContinuo(); }); });
  }
  // The base's delete button is reused: here Excluir writes the marked cheques off with a
  // justification, hence the new caption.
  btExcluir_ = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"));
  if (btExcluir_) btExcluir_->setText(QStringLiteral("&Baixar (Excluir)"));
  MarcaComEspaco(Grid(), [this] { MarcaAtual(); });
  // An overdue open cheque: its "Bom Para" in red.
  Grid()->setItemDelegate(new TCoresTitulos(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) -> QColor {
        // An invalid QColor means that the cell keeps its normal colour. This holds for other
        // columns and for cheques that are no longer open.
        if (campo != "BOMPARA" || modelo.Valor(linha, "STATUS").AsString() != "A") return {};
        const Variant v = modelo.Valor(linha, "BOMPARA");
        // The comparison is strict: an open cheque good for yesterday is red, one good for today
        // is not.
        return !v.IsEmptyOrNull() && v.AsDate() < Date::Hoje() ? QColor(Qt::red) : QColor();
      }));

  // The cheque sheet.
  using qv::core::gui::EditorLigado;
  auto* form = AbreFichaCheque(PaginaDados(), cdsDados);
  auto editor = [this](const char* nome, const char* campo, int tamanho = 0) {
    return EditorFicha(cdsDados, nome, campo, tamanho);
  };
  // Builds a code box, a "..." button and a read-only name. A code typed in the box is passed to
  // aoBuscar as it is; the button passes an empty text, which the look-ups turn into a null key.
  // The outer lambda captures by reference, as it is called within the constructor alone, while
  // the connected ones keep copies because they run later.
  auto linhaBusca = [&](const char* nomeCodigo, const char* campoCodigo, const char* nomeTexto, const char* campoTexto,
                        auto aoBuscar) {
    auto* l = new QHBoxLayout;
    auto* cod = editor(nomeCodigo, campoCodigo);
    cod->setMaximumWidth(110);
    // Digits or nothing: PesquisaFavorecido turns the text into a number.
    cod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cod));
    auto* botao = new QToolButton;
    botao->setText(QStringLiteral("..."));
    auto* nome = editor(nomeTexto, campoTexto);
    nome->setReadOnly(true);
    l->addWidget(cod);
    l->addWidget(botao);
    l->addWidget(nome, 1);
    qv::core::gui::AoInformarCodigo(cod, [cod, aoBuscar] { aoBuscar(cod->text()); });
    connect(botao, &QToolButton::clicked, this, [aoBuscar] { qv::ui::guarded([aoBuscar] { aoBuscar(QString()); }); });
    return l;
  };
  form->addRow(QStringLiteral("Favorecido"), linhaBusca("edtCodFavorecido", "CODEXFAVORECIDO", "edtNomeFavorecido",
                                                        "NOMEFAVORECIDO",
                                                        [this](const QString& c) { PesquisaFavorecido(c); }));
  // Holds the payee's personal data on the sheet. Inserindo, DepoisDeDeEditar and
  // PesquisaFavorecido keep it in line with the record.
  pessoa_ = std::make_unique<PessoaCheque>(form, cdsDados);
  auto* terceiro = EditorLigado<qv::core::gui::DbCheckBox>("chkChequeTerceiro", cdsDados, "CHEQUETERCEIRO");
  terceiro->setText(QStringLiteral("Cheque de Terceiros"));
  form->addRow(QString(), terceiro);
  form->addRow(QStringLiteral("Emissor"), editor("edtEmissor", "NOMEEMISSOR", 60));
  form->addRow(QStringLiteral("Banco"), linhaBusca("edtCompensacao", "COMPENSACAO", "edtNomeBanco", "NOMEBANCO",
                                                   [this](const QString& c) { PesquisaBanco(c); }));
  form->addRow(QStringLiteral("Agência"), editor("edtAgencia", "AGENCIA", 8));
  form->addRow(QStringLiteral("Nº da Conta"), editor("edtConta", "CONTA", 10));
  form->addRow(QStringLiteral("Nº do Cheque"), editor("edtNumeroCheque", "NUMEROCHEQUE", 10));
  form->addRow(QStringLiteral("Valor"), EditorLigado<qv::core::gui::DbNumberEdit>("edtValorCheque", cdsDados, "VALOR"));
  form->addRow(QStringLiteral("Observação"), EditorLigado<qv::core::gui::DbMemo>("edtObservacao", cdsDados, "OBSERVACAO"));
  auto* centro = new qv::core::gui::DbLookupCombo;
  centro->setObjectName(QStringLiteral("lcbCentroCusto"));
  // The combo keeps a pointer to cdsCentros_, the same list that fills the payment page, so the
  // dataset has to outlive the binding; the destructor sees to that.
  centro->SetLookup(&cdsCentros_, "CODIGO", "DESCRICAO");
  centro->SetDataBinding(&cdsDados, "CODCENTROCUSTO");
  form->addRow(QStringLiteral("Centro de Custo"), centro);

  // The payment page.
  tabPagamento_ = new QWidget;
  tabPagamento_->setObjectName(QStringLiteral("tsPagamento"));
  auto* pagamento = new QFormLayout(tabPagamento_);
  dtPagamento_ = data("dtPagamento", hoje);
  cbConta_ = new QComboBox;
  cbConta_->setObjectName(QStringLiteral("cbConta"));
  preenche(cbConta_, cdsContas_);
  cbCentro_ = new QComboBox;
  cbCentro_->setObjectName(QStringLiteral("cbCentroCustoPagamento"));
  preenche(cbCentro_, cdsCentros_);
  auto* plano = new QHBoxLayout;
  auto* btnPlano = new QToolButton;
  btnPlano->setText(QStringLiteral("..."));
  edtCodPlano_ = new QLineEdit;
  // Both chart boxes are read-only, so the key in planoPagamento_ and the text shown change
  // together, through SetPlanoContaPagamento.
  edtCodPlano_->setReadOnly(true);
  edtCodPlano_->setMaximumWidth(110);
  edtNomePlano_ = new QLineEdit;
  edtNomePlano_->setReadOnly(true);
  plano->addWidget(btnPlano);
  plano->addWidget(edtCodPlano_);
  plano->addWidget(edtNomePlano_, 1);
  lblQtdCheques_ = new QLabel;
  lblValorTotal_ = new QLabel;
  pagamento->addRow(QStringLiteral("Data do pagamento"), dtPagamento_);
  pagamento->addRow(QStringLiteral("Conta"), cbConta_);
  pagamento->addRow(QStringLiteral("Centro de Custo"), cbCentro_);
  pagamento->addRow(QStringLiteral("Plano de Contas"), plano);
  pagamento->addRow(QStringLiteral("Nº Cheques"), lblQtdCheques_);
  pagamento->addRow(QStringLiteral("Valor Total"), lblValorTotal_);
  connect(btnPlano, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The chosen entry arrives through the callback, which passes on its key for the payment and
      // its code and description for display.
      TForm_Pesquisa_PlanoConta::ShowForm("S", [this](const TPesquisaPlanoContas& p) {
        SetPlanoContaPagamento(p.CodigoPlanoConta, QString::fromStdString(p.DsCodigoPlanoConta),
                               QString::fromStdString(p.DescricaoPlanoConta));
      });
    });
  });
  MostraSomas();
  AtualizaBotoes();
}

// The datasets are members and are destroyed before QWidget deletes the child editors, so the
// editors are unbound while the datasets still exist.
TForm_Cadastro_ChequePagar::~TForm_Cadastro_ChequePagar() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_ChequePagar::FormShow() {
  TForm_heranca_cadastro_Ribbon::FormShow();
  // Cleared after the base's FormShow, so that a text put there by the base does not stay behind
  // in a filter this window hides.
  if (FiltroRapido()) FiltroRapido()->clear();
}

// ---------------------------------------------------------------- search and marks

bool TForm_Cadastro_ChequePagar::AntesDePesquisar() {
  // Turns the ticked filters into conditions on ObjetoPesquisa, which add up. An incomplete filter
  // throws before the search runs, with the focus on the missing value where there is a box to go
  // to.
  auto& o = *ObjetoPesquisa;
  if (chkNumero_->isChecked()) {
    if (edtNumero_->text().trimmed().isEmpty()) {
      edtNumero_->setFocus();
      throw AppError("Atenção", "Digite o número do cheque!");
    }
    o.SetFiltro("NUMEROCHEQUE", qv::core::tcIgual, Variant(edtNumero_->text().trimmed().toStdString()));
    // Leaving here skips the status too, which ticking the number does not reset: a paid cheque is
    // found by its number even while the combo says "Abertos".
    return true;
  }
  if (const QString s = cbStatus_->currentData().toString(); !s.isEmpty())
    o.SetFiltro("STATUS", qv::core::tcIgual, Variant(s.toStdString()));
  using qv::core::gui::DeQDate;
  if (chkMovimento_->isChecked())
    o.SetFiltro("MOVIMENTO", qv::core::tcBetween, Variant(DeQDate(dtMovimentoInicio_->date())),
                Variant(DeQDate(dtMovimentoFim_->date())));
  if (chkBomPara_->isChecked())
    o.SetFiltro("BOMPARA", qv::core::tcBetween, Variant(DeQDate(dtBomParaInicio_->date())),
                Variant(DeQDate(dtBomParaFim_->date())));
  if (favorecido_->Marca()->isChecked()) {
    // The filter is ticked but no payee has been chosen. It is refused, since a condition on key 0
    // would look like a search without results.
    if (favorecido_->Chave() == 0) {
      favorecido_->Codigo()->setFocus();
      throw AppError("Atenção", "Digite o favorecido!");
    }
    // The condition uses the payee's internal key, not the external code the user types.
    o.SetFiltro("CODFAVORECIDO", qv::core::tcIgual, Variant(favorecido_->Chave()));
  }
  if (chkValor_->isChecked()) {
    // The typed amount as a number, whatever its format ("1.234,56", "1234.56").
    const auto valor = Currency::Parse(edtValor_->text().remove(QStringLiteral("R$")).trimmed().toStdString());
    // Parse gives no value for a text it cannot read, an empty box included.
    if (!valor) throw AppError("Atenção", "Digite o valor do cheque!");
    // Writes the amount back with two decimals, so the user sees how the typed text was
    // understood.
    edtValor_->setText(QString::fromStdString(valor->Formata(2)));
    o.SetFiltro("VALOR", qv::core::tcIgual, Variant(*valor));
  }
  return true;
}

// The new rows arrive with MARCADO 'N', so marks kept from the previous search would pay or write
// off cheques the grid shows as unmarked. The marks, their sum and the buttons therefore start
// again from nothing.
void TForm_Cadastro_ChequePagar::AposPesquisar() {
  marcado_.clear();
  totalSelecionado_ = Currency();
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  MostraSomas();
  AtualizaBotoes();
}

// Sums the whole search on the server, as the grid may hold just some of its pages. COALESCE gives
// 0 where a sum over no rows would be null.
std::string TForm_Cadastro_ChequePagar::ColunasTotaisPesquisa() const { return "COALESCE(sum(VALOR), 0)"; }

void TForm_Cadastro_ChequePagar::TotaisPesquisa(const qv::data::DataSet& contagemETotais) {
  // Field 1 is the sum asked for in ColunasTotaisPesquisa, after the count in field 0. A column
  // added there has to be read here by its position.
  totalPagar_ = contagemETotais.Fields(1).AsCurrency();
  MostraSomas();
}

void TForm_Cadastro_ChequePagar::MostraSomas() {
  lblTotalPagar_->setText(TextoTotalPagar());
  lblTotalSelecionado_->setText(TextoTotalSelecionado());
}

QString TForm_Cadastro_ChequePagar::TextoTotalPagar() const {
  // Until the server's sum has arrived, the label says so instead of showing the total of the
  // previous search.
  return QStringLiteral("Total a Pagar: ") + (TotaisPendentes() ? QStringLiteral("calculando…") : Reais(totalPagar_));
}
QString TForm_Cadastro_ChequePagar::TextoTotalSelecionado() const {
  return QStringLiteral("Total Selecionado: ") + Reais(totalSelecionado_);
}
QString TForm_Cadastro_ChequePagar::ValorTotalPagamento() const { return lblValorTotal_->text(); }

void TForm_Cadastro_ChequePagar::AtualizaBotoes() {
  // Payment and write-off act on the marks and not on the focused row, so without marks both
  // buttons are off.
  if (btPagar_) btPagar_->setEnabled(!marcado_.empty());
  if (btExcluir_) btExcluir_->setEnabled(!marcado_.empty());
}

// Marks or unmarks the focused cheque. AlternaMarca refuses one that is not open or whose bank
// differs from the marked ones, and then the sum stays as it was.
void TForm_Cadastro_ChequePagar::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const Currency valor = cdsPesquisa.FieldByName("VALOR").AsCurrency();
  if (!AlternaMarca(cdsPesquisa, marcado_, "NOMEBANCO", "Só é permitido selecionar cheques em aberto!",
                    static_cast<int>(TmAviso), "Só é permitido selecionar cheques do mesmo banco"))
    return;
  // The mark's value alone: the list may hold only the pages read of a long search.
  if (marcado_.count(codigo)) totalSelecionado_ += valor;
  else totalSelecionado_ -= valor;
  MostraSomas();
  AtualizaBotoes();
}

// The codes come out in ascending order, that of the map, and not in the order in which they were
// marked.
std::vector<std::int64_t> TForm_Cadastro_ChequePagar::Marcados() const {
  std::vector<std::int64_t> v;
  for (const auto& [codigo, banco] : marcado_) v.push_back(codigo);
  return v;
}

// ---------------------------------------------------------------- typing, editing, cloning

void TForm_Cadastro_ChequePagar::Inserindo() {
  // The base prepares the new record first, so the defaults below are not overwritten by it.
  TForm_heranca_cadastro_Ribbon::Inserindo();
  PoeCheque(cdsDados, "MOVIMENTO", Variant(Date::Hoje()));
  PoeCheque(cdsDados, "BOMPARA", Variant(Date::Hoje()));
  PoeCheque(cdsDados, "CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  PoeCheque(cdsDados, "STATUS", Variant("A"));
  PoeCheque(cdsDados, "CHEQUETERCEIRO", Variant("N"));
  // The same call is made when a look-up finds nobody: it leaves the sheet without a person's
  // data.
  pessoa_->Poe(nullptr);
}

// Prepares the sheet for an existing cheque. One that is not open can still be looked at, but its
// save button is off and a warning says why; the base's result is returned in both cases.
bool TForm_Cadastro_ChequePagar::DepoisDeDeEditar() {
  const bool ok = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  PoeCheque(cdsDados, "USUARIO", Variant(qv::core::UsuarioLogado()));
  // The person's fields are locked when the cheque points to a registered payee.
  pessoa_->Trava(cdsDados.FieldByName("CODFAVORECIDO").AsInteger() != 0);
  const bool aberto = cdsDados.FieldByName("STATUS").AsString() == "A";
  // Set in both directions, because an earlier paid or written-off cheque may have left the button
  // off.
  if (auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar"))) salvar->setEnabled(aberto);
  if (!aberto)
    API::Mensagem("Somente cheques em aberto podem ser alterados.\r\nAlteração não permitida.", TmAdvertencia);
  return ok;
}

// Opens a new cheque filled from the focused one. The source is read again as a full record, since
// the grid holds just part of its fields.
void TForm_Cadastro_ChequePagar::Clonar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe um cheque para continuar!", TmAdvertencia);
    return;
  }
  // A clone ends in a new record, so it asks for the same permission as an insertion.
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  TChequePagar origem;
  {
    // The inner block ends the wait notice before the new sheet opens.
    const qv::core::gui::EsperaAberta espera("Clonando cheque, aguarde...");
    if (!origem.Read(std::to_string(cdsPesquisa.FieldByName("CODIGO").AsInteger())))
      throw AppError("Registro não localizado");
  }
  // The new record has to be open before the copy, so that its own values are there for the fields
  // the loop leaves out.
  BT_INSERIRClick();
  for (const auto& c : origem.Campos()) {
    const std::string nome = c.NomeCampo();
    // Fields the clone does not take over: its identity, number, dates, status and user are its
    // own, and the payment and write-off data of the source do not apply to it. Cloning a cheque
    // with status "P" thus gives one with "A", the value set in Inserindo.
    static const char* const kNovos[] = {"CODIGO", "CODIGOEXTERNO", "NUMEROCHEQUE", "MOVIMENTO", "BOMPARA", "STATUS",
                                         "USUARIO", "CODCONTAPAGAMENTO", "CODPLANOCONTAS", "CODIGOPLANO",
                                         "NOMEPLANOCONTA", "CODCENTROCUSTO", "PAGAMENTO", "MOTIVOBAIXA"};
    // The comparison is by text, as nome is a std::string; with two plain pointers it would
    // compare addresses.
    if (std::find(std::begin(kNovos), std::end(kNovos), nome) != std::end(kNovos)) continue;
    PoeCheque(cdsDados, nome.c_str(), c.Valor());
  }
}

// Finds the payee by external code, or with a null key when the text is blank. If no person comes
// back, the key, code and names are emptied together, so the sheet does not mix an old name with a
// missing key.
void TForm_Cadastro_ChequePagar::PesquisaFavorecido(const QString& codigo) {
  const Variant chave = codigo.trimmed().isEmpty() ? Variant() : Variant(static_cast<std::int64_t>(codigo.toLongLong()));
  auto p = PorCodigoOuPesquisa("TPessoa", "CODIGOEXTERNO", chave, "FORNECEDOR");
  PoeCheque(cdsDados, "CODFAVORECIDO", p ? p->GetCampo("CODIGO") : Variant());
  PoeCheque(cdsDados, "CODEXFAVORECIDO", p ? p->GetCampo("CODIGOEXTERNO") : Variant());
  PoeCheque(cdsDados, "NOMEFAVORECIDO", p ? p->GetCampo("NOME") : Variant());
  // The issuer's name is taken from the payee as a starting value; its box stays editable for a
  // cheque issued by someone else.
  PoeCheque(cdsDados, "NOMEEMISSOR", p ? p->GetCampo("NOME") : Variant());
  pessoa_->Poe(p.get());
}

void TForm_Cadastro_ChequePagar::PesquisaBanco(const QString& codigo) {
  // The bank number is kept as text, unlike the payee's code, so "001" is looked up as "001" and
  // not as 1.
  const Variant chave = codigo.trimmed().isEmpty() ? Variant() : Variant(codigo.trimmed().toStdString());
  auto b = PorCodigoOuPesquisa("TBanco", "NUMERO", chave);
  PoeCheque(cdsDados, "CODBANCO", b ? b->GetCampo("CODIGO") : Variant());
  PoeCheque(cdsDados, "COMPENSACAO", b ? b->GetCampo("NUMERO") : Variant());
  PoeCheque(cdsDados, "NOMEBANCO", b ? b->GetCampo("NOME") : Variant());
  // With a bank found, typing goes on at the branch; otherwise the focus is not moved.
  if (b)
    if (auto* agencia = findChild<QWidget*>(QStringLiteral("edtAgencia"))) agencia->setFocus();
}

// ---------------------------------------------------------------- payment, write-off, printing

void TForm_Cadastro_ChequePagar::AbrePagamento() {
  // Opens the payment page for the marked cheques and switches Gravar to payment.
  if (marcado_.empty()) return;
  pagarCheque_ = true;
  dtPagamento_->setDate(QDate::currentDate());
  // A single account or cost centre is the choice.
  if (cbConta_->count() == 2) cbConta_->setCurrentIndex(1);
  if (cbCentro_->count() == 2) cbCentro_->setCurrentIndex(1);
  lblQtdCheques_->setText(QString::number(marcado_.size()));
  // Shows the running sum kept by MarcaAtual, which includes marked cheques whatever page they
  // came from.
  lblValorTotal_->setText(Reais(totalSelecionado_));
  MostraPaginaRecebimento(*this, tabPagamento_, QStringLiteral("Pagamento Cheque"));
}

void TForm_Cadastro_ChequePagar::SetPagamento(const QDate& data, std::int64_t conta, std::int64_t centro) {
  dtPagamento_->setDate(data);
  // findData gives -1 for a key that is not listed; max turns that into 0, the blank entry. The
  // key is wrapped as qlonglong, the type the blank entry was stored with.
  cbConta_->setCurrentIndex(std::max(0, cbConta_->findData(QVariant::fromValue<qlonglong>(conta))));
  cbCentro_->setCurrentIndex(std::max(0, cbCentro_->findData(QVariant::fromValue<qlonglong>(centro))));
}

void TForm_Cadastro_ChequePagar::SetPlanoContaPagamento(std::int64_t codigo, const QString& codigoPlano,
                                                        const QString& nome) {
  // A key of zero or less counts as no choice and empties both texts, which is how SaiPagamento
  // clears the entry.
  planoPagamento_ = codigo > 0 ? codigo : 0;
  edtCodPlano_->setText(planoPagamento_ ? codigoPlano : QString());
  edtNomePlano_->setText(planoPagamento_ ? nome : QString());
}

// Leaves payment mode and resets the page, so the next payment does not inherit an account, cost
// centre or chart entry. The marks are not touched here; Gravar clears them itself after paying.
void TForm_Cadastro_ChequePagar::SaiPagamento() {
  pagarCheque_ = false;
  dtPagamento_->setDate(QDate::currentDate());
  cbConta_->setCurrentIndex(0);
  cbCentro_->setCurrentIndex(0);
  SetPlanoContaPagamento(0, {}, {});
  EscondePaginaRecebimento(*this, tabPagamento_);
}

void TForm_Cadastro_ChequePagar::Gravar() {
  // Without the payment page open this is the ordinary save of the cheque sheet.
  if (!pagarCheque_) {
    TForm_heranca_cadastro_Ribbon::Gravar();
    return;
  }
  PagamentoCheques p;
  p.data = qv::core::gui::DeQDate(dtPagamento_->date());
  // A blank choice goes on as 0; this method does not check it before calling PagaCheques.
  p.conta = cbConta_->currentData().toLongLong();
  p.centroCusto = cbCentro_->currentData().toLongLong();
  p.planoConta = planoPagamento_;
  // If this throws, the lines below do not run: the page stays open with its values and the marks
  // are kept for another try.
  PagaCheques(Marcados(), p);
  SaiPagamento();
  marcado_.clear();
}

void TForm_Cadastro_ChequePagar::CancelaEdicao() {
  // Payment mode is left before the base cancels, otherwise the next save of a cheque sheet would
  // be taken for a payment.
  if (pagarCheque_) SaiPagamento();
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

// Writes off the marked cheques with one justification for the whole batch. It returns false when
// nothing was done, either for lack of marks or because no justification was given.
bool TForm_Cadastro_ChequePagar::Excluir() {
  if (marcado_.empty()) return false;
  const auto texto = PedeJustificativa(QStringLiteral("Baixa de Cheque:"),
                                       "É preciso ter no máximo 120 caracteres na mensagem para efetuar a baixa");
  if (!texto) return false;
  {
    // The block closes the wait notice before the new search starts.
    const qv::core::gui::EsperaAberta espera("Baixando Cheques");
    BaixaCheques(Marcados(), texto->toStdString());
  }
  marcado_.clear();
  // The search brings the new status of the cheques and, through AposPesquisar, sets the sum and
  // the buttons back.
  Pesquisar();
  return true;
}

void TForm_Cadastro_ChequePagar::ImprimirFormularioContinuo() {
  // The print button is not switched off by AtualizaBotoes, so the missing marks are reported
  // here.
  if (marcado_.empty()) {
    API::Mensagem("Marque pelo menos um registro para continuar.", TmAdvertencia);
    return;
  }
  const qv::core::gui::EsperaAberta espera("Imprimindo Cheques.");
  // Prints in ascending order of the cheque codes, with the layout read from the file named in the
  // constructor.
  ImprimeChequesContinuo(Marcados(), arquivoLayout_);
}

}  // namespace qv::finance
