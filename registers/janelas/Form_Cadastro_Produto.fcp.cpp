// The product window's tab "Fundo de Pobreza": the FCP percentage per destination state, edited
// in the window and saved with the product.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/sessao/DMAuxiliares.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Produto.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::Variant;
namespace gui = qv::core::gui;

// Builds the tab that lists a product's FCP percentages and switches it between browsing and
// typing a new entry. CriaFcp prepares the datasets, the widgets and the button handlers, and
// ExibeEdicaoFcp decides which buttons and panel are seen. "Incluir" fills the state list from
// cdsEstado and opens the panel; "Adicionar" runs AdicionaFcp, which asks ValidaDadosfcp first and
// then appends one row to cdsDadosFcp. The rows stay in that dataset: nothing here writes them to
// the database.
void TForm_Cadastro_Produto::CriaFcp() {
  // The field definitions come from the registered class, so they must be in place before
  // CreateDataSet opens the dataset.
  qv::core::TRegistroClasses::CriaOuGenerica("TProdutoFCP")->CriaCamposCDS(cdsDadosFcp, true);
  if (!cdsDadosFcp.Active()) cdsDadosFcp.CreateDataSet();
  for (int i = 0; i < cdsDadosFcp.FieldCount(); ++i) {
    const std::string& n = cdsDadosFcp.Fields(i).FieldName();
    // The other fields, CODUF among them, stay in the dataset but are marked as not visible.
    cdsDadosFcp.Fields(i).Visible = n == "UF" || n == "DESCRICAOUF" || n == "PERCENTFCP";
  }
  cdsDadosFcp.FieldByName("DESCRICAOUF").DisplayLabel = "Descrição UF";
  cdsDadosFcp.FieldByName("PERCENTFCP").DisplayLabel = "Percentual Fcp";
  cdsDadosFcp.FieldByName("PERCENTFCP").DisplayFormat = "#0.00";
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsEstado, "ESTADO");

  tsFundoPobreza = new QWidget;
  tsFundoPobreza->setObjectName(QStringLiteral("tsFundoPobreza"));
  pcDadosProduto->addTab(tsFundoPobreza, QStringLiteral("Fundo de Pobreza"));
  auto* v = new QVBoxLayout(tsFundoPobreza);
  auto* botoes = new QHBoxLayout;
  auto* incluir = janelas::Botao(tsFundoPobreza, botoes, "btnIncluirFCP", "Incluir");
  auto* excluir = janelas::Botao(tsFundoPobreza, botoes, "btnExcluirFCP", "Excluir");
  auto* excluirTodas = janelas::Botao(tsFundoPobreza, botoes, "btnExcluirTodasFCP", "Excluir Todas");
  auto* adicionar = janelas::Botao(tsFundoPobreza, botoes, "btnAdicionarFCP", "Adicionar");
  auto* cancelar = janelas::Botao(tsFundoPobreza, botoes, "btnCancelarFCP", "Cancelar");
  botoes->addStretch(1);
  v->addLayout(botoes);
  gbDadosfcp = new QGroupBox(tsFundoPobreza);
  gbDadosfcp->setObjectName(QStringLiteral("gbDadosfcp"));
  auto* h = new QHBoxLayout(gbDadosfcp);
  lcbEstado = new QComboBox(gbDadosfcp);
  lcbEstado->setObjectName(QStringLiteral("lcbEstado"));
  edtPercentFcp = new QLineEdit(gbDadosfcp);
  edtPercentFcp->setObjectName(QStringLiteral("edtPercentFcp"));
  auto* dica = new QLabel(QStringLiteral("(?)"), gbDadosfcp);
  dica->setToolTip(QStringLiteral("Percentual relativo ao Fundo de Combate à Pobreza (FCP). Nota: Percentual máximo "
                                  "de 2%, conforme a legislação."));
  h->addWidget(new QLabel(QStringLiteral("UF:"), gbDadosfcp));
  h->addWidget(lcbEstado, 1);
  h->addWidget(new QLabel(QStringLiteral("Percent Fcp:"), gbDadosfcp));
  h->addWidget(edtPercentFcp);
  h->addWidget(dica);
  v->addWidget(gbDadosfcp);
  auto* grade = new QTableView(tsFundoPobreza);
  grade->setObjectName(QStringLiteral("grDadosFCP"));
  // A Qt view does not own its model, so the window keeps it in modeloFcp_; a local model would be
  // gone when this method returns.
  modeloFcp_ = std::make_unique<gui::DataSetTableModel>(cdsDadosFcp);
  grade->setModel(modeloFcp_.get());
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grade, 1);
  // Called only now because ExibeEdicaoFcp looks up the buttons and the grid by object name and
  // uses the grid without testing for null.
  ExibeEdicaoFcp(false);

  connect(edtPercentFcp, &QLineEdit::editingFinished, this, [this] {
    // Leaving the field rewrites the text with two decimals and a comma, so 1.5 shows as 1,50;
    // text that is no number becomes 0,00, which ValidaDadosfcp then refuses.
    const auto n = qv::data::ParseNumero(edtPercentFcp->text().trimmed().toStdString());
    edtPercentFcp->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n.value_or(0.0), 'f', 2));
  });
  connect(incluir, &QPushButton::clicked, this, [this] {
    lcbEstado->clear();
    // The blank first entry makes the user choose a state: left as it is, its empty data fails
    // ValidaDadosfcp.
    lcbEstado->addItem(QString(), QString());
    // Each entry shows "UF - NOME" but carries only the UF as its data, and that data is what
    // validation and AdicionaFcp read.
    if (cdsEstado.Active())
      for (cdsEstado.First(); !cdsEstado.Eof(); cdsEstado.Next())
        lcbEstado->addItem(QString::fromStdString(cdsEstado.FieldByName("UF").AsString() + " - " +
                                                  cdsEstado.FieldByName("NOME").AsString()),
                           QString::fromStdString(cdsEstado.FieldByName("UF").AsString()));
    edtPercentFcp->clear();
    ExibeEdicaoFcp(true);
    lcbEstado->setFocus();
  });
  connect(adicionar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionaFcp(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { ExibeEdicaoFcp(false); });
  connect(excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (cdsDadosFcp.IsEmpty()) {
        gui::API::Mensagem("Não existe dados fcp (Fundo de Combate a Pobreza) a ser excluído!", qv::core::TmAviso);
        return;
      }
      // Delete takes the dataset's current row, so the question refers to the row the dataset is
      // positioned on.
      if (gui::API::Mensagem("Deseja excluir os dados fcp (Fundo de Combate a Pobreza) selecionado?",
                             qv::core::TmConfirma))
        cdsDadosFcp.Delete();
    });
  });
  connect(excluirTodas, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (cdsDadosFcp.IsEmpty()) {
        gui::API::Mensagem("Não existe dados fcp (Fundo de Combate a Pobreza) a ser excluído!", qv::core::TmAviso);
        return;
      }
      if (gui::API::Mensagem("Deseja excluir todos os dados do fcp (Fundo de Combate a Pobreza)?",
                             qv::core::TmConfirma))
        cdsDadosFcp.EmptyDataSet();
    });
  });
}

