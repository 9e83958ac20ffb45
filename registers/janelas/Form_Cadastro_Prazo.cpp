/*
 * Builds and runs the window that registers payment terms. An observer on cdsDados reacts to field
 * changes and row moves: the payment form can fix the cash or credit type, and the type, the
 * number of instalments and the first-instalment rule decide which editors are shown. Before an
 * insert or update reaches the base class, a changed default flag is checked, and a refusal
 * cancels the save with an exception. The flag's value on opening is therefore recorded when a
 * record is inserted or edited. The search grid gets a readable default column, and an icon shows
 * worked dates for the chosen rule.
 */
#include "registers/janelas/Form_Cadastro_Prazo.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "registers/Prazo.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::Date;
using qv::data::DataSet;

namespace prazo_detail {

// Positions in linhas_ and rotulos_; the mostra array in AtualizaGrupoParcelas must keep the same
// order.
constexpr int kIntervalo = 0, kPrimeira = 1, kDiaMes = 2;

// A record is there to read: a stored row, or one being inserted.
bool TemRegistro(const DataSet& ds) {
  // The insert state is tested apart because a first record being typed may not yet count as a
  // row.
  return ds.Active() && (!ds.IsEmpty() || ds.State() == qv::data::DataSetState::dsInsert);
}

// Gives 0 for an absent field or when there is no record, so callers can read it at any time. The
// const_cast is needed to call FindField; nothing is written.
std::int64_t Inteiro(const DataSet& ds, const char* campo) {
  const auto* f = const_cast<DataSet&>(ds).FindField(campo);
  return f && TemRegistro(ds) ? f->AsInteger() : 0;
}

}  // namespace prazo_detail

using namespace prazo_detail;

// Re-evaluates the page when one of the fields the rules read changes.
class TForm_Cadastro_Prazo::Observador : public qv::data::DataSetObserver {
 public:
  // Holds a plain reference: the window owns the observer and unregisters it in its destructor.
  explicit Observador(TForm_Cadastro_Prazo& j) : j_(j) {}
  void RecordChanged(DataSet& ds, int campo) override {
    // An index that names no field is ignored before it is used to fetch the name.
    if (campo < 0 || campo >= ds.FieldCount()) return;
    const std::string& nome = ds.Fields(campo).FieldName();
    // A change of payment form may also write AVISTAAPRAZO; the other fields affect only what is
    // shown.
    if (nome == "CODFORMAPAGAMENTO") j_.FormaPagamentoMudou();
    else if (nome == "AVISTAAPRAZO" || nome == "PARCELASPERMITIDAS" || nome == "PREVISAOPRIMEIRA")
      j_.AtualizaGrupoParcelas();
  }
  // A refreshed dataset or a move to another row recalculates the visible editors and writes no
  // field.
  void DataSetChanged(DataSet&) override { j_.AtualizaGrupoParcelas(); }
  void Scrolled(DataSet&) override { j_.AtualizaGrupoParcelas(); }

 private:
  TForm_Cadastro_Prazo& j_;
};

