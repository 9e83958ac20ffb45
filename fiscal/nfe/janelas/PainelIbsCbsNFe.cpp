/*
 * Builds two pages of the NF-e window for the IBS and CBS taxes: one for the current item, with
 * its codes and calculated figures, and one for the note, with its credit or debit type and
 * government purchase data. Editors are bound straight to the window's datasets, and both pages
 * watch those datasets to refresh what depends on the current record. On the item page, the CST
 * and the document model filter the classifications on offer, and picking a code adjusts the other
 * one and calls the window's ICMS validation. Each page registers as an observer at the end of its
 * construction and must unregister before it goes.
 */
#include "fiscal/nfe/janelas/PainelIbsCbsNFe.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <tuple>

#include "app/sessao/ListasIbsCbs.h"
#include "core/gui/EditoresDados.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "platform/data/DataSetVivo.h"
#include "platform/text/DocumentosCClassTrib.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace detail_painelibscbs {

// A missing field, a closed dataset and a blank value all give an empty string, so callers need
// only one test. Surrounding spaces are trimmed, which lets codes be compared and located.
std::string Texto(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && ds.Active() ? std::string(qv::text::Apara(f->AsString())) : std::string();
}

// Binds a combo to a field and offers the rows of a list. The list needs a TEXTO field for the
// caption besides the key field named by the caller.
DbLookupCombo* Combo(const char* nome, DataSet& dados, const char* campo, DataSet& lista, const char* chave) {
  auto* c = EditorLigado<DbLookupCombo>(nome, dados, campo);
  // A long classification must not widen the window past the screen.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(24);
  c->SetLookup(&lista, chave, "TEXTO");
  return c;
}

// A short list of codes and their captions, as the layout numbers them.
void Lista(DataSet& ds, std::initializer_list<std::pair<int, const char*>> linhas) {
  using enum qv::data::TFieldType;
  // Closing and clearing the definitions first lets the same dataset be filled again from nothing.
  ds.Close();
  ds.ClearFieldDefs();
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("TEXTO", ftString, 120);
  ds.CreateDataSet();
  for (const auto& [codigo, texto] : linhas) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(Variant(std::int64_t{codigo}));
    ds.FieldByName("TEXTO").SetAsString(texto);
    ds.Post();
  }
  ds.First();
}

// The note's page: its lists live as long as the page.
class PaginaNota : public QWidget, private qv::data::DataSetObserver {
 public:
  // The four lists are filled before the combos that look them up are made. Observing starts last,
  // because Atualiza touches the caption and both type combos.
  PaginaNota(TForm_Cadastro_NFe& j, QWidget* parent) : QWidget(parent), j_(j) {
    setObjectName(QStringLiteral("tsIbsCbsNota"));
    // tpNFCredito and tpNFDebito (B25.1, B25.2), tpEnteGov and tpOperGov (B31 to B34) of the layout.
    Lista(credito_, {{1, "01 - Multa e juros"},
                     {2, "02 - Apropriação de crédito presumido de IBS sobre o saldo devedor na ZFM"},
                     {3, "03 - Retorno por recusa na entrega ou destinatário não localizado"},
                     {4, "04 - Redução de valores"}});
    Lista(debito_, {{1, "01 - Transferência de créditos para cooperativas"},
                    {2, "02 - Anulação de crédito por saídas imunes/isentas"},
                    {3, "03 - Débitos de notas fiscais não processadas na apuração"},
                    {4, "04 - Multa e juros"},
                    {5, "05 - Transferência de crédito na sucessão"},
                    {6, "06 - Pagamento antecipado"},
                    {7, "07 - Perda em estoque"},
                    {8, "08 - Desenquadramento do Simples Nacional"}});
    Lista(entes_, {{0, "Não é compra governamental"}, {1, "1 - União"}, {2, "2 - Estado"}, {3, "3 - Distrito Federal"},
                   {4, "4 - Município"}});
    Lista(operacoes_, {{1, "1 - Fornecimento"}, {2, "2 - Recebimento do pagamento"}});
    auto* v = new QVBoxLayout(this);
    auto* notas = new QGroupBox(QStringLiteral("Nota de crédito ou de débito do IBS e da CBS"), this);
    auto* f = new QFormLayout(notas);
    finalidade_ = new QLabel(notas);
    finalidade_->setObjectName(QStringLiteral("lblFinalidadeIbsCbs"));
    f->addRow(QStringLiteral("Finalidade"), finalidade_);
    tipoCredito_ = Combo("lcbTipoNotaCredito", j_.cdsDados, "TIPONOTACREDITO", credito_, "CODIGO");
    tipoDebito_ = Combo("lcbTipoNotaDebito", j_.cdsDados, "TIPONOTADEBITO", debito_, "CODIGO");
    f->addRow(QStringLiteral("Tipo da nota de crédito"), tipoCredito_);
    f->addRow(QStringLiteral("Tipo da nota de débito"), tipoDebito_);
    v->addWidget(notas);
    auto* governo = new QGroupBox(QStringLiteral("Compra governamental (art. 473 da LC 214/2025)"), this);
    auto* g = new QFormLayout(governo);
    g->addRow(QStringLiteral("Ente comprador"), Combo("lcbEnteGovernamental", j_.cdsDados, "ENTEGOVERNAMENTAL", entes_, "CODIGO"));
    g->addRow(QStringLiteral("% Redutor"),
              EditorLigado<DbNumberEdit>("edPercRedutorCompraGov", j_.cdsDados, "PERCREDUTORCOMPRAGOV"));
    g->addRow(QStringLiteral("Operação"),
              Combo("lcbOperacaoGovernamental", j_.cdsDados, "OPERACAOGOVERNAMENTAL", operacoes_, "CODIGO"));
    v->addWidget(governo);
    v->addStretch(1);
    j_.cdsDados.AddObserver(this);
    Atualiza();
  }
  // The dataset belongs to the window, not to this page; left registered, it would go on notifying
  // an object that no longer exists.
  ~PaginaNota() override { qv::data::SoltaObservador(j_.cdsDados, *this); }

