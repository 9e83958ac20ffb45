// The product window's steps over its data that its tabs share: the product's fields read as numbers, its
// edit begun, whether it is being edited, a list copied by column position, and the list's columns in the
// window's order. The window's tabs build on it.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QHeaderView>
#include <QTableView>

#include "core/gui/DataSetTableModel.h"
#include "platform/data/DataSet.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::data::DataSet;
namespace gui = qv::core::gui;

bool TForm_Cadastro_Produto::EmEdicaoDados() const { return cdsDados.Active() && janelas::EmEdicao(cdsDados); }

void TForm_Cadastro_Produto::EditaDados() {
  if (cdsDados.Active() && !cdsDados.IsEmpty() && !janelas::EmEdicao(cdsDados)) cdsDados.Edit();
}

double TForm_Cadastro_Produto::Num(const char* campo) const {
  const auto* f = cdsDados.Active() ? cdsDados.FindField(campo) : nullptr;
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

std::int64_t TForm_Cadastro_Produto::Int(const char* campo) const {
  const auto* f = cdsDados.Active() ? cdsDados.FindField(campo) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

void TForm_Cadastro_Produto::CopiaPorPosicao(DataSet& de, DataSet& para) {
  if (janelas::EmEdicao(para)) para.Cancel();
  para.EmptyDataSet();
  if (de.Active())
    for (de.First(); !de.Eof(); de.Next()) {
      para.Append();
      for (int i = 0; i < de.FieldCount() && i < para.FieldCount(); ++i) para.Fields(i).SetValue(de.Fields(i).Value());
      para.Post();
    }
  if (!para.IsEmpty()) para.First();
}

// The list shows its columns in the window's order, while the dataset keeps the query's.
void TForm_Cadastro_Produto::OrdenaColunas() {
  auto* m = qobject_cast<gui::DataSetTableModel*>(Grid()->model());
  if (!m) return;
  auto* cabecalho = Grid()->horizontalHeader();
  int destino = 0;
  for (const char* c : {"CODIGOEXTERNO", "DESCRICAO", "REFERENCIA", "PRECO", "QUANTIDADEATUAL", "CUSTO", "CODBARRAS",
                        "GRUPO", "TIPO", "PERCENTUALDESPESA", "LUCROLIQUIDO"}) {
    const int coluna = m->ColunaDoCampo(c);
    if (coluna < 0) continue;
    cabecalho->moveSection(cabecalho->visualIndex(coluna), destino++);
  }
}

}  // namespace qv::registers