TForm_Cadastro_Prazo::TForm_Cadastro_Prazo(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Prazo"));
  setWindowTitle(QStringLiteral("Cadastro de Prazos"));
  NomeClasse = "TPrazo";
  SetExibePesquisa(true);

  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código interno", false},
                                     {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                     {"DESCRICAO", qv::core::ftString, 60, "Descrição"},
                                     {"PADRAO", qv::core::ftString, 1, "Padrão", false}});
  // "S" reads "SIM", anything else "NÃO"; filled after each search, never selected.
  cdsPesquisa.Close();
  // Kept apart from PADRAO, which holds the stored flag. The dataset is closed before the field is
  // added and then created again with it.
  cdsPesquisa.AddFieldDef("PADRAOTEXTO", qv::core::ftString, 3).Kind = qv::data::FieldKind::Calculated;
  cdsPesquisa.CreateDataSet();
  // Captions and visibility are set for the recreated fields. PADRAO and PADRAOTEXTO share a
  // caption, but only the text one is shown.
  for (auto [campo, legenda, visivel] : {std::tuple{"CODIGO", "Código interno", false}, {"CODIGOEXTERNO", "Código", true},
                                         {"DESCRICAO", "Descrição", true}, {"PADRAO", "Padrão", false},
                                         {"PADRAOTEXTO", "Padrão", true}}) {
    cdsPesquisa.FieldByName(campo).DisplayLabel = legenda;
    cdsPesquisa.FieldByName(campo).Visible = visivel;
  }

  // The codes of these two lists are the values the rules test: 1 in AVISTAAPRAZO means credit,
  // and PREVISAOPRIMEIRA selects between days after issue (0) and a fixed day of the month (1).
  janelas::Lista(cdsTipoPagamento, {{0, "À Vista"}, {1, "A Prazo"}});
  janelas::Lista(cdsPrevisaoPrimeira, {{0, "A partir data emissão"}, {1, "Dia do mês específico fixo"}});
  // Created empty so the lookup can be bound to it; the ComboGrid call at the end of the
  // constructor supplies the rows.
  cdsFormaPagamento.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsFormaPagamento.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  cdsFormaPagamento.CreateDataSet();

  using namespace qv::core::gui;
  auto* layout = new QVBoxLayout(PaginaDados());
  auto* form = new QFormLayout;
  layout->addLayout(form);
  auto* codigo = new DbEdit;
  codigo->setObjectName(QStringLiteral("edtCodigo"));
  codigo->setReadOnly(true);
  codigo->SetDataBinding(&cdsDados, "CODIGOEXTERNO");
  auto* descricao = new DbEdit;
  descricao->setObjectName(QStringLiteral("edtDescricaoPrazo"));
  descricao->SetDataBinding(&cdsDados, "DESCRICAO");
  descricao_ = descricao;
  auto* forma = new DbLookupCombo;
  forma->setObjectName(QStringLiteral("lcbFormaPagamentoPrazo"));
  forma->SetLookup(&cdsFormaPagamento, "CODIGO", "DESCRICAO");
  forma->SetDataBinding(&cdsDados, "CODFORMAPAGAMENTO");
  auto* tipo = new DbLookupCombo;
  tipo->setObjectName(QStringLiteral("rgAvistaAprazo"));
  tipo->SetLookup(&cdsTipoPagamento, "CODIGO", "DESCRICAO");
  tipo->SetDataBinding(&cdsDados, "AVISTAAPRAZO");
  tipoPagamento_ = tipo;
  auto* padrao = new DbCheckBox(QStringLiteral("Usar como padrão do Sistema"));
  padrao->setObjectName(QStringLiteral("cbPadrao"));
  padrao->SetDataBinding(&cdsDados, "PADRAO");
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Descrição"), descricao);
  form->addRow(QStringLiteral("Forma de Pagamento"), forma);
  form->addRow(QStringLiteral("Tipo Pagamento"), tipo);
  // The label exists only after addRow; it is kept so that it can be hidden together with its
  // editor.
  rotuloTipoPagamento_ = form->labelForField(tipo);
  form->addRow(QString(), padrao);

  grupoParcelas_ = new QGroupBox(QStringLiteral("Parcelas"));
  grupoParcelas_->setObjectName(QStringLiteral("gbParcelas"));
  auto* gform = new QFormLayout(grupoParcelas_);
  auto* previsao = new DbLookupCombo;
  previsao->setObjectName(QStringLiteral("lcbPrevisaoPrimeiraParcelaPrazo"));
  previsao->SetLookup(&cdsPrevisaoPrimeira, "CODIGO", "DESCRICAO");
  previsao->SetDataBinding(&cdsDados, "PREVISAOPRIMEIRA");
  imgPrevisao_ = new QLabel;
  imgPrevisao_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(18, 18));
  imgPrevisao_->setObjectName(QStringLiteral("imgPrevisaoPrimeiraParcela"));
  // With tracking on, move events arrive without a button pressed; eventFilter uses them to
  // refresh the tooltip.
  imgPrevisao_->setMouseTracking(true);
  imgPrevisao_->installEventFilter(this);
  auto* linhaPrevisao = new QHBoxLayout;
  linhaPrevisao->addWidget(previsao, 1);
  linhaPrevisao->addWidget(imgPrevisao_);
  gform->addRow(QStringLiteral("Previsão Primeira Parcela"), linhaPrevisao);
  // Creates a bound number editor and adds its row to the instalments group. The editor is
  // returned so that rows which come and go can be kept in linhas_.
  auto numero = [&](const char* nome, const char* campo, const char* legenda, const char* dica) {
    auto* e = new DbNumberEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataBinding(&cdsDados, campo);
    e->setToolTip(QString::fromUtf8(dica));
    gform->addRow(QString::fromUtf8(legenda), e);
    return e;
  };
  // The result is not kept, because this row stays visible whenever the group is.
  numero("edtQuatParcelasPrazo", "PARCELASPERMITIDAS", "Qtde. Parcelas", "Quantidade de parcelas permitidas pelo prazo.");
  linhas_[kDiaMes] = numero("edtDiaMesEspecifico", "DIAMESPESPECIFICO", "Dia do Mês Específico",
                            "Dia específico do mês para a previsão da primeira parcela.");
  linhas_[kPrimeira] = numero("edtDiasPrimeira", "DIASPRIMEIRA", "Dias (Primeira)",
                              "Dia a ser somado na data emissão para a previsão da primeira parcela.");
  linhas_[kIntervalo] = numero("edtDiasPrazo", "DIASPRAZO", "Dias (Intervalo)", "Intervalo de dias entre parcelas.");
  // Done after the rows are added, since a label can be found only for an editor already in the
  // form. Each label gets the index of its editor.
  for (int i = 0; i < 3; ++i) rotulos_[i] = gform->labelForField(linhas_[i]);
  grupoParcelas_->hide();
  layout->addWidget(grupoParcelas_);

  auto* obs = new DbMemo;
  obs->setObjectName(QStringLiteral("mmObservacao"));
  obs->SetDataBinding(&cdsDados, "OBSERVACAO");
  auto* fobs = new QFormLayout;
  fobs->addRow(QStringLiteral("Observação"), obs);
  layout->addLayout(fobs, 1);

  // Registered once the widgets exist: the callbacks use the group, its rows and labels, and would
  // meet unset pointers earlier.
  observador_ = std::make_unique<Observador>(*this);
  cdsDados.AddObserver(observador_.get());
  ComboGrid("TFormaPagamento", cdsFormaPagamento, Variant(), "");
}