 private:
  // A reload, a changed field and a move to another record may each bring a different purpose, so
  // all three lead to the same refresh.
  void DataSetChanged(DataSet&) override { Atualiza(); }
  void RecordChanged(DataSet&, int) override { Atualiza(); }
  void Scrolled(DataSet&) override { Atualiza(); }
  void Atualiza() {
    const auto* f = j_.cdsDados.Active() ? j_.cdsDados.FindField("FINALIDADENOTA") : nullptr;
    // A closed dataset, a missing field and a null all count as 0, which shows an empty caption
    // and disables both type combos.
    const auto fin = f && !f->IsNull() ? f->AsInteger() : 0;
    static const char* const kFinalidades[] = {"", "1 - NF-e normal", "2 - NF-e complementar", "3 - NF-e de ajuste",
                                               "4 - Devolução de mercadoria", "5 - Nota de crédito", "6 - Nota de débito"};
    // The range is tested before indexing; a purpose outside 0 to 6 shows nothing.
    finalidade_->setText(QString::fromUtf8(fin >= 0 && fin <= 6 ? kFinalidades[fin] : ""));
    // Only one type can apply: purpose 5 opens the credit list, purpose 6 the debit list, and any
    // other closes both. Disabling a combo does not clear the value already stored in its field.
    tipoCredito_->setEnabled(fin == 5);
    tipoDebito_->setEnabled(fin == 6);
  }

  TForm_Cadastro_NFe& j_;
  DataSet credito_, debito_, entes_, operacoes_;
  QLabel* finalidade_ = nullptr;
  QComboBox* tipoCredito_ = nullptr;
  QComboBox* tipoDebito_ = nullptr;
};

}  // namespace detail_painelibscbs

using namespace detail_painelibscbs;

