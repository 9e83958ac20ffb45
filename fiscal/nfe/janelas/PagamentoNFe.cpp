// The payment tab (the note's payment lines, typed one at a time) and the invoice tab (the invoice
// values and its duplicates, generated as equal instalments) of the NF-e window.

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "fiscal/nfe/calc/Faturamento.h"
#include "fiscal/nfe/janelas/FormaPagamentoNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

namespace qv::nfe {

using qv::core::Variant;
using enum qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::EditorLigado;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Currency;
using qv::data::DataSetState;

namespace {

// The object name is set only for a label that has to be told apart later; without one the label
// stays anonymous.
QLabel* Rotulo(const char* texto, const char* nome = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(texto));
  if (nome) l->setObjectName(QString::fromLatin1(nome));
  return l;
}

// An operations group: the browsing buttons and, shown in their place while a row is entered, the
// editing ones.
QGroupBox* GrupoOperacoes(const char* titulo, const char* nome, QWidget* botoes, QWidget* edicao) {
  auto* g = new QGroupBox(QString::fromUtf8(titulo));
  g->setObjectName(QString::fromLatin1(nome));
  auto* o = new QHBoxLayout(g);
  o->addWidget(botoes);
  o->addWidget(edicao);
  return g;
}

// The validator limits what is typed but lets the box be left empty. Readers therefore convert
// with toInt, which turns an empty text into 0, and decide themselves what 0 means.
QLineEdit* Numero(const char* nome, int maximo, const char* dica) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setValidator(new QIntValidator(0, maximo, e));
  e->setAlignment(Qt::AlignRight);
  e->setToolTip(QString::fromUtf8(dica));
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
  return e;
}

}  // namespace

// ---------------------------------------------------------------- payment lines

QWidget* TForm_Cadastro_NFe::MontaFormaPagamento() {
  using namespace qv::core::gui;
  PreencheTiposPagamento(cdsTipoPagamento);
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);

  v->addWidget(MontaTotaisFormaPagamento(cdsDados, edTotalRecebido_, edTotalRestante_));

  botoesForma_ = LinhaBotoes(this, {{"btnIncluirForma", "Incluir", [this] { IncluiFormaPagamento(); }},
                                    {"btnExcluirForma", "Excluir", [this] { ExcluiFormaPagamento(); }},
                                    {"btnExcluiTodasFormas", "Exclui Todas", [this] { ExcluiTodasFormasPagamento(); }}});
  botoesFormaEdicao_ = LinhaBotoes(this, {{"btnGravarForma", "Gravar", [this] { GravaFormaPagamento(); }},
                                          {"btnCancelarForma", "Cancelar", [this] { CancelaFormaPagamento(); }}});
  gbOperacoesForma_ =
      GrupoOperacoes("Operações Forma Pagamento", "gbOperacoesFormaPagamento", botoesForma_, botoesFormaEdicao_);
  v->addWidget(gbOperacoesForma_);

  auto* dados = new QGroupBox(QStringLiteral("Dados Forma Pagamento"));
  dados->setObjectName(QStringLiteral("gbDadosFormaPagamento"));
  gbDadosForma_ = dados;
  auto* g = new QGridLayout(dados);
  auto* tipo = EditorLigado<DbLookupCombo>("lcbTipoPagamento", cdsFormaPagamento, "TIPOPAGAMENTO");
  tipo->SetLookup(&cdsTipoPagamento, "CODIGO", "DESCRICAO");
  // The combo writes the field on its own connection, made first; the boxes follow the new kind.
  connect(tipo, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { TipoPagamentoAlterado(); }); });
  // Kept in a member because the value box is locked, unlocked and focused from other methods as
  // the payment kind changes.
  edValorForma_ = EditorLigado<DbNumberEdit>("edValorFormaPagamento", cdsFormaPagamento, "VALOR");
  g->addWidget(Rotulo("Tipo Pg"), 0, 0);
  g->addWidget(tipo, 0, 1);
  g->addWidget(Rotulo("Valor"), 0, 2);
  g->addWidget(edValorForma_, 0, 3);
  g->addWidget(MontaAdministradora(), 1, 0, 1, 4);
  auto* rotuloOutros = Rotulo("Descrição Outros", "lblDescricaoOutros");
  auto* outros = EditorLigado<DbEdit>("edDescricaoOutros", cdsFormaPagamento, "DESCRICAOOUTROS");
  outros->setMaxLength(60);
  g->addWidget(rotuloOutros, 2, 0);
  g->addWidget(outros, 2, 1, 1, 3);
  camposOutros_ = {rotuloOutros, outros};
  g->setColumnStretch(1, 2);
  g->setColumnStretch(3, 1);
  v->addWidget(dados);

  gridPagamentos_ = qv::core::gui::GradeLeitura("grFormaPagamento", cdsFormaPagamento, modeloPagamentos_,
                                                {"TIPOPAGAMENTO", "VALOR", "NOMEADMINISTRADORA", "CODAUTORIZACAO"});
  // Narrow figures under long captions: each column as wide as its caption or its widest text.
  for (int c = 0; c < 3; ++c) gridPagamentos_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  v->addWidget(gridPagamentos_, 1);
  // GradeLeitura is given modeloPagamentos_ to fill, so the model can be connected only after the
  // grid exists.
  auto* modelo = modeloPagamentos_.get();
  // Moving to another row, reloading the rows and changing a value all end in the same refresh:
  // the boxes that suit the current line, then the totals.
  auto mostra = [this] {
    qv::ui::guarded([this] {
      MostraCamposPagamento();
      AtualizaTotaisFormaPagamento();
    });
  };
  connect(modelo, &qv::core::gui::DataSetTableModel::linhaAtualMudou, this, mostra);
  connect(modelo, &QAbstractItemModel::modelReset, this, mostra);
  connect(modelo, &QAbstractItemModel::dataChanged, this, mostra);
  // The page opens in browsing mode. This needs the groups, both button rows and the grid, so it
  // comes after all of them are created.
  MostraEdicaoFormaPagamento(false);
  MostraCamposPagamento();
  return w;
}

