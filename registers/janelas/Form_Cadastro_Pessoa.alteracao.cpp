// The person window's bulk change of clients' monthly-fee and annuity data: the clients of the
// search result in a grid, one operation applied to the marked rows, the changed client records
// written in one batch.
#include "registers/janelas/Form_Cadastro_Pessoa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/AlteracaoMensalidade.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace alteracao_detail {

using janelas::Espera;

// What each operation asks for: 0 the "Sim/Não" choice, 1 a day, 2 a month, 3 an amount.
int EditorDaOperacao(int tipo, int item) {
  // Item 0 is the yes/no operation in both lists, so it is settled before the kind matters.
  if (item == 0) return 0;
  // The monthly fee has no month operation, so its day sits at item 1 and items 2 to 4 all take an
  // amount.
  if (tipo == 0) return item == 1 ? 1 : 3;
  // The annuity list has a month at item 1, which moves the day to item 2. The same item 2
  // therefore gives 3 (amount) for the monthly fee and 1 (day) for the annuity. Reordering the
  // combo entries means changing these numbers too.
  return item == 1 ? 2 : item == 2 ? 1 : 3;
}

// The hint of the information image, by kind and operation: what it does, with an example, ending
// on the quoted "todos" (and, for the increases, the resulting value).
QString DicaDaOperacao(int tipo, int item) {
  // Indexed directly by the position in cmbFiltroMensalidade, so both lists must keep the same
  // order and length; the annuity texts below are tied to cmbFiltroAnuidade in the same way.
  static const char* const kMensalidade[] = {
      "Modifica para sim/não ",
      "Dia de vencimento da mensalidade. Exemplo: Ao selecionar dia 01 aplicará o dia para ",
      "Valor fixo mensalidade. Exemplo: Valor da mensalidade R$ 100,00 aplicará para ",
      "Acréscimo fixo sobre mensalidade em R$. Exemplo: Valor da mensalidade R$ 100,00 aplicar R$ 20,00 sobre o "
      "valor da mensalidade de ",
      "Acréscimo sobre a mensalidade em percentual. Exemplo: Valor da mensalidade R$ 100,00 aplicar 20,00(%) sobre "
      "o valor da mensalidade de "};
  static const char* const kAnuidade[] = {
      "Modifica para sim/não ",
      "Mês de vencimento da anuidade. Exemplo: Ao selecionar mês \"Fevereiro\" aplicará o mês para ",
      "Dia de vencimento da anuidade. Exemplo: Ao selecionar dia 01 aplicará o dia para ",
      "Valor fixo anuidade. Exemplo: Valor da anuidade R$ 100,00 aplicará para ",
      "Acréscimo fixo sobre anuidade em R$. Exemplo: Valor da anuidade R$ 100,00 aplicar R$ 20,00 sobre o valor da "
      "anuidade de ",
      "Acréscimo sobre a anuidade em percentual. Exemplo: Valor da anuidade R$ 100,00 aplicar 20,00(%) sobre o valor "
      "da anuidade de "};
  // Last valid index of each table: five monthly-fee texts, six annuity texts.
  const int ultimo = tipo == 0 ? 4 : 5;
  // A combo without a current entry reports -1; that and any index past the table give an empty
  // hint instead of reading outside the array.
  if (item < 0 || item > ultimo) return {};
  // The two increases close both lists: items 3 and 4 for the monthly fee, 4 and 5 for the
  // annuity. One result text serves both, because R$ 20,00 and 20% added to R$ 100,00 each give R$
  // 120,00.
  const bool acrescimo = item >= ultimo - 1;
  return QString::fromUtf8(tipo == 0 ? kMensalidade[item] : kAnuidade[item]) +
         QStringLiteral("\"todos\" os itens marcados") +
         (acrescimo ? QStringLiteral(" ficará R$ 120,00.") : QStringLiteral("."));
}

}  // namespace alteracao_detail

using namespace alteracao_detail;

