/*
 * Builds the register window in which an offering type gets its name, chart entry, cost centre and
 * receiving account, all edited through widgets bound to the inherited cdsDados. The chart entry
 * comes from a search window whose answer is written by DefinePlanoContas, while the other two
 * come from lists loaded in the constructor and read again by IncluiNaLista after a new row is
 * registered. Both ways of saving, Incluir and Gravar, first go through ChecaFinanceiro, which
 * leaves by exception when something is missing, so the inherited save is not reached.
 */
#include "church/janelas/Form_Cadastro_TipoOferta_Igreja.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

#include "church/records/Contribuicao.h"
#include "church/records/Igreja.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::igreja {

using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::EditorLigado;
using qv::data::Variant;

TForm_Cadastro_TipoOferta_Igreja::TForm_Cadastro_TipoOferta_Igreja(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_TipoOferta_Igreja"));
  setWindowTitle(QStringLiteral("Cadastro de Tipos de Ofertas"));
  // Closing the window destroys it, so a pointer kept elsewhere must not be used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TTipoOferta";
  SetExibePesquisa(true);
  resize(1024, 640);

  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  cdsPesquisa.CreateDataSet();
  // CODIGO is the internal key and stays out of sight. The number the user knows as "Código" is
  // CODIGOEXTERNO.
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsPesquisa.FieldByName("DESCRICAO").DisplayLabel = "Descrição";

  // The two lists the drop-downs offer, read once.
  ComboGrid("TCentroCusto", cdsCentroCusto, Variant(), {});
  ComboGrid("TConta", cdsConta, Variant(), {});

  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  // Read-only and outside the tab order: the number is shown from the row, not typed here.
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  auto* nome = EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  nome->setMaxLength(60);
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Nome"), nome);

  auto* plano = new QHBoxLayout;
  auto* botao = new QPushButton(QStringLiteral("..."));
  botao->setObjectName(QStringLiteral("btnPlanoContas"));
  botao->setAccessibleName(QStringLiteral("Plano de Contas"));
  botao->setFixedWidth(32);
  // The search may throw, and an exception must not travel out of a slot into Qt's event loop,
  // hence the guarded wrapper.
  connect(botao, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaPlanoContas(); }); });
  auto* codigoPlano = EditorLigado<DbEdit>("edtCodigoPlano", cdsDados, "CODIGOPLANO");
  // Neither the chart code nor its name can be typed. DefinePlanoContas writes both along with the
  // key CODPLANOCONTAS, which has no editor here, so the three stay in step.
  codigoPlano->setReadOnly(true);
  codigoPlano->setFocusPolicy(Qt::NoFocus);
  codigoPlano->setMaximumWidth(120);
  auto* nomePlano = EditorLigado<DbEdit>("edtNomePlanoConta", cdsDados, "NOMEPLANOCONTA");
  nomePlano->setReadOnly(true);
  nomePlano->setFocusPolicy(Qt::NoFocus);
  plano->addWidget(botao);
  plano->addWidget(codigoPlano);
  plano->addWidget(nomePlano, 1);
  form->addRow(QStringLiteral("Plano de Contas"), plano);

  // Each list with "Incluir Novo" beside it: a church's first type finds them empty, and its register
  // is then reached from here, the new row chosen as it is saved.
  const struct {
    const char* combo;
    const char* campo;
    qv::data::DataSet* lista;
    const char* classe;
    const char* rotulo;
    const char* botao;
    const char* nomeBotao;
  } listas[] = {{"cmbCentroCusto", "CODCENTROCUSTO", &cdsCentroCusto, "TCentroCusto", "Centro de Custo",
                 "btnIncluirCentroCusto", "Incluir novo centro de custo"},
                {"cmbConta", "CODCONTA", &cdsConta, "TConta", "Conta Recebimento", "btnIncluirConta",
                 "Incluir nova conta"}};
  for (const auto& l : listas) {
    auto* combo = EditorLigado<DbLookupCombo>(l.combo, cdsDados, l.campo);
    // The combo offers DESCRICAO and stores the row's CODIGO in the field named by l.campo.
    combo->SetLookup(l.lista, "CODIGO", "DESCRICAO");
    auto* incluir = new QPushButton(QStringLiteral("Incluir Novo"));
    incluir->setObjectName(QString::fromLatin1(l.botao));
    incluir->setAccessibleName(QString::fromUtf8(l.nomeBotao));
    // `l` is captured by value because the array dies with the constructor. Its pointers stay
    // valid: the texts are literals and the datasets are members of the window.
    connect(incluir, &QPushButton::clicked, this, [this, l] {
      qv::ui::guarded([this, l] { IncluiNaLista(l.classe, *l.lista, l.campo); });
    });
    auto* linha = new QHBoxLayout;
    linha->addWidget(combo, 1);
    linha->addWidget(incluir);
    form->addRow(QString::fromUtf8(l.rotulo), linha);
  }
}