// Switches the page between browsing and entering a line. Exactly one of the two button rows is
// meant to show, and the grid is disabled during entry so that a click cannot move the dataset off
// the row being typed.
void TForm_Cadastro_NFe::MostraEdicaoFormaPagamento(bool entrando) {
  gbDadosForma_->setVisible(entrando);
  botoesForma_->setVisible(!entrando);
  botoesFormaEdicao_->setVisible(entrando);
  gridPagamentos_->setEnabled(!entrando);
}

void TForm_Cadastro_NFe::HabilitaPagamentos() {
  // The group is null until MontaFormaPagamento has run; before that there is nothing to enable.
  if (!gbOperacoesForma_) return;
  // When the note leaves editing, a half-typed payment line or duplicate is discarded and both
  // pages go back to browsing, so no entry panel stays open over a note that can no longer be
  // changed.
  if (!Alterando) {
    if (Editando(cdsFormaPagamento)) cdsFormaPagamento.Cancel();
    if (Editando(cdsDuplicata)) cdsDuplicata.Cancel();
    MostraEdicaoFormaPagamento(false);
    MostraEdicaoDuplicatas(false);
  }
  for (auto* w : {gbOperacoesForma_, gbDadosForma_, gbDadosFatura_, gbOperacoesFaturamento_, pnDuplicatas_})
    w->setEnabled(Alterando);
  AtualizaTotaisFormaPagamento();
}

void TForm_Cadastro_NFe::IncluiFormaPagamento() {
  if (!Alterando) return;
  AtualizaTotaisFormaPagamento();
  // Summed before Append, so the new line does not count against itself. A null sum counts as
  // zero. With a note of 100.00 and lines adding up to 60.00, the new line is offered 40.00; on a
  // note without lines it is offered the whole 100.00.
  const auto soma = cdsFormaPagamento.Soma("VALOR");
  const Currency restante = ValorCampo(cdsDados, "TOTALNOTA") - (soma.IsNull() ? Currency() : soma.AsCurrency());
  MostraEdicaoFormaPagamento(true);
  // An earlier line of kind 90 may have left the box read-only; the new line starts with kind 01,
  // whose value can be typed.
  edValorForma_->setReadOnly(false);
  cdsFormaPagamento.Append();
  cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  cdsFormaPagamento.FieldByName("VALOR").SetValue(Variant(restante));
  // The kind was set by code and not picked in the combo, so TipoPagamentoAlterado does not run
  // and the boxes are refreshed here.
  MostraCamposPagamento();
  edValorForma_->setFocus();
  // The suggested value is selected so that typing replaces it at once.
  edValorForma_->selectAll();
}