TForm_Cadastro_Prazo::~TForm_Cadastro_Prazo() {
  // The observer leaves the dataset before it is destroyed. The editors are detached here too,
  // because child widgets are deleted by QWidget's destructor, after the members of this class are
  // gone.
  cdsDados.RemoveObserver(observador_.get());
  qv::core::gui::DesligaEditores(this);
}

// The base runs first, then the defaults are set. padraoAberto_ starts equal to PADRAO, so a new
// term left unmarked raises no question on saving.
void TForm_Cadastro_Prazo::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  padraoAberto_ = "N";
  cdsDados.FieldByName("PADRAO").SetAsString("N");
  // Form 4 is a credit form, so FormaPagamentoMudou sets AVISTAAPRAZO to 1 and the instalments
  // group appears. With one instalment and rule 0, it shows the quantity and "Dias (Primeira)".
  cdsDados.FieldByName("CODFORMAPAGAMENTO").SetValue(Variant(4));
  cdsDados.FieldByName("PARCELASPERMITIDAS").SetValue(Variant(1));
  cdsDados.FieldByName("PREVISAOPRIMEIRA").SetValue(Variant(0));
}

bool TForm_Cadastro_Prazo::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  // Remembers the flag as it was opened, with null or any other value read as "N". An insertion
  // keeps the "N" set by Inserindo.
  if (!Incluindo) padraoAberto_ = cdsDados.FieldByName("PADRAO").AsString() == "S" ? "S" : "N";
  // Called directly so that the page fits the record just opened, even if no field changes.
  FormaPagamentoMudou();
  descricao_->setFocus();
  return r;
}

