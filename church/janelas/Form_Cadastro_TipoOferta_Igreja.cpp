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
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TTipoOferta";
  SetExibePesquisa(true);
  resize(1024, 640);

  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  cdsPesquisa.CreateDataSet();
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsPesquisa.FieldByName("DESCRICAO").DisplayLabel = "Descrição";

  // The two lists the drop-downs offer, read once.
  ComboGrid("TCentroCusto", cdsCentroCusto, Variant(), {});
  ComboGrid("TConta", cdsConta, Variant(), {});

  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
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
  connect(botao, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaPlanoContas(); }); });
  auto* codigoPlano = EditorLigado<DbEdit>("edtCodigoPlano", cdsDados, "CODIGOPLANO");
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

  auto* centro = EditorLigado<DbLookupCombo>("cmbCentroCusto", cdsDados, "CODCENTROCUSTO");
  centro->SetLookup(&cdsCentroCusto, "CODIGO", "DESCRICAO");
  form->addRow(QStringLiteral("Centro de Custo"), centro);
  auto* conta = EditorLigado<DbLookupCombo>("cmbConta", cdsDados, "CODCONTA");
  conta->SetLookup(&cdsConta, "CODIGO", "DESCRICAO");
  form->addRow(QStringLiteral("Conta Recebimento"), conta);
}

TForm_Cadastro_TipoOferta_Igreja::~TForm_Cadastro_TipoOferta_Igreja() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_TipoOferta_Igreja::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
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
  t.ClientDatasetToObjeto(cdsDados);
  const auto itens = ChecaTipoOferta(t);
  if (itens.empty()) return;
  qv::core::gui::API::TelaEspera(false);
  qv::core::gui::API::Mensagem(contribuicao::TextoChecagem(itens), qv::core::TmAdvertencia);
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