// Brings the other fields in line with the kind just picked. It reads the kind from the dataset,
// so the combo must have written it first. Kind 90 forces a zero value and locks the box; the free
// description survives only for kinds 99, 15 and 17. For example, going from 99 to 01 erases the
// description, while going from 99 to 17 keeps it.
void TForm_Cadastro_NFe::TipoPagamentoAlterado() {
  auto& f = cdsFormaPagamento;
  const bool editando = Editando(f);
  const std::string tipo = TextoCampo(f, "TIPOPAGAMENTO");
  edValorForma_->setReadOnly(tipo == "90");
  // Fields are written only while the row is open for editing; the lock on the value box follows
  // the kind in either case.
  if (editando) {
    if (tipo == "90") f.FieldByName("VALOR").SetValue(Variant(Currency()));
    if (tipo != "99" && tipo != "15" && tipo != "17") f.FieldByName("DESCRICAOOUTROS").SetValue(Variant::Null());
  }
  MostraCamposPagamento();
}

// Returns true only when the line was posted. If the check refuses it, the row stays open and the
// entry boxes stay visible, so the user can correct it or cancel.
bool TForm_Cadastro_NFe::GravaFormaPagamento() {
  if (!Editando(cdsFormaPagamento)) return false;
  if (!ConfereLinhaFormaPagamento(this, cdsFormaPagamento, true, TmAdvertencia)) return false;
  cdsFormaPagamento.Post();
  MostraEdicaoFormaPagamento(false);
  // Refreshed after Post, so that the totals count the line just saved.
  AtualizaTotaisFormaPagamento();
  return true;
}

// Cancelling throws away the row that IncluiFormaPagamento appended. Browsing mode is restored
// even if no row was open, and the boxes are refreshed because the current row is now another one.
void TForm_Cadastro_NFe::CancelaFormaPagamento() {
  if (Editando(cdsFormaPagamento)) cdsFormaPagamento.Cancel();
  MostraEdicaoFormaPagamento(false);
  MostraCamposPagamento();
  AtualizaTotaisFormaPagamento();
}

void TForm_Cadastro_NFe::ExcluiFormaPagamento() {
  // Both delete buttons go through the same helper, the flag being false for the single line and
  // true for all of them. The totals are refreshed whatever the user answers.
  ExcluiFormasPagamento(cdsFormaPagamento, false);
  AtualizaTotaisFormaPagamento();
}

void TForm_Cadastro_NFe::ExcluiTodasFormasPagamento() {
  ExcluiFormasPagamento(cdsFormaPagamento, true);
  AtualizaTotaisFormaPagamento();
}

// ---------------------------------------------------------------- invoice and duplicates

