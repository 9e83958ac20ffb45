/*
 * Builds the cost-centre register on the base register window. The constructor shapes the search
 * dataset and binds the data page's editors to cdsDados, so record values pass between dataset and
 * screen through those bindings. Inserindo gives a new record its default, and the destructor
 * detaches the editors before the dataset they point to is gone.
 */
#include "finance/janelas/Form_Cadastro_CentroCusto.h"

#include <QFormLayout>

#include "core/gui/EditoresDados.h"

namespace qv::finance {

TForm_Cadastro_CentroCusto::TForm_Cadastro_CentroCusto(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_CentroCusto"));
  setWindowTitle(QStringLiteral("Cadastro de Centro de Custo"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TCentroCusto";
  SetExibePesquisa(true);

  // Column definitions come before CreateDataSet; the visibility and captions are set afterwards,
  // on the created fields. CODIGO stays in the dataset though hidden.
  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  cdsPesquisa.CreateDataSet();
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsPesquisa.FieldByName("DESCRICAO").DisplayLabel = "DESCRIÇÃO";

  auto* form = new QFormLayout(PaginaDados());
  auto* ativo = new qv::core::gui::DbCheckBox(QStringLiteral("Ativo"));
  ativo->setObjectName(QStringLiteral("chkAtivo"));
  ativo->SetDataBinding(&cdsDados, "ATIVO");
  auto* codigo = new qv::core::gui::DbEdit;
  codigo->setObjectName(QStringLiteral("edtCodigo"));
  codigo->setReadOnly(true);
  codigo->SetDataBinding(&cdsDados, "CODIGOEXTERNO");
  auto* descricao = new qv::core::gui::DbEdit;
  descricao->setObjectName(QStringLiteral("edtDescricao"));
  // Same 60 as the DESCRICAO column of the search dataset; change both together.
  descricao->setMaxLength(60);
  descricao->SetDataBinding(&cdsDados, "DESCRICAO");
  form->addRow(QString(), ativo);
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Descrição"), descricao);
}

// QWidget's destructor deletes the child editors only after cdsDados has been destroyed, so they
// are detached here, while both still exist.
TForm_Cadastro_CentroCusto::~TForm_Cadastro_CentroCusto() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_CentroCusto::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // Runs after the base insertion step, and does nothing if the dataset has no ATIVO field.
  if (auto* f = cdsDados.FindField("ATIVO")) f->SetValue(qv::core::Variant("S"));
}

}  // namespace qv::finance