void TForm_Cadastro_Produto::ExibeEdicaoFcp(bool editando) {
  // The two button groups are never shown together. While an entry is being typed the grid is
  // disabled as well, so the current row cannot be changed from it.
  janelas::MostraBotoes(this, {"btnIncluirFCP", "btnExcluirFCP", "btnExcluirTodasFCP"}, !editando);
  janelas::MostraBotoes(this, {"btnAdicionarFCP", "btnCancelarFCP"}, editando);
  gbDadosfcp->setVisible(editando);
  findChild<QTableView*>(QStringLiteral("grDadosFCP"))->setEnabled(!editando);
}

bool TForm_Cadastro_Produto::ValidaDadosfcp() {
  // Problems are collected, not reported one at a time: with no state chosen and a percentage of 0
  // the user gets both lines in one message.
  std::string erros;
  if (lcbEstado->currentData().toString().trimmed().isEmpty()) erros += " - UF. \r\n";
  // Text that does not parse counts as 0 and so falls under the "greater than zero" rule. Accepted
  // values lie above 0 and up to 2: 2 passes, 2.01 does not.
  const double p = qv::data::ParseNumero(edtPercentFcp->text().trimmed().toStdString()).value_or(0.0);
  if (p <= 0) erros += " - Valor deve ser maior que zero. \r\n";
  if (p > 2) erros += " - Valor deve ser menor que 2 %. \r\n";
  if (erros.empty()) return true;
  lcbEstado->setFocus();
  gui::API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + erros,
                     qv::core::TmAdvertencia);
  return false;
}

void TForm_Cadastro_Produto::AdicionaFcp() {
  if (!ValidaDadosfcp()) return;
  const std::string uf(qv::text::Apara(lcbEstado->currentData().toString().toStdString()));
  // A state may appear only once. On a repeat the method leaves before ExibeEdicaoFcp(false), so
  // the panel stays open with what was typed.
  if (cdsDadosFcp.Locate("UF", {Variant(uf)})) {
    gui::API::Mensagem("UF já Inserida nos dados do fcp!", qv::core::TmAdvertencia);
    return;
  }
  // Besides checking that the state exists, this places cdsEstado on its row, from which CODIGO
  // and NOME are copied below.
  if (!cdsEstado.Locate("UF", {Variant(uf)})) return;
  cdsDadosFcp.Append();
  cdsDadosFcp.FieldByName("CODUF").SetValue(cdsEstado.FieldByName("CODIGO").Value());
  cdsDadosFcp.FieldByName("UF").SetAsString(uf);
  cdsDadosFcp.FieldByName("DESCRICAOUF").SetValue(cdsEstado.FieldByName("NOME").Value());
  cdsDadosFcp.FieldByName("PERCENTFCP")
      .SetValue(Variant(qv::data::ParseNumero(edtPercentFcp->text().trimmed().toStdString()).value_or(0.0)));
  cdsDadosFcp.Post();
  ExibeEdicaoFcp(false);
}

}  // namespace qv::registers