QWidget* TForm_Cadastro_NFe::MontaFaturamento() {
  using namespace qv::core::gui;
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);

  auto* fatura = new QGroupBox(QStringLiteral("Dados da Fatura"));
  fatura->setObjectName(QStringLiteral("gbDadosFatura"));
  gbDadosFatura_ = fatura;
  auto* f = new QGridLayout(fatura);
  auto* numero = EditorLigado<DbEdit>("edNumeroFatura", cdsDados, "NUMEROFATURA");
  auto* original = EditorLigado<DbNumberEdit>("edValorOriginalFatura", cdsDados, "VALORORIGINALFATURA");
  auto* desconto = EditorLigado<DbNumberEdit>("edValorDescontoFatura", cdsDados, "VALORDESCONTOFATURA");
  auto* liquido = EditorLigado<DbNumberEdit>("edValorLiquidoFatura", cdsDados, "VALORLIQUIDOFATURA");
  // The net value is derived from the other two by CalculaValorLiquidoFatura, so it is not typed.
  liquido->setReadOnly(true);
  // Recalculated when the user finishes with the original value or the discount, not on each key.
  for (auto* e : {original, desconto})
    connect(e, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CalculaValorLiquidoFatura(); }); });
  f->addWidget(Rotulo("Fatura"), 0, 0);
  f->addWidget(numero, 0, 1);
  f->addWidget(Rotulo("Valor Original"), 0, 2);
  f->addWidget(original, 0, 3);
  f->addWidget(Rotulo("Desconto"), 1, 0);
  f->addWidget(desconto, 1, 1);
  f->addWidget(Rotulo("Valor Líquido"), 1, 2);
  f->addWidget(liquido, 1, 3);
  auto* botoesFatura = LinhaBotoes(this, {{"btnExcluirFatura", "Excluir", [this] { ExcluiFatura(); }},
                                          {"btnCapturarDadosFatura", "Capturar Dados", [this] { CapturarDadosFatura(); }}});
  // LinhaBotoes hands back the row as one widget, so the button is looked up by its object name to
  // receive its hint.
  if (auto* captura = botoesFatura->findChild<QPushButton*>(QStringLiteral("btnCapturarDadosFatura")))
    captura->setToolTip(QString::fromUtf8("Captura Número da nota para \"Número da Fatura\" e preenche valor original e "
                                          "líquido com o valor da nota."));
  f->addWidget(botoesFatura, 0, 4, 2, 1, Qt::AlignVCenter);
  f->setColumnStretch(1, 1);
  f->setColumnStretch(3, 1);
  v->addWidget(fatura);

  botoesDuplicata_ = LinhaBotoes(this, {{"btnIncluirDuplicata", "Incluir", [this] { IncluiDuplicatas(); }},
                                        {"btnExcluirDuplicata", "Excluir", [this] { ExcluiDuplicata(); }},
                                        {"btnExcluiTodasDuplicatas", "Exclui Todas", [this] { ExcluiTodasDuplicatas(); }}});
  botoesDuplicataEdicao_ = LinhaBotoes(this, {{"btnGravarDuplicata", "Gravar", [this] { GravaDuplicatas(); }},
                                              {"btnCancelarDuplicata", "Cancelar", [this] { CancelaDuplicatas(); }}});
  gbOperacoesFaturamento_ =
      GrupoOperacoes("Operações de Faturamento", "gbOperacoesFaturamento", botoesDuplicata_, botoesDuplicataEdicao_);
  v->addWidget(gbOperacoesFaturamento_);

  auto* painel = new QGroupBox(QStringLiteral("Informações Duplicatas"));
  painel->setObjectName(QStringLiteral("pnInformacoesDuplicatas"));
  pnDuplicatas_ = painel;
  auto* p = new QHBoxLayout(painel);
  // The editors of this panel are not bound to the dataset. They only hold the parameters of the
  // generation, and no duplicate exists until GravaDuplicatas reads them.
  edVencimentoDuplicata_ = new qv::core::gui::DateEdit;
  edVencimentoDuplicata_->setObjectName(QStringLiteral("edVencimentoDuplicata"));
  edVencimentoDuplicata_->setCalendarPopup(true);
  edVencimentoDuplicata_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  edDiasDuplicata_ = Numero("edDiasDuplicata", 9999, "Intervalo de dias a partir do 1ª vencimento.");
  edParcelasDuplicata_ = Numero("edParcelasDuplicata", 120, "Quantidade de duplicatas na NFe.Máximo de 120.");
  edValorTotalDuplicatas_ = new QLineEdit;
  edValorTotalDuplicatas_->setObjectName(QStringLiteral("edValorTotalDuplicatas"));
  edValorTotalDuplicatas_->setAlignment(Qt::AlignRight);
  edValorTotalDuplicatas_->setToolTip(QString::fromUtf8("Valor total referente ao valor líquido da fatura."));
  auto* calcular = LinhaBotoes(this, {{"btnCalcularData", "Calcular Data", [this] { CalcularDataDuplicata(); }}});
  p->addWidget(Rotulo("Vencimento 1ª da Duplicata"));
  p->addWidget(edVencimentoDuplicata_);
  p->addWidget(calcular);
  p->addWidget(Rotulo("Dias"));
  p->addWidget(edDiasDuplicata_);
  p->addWidget(Rotulo("Parcelas"));
  p->addWidget(edParcelasDuplicata_);
  p->addWidget(Rotulo("Valor total a incluir"));
  p->addWidget(edValorTotalDuplicatas_, 1);
  v->addWidget(painel);

  gridDuplicatas_ = qv::core::gui::GradeLeitura("grDuplicatas", cdsDuplicata, modeloDuplicatas_,
                                                {"NUMERODUPLICATA", "DATAVENCIMENTO", "VALORDUPLICATA"});
  v->addWidget(gridDuplicatas_, 1);
  // Fills the date, days and instalment boxes created above, so it has to follow them; the call
  // after it also needs the grid.
  ResetaPainelDuplicatas();
  MostraEdicaoDuplicatas(false);
  return w;
}