TPainelIbsCbsNFe::TPainelIbsCbsNFe(TForm_Cadastro_NFe& janela, QWidget* parent) : QWidget(parent), j_(janela) {
  setObjectName(QStringLiteral("tsIbsCbsItem"));
  // Loads the codes for both document models; Atualiza later narrows the classifications to the
  // model of the open note.
  qv::app::CarregaListasIbsCbs(cdsCst, cdsClassificacao, {"NFe", "NFCe"});
  auto& itens = j_.cdsItens;
  // The page scrolls as the item's taxes page does: the item's tabs then ask no more height than the
  // list of items leaves them on a screen of 640 lines.
  auto* rolagem = new QScrollArea(this);
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* corpo = new QWidget;
  rolagem->setWidget(corpo);
  auto* externo = new QVBoxLayout(this);
  externo->setContentsMargins(0, 0, 0, 0);
  externo->addWidget(rolagem);
  auto* v = new QVBoxLayout(corpo);
  auto* codigos = new QGridLayout;
  auto* cst = Combo("lcbCstIbsCbsItem", itens, "CSTIBSCBS", cdsCst, "CST");
  auto* classe = Combo("lcbClassificacaoIbsCbsItem", itens, "CCLASSTRIB", cdsClassificacao, "CCLASSTRIB");
  codigos->addWidget(new QLabel(QStringLiteral("CST IBS/CBS")), 0, 0);
  codigos->addWidget(cst, 0, 1);
  codigos->addWidget(new QLabel(QStringLiteral("Classificação")), 0, 2);
  codigos->addWidget(classe, 0, 3);
  codigos->setColumnStretch(1, 1);
  codigos->setColumnStretch(3, 2);
  v->addLayout(codigos);
  descricao_ = new QLabel(corpo);
  descricao_->setObjectName(QStringLiteral("lblClassificacaoIbsCbsItem"));
  descricao_->setWordWrap(true);
  v->addWidget(descricao_);
  // The kernel's figures, read-only: each part's rate, reduction, effective rate and value.
  auto* g = new QGridLayout;
  // Places one read-only figure in the grid and names its editor after the field, so VALORCBS
  // becomes edVALORCBS. It captures the constructor's locals by reference, so it must not be kept
  // beyond it.
  const auto mostra = [&](const char* campo, int linha, int coluna) {
    auto* e = EditorLigado<DbNumberEdit>((std::string("ed") + campo).c_str(), itens, campo);
    qv::core::gui::SoLeitura(e, QStringLiteral("Calculado pela tabela de alíquotas e pela classificação"));
    e->setAlignment(Qt::AlignRight);
    g->addWidget(e, linha, coluna);
  };
  // Row 0 holds the captions; each block below advances this counter before placing its widgets.
  int linha = 0;
  // The captions over their columns.
  {
    int c = 1;
    for (const char* titulo : {"Alíquota", "% Redução", "Alíq. Efetiva", "Valor"})
      g->addWidget(new QLabel(QString::fromUtf8(titulo)), 0, c++);
  }
  for (const auto& [rotulo, aliquota, reducao, efetiva, valor] :
       {std::tuple{"IBS estadual", "ALIQUOTAIBSUF", "PERCREDUCAOIBSUF", "ALIQUOTAEFETIVAIBSUF", "VALORIBSUF"},
        std::tuple{"IBS municipal", "ALIQUOTAIBSMUN", "PERCREDUCAOIBSMUN", "ALIQUOTAEFETIVAIBSMUN", "VALORIBSMUN"},
        std::tuple{"CBS", "ALIQUOTACBS", "PERCREDUCAOCBS", "ALIQUOTAEFETIVACBS", "VALORCBS"}}) {
    ++linha;
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, 0);
    mostra(aliquota, linha, 1);
    mostra(reducao, linha, 2);
    mostra(efetiva, linha, 3);
    mostra(valor, linha, 4);
  }
  // A Simples Nacional company's taxes inside the DAS: the shares of its effective rate on the item's
  // revenue, by the item's activity in the Simples' annexes.
  for (const auto& [rotulo, aliquota, valor] : {std::tuple{"IBS no DAS", "PERCIBSSN", "VALORIBSSN"},
                                                std::tuple{"CBS no DAS", "PERCCBSSN", "VALORCBSSN"}}) {
    ++linha;
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, 0);
    mostra(aliquota, linha, 1);
    mostra(valor, linha, 4);
  }
  {
    auto* atividade = EditorLigado<DbEdit>("edCATIVSN", itens, "CATIVSN");
    qv::core::gui::SoLeitura(atividade, QStringLiteral("A atividade do produto no Simples Nacional (cadastro do produto)"));
    // The counter stands at 5 here, the CBS row of the DAS pair, so this goes on row 4, beside the
    // IBS one. Columns 2 and 3 are free there because the loop fills only 0, 1 and 4.
    g->addWidget(new QLabel(QStringLiteral("Atividade")), linha - 1, 2);
    g->addWidget(atividade, linha - 1, 3);
  }
  ++linha;
  g->addWidget(new QLabel(QStringLiteral("Base IBS/CBS")), linha, 0);
  mostra("VALORBCIBSCBS", linha, 1);
  g->addWidget(new QLabel(QStringLiteral("Imposto Seletivo")), linha, 2);
  mostra("ALIQUOTAIS", linha, 3);
  mostra("VALORIS", linha, 4);
  ++linha;
  g->addWidget(new QLabel(QStringLiteral("Total do item com IBS, CBS e IS")), linha, 0, 1, 3);
  mostra("VALORITEM", linha, 4);
  for (int c = 1; c <= 4; ++c) g->setColumnStretch(c, 1);
  v->addLayout(g);
  v->addStretch(1);
  // The activated signal comes only from a choice made by the user, so moving between items does
  // not run Escolheu and rewrite their codes.
  connect(cst, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { Escolheu(true); }); });
  connect(classe, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { Escolheu(false); }); });
  // Registered after every widget exists, since Atualiza writes to the description. The items
  // bring the codes and the header brings the document model.
  itens.AddObserver(this);
  j_.cdsDados.AddObserver(this);
  Atualiza();
}