// Derives the cash or credit type from the payment form, then refreshes the instalments group.
// Without a record it does nothing.
void TForm_Cadastro_Prazo::FormaPagamentoMudou() {
  if (!TemRegistro(cdsDados)) return;
  const auto forma = Inteiro(cdsDados, "CODFORMAPAGAMENTO");
  // Forms 1 and 3 give type 0, forms 2, 4 and 5 give type 1; any other code, or none, leaves
  // AVISTAAPRAZO as it is.
  const bool aVista = forma == 1 || forma == 3, aPrazo = forma == 2 || forma == 4 || forma == 5;
  if (aVista || aPrazo) {
    const auto* f = cdsDados.FindField("AVISTAAPRAZO");
    // Writes only on a difference, so an unchanged type does not raise another field change. Null
    // is tested apart since it could read as 0: form 1 with a null type still gets an explicit 0.
    if (f && (f->IsNull() || f->AsInteger() != (aPrazo ? 1 : 0)))
      cdsDados.FieldByName("AVISTAAPRAZO").SetValue(Variant(aPrazo ? 1 : 0));
    tipoPagamento_->hide();
    rotuloTipoPagamento_->hide();
  }
  AtualizaGrupoParcelas();
}

// Only shows and hides widgets, so the observer can call it on any event without changing the
// record.
void TForm_Cadastro_Prazo::AtualizaGrupoParcelas() {
  const bool ativo = TemRegistro(cdsDados);
  // Form 2 is a credit form but has no instalments to set, so its group stays hidden even though
  // the type is 1.
  grupoParcelas_->setVisible(ativo && Inteiro(cdsDados, "AVISTAAPRAZO") == 1 &&
                             Inteiro(cdsDados, "CODFORMAPAGAMENTO") != 2);
  const auto regra = Inteiro(cdsDados, "PREVISAOPRIMEIRA");
  // In the order of kIntervalo, kPrimeira, kDiaMes. An interval needs at least two instalments:
  // with 1 instalment and rule 1, just the day of the month is shown; with 3 and rule 0, the
  // interval and the first days.
  const bool mostra[3] = {Inteiro(cdsDados, "PARCELASPERMITIDAS") > 1, regra == 0, regra == 1};
  for (int i = 0; i < 3; ++i) {
    linhas_[i]->setVisible(mostra[i]);
    rotulos_[i]->setVisible(mostra[i]);
  }
}

// Guards a change of the default flag before saving. Marking is refused while another default
// exists, and unmarking needs a confirmation. A normal return lets the save go on; SilentAbort
// cancels it.
void TForm_Cadastro_Prazo::ConfirmaPadrao() {
  const std::string padrao = cdsDados.FieldByName("PADRAO").AsString() == "S" ? "S" : "N";
  // An unchanged flag asks nothing: a term opened as default and saved as default passes straight
  // through.
  if (padrao == padraoAberto_) return;
  if (padrao == "S") {
    TPrazo prazo;
    // The search for another default works from the values on the page, including a form or type
    // not yet saved.
    prazo.ClientDatasetToObjeto(cdsDados);
    // Holds the description shown in the message; an empty text means no other default was found.
    const std::string outro = prazo.OutroPrazoPadrao();
    if (outro.empty()) return;
    qv::core::gui::API::Mensagem(
        "Já existe um prazo marcado como padrão para essa forma e tipo de pagamento \n"
        "Favor desmarcar a opção do prazo abaixo:\nDescrição: " + outro,
        qv::core::TmAviso);
    // An exception, not a return: the callers would otherwise carry on into the base class and
    // save.
    throw qv::core::SilentAbort();
  }
  if (!qv::core::gui::API::Mensagem("Deseja realmente desmarcar padrão para este prazo ?", qv::core::TmConfirma))
    throw qv::core::SilentAbort();
}