void TForm_Cadastro_TipoOferta_Igreja::IncluiNaLista(const char* classe, qv::data::DataSet& lista, const char* campo) {
  const auto chave = qv::core::gui::TPesquisa::IncluiNoCadastro(classe, this);
  // No key means that nothing was registered, so the list and the current choice stay as they
  // were.
  if (chave <= 0) return;
  // The list is read again before the field is set, so that the combo can find the new key among
  // its rows.
  ComboGrid(classe, lista, Variant(), {});
  if (!cdsDados.Active()) return;
  // A row in browse state has to enter edit before a field is written; one already being edited or
  // inserted is left in its state.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName(campo).SetValue(Variant(static_cast<std::int64_t>(chave)));
}

// Editors are child widgets, deleted by QWidget's destructor after this class's datasets are gone,
// so they are detached while the datasets still exist.
TForm_Cadastro_TipoOferta_Igreja::~TForm_Cadastro_TipoOferta_Igreja() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_TipoOferta_Igreja::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // The zero timer lets the inherited switch to editing finish before the focus moves. With `this`
  // as context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricao"))) e->setFocus();
  });
}

void TForm_Cadastro_TipoOferta_Igreja::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  QTimer::singleShot(0, this, [this] {
    if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricao"))) e->setFocus();
  });
}

void TForm_Cadastro_TipoOferta_Igreja::DefinePlanoContas(std::int64_t codigo, const std::string& codigoPlano,
                                                         const std::string& descricao) {
  if (!cdsDados.Active()) return;
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  // A key of 1 or more fills all three fields; 0, as when no entry was chosen, clears all three,
  // so no code or name is left without its key.
  if (codigo >= 1) {
    cdsDados.FieldByName("CODPLANOCONTAS").SetValue(Variant(codigo));
    cdsDados.FieldByName("CODIGOPLANO").SetValue(Variant(codigoPlano));
    cdsDados.FieldByName("NOMEPLANOCONTA").SetValue(Variant(descricao));
  } else {
    for (const char* f : {"CODPLANOCONTAS", "CODIGOPLANO", "NOMEPLANOCONTA"}) cdsDados.FieldByName(f).Clear();
  }
}

void TForm_Cadastro_TipoOferta_Igreja::PesquisaPlanoContas() {
  if (!cdsDados.Active()) return;
  qv::finance::TForm_Pesquisa_PlanoConta::ShowForm("E", [this](const qv::finance::TPesquisaPlanoContas& p) {
    DefinePlanoContas(p.CodigoPlanoConta, p.DsCodigoPlanoConta, p.DescricaoPlanoConta);
  });
}

void TForm_Cadastro_TipoOferta_Igreja::ChecaFinanceiro() {
  TTipoOferta t;
  // The check works on a temporary record loaded from the row, so cdsDados itself is not changed
  // by it.
  t.ClientDatasetToObjeto(cdsDados);
  const auto itens = ChecaTipoOferta(t);
  if (itens.empty()) return;
  qv::core::gui::API::TelaEspera(false);
  qv::core::gui::API::Mensagem(contribuicao::TextoChecagem(itens), qv::core::TmAdvertencia);
  // Throwing, rather than returning, is what keeps Incluir and Gravar from going on to the
  // inherited save. The user has already seen the reasons in the message above.
  throw qv::core::SilentAbort();
}

void TForm_Cadastro_TipoOferta_Igreja::Incluir() {
  ChecaFinanceiro();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_TipoOferta_Igreja::Gravar() {
  ChecaFinanceiro();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

}  // namespace qv::igreja
