/*
 * Works out withheld ICMS-ST from five typed inputs held in a one-row dataset that the editors are
 * bound to. "Calcular" passes the row through calc::CalculaValoresIcmsRetido, writes the four
 * results back and accepts; "Cancelar" empties the dataset and clears CalculaValores. The row must
 * exist before the calculation, which otherwise does nothing, and the results stay in the dataset
 * after the dialog closes.
 */
#include "fiscal/nfe/janelas/Form_Input_CalculaIcmsStRetido_NFe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "fiscal/nfe/calc/Derivados.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::Variant;

namespace {
// The captions and object names in the constructor are matched to this list by position: index 3
// is PERCENTMVA, "Percent (MVA)" and edPercentMva. A new input needs an entry in all three and a
// higher loop limit.
constexpr const char* kEntradas[] = {"BCICMSSTRETIDA", "PERCENTREDUCAOST", "ALIQUOTAST", "PERCENTMVA",
                                     "PERCENTSTCONSUM"};
// Results get no editor; they are only read from the dataset.
constexpr const char* kResultados[] = {"ICMSSTRETIDO", "ICMSPROPRIOST", "BCICMSSTRETIDADEST", "ICMSSTSTRETIDODEST"};
}  // namespace

TForm_Input_CalculaIcmsStRetido_NFe::TForm_Input_CalculaIcmsStRetido_NFe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_CalculaIcmsStRetido_NFe"));
  setWindowTitle(QStringLiteral("Calcular Icms St Retido"));
  setModal(true);
  for (const char* c : kEntradas) cdsCalcularIcmsStRetido.AddFieldDef(c, qv::core::ftFloat);
  for (const char* c : kResultados) cdsCalcularIcmsStRetido.AddFieldDef(c, qv::core::ftFloat);
  cdsCalcularIcmsStRetido.CreateDataSet();
  for (const char* c : kEntradas) cdsCalcularIcmsStRetido.FieldByName(c).DisplayFormat = "#,##0.00";

  using qv::core::gui::DbNumberEdit;
  using qv::core::gui::EditorLigado;
  auto* v = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Icms St Retido"));
  auto* f = new QFormLayout(grupo);
  const char* const legendas[] = {"Bc Icms St Retido", "Percent Red.", "Alíquota", "Percent (MVA)",
                                  "Percent St Consum."};
  const char* const nomes[] = {"edBcIcmsStRetida", "edPercentReducaoSt", "edAliquotaSt", "edPercentMva",
                               "edPercentStConsum"};
  for (int i = 0; i < 5; ++i)
    f->addRow(QString::fromUtf8(legendas[i]), EditorLigado<DbNumberEdit>(nomes[i], cdsCalcularIcmsStRetido,
                                                                           kEntradas[i]));
  v->addWidget(grupo);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* calcular = new QPushButton(QStringLiteral("Calcular"));
  calcular->setObjectName(QStringLiteral("cxButton1"));
  connect(calcular, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton1Click(); }); });
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("cxButton2"));
  connect(cancelar, &QPushButton::clicked, this, [this] { cxButton2Click(); });
  botoes->addWidget(calcular);
  botoes->addWidget(cancelar);
  v->addLayout(botoes);
  qv::core::gui::EnterComoTab(this);
  resize(360, 250);
}

// The dataset is a member and is destroyed before QDialog deletes the child editors, so they are
// detached from it first.
TForm_Input_CalculaIcmsStRetido_NFe::~TForm_Input_CalculaIcmsStRetido_NFe() { qv::core::gui::DesligaEditores(this); }

void TForm_Input_CalculaIcmsStRetido_NFe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Found by object name: renaming that entry in the constructor would silently lose the initial
  // focus.
  if (auto* base = findChild<QWidget*>(QStringLiteral("edBcIcmsStRetida"))) base->setFocus();
}

void TForm_Input_CalculaIcmsStRetido_NFe::CalculaValoresIcmsRetido() {
  auto& d = cdsCalcularIcmsStRetido;
  // A row appended but not yet posted is accepted through its dsInsert state, even if the dataset
  // still counts as empty.
  if (d.IsEmpty() && d.State() != qv::data::DataSetState::dsInsert) return;
  calc::IcmsStRetido linha;
  linha.BCICMSSTRETIDA = ValorCampo(d, "BCICMSSTRETIDA");
  linha.PERCENTREDUCAOST = ValorCampo(d, "PERCENTREDUCAOST");
  linha.ALIQUOTAST = ValorCampo(d, "ALIQUOTAST");
  linha.PERCENTMVA = ValorCampo(d, "PERCENTMVA");
  linha.PERCENTSTCONSUM = ValorCampo(d, "PERCENTSTCONSUM");
  linha = calc::CalculaValoresIcmsRetido(linha);
  GravaCampo(d, "ICMSSTRETIDO", Variant(linha.ICMSSTRETIDO));
  GravaCampo(d, "ICMSPROPRIOST", Variant(linha.ICMSPROPRIOST));
  GravaCampo(d, "BCICMSSTRETIDADEST", Variant(linha.BCICMSSTRETIDADEST));
  GravaCampo(d, "ICMSSTSTRETIDODEST", Variant(linha.ICMSSTSTRETIDODEST));
  // Posting settles the row, so the results can be read without a pending edit.
  PostaEdicao(d);
}

void TForm_Input_CalculaIcmsStRetido_NFe::cxButton1Click() {
  // CalculaValores is not touched here, so it keeps the value the caller gave it.
  CalculaValoresIcmsRetido();
  accept();
}

void TForm_Input_CalculaIcmsStRetido_NFe::cxButton2Click() {
  // A pending insert or edit is dropped before the rows are removed.
  if (cdsCalcularIcmsStRetido.State() != qv::data::DataSetState::dsBrowse) cdsCalcularIcmsStRetido.Cancel();
  cdsCalcularIcmsStRetido.EmptyDataSet();
  CalculaValores = false;
  reject();
}

}  // namespace qv::nfe
