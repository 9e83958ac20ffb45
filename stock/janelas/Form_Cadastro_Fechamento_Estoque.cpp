/*
 * Lists, generates and deletes monthly stock closings, each a header with its lines. Inserindo
 * picks the month, Gera fills cdsItens for it and notes it in mesGerado_, and Incluir hands the
 * lines to TFechamentoEstoque::Grava with both the month on screen and the month generated.
 * permiteAlterarInicial_ is the main switch: it is set when the very first closing is inserted,
 * and then the month, the Gerar button and the INICIAL column are open to the user. Later closings
 * continue from the last one, and only the last can be deleted.
 */
#include "stock/janelas/Form_Cadastro_Fechamento_Estoque.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "stock/FechamentoEstoque.h"

namespace qv::estoque {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Date;
using enum qv::core::TMensagem;

namespace {

// Used both when a new closing is refused outright and when Gerar is pressed for a month that has
// not ended.
constexpr const char* kPeriodoRecusado = "Não é possível gerar fechamento de estoque para esse período";


QString MesPorExtenso(Date d) {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  return br.monthName(d.Mes()) + QStringLiteral(" de ") + QString::number(d.Ano());
}

}  // namespace

TForm_Cadastro_Fechamento_Estoque::TForm_Cadastro_Fechamento_Estoque(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Fechamento_Estoque"));
  setWindowTitle(QStringLiteral("Fechamento de Estoque Mensal"));
  // The window deletes itself when closed, so it has to be created with new, and a plain pointer
  // kept elsewhere dangles after that.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TFechamentoEstoque";
  NomeClasseItem = "TFechamentoEstoqueItem";
  // A line belongs to the closing whose CODIGO equals its CODFECHAMENTO; Editando filters the
  // stored lines by the same field.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODFECHAMENTO";
  SetExibePesquisa(false);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // The fields have to exist before the labels, the formats and the table model below refer to
  // them by name.
  TFechamentoEstoque::CriaItens(cdsItens);
  TFechamentoEstoque::CriaItens(cdsItensOld);
  for (const auto& [campo, legenda] : std::vector<std::pair<const char*, const char*>>{
           {"CODIGOEXTERNO", "Cód. Prod."}, {"NOMEPRODUTO", "Nome Produto"}, {"NOMEESTOQUE", "Estoque"},
           {"VALORCUSTO", "Custo"}, {"VALORVENDA", "Val. Venda"}, {"INICIAL", "Inicial"}, {"ENTRADAS", "Entradas"},
           {"SAIDAS", "Saídas"}, {"ATUAL", "Atual Sistema"}, {"POSPERIODO", "Pós Período"},
           {"ESTOQUEMENSAL", "Estoque Mensal"}, {"APURADA", "Total Apurada"}, {"AJUSTADA", "À Ajustar"}})
    cdsItens.FieldByName(campo).DisplayLabel = legenda;
  for (const char* q : {"INICIAL", "ENTRADAS", "SAIDAS", "ATUAL", "POSPERIODO", "APURADA", "AJUSTADA"})
    cdsItens.FieldByName(q).DisplayFormat = "0.00";

  auto* pagina = new QVBoxLayout(PaginaDados());
  auto* dados = new QGroupBox(QStringLiteral("Dados Fechamento"));
  auto* linha = new QHBoxLayout(dados);
  edtData_ = API::EditorData("dedtDataMovimento");
  edtData_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  edtData_->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
  cxgerar_ = new QToolButton;
  cxgerar_->setObjectName(QStringLiteral("cxgerar"));
  cxgerar_->setText(QStringLiteral("Gerar"));
  edtInclusao_ = API::EditorData("dedtDataInclusao");
  edtInclusao_->setReadOnly(true);
  edtInclusao_->setCalendarPopup(false);
  edtInclusao_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  lblCustoTotal_ = new QLabel;
  lblCustoTotal_->setObjectName(QStringLiteral("edtCustoTotal"));
  lblCustoTotal_->setMinimumWidth(120);
  linha->addWidget(new QLabel(QStringLiteral("Data Movimento")));
  linha->addWidget(edtData_);
  linha->addWidget(cxgerar_);
  linha->addSpacing(16);
  linha->addWidget(new QLabel(QStringLiteral("Data de inclusão")));
  linha->addWidget(edtInclusao_);
  linha->addSpacing(16);
  linha->addWidget(new QLabel(QStringLiteral("Custo Total")));
  linha->addWidget(lblCustoTotal_);
  linha->addStretch(1);
  pagina->addWidget(dados);

  cxGrid2_ = new QTableView;
  cxGrid2_->setObjectName(QStringLiteral("cxGrid2"));
  auto* modelo = new qv::core::gui::DataSetTableModel(cdsItens, cxGrid2_);
  modelo->SetColunas({"CODIGOEXTERNO", "NOMEPRODUTO", "NOMEESTOQUE", "VALORCUSTO", "VALORVENDA", "INICIAL", "ENTRADAS",
                      "SAIDAS", "POSPERIODO", "ESTOQUEMENSAL", "APURADA"});
  qv::core::gui::LigaGrid(cxGrid2_, modelo);
  cxGrid2_->verticalHeader()->hide();
  cxGrid2_->horizontalHeader()->setStretchLastSection(true);
  cxGrid2_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  pagina->addWidget(cxGrid2_, 1);
  ColunasEditaveis();

  // A typed initial quantity recomputes its line at once.
  connect(modelo, &QAbstractItemModel::dataChanged, this, [this, modelo](const QModelIndex& a, const QModelIndex&) {
    if (modelo->CampoDaColuna(a.column()) != "INICIAL") return;
    // Model rows count from 0 and records from 1, so row 0 is record 1. The cursor must stand on
    // the typed line because CalculaLinha gets the dataset and no row number.
    cdsItens.SetRecNo(a.row() + 1);
    TFechamentoEstoque::CalculaLinha(cdsItens);
    MostraCustoTotal();
  });
  connect(cxgerar_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { cxgerarClick(); }); });
  // The first closing's month can be changed; its lines follow it, so they are never saved under
  // another month than the one they were generated for.
  connect(edtData_, &QDateEdit::dateChanged, this, [this](QDate) {
    // Outside the first closing the month is set by code, and lines already loaded or generated
    // must not be replaced because of that.
    if (!permiteAlterarInicial_) return;
    qv::ui::guarded([this] {
      // The month is judged by GetDataServidor, not by the workstation's clock. For a month that
      // has not ended the lines are emptied and mesGerado_ is zeroed, so it does not go on naming
      // a month whose lines are gone.
      if (TFechamentoEstoque::MesEncerrado(Mes(), qv::reports::TConsulta().GetDataServidor())) {
        Gera();
      } else {
        cdsItens.EmptyDataSet();
        mesGerado_ = Date();
        MostraCustoTotal();
      }
    });
  });
}

