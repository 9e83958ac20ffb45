/*
 * Lets the user type how much of each document item goes back and keeps the result in cdsItem.
 * Carrega must run first to rebuild that table from the caller's rows. A typed value then travels
 * from the model's dataChanged signal to SetQuantidadeDevolvida, which checks it against the row
 * and, through AceitaDecimais, against the unit table loaded in the constructor. Confirming keeps
 * the rows, cancelling empties them, each after a question.
 */
#include "fiscal/nfe/janelas/Form_Input_Seleciona_Itens_Devolucao_NFe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

TForm_Input_Seleciona_Itens_Devolucao_NFe::TForm_Input_Seleciona_Itens_Devolucao_NFe(QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Seleciona_Itens_Devolucao_NFe"));
  setWindowTitle(QStringLiteral("Seleciona Itens Devolução NFe"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* acoes = new QHBoxLayout;
  acoes->addWidget(new QLabel(QStringLiteral("Ações")));
  auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"));
  confirmar->setObjectName(QStringLiteral("btnConfirmar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  acoes->addWidget(confirmar);
  acoes->addWidget(cancelar);
  acoes->addStretch();
  v->addLayout(acoes);
  cdsItem.AddFieldDef("CODIGOEXTERNOPRODUTO", qv::core::ftInteger);
  cdsItem.AddFieldDef("NOMEPRODUTO", qv::core::ftString, 80);
  cdsItem.AddFieldDef("QUANTIDADE", qv::core::ftFloat);
  cdsItem.AddFieldDef("QUANTIDADEDEV", qv::core::ftFloat);
  cdsItem.CreateDataSet();
  grade_ = qv::core::gui::GradeLeitura("grItens", cdsItem, modelo_,
                                       {"CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "QUANTIDADEDEV"});
  v->addWidget(grade_, 1);
  connect(confirmar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnConfirmarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnCancelarClick(); }); });
  // The typed value is already in the row when this signal arrives, and the check writes
  // QUANTIDADEDEV once more. gravando_ stops that second write from starting another check.
  connect(modelo_.get(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& i) {
    if (gravando_ || modelo_->CampoDaColuna(i.column()) != "QUANTIDADEDEV") return;
    qv::ui::guarded([this] { SetQuantidadeDevolvida(cdsItem.FieldByName("QUANTIDADEDEV").AsFloat()); });
  });
  const auto unidades = qv::os::InstallRoot::Auxiliares() / "UNIDADE.XML";
  // With the error_code overload a failed file check counts as no file instead of throwing.
  // Without the unit table AceitaDecimais lets decimals through.
  std::error_code ec;
  if (std::filesystem::exists(unidades, ec)) cdsUnidade.LoadFromFile(unidades);
  resize(760, 420);
}

// The model is detached while cdsItem is still alive. The grid, a child widget, is destroyed later
// by the base class, after both of them.
TForm_Input_Seleciona_Itens_Devolucao_NFe::~TForm_Input_Seleciona_Itens_Devolucao_NFe() {
  if (modelo_) modelo_->Desliga();
}

void TForm_Input_Seleciona_Itens_Devolucao_NFe::Carrega(const qv::data::DataSet& itens) {
  qv::data::DataSet novo;
  for (int c = 0; c < const_cast<qv::data::DataSet&>(itens).FieldCount(); ++c) {
    const auto& f = const_cast<qv::data::DataSet&>(itens).Fields(c);
    novo.AddFieldDef(f.FieldName(), f.DataType(), f.Size());
  }
  // A source without fields still gives a table with the columns that the grid and AceitaDecimais
  // look up by name.
  if (!itens.HasFields()) {
    for (const char* c : {"CODIGOEXTERNOPRODUTO", "CODUNIDADE"}) novo.AddFieldDef(c, qv::core::ftInteger);
    novo.AddFieldDef("NOMEPRODUTO", qv::core::ftString, 80);
    novo.AddFieldDef("QUANTIDADE", qv::core::ftFloat);
  }
  novo.AddFieldDef("QUANTIDADEDEV", qv::core::ftFloat);
  novo.CreateDataSet();
  // Walking the source moves the caller's own cursor, which ends past the last row.
  auto& fonte = const_cast<qv::data::DataSet&>(itens);
  if (fonte.Active())
    for (fonte.First(); !fonte.Eof(); fonte.Next()) {
      novo.Append();
      for (int c = 0; c < fonte.FieldCount(); ++c)
        novo.FieldByName(fonte.Fields(c).FieldName()).SetValue(fonte.Fields(c).Value());
      novo.FieldByName("QUANTIDADEDEV").SetValue(Variant(0.0));
      novo.Post();
    }
  novo.First();
  cdsItem.CopyFrom(novo);
  modelo_->SetColunas({"CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "QUANTIDADEDEV"});
  modelo_->SetCamposEditaveis({"QUANTIDADEDEV"});
  cdsItem.FieldByName("CODIGOEXTERNOPRODUTO").DisplayLabel = "Código";
  cdsItem.FieldByName("NOMEPRODUTO").DisplayLabel = "Nome";
  cdsItem.FieldByName("QUANTIDADE").DisplayLabel = "Quant. Doc.";
  cdsItem.FieldByName("QUANTIDADEDEV").DisplayLabel = "Quant Dev.";
  cdsItem.FieldByName("QUANTIDADEDEV").DisplayFormat = "0.000";
  modelo_->Recarrega();
  cdsItem.First();
}

// Decimals are refused only when the current item's unit is found and its FRACIONADA is not "S".
// No unit table, no item, no CODUNIDADE column or an unknown unit all give true.
bool TForm_Input_Seleciona_Itens_Devolucao_NFe::AceitaDecimais() const {
  auto& u = const_cast<qv::data::DataSet&>(cdsUnidade);
  auto& i = const_cast<qv::data::DataSet&>(cdsItem);
  if (!u.Active() || !i.Active() || i.IsEmpty() || !i.FindField("CODUNIDADE")) return true;
  if (!u.Locate("CODIGO", {i.FieldByName("CODUNIDADE").Value()})) return true;
  return u.FieldByName("FRACIONADA").AsString() == "S";
}

bool TForm_Input_Seleciona_Itens_Devolucao_NFe::SetQuantidadeDevolvida(double quantidade) {
  if (!cdsItem.Active() || cdsItem.IsEmpty()) return false;
  // The 1e-9 margin absorbs floating-point noise, here and in the upper limit. The unit is looked
  // up only for a quantity with decimals.
  const bool inteira = std::fabs(quantidade - std::round(quantidade)) < 1e-9;
  const bool aceita = quantidade >= 0 && quantidade <= cdsItem.FieldByName("QUANTIDADE").AsFloat() + 1e-9 &&
                      (inteira || AceitaDecimais());
  gravando_ = true;
  // Clears the flag on every way out, an exception from Edit or Post included; left set, it would
  // let later typing go unchecked.
  struct Fim {
    bool& g;
    ~Fim() { g = false; }
  } fim{gravando_};
  cdsItem.Edit();
  cdsItem.FieldByName("QUANTIDADEDEV").SetValue(Variant(aceita ? quantidade : 0.0));
  cdsItem.Post();
  if (!aceita) {
    API::Mensagem("Quantidade inválida!", TmAdvertencia);
    return false;
  }
  cdsItem.Next();
  return true;
}

void TForm_Input_Seleciona_Itens_Devolucao_NFe::btnConfirmarClick() {
  if (API::Mensagem("Deseja realmente confirmar a operação?", TmConfirma)) accept();
}

void TForm_Input_Seleciona_Itens_Devolucao_NFe::btnCancelarClick() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  // Emptied before the dialog closes, so a caller that looks only at cdsItem finds nothing to
  // return. Answering no above keeps the typed quantities.
  cdsItem.EmptyDataSet();
  reject();
}

}  // namespace qv::nfe