void TForm_Cadastro_NFe::CalculaValorLiquidoFatura() {
  // Leaving a box also fires while the note is only being browsed; without this test the field
  // would be written outside an edit.
  if (!Editando(cdsDados)) return;
  GravaCampo(cdsDados, "VALORLIQUIDOFATURA",
             Variant(calc::CalculaValorLiquidoFatura(ValorCampo(cdsDados, "VALORORIGINALFATURA"),
                                                     ValorCampo(cdsDados, "VALORDESCONTOFATURA"))));
}

void TForm_Cadastro_NFe::CapturarDadosFatura() {
  if (!Alterando) return;
  // Only an empty invoice number is filled from the note's; one already typed is kept. This comes
  // before the duplicates test, so the number may be filled even when the values are then refused.
  if (TextoCampo(cdsDados, "NUMEROFATURA").empty())
    GravaCampo(cdsDados, "NUMEROFATURA", Variant(TextoCampo(cdsDados, "NUMERONFE")));
  // Existing duplicates lock the invoice values, since their total was proposed from the net
  // value; they have to be deleted first.
  if (!cdsDuplicata.IsEmpty()) {
    API::Mensagem("Já existe duplicatas lançadas não é possível alterar valor da fatura!", TmAdvertencia);
    return;
  }
  const Currency total = ValorCampo(cdsDados, "TOTALNOTA");
  GravaCampo(cdsDados, "VALORORIGINALFATURA", Variant(total));
  // With the discount zeroed, net equals original: a note of 500.00 gives 500.00, 0.00 and 500.00.
  GravaCampo(cdsDados, "VALORDESCONTOFATURA", Variant(Currency()));
  GravaCampo(cdsDados, "VALORLIQUIDOFATURA", Variant(total));
}

