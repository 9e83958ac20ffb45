/*
 * Builds the activity register window on top of the inherited register form: it names the record
 * class, defines the search columns, and binds a read-only code and a name editor to the inherited
 * data set. Inserting and editing run the inherited step first and then ask for the focus on the
 * name.
 */
#include "church/janelas/Form_Cadastro_Atividade_Igreja.h"

#include <QFormLayout>
#include <QTimer>

#include "core/gui/EditoresDados.h"

namespace qv::igreja {

namespace {

// "Nome" takes the focus once the data tab is up.
void FocaNome(QWidget* janela) {
  // The zero timer waits for the event loop, after the page switch has finished; with the window
  // as context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, janela, [janela] {
    if (auto* e = janela->findChild<QWidget*>(QStringLiteral("edtDescricao"))) e->setFocus();
  });
}

}  // namespace

TForm_Cadastro_Atividade_Igreja::TForm_Cadastro_Atividade_Igreja(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Atividade_Igreja"));
  setWindowTitle(QStringLiteral("Cadastro de Atividades"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TAtividade";
  SetExibePesquisa(true);
  resize(1024, 640);

  // Fields are defined before CreateDataSet, and their captions set after it. CODIGO stays hidden;
  // users see CODIGOEXTERNO.
  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  cdsPesquisa.CreateDataSet();
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsPesquisa.FieldByName("DESCRICAO").DisplayLabel = "Descrição";

  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  auto* nome = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  nome->setMaxLength(60);
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Nome"), nome);
}

// Runs while the inherited data sets still exist, so no editor is left bound to a destroyed one.
TForm_Cadastro_Atividade_Igreja::~TForm_Cadastro_Atividade_Igreja() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_Atividade_Igreja::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  FocaNome(this);
}

void TForm_Cadastro_Atividade_Igreja::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  FocaNome(this);
}

}  // namespace qv::igreja