// Runs in the destructor body, while the datasets and the child widgets still exist; the members
// go right after it and Qt deletes the children later still.
TForm_Cadastro_Fechamento_Estoque::~TForm_Cadastro_Fechamento_Estoque() { qv::core::gui::DesligaEditores(this); }

// Reads permiteAlterarInicial_ at the moment of the call, so Inserindo and Editando call it after
// they set the flag. The cast holds as long as the grid's model is the DataSetTableModel given to
// it in the constructor, with no proxy in between.
void TForm_Cadastro_Fechamento_Estoque::ColunasEditaveis() {
  auto* modelo = static_cast<qv::core::gui::DataSetTableModel*>(cxGrid2_->model());
  std::vector<std::string> editaveis{"VALORCUSTO", "VALORVENDA"};
  if (permiteAlterarInicial_) editaveis.emplace_back("INICIAL");
  modelo->SetCamposEditaveis(editaveis);
}

void TForm_Cadastro_Fechamento_Estoque::SetMes(Date data) { edtData_->setDate(qv::core::gui::ParaQDate(data)); }

Date TForm_Cadastro_Fechamento_Estoque::Mes() const { return qv::core::gui::DeQDate(edtData_->date()); }

QString TForm_Cadastro_Fechamento_Estoque::CustoTotal() const { return lblCustoTotal_->text(); }