// The check must come before the base call, which does the insertion; its exception skips that
// call.
void TForm_Cadastro_Prazo::InsereItem() {
  ConfirmaPadrao();
  TForm_heranca_cadastro_Ribbon::InsereItem();
}

void TForm_Cadastro_Prazo::AlteraItem() {
  ConfirmaPadrao();
  TForm_heranca_cadastro_Ribbon::AlteraItem();
}

// Fills PADRAOTEXTO row by row after a search. The controls are disabled meanwhile so the grid
// does not follow the cursor, and the selected row is restored at the end.
void TForm_Cadastro_Prazo::AposPesquisar() {
  // With no rows there is no position to keep and nothing to fill.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const int posicao = cdsPesquisa.RecNo();
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("PADRAOTEXTO").SetAsString(cdsPesquisa.FieldByName("PADRAO").AsString() == "S" ? "SIM"
                                                                                                             : "NÃO");
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // The loop leaves the cursor past the last row, so the position saved before it is put back.
  cdsPesquisa.SetRecNo(posicao);
  Grid()->resizeColumnsToContents();
}

// Builds the help text from a rule and a day passed in, reading no field. Rule 0 adds 15 days for
// the first date and 30 more for each next one: from 10 March it gives 25 March, 24 April and 24
// May. Any other rule gets the fixed-day text.
std::string TForm_Cadastro_Prazo::HintPrevisaoPrimeira(int regra, const Date& hoje) {
  if (regra == 0)
    return " A data da primeira parcela será dada pela data de emissão do documento + \"Dias primeira\"\n"
           " e as próximas parcelas a quantidade de dias (intervalo). \n"
           " Exemplo: Com 3 parcelas, documento emitido dia " + hoje.ToString() + " com \n"
           " 15 \"Dias primeira\" e com  30 \"Dias (Intervalo)\" gerará então a data da \n"
           " primeira parcela " + hoje.AddDias(15).ToString() + " e a data das próximas serão " +
           hoje.AddDias(45).ToString() + ", " + hoje.AddDias(75).ToString() + ".";
  const Date quinto(hoje.Ano(), hoje.Mes(), 5);
  // From the 5th onwards the first date moves to the next month. On 3 March the example gives 5
  // March, 20 March and 4 April; on 5 March it gives 5 April, 20 April and 5 May.
  const Date d = hoje.Dia() >= 5 ? quinto.AddMeses(1) : quinto;
  return " A data da primeira parcela será pelo dia do mês corrente especificado pelo cliente no campo "
         "\"Dia do Mês Específico\"\n"
         " e as próximas parcelas a quantidade de dias (intervalo). \n"
         " Exemplo: Quantidade de parcelas 3 com documento emitido dia " + hoje.ToString() +
         " com 5 \"Dia do Mês Específico\" e 15 \"Dias (Intervalo)\" com o valor de 15 \n"
         " então a data da primeira parcela será " + d.ToString() + " e a data das próximas serão " +
         d.AddDias(15).ToString() + ", " + d.AddDias(30).ToString() + ".\n"
         " Obs: caso o dia do mês for menor que o dia da data de emissão, a primeira parcela será iniciada no dia do "
         "mês seguinte. ";
}

bool TForm_Cadastro_Prazo::eventFilter(QObject* alvo, QEvent* e) {
  // The text is rebuilt as the pointer enters or moves, so it follows the rule now chosen and
  // today's date. Inteiro returns 64 bits, hence the narrowing to the int the hint takes.
  if (alvo == imgPrevisao_ && (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter))
    imgPrevisao_->setToolTip(QString::fromStdString(
        HintPrevisaoPrimeira(qv::text::Estreito<int>(Inteiro(cdsDados, "PREVISAOPRIMEIRA"), "PREVISAOPRIMEIRA"), Date::Hoje())));
  // The event is not consumed here; the base class still decides what becomes of it.
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

}  // namespace qv::registers
