/*
 * Binds the route's editors to the record dataset of the base window and gives the search dataset
 * its columns. Inserting and editing run through the base class, after which the focus goes to the
 * route's name. Deleting first asks for a reason against it, and the base delete runs only when
 * that reason comes back empty.
 */
#include "fleet/janelas/Form_Cadastro_Rota.h"

#include <QFormLayout>
#include <QTimer>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "fleet/records/Rota.h"

namespace qv::frota {

using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::DbMemo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;

TForm_Cadastro_Rota::TForm_Cadastro_Rota(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Rota"));
  setWindowTitle(QStringLiteral("Cadastro Rota"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TRota";
  SetExibePesquisa(true);
  resize(1024, 640);

  // CODIGO has to stay the first column: Excluir reads the key as Fields(0). It is hidden because
  // the user knows the route by CODIGOEXTERNO, which carries the caption "Código".
  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("ROTA", qv::core::ftString, 50);
  cdsPesquisa.CreateDataSet();
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsPesquisa.FieldByName("ROTA").DisplayLabel = "Rota";

  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  auto* nome = EditorLigado<DbEdit>("edtRota", cdsDados, "ROTA");
  nome->setMaxLength(50);
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Rota"), nome);
  form->addRow(QStringLiteral("Descrição"), EditorLigado<DbMemo>("mmDescricao", cdsDados, "DESCRICAOROTA"));
  form->addRow(QStringLiteral("Custo Entrega"), EditorLigado<DbNumberEdit>("edtCustoEntrega", cdsDados, "CUSTOENTREGA"));
  form->addRow(QStringLiteral("Valor Comissão Entregador"),
               EditorLigado<DbNumberEdit>("edtComissaoEntregador", cdsDados, "VALORCOMISSAOENTREGADOR"));
}

// Child widgets live until the QWidget destructor, which runs after the derived classes have
// released their members, so the editors are cut from their datasets first.
TForm_Cadastro_Rota::~TForm_Cadastro_Rota() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_Rota::FocaNome() {
  // The zero delay lets the base step finish its own page and focus changes before the name takes
  // the focus. With this as context, the call is dropped if the window is destroyed meanwhile.
  QTimer::singleShot(0, this, [this] {
    if (auto* e = findChild<QWidget*>(QStringLiteral("edtRota"))) e->setFocus();
  });
}

void TForm_Cadastro_Rota::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  FocaNome();
}

void TForm_Cadastro_Rota::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  FocaNome();
}

bool TForm_Cadastro_Rota::Excluir() {
  // Without a current row there is no key to check, so the base class deals with the empty case.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return TForm_heranca_cadastro_Ribbon::Excluir();
  std::string motivo;
  {
    API::TelaEspera(true, "Validando pessoas e pedidos para exclusão");
    try {
      motivo = rota::MotivoNaoExclusao(cdsPesquisa.Fields(0).AsInteger());
    } catch (...) {
      // The wait screen is taken down on the error path too; otherwise it would stay up over the
      // error.
      API::TelaEspera(false);
      throw;
    }
    API::TelaEspera(false);
  }
  if (!motivo.empty()) {
    API::Mensagem(motivo, qv::core::TmErro);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

}  // namespace qv::frota
