#pragma once
// What the church windows share: a row put into editing, the check's warning, digits-only code
// editors answering Enter and their button, and yes/no choices.

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <functional>
#include <string>
#include <vector>

#include "church/records/Contribuicao.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::igreja::janelas {

// A row stored in the dataset or being typed into it.
inline bool TemLinha(const qv::data::DataSet& ds) {
  return ds.Active() && (!ds.IsEmpty() || ds.State() != qv::data::DataSetState::dsBrowse);
}

inline void EmEdicao(qv::data::DataSet& ds) {
  if (!TemLinha(ds)) ds.Append();
  else if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
}

inline std::string Aparado(const QString& s) { return std::string(qv::text::Apara(s.toStdString())); }

// The heading and the items, as a warning.
inline void Avisa(const std::vector<std::string>& itens) {
  qv::core::gui::API::TelaEspera(false);
  qv::core::gui::API::Mensagem(contribuicao::TextoChecagem(itens), qv::core::TmAdvertencia);
}

// A code editor that takes digits only; the button runs `busca` (true), and a code typed is taken
// by Enter or by leaving the box, as every code box takes it.
inline qv::core::gui::TButtonEdit* EditorCodigo(QWidget* dono, const char* nome, std::function<void(bool)> busca) {
  auto* e = new qv::core::gui::TButtonEdit(dono);
  e->setObjectName(QString::fromLatin1(nome));
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
  e->setMaximumWidth(110);
  qv::core::gui::AoInformarCodigo(e, [busca] { busca(false); });
  QObject::connect(e, &qv::core::gui::TButtonEdit::botaoClicado, dono,
                   [busca] { qv::ui::guarded([&] { busca(true); }); });
  return e;
}

// The "Sim"/"Não" list of the yes/no choices, and one such choice bound to a field.
qv::data::DataSet& ListaSimNao();
inline qv::core::gui::DbLookupCombo* SimNao(const char* nome, qv::data::DataSet& ds, const char* campo) {
  auto* c = qv::core::gui::EditorLigado<qv::core::gui::DbLookupCombo>(nome, ds, campo);
  c->SetLookup(&ListaSimNao(), "CODIGO", "DESCRICAO");
  return c;
}

}  // namespace qv::igreja::janelas