bool TForm_Cadastro_Fechamento_Estoque::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando...");
  PageControl()->setCurrentWidget(AbaPesquisa());
  // The columns are defined at the first search; later searches only empty the rows and keep the
  // layout.
  if (!cdsPesquisa.Active()) {
    qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código"},
                                             {"MESANO", qv::core::ftString, 30, "Mês / Ano Fechamento"},
                                             {"DATAINCLUSAO", qv::core::ftDate, 0, "Data de inclusão"},
                                             {"DATA", qv::core::ftDate, 0, "Data"}});
    // Hidden but needed: Excluir compares DATA with the last closing, while MESANO is only text
    // for the user.
    cdsPesquisa.FieldByName("CODIGO").Visible = false;
    cdsPesquisa.FieldByName("DATA").Visible = false;
  }
  cdsPesquisa.EmptyDataSet();
  TFechamentoEstoque busca;
  for (const auto& f : busca.BDToList()) {
    const Date data = f->GetCampo("DATA").AsDate();
    cdsPesquisa.Append();
    cdsPesquisa.FieldByName("CODIGO").SetValue(f->GetCampo("CODIGO"));
    cdsPesquisa.FieldByName("MESANO").SetValue(Variant(MesPorExtenso(data).toStdString()));
    cdsPesquisa.FieldByName("DATAINCLUSAO").SetValue(f->GetCampo("DATAINCLUSAO"));
    cdsPesquisa.FieldByName("DATA").SetValue(Variant(data));
    cdsPesquisa.Post();
  }
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  Grid()->resizeColumnsToContents();
  Grid()->setFocus();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Fechamento_Estoque::Gera() {
  const qv::core::gui::EsperaAberta espera("Gerando, aguarde...");
  TFechamentoEstoque::GeraItensFechamento(cdsItens, Mes());
  // Set after the generation has returned, so a generation that throws does not mark the lines as
  // belonging to the new month.
  mesGerado_ = Mes();
  MostraCustoTotal();
}

// A zero date from GetUltimoFechamento means there is no closing yet: the previous month is
// proposed (in May, April) and the user may change it. Otherwise the month is the one ProximoMes
// gives after the last closing, and it is refused until it has ended.
void TForm_Cadastro_Fechamento_Estoque::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  qv::reports::TConsulta consulta;
  const Date ultimo = consulta.GetUltimoFechamento();
  cdsItens.EmptyDataSet();
  mesGerado_ = Date();
  Date data;
  if (ultimo.IsZero()) {
    data = Date::Hoje().AddMeses(-1);
    permiteAlterarInicial_ = true;
  } else {
    data = TFechamentoEstoque::ProximoMes(ultimo);
    if (!TFechamentoEstoque::MesEncerrado(data, consulta.GetDataServidor())) {
      API::Mensagem(kPeriodoRecusado, TmAdvertencia);
      // The base class has already entered insert mode, so the refusal takes that back before
      // SilentAbort stops the caller from going on with the insertion.
      CancelaEdicao();
      Grid()->setFocus();
      throw qv::core::SilentAbort();
    }
    permiteAlterarInicial_ = false;
  }
  {
    // For the first closing, setting the date would reach the dateChanged handler and generate the
    // lines there, and then a second time below.
    const QSignalBlocker semRegerar(edtData_);
    SetMes(data);
  }
  edtData_->setReadOnly(!permiteAlterarInicial_);
  cxgerar_->setVisible(permiteAlterarInicial_);
  edtInclusao_->setDate(QDate::currentDate());
  ColunasEditaveis();
  // Always true for a later closing, which was tested above. For the first one a month that has
  // not ended leaves the grid empty, and the user picks another month.
  if (TFechamentoEstoque::MesEncerrado(data, consulta.GetDataServidor())) Gera();
  MostraCustoTotal();
}