// Builds the datasets, the grid and the hidden tab that the other methods here work on, so it has
// to run before them. The rows come later, from AlterarDadosMensalidadeAnuidade.
void TForm_Cadastro_Pessoa::MontaAlteracao() {
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("NOMEPESSOA", qv::core::ftString, 60);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("TIPOPESSOA", qv::core::ftString, 1);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("CODPESSOA", qv::core::ftInteger);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("GERAMENSALIDADE", qv::core::ftString, 1);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("DIAMESMENSALIDADE", qv::core::ftInteger);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("VALORMENSALIDADE", qv::core::ftFloat);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("GERAANUIDADE", qv::core::ftString, 1);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("MESVENCIMENTOANUIDADE", qv::core::ftInteger);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("DIAMESANUIDADE", qv::core::ftInteger);
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("VALORANUIDADE", qv::core::ftFloat);
  // True once an operation changed the row; never part of the query.
  cdsAlteracaoMensalidadeAnuidade.AddFieldDef("ALTERADO", qv::core::ftString, 1).Kind = qv::data::FieldKind::Calculated;
  // The definitions have to be complete before the dataset is created from them; the labels and
  // visibility below are then set on its fields.
  cdsAlteracaoMensalidadeAnuidade.CreateDataSet();
  // The second dataset takes its columns from the first, so a row can later be found by CODIGO in
  // either one and loaded into the same client object.
  cdsAlteracaoMensalidadeAnuidadeOld.CopyFrom(cdsAlteracaoMensalidadeAnuidade, false);
  for (auto [campo, legenda] :
       {std::pair{"CODIGOEXTERNO", "Código"}, {"NOMEPESSOA", "Nome"}, {"TIPOPESSOA", "Tipo Pessoa"},
        {"GERAMENSALIDADE", "Gera Mensalidade"}, {"DIAMESMENSALIDADE", "Dia Mês Mensalidade"},
        {"VALORMENSALIDADE", "Valor Mensalidade"}, {"GERAANUIDADE", "Gera Anuidade"},
        {"MESVENCIMENTOANUIDADE", "Mês Vencimento Anuidade"}, {"DIAMESANUIDADE", "Dia Mês Anuidade"},
        {"VALORANUIDADE", "Valor Anuidade"}, {"ALTERADO", "Alterado"}})
    cdsAlteracaoMensalidadeAnuidade.FieldByName(campo).DisplayLabel = legenda;
  // Both codes stay in the dataset though the grid hides them: GravaAlteracaoMensalidadeAnuidade
  // uses CODIGO to find the row's earlier state.
  for (const char* oculto : {"CODIGO", "CODPESSOA"}) cdsAlteracaoMensalidadeAnuidade.FieldByName(oculto).Visible = false;

  tsAlteracaoDados = new QWidget;
  tsAlteracaoDados->setObjectName(QStringLiteral("tsAlteracaoDados"));
  auto* v = new QVBoxLayout(tsAlteracaoDados);
  auto* barra = new QHBoxLayout;
  v->addLayout(barra);
  cmbTipoDados = new QComboBox;
  cmbTipoDados->setObjectName(QStringLiteral("cmbTipoDados"));
  // The position is the kind used throughout: 0 monthly fee, 1 annuity. It is also cast to
  // TTipoDadosAlteracao when an operation is applied, so the order here must match that
  // enumeration.
  cmbTipoDados->addItems({QStringLiteral("Mensalidade"), QStringLiteral("Anuidade")});
  cmbFiltroMensalidade = new QComboBox;
  cmbFiltroMensalidade->setObjectName(QStringLiteral("cmbFiltroMensalidade"));
  cmbFiltroMensalidade->addItems({QStringLiteral("Gera Mensalidade"), QStringLiteral("Dia Vencimento"),
                                  QStringLiteral("Valor Fixo Mensalidade"),
                                  QStringLiteral("Acréscimo Fixo Sobre a Mensalidade. Em Valor (R$)."),
                                  QStringLiteral("Acréscimo Sobre a Mensalidade. Em Percentual (%).")});
  cmbFiltroAnuidade = new QComboBox;
  cmbFiltroAnuidade->setObjectName(QStringLiteral("cmbFiltroAnuidade"));
  cmbFiltroAnuidade->addItems({QStringLiteral("Gera Anuidade"), QStringLiteral("Mês Vencimento"),
                               QStringLiteral("Dia Vencimento"), QStringLiteral("Valor Fixo Anuidade"),
                               QStringLiteral("Acréscimo Fixo Sobre a Anuidade. Em Valor (R$)."),
                               QStringLiteral("Acréscimo Sobre a Anuidade. Em Percentual (%).")});
  cmbFiltroAnuidade->hide();
  auto* info = new QLabel;
  info->setObjectName(QStringLiteral("imgInfoAlteracao"));
  info->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(20, 20));
  auto* simNao = new QComboBox;
  // The combo is kept in no member; ConfirmaAlteracaoSelecionados finds it again by this name and
  // reads position 0 as "S" and any other as "N".
  simNao->setObjectName(QStringLiteral("cmbSimNao"));
  simNao->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
  auto* rotulo = new QLabel;
  rotulo->setObjectName(QStringLiteral("lblValorAlteracao"));
  edtValorAlteracao = new QLineEdit;
  edtValorAlteracao->setObjectName(QStringLiteral("edtValorAlteracao"));
  auto* aplicar = new QPushButton(QStringLiteral("Aplicar a todos Selecionados"));
  aplicar->setObjectName(QStringLiteral("btnAplicarSelecionados"));
  barra->addWidget(new QLabel(QStringLiteral("Tipo de Dados")));
  barra->addWidget(cmbTipoDados);
  barra->addWidget(cmbFiltroMensalidade, 1);
  barra->addWidget(cmbFiltroAnuidade, 1);
  barra->addWidget(info);
  barra->addWidget(simNao);
  barra->addWidget(rotulo);
  barra->addWidget(edtValorAlteracao);
  barra->addWidget(aplicar);
  auto* botoes = new QHBoxLayout;
  v->addLayout(botoes);
  // The names are the keys for the findChild calls further down, which connect each button to its
  // action.
  for (auto [nome, texto] : {std::pair{"btnAtualizarAlteracao", "Atuali&zar"}, {"btnCancelarAlteracao", "Cancela&r"},
                             {"btnMarcarTodos", "Marcar Todos"}, {"btnDesmarcarTodos", "Desmarcar Todos"}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    botoes->addWidget(b);
  }
  botoes->addStretch(1);
  grdAlteracao = new QTableView;
  grdAlteracao->setObjectName(QStringLiteral("grdAlteracaoMensalidadeAnuidade"));
  grdAlteracao->setSelectionBehavior(QAbstractItemView::SelectRows);
  // In this mode a plain click toggles a row and leaves the others alone, so the selection itself
  // serves as the set of marked rows.
  grdAlteracao->setSelectionMode(QAbstractItemView::MultiSelection);
  // The view does not take ownership of its model; the member keeps it alive for as long as the
  // grid needs it.
  modeloAlteracao_ = std::make_unique<gui::DataSetTableModel>(cdsAlteracaoMensalidadeAnuidade);
  grdAlteracao->setModel(modeloAlteracao_.get());
  grdAlteracao->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grdAlteracao, 1);
  // Adding the page gives the parentless widget an owner and places it in the window's object
  // tree. The findChild calls below depend on that, so they must come after this line.
  PageControl()->addTab(tsAlteracaoDados, QStringLiteral("Alteração Dados"));
  PageControl()->setTabVisible(PageControl()->indexOf(tsAlteracaoDados), false);

  // The editor and its caption follow the kind and the operation.
  // Day and month are typed as numbers: digits only; amounts take the Brazilian separators too.
  auto* soDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  // Captures the pointers by value, since the connections keep copies of this lambda after the
  // method has returned.
  auto ajusta = [this, simNao, rotulo, info, soDigitos] {
    const int tipo = cmbTipoDados->currentIndex();
    cmbFiltroMensalidade->setVisible(tipo == 0);
    cmbFiltroAnuidade->setVisible(tipo == 1);
    const int item = (tipo == 0 ? cmbFiltroMensalidade : cmbFiltroAnuidade)->currentIndex();
    const int editor = EditorDaOperacao(tipo, item);
    info->setToolTip(DicaDaOperacao(tipo, item));
    // The validator only limits the characters: 0 or 45 can still be typed as a day, and the range
    // is checked when the operation is applied.
    edtValorAlteracao->setValidator(editor == 1 || editor == 2 ? soDigitos : nullptr);
    simNao->setVisible(editor == 0);
    simNao->setCurrentIndex(0);
    edtValorAlteracao->setVisible(editor != 0);
    rotulo->setVisible(editor != 0);
    rotulo->setText(editor == 1 ? QStringLiteral("Dia") : editor == 2 ? QStringLiteral("Mês") : QStringLiteral("Valor"));
    // Switching operation discards what was typed. The starting 1 is valid both as a day and as a
    // month.
    edtValorAlteracao->setText(editor == 3 ? QStringLiteral("0,00") : QStringLiteral("1"));
  };
  // Resetting a combo already at 0 emits no signal, so ajusta is called explicitly; otherwise a
  // change of kind with both lists at their first entry would leave the old editor and hint on
  // screen.
  connect(cmbTipoDados, &QComboBox::currentIndexChanged, this, [this, ajusta] {
    cmbFiltroMensalidade->setCurrentIndex(0);
    cmbFiltroAnuidade->setCurrentIndex(0);
    ajusta();
  });
  connect(cmbFiltroMensalidade, &QComboBox::currentIndexChanged, this, ajusta);
  connect(cmbFiltroAnuidade, &QComboBox::currentIndexChanged, this, ajusta);
  // The signals fire only on a change, so the initial state has to be set by hand.
  ajusta();
  // ConfirmaAlteracaoSelecionados throws AppError on an invalid day or month, and Qt does not
  // support exceptions leaving a slot, hence the guarded call.
  connect(aplicar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ConfirmaAlteracaoSelecionados(); }); });
  connect(findChild<QPushButton*>(QStringLiteral("btnAtualizarAlteracao")), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { GravaAlteracaoMensalidadeAnuidade(); }); });
  connect(findChild<QPushButton*>(QStringLiteral("btnCancelarAlteracao")), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CancelaAlteracaoMensalidadeAnuidade(); }); });
  connect(findChild<QPushButton*>(QStringLiteral("btnMarcarTodos")), &QPushButton::clicked, grdAlteracao,
          &QTableView::selectAll);
  connect(findChild<QPushButton*>(QStringLiteral("btnDesmarcarTodos")), &QPushButton::clicked, grdAlteracao,
          &QTableView::clearSelection);
}

