/*
 * Ties one data row to a vehicle and a supplier for the register windows built on this base. A
 * typed code or a button press runs a look-up, and the chosen record's key, code and texts go into
 * cdsDados through Grava, which puts the row in edit when needed. A derived window places the rows
 * built by LinhaPlaca, LinhaFornecedor and FiltroPeriodo; the last two are optional, and the code
 * that uses their editors tests for them. Before a save, PodeGravar can stop it, and before a
 * search the period on screen becomes a filter.
 */
#include "fleet/janelas/Form_LancamentoVeiculo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "fleet/records/LancamentosVeiculo.h"
#include "fleet/records/Veiculo.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"

namespace qv::frota {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// The place after the first digit takes a letter or a digit, so both ABC-1234 and ABC-1D23 can be
// typed.
constexpr const char* kMascaraPlacaMercosul = "LLL-9A99;1";

// The plate as typed in its mask: empty when only the mask's dash is left.
std::string PlacaDigitada(const QString& texto) {
  // The mask's blanks go before the comparison: "___-____" becomes "-" and so empty, while
  // "abc-1d23" becomes "ABC-1D23", the form given to the PLACA filter.
  std::string p = qv::text::Maiusculas(texto.trimmed().remove(QLatin1Char('_')).toStdString());
  return p == "-" ? std::string() : p;
}

}  // namespace

TForm_LancamentoVeiculo::TForm_LancamentoVeiculo(QWidget* parent, const char* classe,
                                                 PlacaDesconhecida placaDesconhecida, CamposVeiculo campos)
    : TForm_heranca_cadastro_Ribbon(parent), placaDesconhecida_(placaDesconhecida), campos_(campos) {
  // Qt deletes the window when it closes, so it must be created with new, and a pointer kept to it
  // dangles after that.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = classe;
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
}

// Text that is empty, not a number or too long for 64 bits gives 0, which callers pass on as no
// code.
std::int64_t TForm_LancamentoVeiculo::CodigoDigitado(const QString& texto) {
  bool ok = false;
  const auto n = texto.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

// A closed dataset or a field the record lacks is skipped without error. PesquisaVeiculo relies on
// this to offer the km fields to records that do not have them. A row being inserted is already
// writable and stays in that state.
void TForm_LancamentoVeiculo::Grava(const char* campo, const Variant& valor) {
  if (!cdsDados.Active()) return;
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  if (auto* f = cdsDados.FindField(campo)) f->SetValue(valor);
}

// The widgets have no parent until the caller puts the returned layout into a page, so the result
// must not be dropped.
QLayout* TForm_LancamentoVeiculo::LinhaPlaca() {
  edtPlaca = EditorLigado<DbEdit>("edtPlaca", cdsDados, campos_.placa);
  qv::core::gui::AoInformarCodigo(edtPlaca, [this] { PesquisaVeiculo(false); });
  auto* botao = new QToolButton;
  botao->setObjectName(QStringLiteral("btnPesquisaVeiculo"));
  botao->setText(QStringLiteral("..."));
  connect(botao, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaVeiculo(true); }); });
  auto* l = new QHBoxLayout;
  l->addWidget(edtPlaca);
  l->addWidget(botao);
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoVeiculo", cdsDados, campos_.descricao);
  descricao->setReadOnly(true);
  descricao->setFocusPolicy(Qt::NoFocus);
  l->addWidget(descricao, 1);
  return l;
}

// The code editor is not bound to the dataset: Inserindo empties it, Editando fills it and
// PesquisaPessoa rewrites it. The name beside it is bound and follows the row by itself.
QLayout* TForm_LancamentoVeiculo::LinhaFornecedor() {
  edtCodFornecedor = new TButtonEdit;
  edtCodFornecedor->setObjectName(QStringLiteral("edtCodFornecedor"));
  edtCodFornecedor->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodFornecedor));
  qv::core::gui::AoInformarCodigo(edtCodFornecedor, [this] { PesquisaFornecedor(false); });
  connect(edtCodFornecedor, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaFornecedor(true); }); });
  auto* nome = EditorLigado<DbEdit>("edtNomeFornecedor", cdsDados, "NOMEFORNECEDOR");
  nome->setReadOnly(true);
  nome->setFocusPolicy(Qt::NoFocus);
  auto* l = new QHBoxLayout;
  l->addWidget(edtCodFornecedor);
  l->addWidget(nome, 1);
  return l;
}

// The start is counted back from the end: 30 days before 31 March gives 1 March. Storing the field
// name here is what makes AntesDePesquisar apply the period, so a window that never calls this
// searches without one.
void TForm_LancamentoVeiculo::FiltroPeriodo(const char* rotulo, const char* campo, int dias, qv::data::Date fim) {
  campoPeriodo_ = campo;
  chkFiltraData = new QCheckBox(QString::fromUtf8(rotulo));
  chkFiltraData->setObjectName(QStringLiteral("chkFiltraData"));
  chkFiltraData->setChecked(true);
  dtInicio = API::EditorData("dtInicio");
  dtFim = API::EditorData("dtFim");
  dtInicio->setDate(qv::core::gui::ParaQDate(fim.AddDias(-dias)));
  dtFim->setDate(qv::core::gui::ParaQDate(fim));
  auto* l = new QHBoxLayout;
  l->addWidget(chkFiltraData);
  l->addWidget(new QLabel(QStringLiteral("Início")));
  l->addWidget(dtInicio);
  l->addWidget(new QLabel(QStringLiteral("Fim")));
  l->addWidget(dtFim);
  l->addStretch();
  if (auto* painel = PainelPesquisa()->layout()) {
    if (auto* caixa = qobject_cast<QBoxLayout*>(painel)) caixa->addLayout(l);
  } else {
    // A box layout built with the panel as its parent installs itself there, so the next line
    // finds it through layout().
    new QHBoxLayout(PainelPesquisa());
    qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())->addLayout(l);
  }
}