void TForm_Cadastro_Fechamento_Estoque::cxgerarClick() {
  if (!TFechamentoEstoque::MesEncerrado(Mes(), qv::reports::TConsulta().GetDataServidor())) {
    API::Mensagem(kPeriodoRecusado, TmAdvertencia);
    return;
  }
  Gera();
}

void TForm_Cadastro_Fechamento_Estoque::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // The flag goes first: it makes the dateChanged handler inert and keeps INICIAL out of the
  // editable columns. mesGerado_ is zeroed because these lines come from the database and not from
  // Gera.
  permiteAlterarInicial_ = false;
  mesGerado_ = Date();
  edtData_->setReadOnly(true);
  cxgerar_->hide();
  {
    const QSignalBlocker semRegerar(edtData_);
    SetMes(cdsDados.FieldByName("DATA").AsDate());
  }
  edtInclusao_->setDate(qv::core::gui::ParaQDate(cdsDados.FieldByName("DATAINCLUSAO").AsDate()));
  // Both datasets get the stored lines, so cdsItensOld holds them as they were read while cdsItens
  // is edited.
  for (auto* cds : {&cdsItens, &cdsItensOld}) {
    qv::core::TClasseBase linhas("TFechamentoEstoqueItem");
    linhas.SetFiltro("CODFECHAMENTO", qv::core::tcIgual, cdsDados.FieldByName("CODIGO").Value());
    cds->EmptyDataSet();
    linhas.BDToClientDataset(*cds);
  }
  cdsItens.First();
  ColunasEditaveis();
  MostraCustoTotal();
  API::Mensagem("Somente será possível Alterar Custo e Valor de venda.", TmAviso);
}

void TForm_Cadastro_Fechamento_Estoque::Incluir() {
  // A line still in edit is posted first, so that a value just typed is part of what is saved. If
  // Grava throws, nothing below it runs and the lines stay on screen.
  if (cdsItens.State() != qv::data::DataSetState::dsBrowse) cdsItens.Post();
  ValorCampoChaveMasterEmEdicao = TFechamentoEstoque::Grava(cdsItens, Mes(), mesGerado_);
  permiteAlterarInicial_ = false;
  ObjetoEdit.reset();
  SetStatus(QStringLiteral("Sem Operação"));
}

bool TForm_Cadastro_Fechamento_Estoque::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  // Each new closing is placed after the last one, so removing one in the middle would leave a gap
  // that Inserindo does not fill. An empty list returns false without a message.
  if (qv::reports::TConsulta().GetUltimoFechamento() != cdsPesquisa.FieldByName("DATA").AsDate()) {
    API::Mensagem("Somente poderá ser excluído o último fechamento", TmAdvertencia);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

void TForm_Cadastro_Fechamento_Estoque::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  permiteAlterarInicial_ = false;
  mesGerado_ = Date();
  if (cdsItens.Active()) cdsItens.EmptyDataSet();
}

// Sums cost times monthly stock and rounds once, at the end: 10.50 x 4 plus 3.00 x 2 shows 48,00.
// With no lines it shows 0,00.
void TForm_Cadastro_Fechamento_Estoque::MostraCustoTotal() {
  double total = 0;
  if (cdsItens.Active() && !cdsItens.IsEmpty()) {
    const int atual = cdsItens.RecNo();
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
      total += cdsItens.FieldByName("VALORCUSTO").AsFloat() * cdsItens.FieldByName("ESTOQUEMENSAL").AsFloat();
    // The walk leaves the cursor past the end, so it goes back to the line the user was on, or to
    // the first one when there was no valid position.
    cdsItens.SetRecNo(atual > 0 ? atual : 1);
  }
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  lblCustoTotal_->setText(br.toString(qv::core::API::Arredonda(total), 'f', 2));
  cxGrid2_->resizeColumnsToContents();
}

}  // namespace qv::estoque