// Turns the current search result into the editable grid: collects the codes of the clients,
// queries their fee data, keeps a copy of it and only then shows the tab.
void TForm_Cadastro_Pessoa::AlterarDadosMensalidadeAnuidade() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    gui::API::Mensagem("Informe um cliente para alteração!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
  Espera espera("Obtendo Dados...");
  // Rows and "S" marks of an earlier round are dropped before the new ones are loaded.
  cdsAlteracaoMensalidadeAnuidade.EmptyDataSet();
  // Only whole numbers enter the key list.
  std::vector<Variant> chaves;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("TIPOCLIENTE").AsString() == "S") chaves.emplace_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  // The result may hold people who are not clients: TIPOCLIENTE values S, N, S give two keys, and
  // a result with no S at all stops here, before a query with an empty list.
  if (chaves.empty()) {
    gui::API::Mensagem("Informe um cliente para alteração!", qv::core::TmAdvertencia);
    return;
  }
  qv::reports::TConsulta q;
  // The CODIGO of the search result is matched against CODPESSOA here. In the grid's dataset
  // CODIGO and CODPESSOA are separate fields, so the two CODIGO columns must not be mixed up.
  q.SetFiltroViewLista("CODPESSOA", qv::core::ftInteger, qv::core::tcIn,
                       qv::core::TFiltro::GeraArrayFiltro(chaves, qv::core::ftInteger));
  q.PesquisaAlteracaoMensalidadeAnuidade(cdsAlteracaoMensalidadeAnuidade);
  // Taken right after the query and before any edit, so this copy holds the values as loaded; the
  // operations change only the other dataset.
  cdsAlteracaoMensalidadeAnuidadeOld.CopyFrom(cdsAlteracaoMensalidadeAnuidade, true);
  PageControl()->setTabVisible(PageControl()->indexOf(tsAlteracaoDados), true);
  PageControl()->setCurrentWidget(tsAlteracaoDados);
}