TPainelIbsCbsNFe::~TPainelIbsCbsNFe() {
  // Matches the two registrations of the constructor; each dataset has to be released separately.
  qv::data::SoltaObservador(j_.cdsItens, *this);
  qv::data::SoltaObservador(j_.cdsDados, *this);
}

QWidget* TPainelIbsCbsNFe::MontaPaginaNota(TForm_Cadastro_NFe& janela, QWidget* parent) {
  // The page is handed over to the given parent, which deletes it by Qt's ownership rules.
  return new PaginaNota(janela, parent);
}

void TPainelIbsCbsNFe::Atualiza() {
  // A notification that arrives while a refresh is running is ignored, so the refresh cannot call
  // itself.
  if (atualizando_) return;
  atualizando_ = true;
  const std::string cst = Texto(j_.cdsItens, "CSTIBSCBS");
  const auto* modelo = j_.cdsDados.Active() ? j_.cdsDados.FindField("MODELONOTA") : nullptr;
  // Model 65 selects NFCe; any other model, a null one or a closed dataset is treated as NFe.
  const std::string documento = modelo && !modelo->IsNull() && modelo->AsInteger() == 65 ? "NFCe" : "NFe";
  // Filtered again only when the CST or the model changed: the item's other fields change on every key.
  if (const std::string filtro = cst + "/" + documento; filtro != filtro_) {
    filtro_ = filtro;
    // The values are captured by copy because the dataset keeps the filter and applies it after
    // this method has returned.
    cdsClassificacao.SetFilter([cst, documento](const qv::data::Registro& r) {
      return r["CST"].AsString() == cst && qv::text::ClassificacaoPermiteDocumento(r["DOCUMENTOS"].AsString(), documento);
    });
    cdsClassificacao.SetFiltered(true);
  }
  QString texto;
  // The search runs on the filtered list, so a classification that does not belong to the item's
  // CST leaves the description empty. When found, its record becomes the current one, which the
  // next calls read.
  if (const std::string classe = Texto(j_.cdsItens, "CCLASSTRIB");
      !classe.empty() && cdsClassificacao.Locate("CCLASSTRIB", {Variant(classe)})) {
    texto = QString::fromStdString(Texto(cdsClassificacao, "DESCRICAO"));
    // The reductions go on a second line, added only when the classification has any.
    if (const std::string r = qv::app::ReducoesDaClassificacao(cdsClassificacao); !r.empty())
      texto += QStringLiteral("\n") + QString::fromStdString(r);
  }
  descricao_->setText(texto);
  atualizando_ = false;
}

// Runs after the user picks a code; the flag is true for the CST combo and false for the
// classification one. Outside edit or insert nothing is changed.
void TPainelIbsCbsNFe::Escolheu(bool cst) {
  auto& itens = j_.cdsItens;
  const auto estado = itens.State();
  if (estado != DataSetState::dsEdit && estado != DataSetState::dsInsert) return;
  if (cst) {
    // The classification follows its CST: the CST's only one, or none for the user to pick.
    Atualiza();
    const std::string classe = Texto(itens, "CCLASSTRIB");
    // A classification still valid under the new CST is kept. Otherwise, one remaining row is
    // taken as the answer, while none or several leave the field null: with three candidates the
    // user has to choose.
    if (classe.empty() || !cdsClassificacao.Locate("CCLASSTRIB", {Variant(classe)}))
      itens.FieldByName("CCLASSTRIB")
          .SetValue(cdsClassificacao.RecordCount() == 1 ? cdsClassificacao.FieldByName("CCLASSTRIB").Value()
                                                       : Variant::Null());
  }
  // Called once both codes are settled, whichever combo was used; the refresh after it shows the
  // description of the final classification.
  j_.ValidaInformacoesIcms();
  Atualiza();
}

}  // namespace qv::nfe