void TForm_Cadastro_NFe::ExcluiFatura() {
  // An invoice that still has duplicates cannot be removed, so none is left without its invoice.
  if (!cdsDuplicata.IsEmpty()) {
    API::Mensagem("Existe(m) duplicata(s) lançada(s). Exclusão não permitida!", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja excluir a forma de pagamento selecionada?", TmConfirma)) return;
  // The fields are set to null and not to zero, which returns the note to having no invoice;
  // IncluiDuplicatas then refuses until the number and the original value are given again.
  for (const char* c : {"NUMEROFATURA", "VALORORIGINALFATURA", "VALORDESCONTOFATURA", "VALORLIQUIDOFATURA"})
    GravaCampo(cdsDados, c, Variant::Null());
}

// The same switch as for the payment lines: the parameters panel and the save and cancel buttons
// replace the browsing buttons, and the grid is locked meanwhile.
void TForm_Cadastro_NFe::MostraEdicaoDuplicatas(bool entrando) {
  pnDuplicatas_->setVisible(entrando);
  botoesDuplicata_->setVisible(!entrando);
  botoesDuplicataEdicao_->setVisible(entrando);
  gridDuplicatas_->setEnabled(!entrando);
}

// Restores the defaults: one instalment, 30 days, first due date today. The total is left alone
// because IncluiDuplicatas fills it on every opening.
void TForm_Cadastro_NFe::ResetaPainelDuplicatas() {
  edDiasDuplicata_->setText(QStringLiteral("30"));
  edParcelasDuplicata_->setText(QStringLiteral("1"));
  edVencimentoDuplicata_->setDate(QDate::currentDate());
}

void TForm_Cadastro_NFe::IncluiDuplicatas() {
  if (!Alterando) return;
  // MontaFaturamento keeps these two editors only as locals, so they are found by object name;
  // renaming them there would break this lookup.
  auto* numero = findChild<QLineEdit*>(QStringLiteral("edNumeroFatura"));
  auto* original = findChild<QLineEdit*>(QStringLiteral("edValorOriginalFatura"));
  // Clears the colour a previous refusal may have left, before the fields are tested again.
  for (auto* e : {numero, original}) e->setStyleSheet(QString());
  auto recusa = [](QLineEdit* e) {
    e->setStyleSheet(QStringLiteral("background-color: #ffc8c8;"));
    e->setFocus();
    API::Mensagem("Número da fatura inválido!", TmAviso);
  };
  if (TextoCampo(cdsDados, "NUMEROFATURA").empty()) return recusa(numero);
  // Null and zero are both refused, as either leaves nothing to split into instalments.
  if (cdsDados.FieldByName("VALORORIGINALFATURA").IsNull() || ValorCampo(cdsDados, "VALORORIGINALFATURA") == Currency())
    return recusa(original);
  MostraEdicaoDuplicatas(true);
  ResetaPainelDuplicatas();
  // Proposes the net value with two decimals. The user may change it, and GravaDuplicatas takes
  // the total from this text, not from the field.
  edValorTotalDuplicatas_->setText(QStr(ValorCampo(cdsDados, "VALORLIQUIDOFATURA").Formata(2)));
  edVencimentoDuplicata_->setFocus();
}

void TForm_Cadastro_NFe::CalcularDataDuplicata() {
  // Holds the proposed number of days and then receives the answer; cancelling the prompt leaves
  // the date as it was.
  QString dias = QStringLiteral("30");
  if (!qv::ui::service().input(QStringLiteral("Calcular Data"), QString::fromUtf8("Quant. dias acrescida ao 1º Vencimento"),
                               dias))
    return;
  bool ok = false;
  const int n = dias.trimmed().toInt(&ok);
  // The days are added to the date on screen, so repeated use accumulates: 10/03 plus 30 gives
  // 09/04, and 30 more gives 09/05. Text that is not a whole number adds nothing.
  edVencimentoDuplicata_->setDate(edVencimentoDuplicata_->date().addDays(ok ? n : 0));
}

// Generates all the instalments at once from the panel's parameters. Returns false, with the panel
// still open, when the number of instalments is missing or not positive.
bool TForm_Cadastro_NFe::GravaDuplicatas() {
  const int parcelas = edParcelasDuplicata_->text().trimmed().toInt();
  if (parcelas <= 0) {
    API::Mensagem("Número de parcela inválido!", TmAviso);
    return false;
  }
  const auto total = Currency::Parse(StdStr(edValorTotalDuplicatas_->text().trimmed()));
  // The note itself creates the rows. The panel is reset and closed only after this returns, so an
  // exception here leaves the typed values on screen. An empty days box is passed as 0.
  nota_->GeraDuplicatas(parcelas, qv::core::gui::DeQDate(edVencimentoDuplicata_->date()),
                 edDiasDuplicata_->text().trimmed().toInt(), total);
  ResetaPainelDuplicatas();
  MostraEdicaoDuplicatas(false);
  return true;
}

void TForm_Cadastro_NFe::CancelaDuplicatas() {
  // Opening the panel does not start a row in the dataset, so there is something to cancel only if
  // one was opened elsewhere.
  if (Editando(cdsDuplicata)) cdsDuplicata.Cancel();
  MostraEdicaoDuplicatas(false);
}

void TForm_Cadastro_NFe::ExcluiDuplicata() {
  if (cdsDuplicata.IsEmpty()) {
    API::Mensagem("Não existe duplicatas a serem excluídas!", TmAviso);
    return;
  }
  // Acts on the dataset's current row, the one selected in the grid.
  if (API::Mensagem("Deseja excluir a duplicata selecionada?", TmConfirma)) cdsDuplicata.Delete();
}

void TForm_Cadastro_NFe::ExcluiTodasDuplicatas() {
  if (cdsDuplicata.IsEmpty()) {
    API::Mensagem("Não existe duplicatas a serem excluídas!", TmAviso);
    return;
  }
  // Removes all rows in one step, after a single confirmation.
  if (API::Mensagem("Deseja excluir todas as duplicatas ?", TmConfirma)) cdsDuplicata.EmptyDataSet();
}

}  // namespace qv::nfe
