/*
 * Builds the terminals' window on top of the inherited register form: list columns in cdsPesquisa,
 * editors bound to cdsDados, and the two hooks that seed a new record and finish the list after a
 * search. Incluir and Gravar pass the same description check before the base class writes
 * anything.
 */
#include "sales/janelas/Form_Cadastro_Pdv.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "platform/data/Utf8.h"
#include "sales/ConfiguracoesPdv.h"

namespace qv::vendas {

using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::EditorLigado;

TForm_Cadastro_Pdv::TForm_Cadastro_Pdv(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Pdv"));
  setWindowTitle(QStringLiteral("Cadastro Ponto de Venda (PDV)"));
  setAttribute(Qt::WA_DeleteOnClose);
  RegistraClassesPdv();
  NomeClasse = "TPdv";
  resize(800, 500);
  // Terminals are never deleted: sales and cash desks point at them.
  if (auto* b = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))) {
    b->hide();
    b->setEnabled(false);
  }
  // CAIXA carries the stored letter and CAIXA_STR the text that AposPesquisar makes from it, so
  // both must stay defined here.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "CODIGO", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DESCRICAO", qv::core::ftString, 20, "Descrição"},
                                           {"CAIXA", qv::core::ftString, 1, "CAIXA", false},
                                           {"CAIXA_STR", qv::core::ftString, 3, "Caixa"}});
  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<qv::core::gui::DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  auto* descricao = EditorLigado<qv::core::gui::DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  descricao->setMaxLength(20);
  qv::core::gui::Maiusculas(descricao);
  auto* caixa = new qv::core::gui::DbCheckBox(QStringLiteral("Caixa"));
  caixa->setObjectName(QStringLiteral("chkCaixa"));
  caixa->SetDataBinding(&cdsDados, "CAIXA");
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Descrição"), descricao);
  form->addRow(QString(), caixa);
}

// Qt deletes the child editors in the QWidget destructor, after the members of the derived classes
// are gone, so their bindings to cdsDados are cut first.
TForm_Cadastro_Pdv::~TForm_Cadastro_Pdv() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_Pdv::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // Written after the base step, so that a terminal whose box is left alone is stored with "N" and
  // not with a null.
  cdsDados.FieldByName("CAIXA").SetValue(Variant("N"));
}

void TForm_Cadastro_Pdv::AposPesquisar() {
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    // Exactly "S" reads "Sim"; any other value reads "Não".
    cdsPesquisa.FieldByName("CAIXA_STR")
        .SetValue(Variant(cdsPesquisa.FieldByName("CAIXA").AsString() == "S" ? "Sim" : "Não"));
    cdsPesquisa.Post();
  }
  cdsPesquisa.Last();
  cdsPesquisa.EnableControls();
}

bool TForm_Cadastro_Pdv::ValidaDescricaoPdv() {
  const auto* e = findChild<QLineEdit*>(QStringLiteral("edtDescricao"));
  // The editor's text is tested on a copy, so the blanks dropped here stay in the field: "  AB"
  // counts as 2 characters and is refused.
  QString texto = e ? e->text() : QString();
  while (!texto.isEmpty() && texto.front() == QLatin1Char(' ')) texto.remove(0, 1);
  if (texto.size() >= 3) return true;
  // The wait screen is closed before the message asks for the user's attention.
  API::TelaEspera(false);
  API::Mensagem("Informe mínimo 3 caracteres na descrição!", qv::core::TmAdvertencia);
  return false;
}

void TForm_Cadastro_Pdv::Incluir() {
  // The check has already shown its message; SilentAbort ends the save before the base class runs.
  if (!ValidaDescricaoPdv()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_Pdv::Gravar() {
  if (!ValidaDescricaoPdv()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

}  // namespace qv::vendas