bool TForm_LancamentoVeiculo::AntesDePesquisar() {
  if (!campoPeriodo_.empty() && chkFiltraData && chkFiltraData->isChecked())
    ObjetoPesquisa->SetFiltro(campoPeriodo_, qv::core::tcBetween, qv::core::gui::DeQDate(dtInicio->date()),
                              qv::core::gui::DeQDate(dtFim->date()));
  return true;
}

// The exception, unlike a plain return, also stops whatever the caller would do after a save.
// Gravar follows the same rule.
void TForm_LancamentoVeiculo::Incluir() {
  if (!PodeGravar()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_LancamentoVeiculo::Gravar() {
  if (!PodeGravar()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

void TForm_LancamentoVeiculo::MascaraPlaca() {
  // The mapping's plate mask is the old plates' (three letters, four digits): the Mercosul plate has a
  // letter in the fifth place.
  if (auto* f = cdsDados.FindField(campos_.placa)) f->EditMask = kMascaraPlacaMercosul;
  // The editor shown before the record took the mask keeps the old one until it is shown again; shown
  // by its binding, an empty plate is typed from its first letter.
  edtPlaca->Atualiza();
}

void TForm_LancamentoVeiculo::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  MascaraPlaca();
  if (edtCodFornecedor) edtCodFornecedor->clear();
}

// The base runs first, so the mask and the supplier code are taken from the row it has opened. A
// null code shows as an empty editor.
void TForm_LancamentoVeiculo::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  MascaraPlaca();
  if (!edtCodFornecedor) return;
  const auto* f = cdsDados.FindField("CODEXFORNECEDOR");
  edtCodFornecedor->setText(f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString());
}

// Enter first tries the typed plate exactly. The look-up window opens for the button, for an empty
// plate or "0", and for an unknown plate when the window was built with AbrePesquisa.
void TForm_LancamentoVeiculo::PesquisaVeiculo(bool botao) {
  const std::string placa = PlacaDigitada(edtPlaca->text());
  std::unique_ptr<qv::core::TClasseBase> v;
  if (!botao && !placa.empty() && placa != "0") {
    auto busca = std::make_unique<TVeiculo>();
    busca->SetFiltro("PLACA", qv::core::tcIgual, Variant(placa));
    if (busca->Read()) {
      v = std::move(busca);
    } else if (placaDesconhecida_ == PlacaDesconhecida::Falha) {
      // The previous vehicle's key and texts are wiped before the error, so the row cannot keep
      // them under a plate that was not found.
      for (const char* c : {"CODVEICULO", campos_.placa, campos_.descricao, "KMVEICULOATUAL"}) Grava(c, Variant::Null());
      edtPlaca->setFocus();
      throw qv::core::AppError("Atenção", "Veículo não encontrado");
    }
  }
  if (!v) v = TPesquisa::PesquisaClasse(std::make_unique<TVeiculo>());
  // A cancelled look-up, or a vehicle without a positive key, leaves the row as it was.
  if (!v || v->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  Grava("CODVEICULO", v->GetCampo("CODIGO"));
  Grava(campos_.placa, v->GetCampo("PLACA"));
  Grava(campos_.descricao, v->GetCampo("DESCRICAO"));
  Grava("KMVEICULOATUAL", v->GetCampo("KM"));
  Grava("KMPROXMANUTENCAO", v->GetCampo("KMPROXMANUTENCAO"));
  edtPlaca->setText(QString::fromStdString(v->GetCampo("PLACA").AsString()));
  focusNextChild();
}

void TForm_LancamentoVeiculo::PesquisaPessoa(const char* papel, TButtonEdit* editor, bool abre, const char* campoCodigo,
                                             const char* campoCodigoExterno, const char* campoNome) {
  for (const char* c : {campoCodigo, campoCodigoExterno, campoNome}) Grava(c, Variant::Null());
  // The search comes after the three fields are emptied, so each way out without a person leaves
  // no old key behind. An empty editor is passed as code 0.
  auto p = TPesquisa::PesquisaPessoaCodigo(papel, CodigoDigitado(editor->text()), abre);
  if (!p) {
    editor->clear();
    editor->setFocus();
    return;
  }
  Grava(campoCodigo, p->GetCampo("CODIGO"));
  Grava(campoCodigoExterno, p->GetCampo("CODIGOEXTERNO"));
  Grava(campoNome, p->GetCampo("NOME"));
  editor->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
}

void TForm_LancamentoVeiculo::PesquisaFornecedor(bool botao) {
  PesquisaPessoa("FORNECEDOR", edtCodFornecedor, botao, "CODFORNECEDOR", "CODEXFORNECEDOR", "NOMEFORNECEDOR");
}

// Only a new record is questioned, and an equal reading passes: with the vehicle at 50000 km,
// 50000 is accepted at once and 49900 asks first.
bool TForm_LancamentoVeiculo::ConfirmaKmMenor(const char* campoKm) {
  if (!Incluindo) return true;
  const double atual = cdsDados.FieldByName("KMVEICULOATUAL").AsFloat();
  const double km = cdsDados.FieldByName(campoKm).AsFloat();
  return atual <= km || API::Mensagem(kPerguntaKmMenor, TMensagem::TmConfirma);
}

}  // namespace qv::frota