// Applies the chosen operation to the marked rows in memory only; nothing is stored until
// GravaAlteracaoMensalidadeAnuidade runs, so several operations can be stacked on the same rows.
void TForm_Cadastro_Pessoa::ConfirmaAlteracaoSelecionados() {
  // The row numbers are copied out before any edit, so the loop and the re-marking at the end do
  // not depend on what editing does to the live selection.
  std::set<int> linhas;
  for (const auto& i : grdAlteracao->selectionModel()->selectedRows()) linhas.insert(i.row());
  if (linhas.empty()) {
    gui::API::Mensagem("Nenhum cliente selecionado!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::API::Mensagem("Deseja realmente executar a operação?", qv::core::TmConfirma)) return;
  const int tipo = cmbTipoDados->currentIndex();
  const int item = (tipo == 0 ? cmbFiltroMensalidade : cmbFiltroAnuidade)->currentIndex();
  TValorAlteracao valor;
  valor.simNao = findChild<QComboBox*>(QStringLiteral("cmbSimNao"))->currentIndex() == 0 ? "S" : "N";
  const std::string texto = edtValorAlteracao->text().trimmed().toStdString();
  const int editor = EditorDaOperacao(tipo, item);
  if (editor == 1 || editor == 2) {
    const auto n = qv::data::ParseInteiro(texto);
    const int maximo = editor == 1 ? 31 : 12;
    // Text that gives no number is refused like one out of range: 31 passes as a day and 13 fails
    // as a month. The exception leaves before the first row is edited, so no row is half done.
    if (!n || *n < 1 || *n > maximo)
      throw AppError(editor == 1 ? "Informe um dia entre 1 e 31!" : "Informe um mês entre 1 e 12!");
    valor.numero = qv::text::Estreito<int>(*n, editor == 1 ? "dia" : "mês");
  } else if (editor == 3) {
    valor.valor = qv::data::ParseNumero(texto).value_or(0);
  }
  Espera espera("Alterando");
  for (int linha : linhas) {
    // Grid rows count from 0 and records from 1: the first row of the grid is record 1. This holds
    // because the view sits directly on the dataset's model, with no sorting layer between them.
    cdsAlteracaoMensalidadeAnuidade.SetRecNo(linha + 1);
    cdsAlteracaoMensalidadeAnuidade.Edit();
    // The mark is set only when the operation reports a change and is not taken back here, so a
    // row changed by one operation stays due for writing even if the next one leaves it as it is.
    if (AplicaAlteracaoMensalidadeAnuidade(cdsAlteracaoMensalidadeAnuidade, static_cast<TTipoDadosAlteracao>(tipo), item,
                                           valor))
      cdsAlteracaoMensalidadeAnuidade.FieldByName("ALTERADO").SetAsString("S");
    cdsAlteracaoMensalidadeAnuidade.Post();
  }
  // The rows stay marked for the next operation.
  auto* selecao = grdAlteracao->selectionModel();
  for (int linha : linhas)
    selecao->select(grdAlteracao->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Builds one client object for each row marked "S" and writes them together; returns false when
// there is no such row, leaving the tab open with its contents.
bool TForm_Cadastro_Pessoa::GravaAlteracaoMensalidadeAnuidade() {
  Espera espera("Atualizando, alterando dados...");
  std::vector<std::shared_ptr<qv::core::TClasseBase>> clientes;
  for (cdsAlteracaoMensalidadeAnuidade.First(); !cdsAlteracaoMensalidadeAnuidade.Eof();
       cdsAlteracaoMensalidadeAnuidade.Next()) {
    if (cdsAlteracaoMensalidadeAnuidade.FieldByName("ALTERADO").AsString() != "S") continue;
    std::shared_ptr<qv::core::TClasseBase> cliente = qv::core::TRegistroClasses::CriaOuGenerica("TCliente");
    if (cdsAlteracaoMensalidadeAnuidadeOld.Locate("CODIGO", {cdsAlteracaoMensalidadeAnuidade.FieldByName("CODIGO").Value()}))
      cliente->ClientDatasetToObjeto(cdsAlteracaoMensalidadeAnuidadeOld, true);
    // The order matters: the loaded values go in first and the edited row over them, so the object
    // ends with the new values.
    cliente->ClientDatasetToObjeto(cdsAlteracaoMensalidadeAnuidade);
    cliente->SetCamposCarregados(true);
    clientes.push_back(std::move(cliente));
  }
  if (clientes.empty()) {
    gui::API::Mensagem("Nenhum cliente foi modificado!", qv::core::TmAdvertencia);
    return false;
  }
  // All objects are complete before the batch starts, so inside it only the updates remain.
  qv::core::EmLote(
      "TCliente",
      [&] {
        // The grid holds only some of the client's fields: the others keep their stored values.
        for (auto& c : clientes) {
          c->SetValidada(true);
          c->Atualiza();
        }
      },
      AppError("Erro ao realizar a operação"));
  // Reached only if the batch returns normally; an exception skips the message, the hiding of the
  // tab and the new search, so the edited rows stay on screen.
  gui::API::Mensagem("Cliente(s) atualizado(s) com sucesso!", qv::core::TmAviso);
  PageControl()->setTabVisible(PageControl()->indexOf(tsAlteracaoDados), false);
  // The search is run again so that the list is read anew after the update.
  Pesquisar();
  return true;
}

// Needs no undo, since the operations changed only the dataset in memory; its rows are emptied the
// next time AlterarDadosMensalidadeAnuidade loads clients.
void TForm_Cadastro_Pessoa::CancelaAlteracaoMensalidadeAnuidade() {
  if (!gui::API::Mensagem("Deseja realmente cancelar a operação?", qv::core::TmConfirma)) return;
  PageControl()->setTabVisible(PageControl()->indexOf(tsAlteracaoDados), false);
  Pesquisar();
}

}  // namespace qv::registers
